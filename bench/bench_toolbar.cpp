// Building the toolbar: the plug-in's Init with N UI plug-ins and N configured
// buttons, its rebuild after a device switch (0x249) and its language switch (0x140),
// each against bare Qt doing the same: a window with a layout, a styled QToolBar with
// the same actions, texts and icon files, and the logo. On Qt 5 also against KDE's
// KXmlGui building the same tool bar from an equivalent .rc file. Heap figures come
// from glibc's mallinfo2.
#include "BenchReport.h"

#include <CustomToolBar.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <MainToolBarUIPlugin.h>

#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPlugins.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTranslator>
#include <QWidget>

#ifdef MTB_HAVE_KXMLGUI
#include <KActionCollection>
#include <KXMLGUIBuilder>
#include <KXMLGUIClient>
#include <KXMLGUIFactory>
#include <QMainWindow>
#endif

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>
#include <memory>

namespace {

const std::vector<long> kSizes = {10, 100, 1000};
const char kStyleSheet[] = "QToolBar {Border:Opx none black;}";

long liveHeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return long(info.uordblks + info.hblkhd);
}

// Every text gets a suffix of the current language, so that a language switch changes
// every caption, as a real one does.
class SuffixTranslator : public QTranslator
{
public:
    explicit SuffixTranslator(const QString& strSuffix)
        : m_strSuffix(strSuffix)
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* pSource, const char*, int) const override
    {
        return QString::fromLatin1(pSource) + m_strSuffix;
    }

private:
    QString m_strSuffix;
};

std::unique_ptr<SuffixTranslator> g_pTranslator;

void switchLanguage(int nLanguage)
{
    if (g_pTranslator) {
        QCoreApplication::removeTranslator(g_pTranslator.get());
    }
    g_pTranslator = std::make_unique<SuffixTranslator>(nLanguage % 2 ? QStringLiteral(" (de)")
                                                                     : QStringLiteral(" (en)"));
    QCoreApplication::installTranslator(g_pTranslator.get());
}

// One button of either kind: its translation context and resource id and its icon.
struct Button
{
    QString strContext;
    QString strResId;
    QString strIconPath;
};

// A plug-in library root with N UI plug-ins and N configured buttons, icons and logo.
struct Fixture
{
    explicit Fixture(long nSize)
        : n(nSize)
    {
        const QString strRoot = dir.path();
        QByteArray baConfig = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n"
                              "  <function><toolbarblanksize>6</toolbarblanksize>"
                              "<maininterface>UI-PLUGIN0</maininterface></function>\n"
                              "  <toolbar name=\"xframe\">\n";
        for (long i = 0; i < n; ++i) {
            const QString strName = QStringLiteral("Plugin%1").arg(i);
            listUiPlugins.append(strName);
            const QString strIcon = strRoot + QStringLiteral("/plugins/%1/%1_001").arg(strName);
            writeIcon(strIcon, i);
            listButtons.push_back({strName, QStringLiteral("IDS_PLUGIN_NAME"), strIcon});
        }
        for (long i = 0; i < n; ++i) {
            const QString strResId = QStringLiteral("IDS_BUTTON_%1").arg(i);
            const QString strIcon =
                strRoot + QStringLiteral("/plugins/XFramePlugin/cfg%1_s").arg(i);
            writeIcon(strIcon, n + i);
            listButtons.push_back({QStringLiteral("XFramePlugin"), strResId, strIcon});
            baConfig += "    <item module=\"XFramePlugin\" icon=\"cfg" +
                        QByteArray::number(qlonglong(i)) + "\" id=\"" + strResId.toLatin1() +
                        "\">" + QByteArray::number(qlonglong(44000 + i)) + "</item>\n";
        }
        baConfig += "  </toolbar>\n</config>\n";
        QDir().mkpath(strRoot + QStringLiteral("/plugins/XFramePlugin"));
        QFile file(strRoot + QStringLiteral("/plugins/XFramePlugin/Config.xml"));
        bOk = file.open(QIODevice::WriteOnly) && file.write(baConfig) == baConfig.size();
        QImage logo(240, 94, QImage::Format_ARGB32);
        logo.fill(Qt::darkBlue);
        bOk = bOk && logo.save(strRoot + QStringLiteral("/logo.png"), "PNG");
    }

    void writeIcon(const QString& strPath, long nSeed)
    {
        QDir().mkpath(strPath.left(strPath.lastIndexOf(QLatin1Char('/'))));
        QImage image(42, 42, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(int(nSeed * 37 % 360), 160, 200));
        bOk = bOk && image.save(strPath, "PNG");
    }

    long n;
    bool bOk = true;
    QTemporaryDir dir;
    QStringList listUiPlugins;
    std::vector<Button> listButtons;
};

// The simulated host set up for one fixture; switching fixtures makes a fresh host.
struct Host
{
    Fixture* pFixture = nullptr;
    std::unique_ptr<sim::SimEnvironment> pEnv;
    CMainToolBarUIPlugin plugin;
};

Host& host()
{
    static Host s_host;
    return s_host;
}

Fixture& use(long n)
{
    static std::map<long, std::unique_ptr<Fixture>> s_fixtures;
    std::unique_ptr<Fixture>& pFixture = s_fixtures[n];
    if (!pFixture) {
        pFixture = std::make_unique<Fixture>(n);
    }
    Host& h = host();
    if (h.pFixture != pFixture.get()) {
        h.pEnv.reset();
        h.pEnv = std::make_unique<sim::SimEnvironment>(pFixture->listUiPlugins);
        h.pFixture = pFixture.get();
        sim::SimHost::setPluginLibraryPath(pFixture->dir.path());
        sim::SimHost::setSetting(QStringLiteral("xframe"), QStringLiteral("iconsuffix"),
                                 QStringLiteral("s"));
        sim::SimHost::setSetting(QStringLiteral("system"), QStringLiteral("logoconfig"),
                                 QStringLiteral("1"));
        sim::SimHost::setSetting(QStringLiteral("system"), QStringLiteral("supportpnglogo"),
                                 QStringLiteral("1"));
    }
    return *pFixture;
}

// What the simulated host records goes after each round; a real host keeps nothing.
void forgetHostRecords()
{
    sim::SimHost::clearJournal();
    sim::SimDeviceService::clearCalls();
    host().pEnv->ussd.clearRecords();
}

void pluginTeardown()
{
    host().plugin.UnSDKRegisterEvent();
    host().plugin.Destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forgetHostRecords();
}

// Bare Qt: the same widget tree (a dialog used as a child widget, as the plug-in's
// window is, with the tool bar and the logo), the same buttons, nothing else.
class BaselineWindow
{
public:
    explicit BaselineWindow(const Fixture& fixture)
        : m_fixture(fixture)
    {
        m_pToolBar = new QToolBar;
        m_pToolBar->setStyleSheet(QLatin1String(kStyleSheet));
        m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_pToolBar->setIconSize(QSize(42, 42));
        addButtons();
        auto* pLayout = new QHBoxLayout;
        auto* pLogo = new QLabel;
        const QPixmap pixLogo(fixture.dir.path() + QStringLiteral("/logo.png"));
        pLogo->setPixmap(pixLogo.scaled(QSize(pixLogo.width() * 47 / pixLogo.height(), 47),
                                        Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pLayout->addWidget(m_pToolBar, 0);
        pLayout->addWidget(pLogo, 0, Qt::AlignRight);
        pLayout->setContentsMargins(0, 0, 6, 0);
        m_window.setLayout(pLayout);
    }

    // Into the host's frame, as ShowWindow does.
    void show(QWidget* pFrame)
    {
        m_window.setParent(pFrame);
        m_window.resize(1200, 60);
        m_window.move(0, 0);
        m_window.setVisible(true);
    }

    void rebuild()
    {
        const QList<QAction*> listActions = m_pToolBar->actions();
        for (QAction* pAction : listActions) {
            m_pToolBar->removeAction(pAction);
            delete pAction;
        }
        addButtons();
        m_pToolBar->actions().first()->setCheckable(true);
        m_pToolBar->actions().first()->setChecked(true);
        relayout();
    }

    void retranslate()
    {
        const QList<QAction*> listActions = m_pToolBar->actions();
        for (int i = 0; i < listActions.size(); ++i) {
            const Button& button = m_fixture.listButtons[std::size_t(i)];
            const QString strText = QCoreApplication::translate(
                button.strContext.toUtf8().constData(), button.strResId.toUtf8().constData());
            listActions.at(i)->setIconText(strText);
            listActions.at(i)->setText(strText);
            listActions.at(i)->setIcon(QIcon(QPixmap(button.strIconPath)));
        }
        relayout();
    }

private:
    void addButtons()
    {
        for (const Button& button : m_fixture.listButtons) {
            const QString strText = QCoreApplication::translate(
                button.strContext.toUtf8().constData(), button.strResId.toUtf8().constData());
            QAction* pAction = m_pToolBar->addAction(strText);
            pAction->setObjectName(QStringLiteral("MainToolBar_ActionToolBar"));
            pAction->setIconText(strText);
            pAction->setIcon(QIcon(QPixmap(button.strIconPath)));
            pAction->setIconVisibleInMenu(false);
            QObject::connect(pAction, &QAction::triggered, m_pToolBar, [] {});
        }
    }

    void relayout()
    {
        m_pToolBar->hide();
        m_pToolBar->show();
    }

    const Fixture& m_fixture;
    QDialog m_window;
    QToolBar* m_pToolBar = nullptr;
};

bool checkFixture(benchmark::State& state, const Fixture& fixture)
{
    if (!fixture.bOk) {
        state.SkipWithError("cannot write the fixture files");
    }
    return fixture.bOk;
}

int pluginButtonCount()
{
    CustomToolBar* pWindow = CMainToolBarUIService::registeredWindow();
    return pWindow && pWindow->mainToolBar() ? int(pWindow->mainToolBar()->actionList().size()) : 0;
}

void BM_PluginInit(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    for (auto _ : state) {
        host().plugin.Init();
        state.PauseTiming();
        if (pluginButtonCount() != int(fixture.listButtons.size())) {
            state.SkipWithError("the plug-in made a different number of buttons");
            pluginTeardown();
            break;
        }
        pluginTeardown();
        state.ResumeTiming();
    }
}

void BM_BaselineInit(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    for (auto _ : state) {
        auto* pWindow = new BaselineWindow(fixture);
        state.PauseTiming();
        delete pWindow;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// The host's main frame, shown before the tool bar goes into it.
void showHostFrame(QWidget& frame)
{
    frame.resize(1200, 60);
    frame.show();
    QCoreApplication::processEvents();
}

// What the host waits for: Init, ShowWindow into its frame and the first layout and
// paint. Qt defers part of building a widget to its first showing, so this also
// counts the work that Init leaves for later.
void BM_PluginShow(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    QWidget frame;
    showHostFrame(frame);
    for (auto _ : state) {
        host().plugin.Init();
        host().plugin.ShowWindow(&frame, QRect(0, 0, 1199, 59));
        QCoreApplication::processEvents();
        state.PauseTiming();
        pluginTeardown();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_BaselineShow(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    QWidget frame;
    showHostFrame(frame);
    for (auto _ : state) {
        auto* pWindow = new BaselineWindow(fixture);
        pWindow->show(&frame);
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete pWindow;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The plug-in's window shown in a host frame, for the rebuild and the language switch.
struct ShownPlugin
{
    ShownPlugin()
    {
        frame.resize(1200, 60);
        host().plugin.Init();
        host().plugin.ShowWindow(&frame, QRect(0, 0, 1199, 59));
        frame.show();
        QCoreApplication::processEvents();
    }
    ~ShownPlugin() { pluginTeardown(); }
    QWidget frame;
};

struct ShownBaseline
{
    explicit ShownBaseline(const Fixture& fixture)
        : window(fixture)
    {
        frame.resize(1200, 60);
        window.show(&frame);
        frame.show();
        QCoreApplication::processEvents();
    }
    QWidget frame;
    BaselineWindow window;
};

void BM_PluginRebuild(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownPlugin shown;
    for (auto _ : state) {
        host().plugin.Notify(kNotifyDeviceSwitched, nullptr, 0);
        state.PauseTiming();
        QCoreApplication::processEvents();
        forgetHostRecords();
        state.ResumeTiming();
    }
}

void BM_BaselineRebuild(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownBaseline shown(fixture);
    for (auto _ : state) {
        shown.window.rebuild();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_PluginLanguage(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownPlugin shown;
    int nLanguage = 0;
    for (auto _ : state) {
        state.PauseTiming();
        switchLanguage(++nLanguage);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        host().plugin.Notify(kNotifyLanguageChanged, nullptr, 0);
    }
}

void BM_BaselineLanguage(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownBaseline shown(fixture);
    int nLanguage = 0;
    for (auto _ : state) {
        state.PauseTiming();
        switchLanguage(++nLanguage);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        shown.window.retranslate();
    }
}

// One build and teardown before measuring: Qt allocates its fonts, style data and
// caches once per process, and whichever heap figure ran first would count them.
template <typename Shown, typename... Args> void warmUp(const Args&... args)
{
    {
        Shown shown(args...);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Heap that the plug-in adds to the host with its window built, per button; and what
// each further rebuild leaves behind, after five. Qt's pixmap cache is off here: it keeps pixmaps
// of every build up to its own limit, which is Qt's memory, not the plug-in's.
void BM_PluginHeap(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    const int nCacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
    long nAdded = 0;
    long nGrowth = 0;
    const int nRebuilds = fixture.n >= 1000 ? 10 : 50;
    for (auto _ : state) {
        warmUp<ShownPlugin>();
        const long nBefore = liveHeapBytes();
        {
            ShownPlugin shown;
            nAdded = liveHeapBytes() - nBefore;
            for (int i = 0; i < 5; ++i) {
                host().plugin.Notify(kNotifyDeviceSwitched, nullptr, 0);
                QCoreApplication::processEvents();
                forgetHostRecords();
            }
            const long nWarm = liveHeapBytes();
            for (int i = 0; i < nRebuilds; ++i) {
                host().plugin.Notify(kNotifyDeviceSwitched, nullptr, 0);
                QCoreApplication::processEvents();
                forgetHostRecords();
            }
            nGrowth = liveHeapBytes() - nWarm;
        }
    }
    QPixmapCache::setCacheLimit(nCacheLimit);
    state.counters["heap_bytes"] = double(nAdded);
    state.counters["heap_per_button"] = double(nAdded) / double(fixture.listButtons.size());
    state.counters["growth_per_rebuild"] = double(nGrowth) / nRebuilds;
}

void BM_BaselineHeap(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    const int nCacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
    long nAdded = 0;
    for (auto _ : state) {
        warmUp<ShownBaseline>(fixture);
        const long nBefore = liveHeapBytes();
        {
            ShownBaseline shown(fixture);
            nAdded = liveHeapBytes() - nBefore;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QPixmapCache::setCacheLimit(nCacheLimit);
    state.counters["heap_bytes"] = double(nAdded);
    state.counters["heap_per_button"] = double(nAdded) / double(fixture.listButtons.size());
}

#ifdef MTB_HAVE_KXMLGUI
// The same tool bar as a KXmlGui client: its actions in the client's collection and
// an .rc document that places them, built into a main window by the GUI factory.
class PeerClient : public KXMLGUIClient
{
public:
    PeerClient(const Fixture& fixture, const QString& strRc)
    {
        setComponentName(QStringLiteral("mtbbenchpeer"), QStringLiteral("Peer"));
        int nIndex = 0;
        for (const Button& button : fixture.listButtons) {
            const QString strText = QCoreApplication::translate(
                button.strContext.toUtf8().constData(), button.strResId.toUtf8().constData());
            auto* pAction = new QAction(strText, actionCollection());
            pAction->setIconText(strText);
            pAction->setIcon(QIcon(QPixmap(button.strIconPath)));
            pAction->setIconVisibleInMenu(false);
            actionCollection()->addAction(QStringLiteral("a%1").arg(nIndex++), pAction);
        }
        setXML(strRc);
    }
};

QString peerRc(const Fixture& fixture)
{
    QString strRc = QStringLiteral(
        "<!DOCTYPE gui SYSTEM \"kpartgui.dtd\">\n<gui name=\"mtbbenchpeer\" version=\"1\">\n"
        "<ToolBar name=\"mainToolBar\" iconText=\"textbesideicon\" iconSize=\"42\">"
        "<text>Main</text>\n");
    for (std::size_t i = 0; i < fixture.listButtons.size(); ++i) {
        strRc += QStringLiteral("<Action name=\"a%1\"/>\n").arg(i);
    }
    return strRc + QStringLiteral("</ToolBar>\n</gui>\n");
}

// One KXmlGui build: main window, GUI builder and factory, and the client.
class PeerBuild
{
public:
    PeerBuild(const Fixture& fixture, const QString& strRc)
        : m_pWindow(new QMainWindow)
        , m_builder(m_pWindow)
        , m_factory(&m_builder)
        , m_client(fixture, strRc)
    {
        m_pWindow->setStyleSheet(QLatin1String(kStyleSheet));
        m_factory.addClient(&m_client);
    }
    ~PeerBuild()
    {
        m_factory.removeClient(&m_client);
        delete m_pWindow;
    }

    void show(QWidget* pFrame)
    {
        m_pWindow->setParent(pFrame);
        m_pWindow->resize(1200, 60);
        m_pWindow->move(0, 0);
        m_pWindow->setVisible(true);
    }

private:
    QMainWindow* m_pWindow;
    KXMLGUIBuilder m_builder;
    KXMLGUIFactory m_factory;
    PeerClient m_client;
};

void BM_PeerKXmlGuiInit(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    const QString strRc = peerRc(fixture);
    for (auto _ : state) {
        auto* pBuild = new PeerBuild(fixture, strRc);
        state.PauseTiming();
        delete pBuild;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_PeerKXmlGuiShow(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    const QString strRc = peerRc(fixture);
    QWidget frame;
    showHostFrame(frame);
    for (auto _ : state) {
        auto* pBuild = new PeerBuild(fixture, strRc);
        pBuild->show(&frame);
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete pBuild;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
#endif

void sizes(benchmark::internal::Benchmark* pBenchmark)
{
    for (long nSize : kSizes) {
        pBenchmark->Arg(nSize);
    }
    pBenchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BaselineInit)->Apply(sizes);
BENCHMARK(BM_PluginInit)->Apply(sizes);
BENCHMARK(BM_BaselineShow)->Apply(sizes);
BENCHMARK(BM_PluginShow)->Apply(sizes);
BENCHMARK(BM_BaselineRebuild)->Apply(sizes);
BENCHMARK(BM_PluginRebuild)->Apply(sizes);
BENCHMARK(BM_BaselineLanguage)->Apply(sizes);
BENCHMARK(BM_PluginLanguage)->Apply(sizes);
BENCHMARK(BM_PluginHeap)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_BaselineHeap)->Apply(sizes)->Iterations(1);
#ifdef MTB_HAVE_KXMLGUI
BENCHMARK(BM_PeerKXmlGuiInit)->Apply(sizes);
BENCHMARK(BM_PeerKXmlGuiShow)->Apply(sizes);
#endif

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A host runs with the plug-in's debug output off.
    QLoggingCategory::setFilterRules(QStringLiteral("maintoolbar.*.debug=false"));
    QApplication app(argc, argv);
    switchLanguage(0);
    const char* const kQt = QT_VERSION_MAJOR == 5 ? "Qt 5" : "Qt 6";
    for (long nSize : kSizes) {
        const std::string strSize = std::to_string(nSize);
        const std::string strWhat = std::string(kQt) + ", " + strSize + "+" + strSize + " buttons";
        mtbbench::addRatio("build (Init), " + strWhat, "BM_PluginInit/" + strSize,
                           "BM_BaselineInit/" + strSize, 1.3);
        mtbbench::addRatio("build and show, " + strWhat, "BM_PluginShow/" + strSize,
                           "BM_BaselineShow/" + strSize, 1.3);
        mtbbench::addRatio("rebuild (0x249), " + strWhat, "BM_PluginRebuild/" + strSize,
                           "BM_BaselineRebuild/" + strSize, 1.3);
        mtbbench::addRatio("language (0x140), " + strWhat, "BM_PluginLanguage/" + strSize,
                           "BM_BaselineLanguage/" + strSize, 1.3);
#ifdef MTB_HAVE_KXMLGUI
        mtbbench::addRatio("build (Init) against KXmlGui, " + strWhat, "BM_PluginInit/" + strSize,
                           "BM_PeerKXmlGuiInit/" + strSize, 1.0);
        mtbbench::addRatio("build and show against KXmlGui, " + strWhat, "BM_PluginShow/" + strSize,
                           "BM_PeerKXmlGuiShow/" + strSize, 1.0);
#endif
        mtbbench::addMemory("heap of the built window, plug-in, " + strWhat,
                            "BM_PluginHeap/" + strSize + "/iterations:1", "heap_per_button",
                            "bytes per button");
        mtbbench::addMemory("heap of the built window, bare Qt, " + strWhat,
                            "BM_BaselineHeap/" + strSize + "/iterations:1", "heap_per_button",
                            "bytes per button");
        mtbbench::addMemory("heap left per rebuild, plug-in, " + strWhat,
                            "BM_PluginHeap/" + strSize + "/iterations:1", "growth_per_rebuild",
                            "bytes");
    }
    const std::string strQt(kQt);
    // Qt's tool bar itself grows faster than linearly with thousands of actions; the
    // plug-in must not add growth of its own.
    mtbbench::addGrowth(strQt + " build", "BM_PluginInit", kSizes, "BM_BaselineInit");
    mtbbench::addGrowth(strQt + " build and show", "BM_PluginShow", kSizes, "BM_BaselineShow");
    mtbbench::addGrowth(strQt + " rebuild", "BM_PluginRebuild", kSizes, "BM_BaselineRebuild");
    mtbbench::addGrowth(strQt + " language", "BM_PluginLanguage", kSizes, "BM_BaselineLanguage");
    const int nResult = mtbbench::run(argc, argv);
    host().pEnv.reset();
    g_pTranslator.reset();
    return nResult;
}
