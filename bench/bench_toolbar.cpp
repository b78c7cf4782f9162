// SPDX-License-Identifier: BSD-3-Clause
// Building the toolbar: the plug-in's Init with N UI plug-ins and N configured
// buttons, its rebuild after a device switch (0x249) and its language switch (0x140),
// each against the floor: the best bare-Qt code for the same result, a window with a
// layout, a styled QToolBar made as the window's child with the same actions, texts and
// icon files, and the logo. Both sides load icons the fastest way we know (one stat for
// the cache key, Qt's pixmap cache, and a store that keeps what a window loaded) and
// decode the logo at the size shown. Every size runs cold (Qt's pixmap cache and both
// stores emptied before each build) and warm (a cache large enough for every icon). On
// Qt 5 also against KDE's KXmlGui building the same tool bar from an equivalent .rc
// file, with the same icon loader. Heap figures come from glibc's mallinfo2.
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
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#ifdef MTB_HAVE_KXMLGUI
#include <KActionCollection>
#include <KXMLGUIBuilder>
#include <KXMLGUIClient>
#include <KXMLGUIFactory>
#include <QMainWindow>
#endif

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

std::vector<long> g_listSizes = {10, 100, 1000};
const char kStyleSheet[] = "QToolBar {Border:Opx none black;}";

enum Cache : long { Cold = 0, Warm = 1 };

// Qt's pixmap cache for one benchmark run: warm, large enough for every icon of the
// largest fixture; cold, emptied before every build by the benchmark.
class CacheState
{
public:
    explicit CacheState(long nCache)
        : m_bWarm(nCache == Warm)
        , m_nLimit(QPixmapCache::cacheLimit())
    {
        QPixmapCache::clear();
        if (m_bWarm) {
            QPixmapCache::setCacheLimit(512 * 1024);
        }
    }
    ~CacheState()
    {
        QPixmapCache::clear();
        QPixmapCache::setCacheLimit(m_nLimit);
    }
    bool warm() const { return m_bWarm; }

private:
    bool m_bWarm;
    int m_nLimit;
};

// The cache key of a file from one stat: path, modification time and size, so that an
// edited file gets a key of its own. Empty when the file cannot be stat'ed.
QString stampedKey(const QString& strPath)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(strPath).constData(), &info) != 0) {
        return QString();
    }
    return strPath + QLatin1Char('_') +
           QString::number(qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec) +
           QLatin1Char('_') + QString::number(qint64(info.st_size));
}

// The floor's icon loader, with the tricks the plug-in uses: one stat gives a key that
// changes with the file, Qt's pixmap cache holds what another window loaded, and the
// store keeps what this window loaded for its whole life.
class FastIcons
{
public:
    QIcon icon(const QString& strPath)
    {
        const QString strKey = stampedKey(strPath);
        if (strKey.isEmpty()) {
            return QIcon();
        }
        const auto it = m_hashStore.constFind(strKey);
        if (it != m_hashStore.constEnd()) {
            return QIcon(*it);
        }
        QPixmap pixmap;
        if (!QPixmapCache::find(strKey, &pixmap)) {
            pixmap = QPixmap::fromImage(QImageReader(strPath).read());
            QPixmapCache::insert(strKey, pixmap);
        }
        m_hashStore.insert(strKey, pixmap);
        return QIcon(pixmap);
    }
    void clear() { m_hashStore.clear(); }

private:
    QHash<QString, QPixmap> m_hashStore;
};

// The logo decoded at the height shown, and kept in Qt's pixmap cache under one stat's
// key, as the plug-in does.
QPixmap fastLogo(const QString& strPath)
{
    const QString strFileKey = stampedKey(strPath);
    if (strFileKey.isEmpty()) {
        return QPixmap();
    }
    const QString strKey = QStringLiteral("logo_") + strFileKey;
    QPixmap pixmap;
    if (QPixmapCache::find(strKey, &pixmap)) {
        return pixmap;
    }
    QImageReader reader(strPath);
    const QSize size = reader.size();
    reader.setScaledSize(
        size.scaled(QSize(size.width() * 47 / size.height(), 47), Qt::KeepAspectRatio));
    pixmap = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(strKey, pixmap);
    return pixmap;
}

long liveHeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return long(info.uordblks + info.hblkhd);
}

// Live heap without the blocks that glibc's per-thread cache holds for reuse, which
// mallinfo2 counts as in use: up to seven of each size to 1 KiB, some 200 KiB that vary
// with what was freed last. Those are taken out first, the same blocks every time, so
// that two figures differ by what the program keeps, not by the cache.
long settledHeapBytes()
{
    const int kCacheCount = 7;
    std::vector<void*> listBlocks;
    listBlocks.reserve(64 * kCacheCount);
    for (std::size_t nSize = 24; nSize <= 1032; nSize += 16) {
        for (int i = 0; i < kCacheCount; ++i) {
            listBlocks.push_back(std::malloc(nSize));
        }
    }
    const long nBytes = liveHeapBytes();
    for (void* pBlock : listBlocks) {
        std::free(pBlock);
    }
    return nBytes;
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

Host& benchHost()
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
    Host& h = benchHost();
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
    benchHost().pEnv->clearRecords();
}

void pluginTeardown()
{
    benchHost().plugin.UnSDKRegisterEvent();
    benchHost().plugin.Destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forgetHostRecords();
}

// Bare Qt: the same widget tree (a dialog used as a child widget, as the plug-in's
// window is, with the tool bar and the logo), the same buttons, nothing else.
class BaselineWindow
{
public:
    explicit BaselineWindow(const Fixture& fixture)
        : m_listButtons(buttonsOf(fixture))
    {
        m_pToolBar = new QToolBar(&m_window);
        m_pToolBar->setStyleSheet(QLatin1String(kStyleSheet));
        m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_pToolBar->setIconSize(QSize(42, 42));
        addButtons();
        auto* pLayout = new QHBoxLayout;
        auto* pLogo = new QLabel;
        pLogo->setPixmap(fastLogo(fixture.dir.path() + QStringLiteral("/logo.png")));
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

    // As the plug-in does, each old button goes with its action, not at the next turn
    // of the event loop: both sides' rebuilds end with the old buttons deleted.
    void rebuild()
    {
        const QList<QAction*> listActions = m_pToolBar->actions();
        for (QAction* pAction : listActions) {
            QWidget* pButton = m_pToolBar->widgetForAction(pAction);
            m_pToolBar->removeAction(pAction);
            delete pAction;
            delete pButton;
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
            const Button& button = m_listButtons[std::size_t(i)];
            const QString strText = QCoreApplication::translate(
                button.strContext.toUtf8().constData(), button.strResId.toUtf8().constData());
            listActions.at(i)->setIconText(strText);
            listActions.at(i)->setText(strText);
            listActions.at(i)->setIcon(m_icons.icon(button.strIconPath));
        }
        relayout();
    }

private:
    // The UI plug-ins' buttons as the host lists them, the configured ones from a bare
    // pull-reader pass over Config.xml: the same input the plug-in has.
    static std::vector<Button> buttonsOf(const Fixture& fixture)
    {
        std::vector<Button> listButtons(fixture.listButtons.begin(),
                                        fixture.listButtons.begin() + fixture.n);
        const QString strDir = fixture.dir.path() + QStringLiteral("/plugins/XFramePlugin/");
        QFile file(strDir + QStringLiteral("Config.xml"));
        if (!file.open(QIODevice::ReadOnly)) {
            return listButtons;
        }
        QXmlStreamReader reader(&file);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("item")) {
                const QXmlStreamAttributes attributes = reader.attributes();
                listButtons.push_back({QStringLiteral("XFramePlugin"),
                                       attributes.value(QLatin1String("id")).toString(),
                                       strDir + attributes.value(QLatin1String("icon")).toString() +
                                           QStringLiteral("_s")});
            }
        }
        return listButtons;
    }

    void addButtons()
    {
        for (const Button& button : m_listButtons) {
            const QString strText = QCoreApplication::translate(
                button.strContext.toUtf8().constData(), button.strResId.toUtf8().constData());
            QAction* pAction = m_pToolBar->addAction(strText);
            pAction->setObjectName(QStringLiteral("MainToolBar_ActionToolBar"));
            pAction->setIconText(strText);
            pAction->setIcon(m_icons.icon(button.strIconPath));
            pAction->setIconVisibleInMenu(false);
            QObject::connect(pAction, &QAction::triggered, m_pToolBar, [] {});
        }
    }

    void relayout()
    {
        m_pToolBar->hide();
        m_pToolBar->show();
    }

public:
    FastIcons& icons() { return m_icons; }
    const QToolBar* toolBar() const { return m_pToolBar; }

private:
    std::vector<Button> m_listButtons;
    FastIcons m_icons;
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

MainToolBar* pluginToolBar()
{
    CustomToolBar* pWindow = CMainToolBarUIService::registeredWindow();
    return pWindow ? pWindow->mainToolBar() : nullptr;
}

int pluginButtonCount()
{
    MainToolBar* pToolBar = pluginToolBar();
    return pToolBar ? int(pToolBar->actionList().size()) : 0;
}

// What a cold build starts from: nothing decoded anywhere.
void emptyCaches(FastIcons* pBaselineIcons)
{
    QPixmapCache::clear();
    if (MainToolBar* pToolBar = pluginToolBar()) {
        pToolBar->iconStore().clear();
    }
    if (pBaselineIcons) {
        pBaselineIcons->clear();
    }
}

void BM_PluginInit(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    const CacheState cache(state.range(1));
    if (!checkFixture(state, fixture)) {
        return;
    }
    for (auto _ : state) {
        benchHost().plugin.Init();
        state.PauseTiming();
        if (pluginButtonCount() != int(fixture.listButtons.size())) {
            state.SkipWithError("the plug-in made a different number of buttons");
            pluginTeardown();
            break;
        }
        pluginTeardown();
        if (!cache.warm()) {
            emptyCaches(nullptr);
        }
        state.ResumeTiming();
    }
}

void BM_BaselineInit(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    const CacheState cache(state.range(1));
    if (!checkFixture(state, fixture)) {
        return;
    }
    for (auto _ : state) {
        auto* pWindow = new BaselineWindow(fixture);
        state.PauseTiming();
        if (pWindow->toolBar()->actions().size() != int(fixture.listButtons.size())) {
            state.SkipWithError("the floor made a different number of buttons");
            delete pWindow;
            break;
        }
        delete pWindow;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!cache.warm()) {
            emptyCaches(nullptr);
        }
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
    const CacheState cache(state.range(1));
    if (!checkFixture(state, fixture)) {
        return;
    }
    QWidget frame;
    showHostFrame(frame);
    for (auto _ : state) {
        benchHost().plugin.Init();
        benchHost().plugin.ShowWindow(&frame, QRect(0, 0, 1199, 59));
        QCoreApplication::processEvents();
        state.PauseTiming();
        pluginTeardown();
        QCoreApplication::processEvents();
        if (!cache.warm()) {
            emptyCaches(nullptr);
        }
        state.ResumeTiming();
    }
}

void BM_BaselineShow(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    const CacheState cache(state.range(1));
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
        if (!cache.warm()) {
            emptyCaches(nullptr);
        }
        state.ResumeTiming();
    }
}

// The plug-in's window shown in a host frame, for the rebuild and the language switch.
struct ShownPlugin
{
    ShownPlugin()
    {
        frame.resize(1200, 60);
        benchHost().plugin.Init();
        benchHost().plugin.ShowWindow(&frame, QRect(0, 0, 1199, 59));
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

// Texts of the buttons in the order the fixture lists them.
QStringList pluginTexts()
{
    QStringList list;
    if (MainToolBar* pToolBar = pluginToolBar()) {
        for (const ActionInfo* pInfo : pToolBar->actionList()) {
            list.append(pInfo->pAction->text());
        }
    }
    return list;
}

QStringList actionTexts(const QToolBar* pToolBar)
{
    QStringList list;
    const QList<QAction*> listActions = pToolBar->actions();
    for (const QAction* pAction : listActions) {
        list.append(pAction->text());
    }
    return list;
}

// What every button of the fixture must say in the current language.
QStringList expectedTexts(const Fixture& fixture)
{
    QStringList list;
    for (const Button& button : fixture.listButtons) {
        list.append(QCoreApplication::translate(button.strContext.toUtf8().constData(),
                                                button.strResId.toUtf8().constData()));
    }
    return list;
}

bool checkTexts(benchmark::State& state, const QStringList& listTexts, const Fixture& fixture)
{
    if (listTexts != expectedTexts(fixture)) {
        state.SkipWithError("the buttons do not show the fixture's texts");
        return false;
    }
    return true;
}

void BM_PluginRebuild(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    const CacheState cache(state.range(1));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownPlugin shown;
    // Checked once, outside the timing: the rebuild makes every button again.
    benchHost().plugin.Notify(kNotifyDeviceSwitched, nullptr, 0);
    if (!checkTexts(state, pluginTexts(), fixture)) {
        return;
    }
    // Emptied before every rebuild, the first too: the check above filled the caches.
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        forgetHostRecords();
        if (!cache.warm()) {
            emptyCaches(nullptr);
        }
        state.ResumeTiming();
        benchHost().plugin.Notify(kNotifyDeviceSwitched, nullptr, 0);
    }
}

void BM_BaselineRebuild(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    const CacheState cache(state.range(1));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownBaseline shown(fixture);
    shown.window.rebuild();
    if (!checkTexts(state, actionTexts(shown.window.toolBar()), fixture)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        if (!cache.warm()) {
            emptyCaches(&shown.window.icons());
        }
        state.ResumeTiming();
        shown.window.rebuild();
    }
}

void BM_PluginLanguage(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    const CacheState cache(state.range(1));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownPlugin shown;
    int nLanguage = 0;
    // Checked once, outside the timing: every text follows the switch.
    switchLanguage(++nLanguage);
    benchHost().plugin.Notify(kNotifyLanguageChanged, nullptr, 0);
    if (!checkTexts(state, pluginTexts(), fixture)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        switchLanguage(++nLanguage);
        QCoreApplication::processEvents();
        if (!cache.warm()) {
            emptyCaches(nullptr);
        }
        state.ResumeTiming();
        benchHost().plugin.Notify(kNotifyLanguageChanged, nullptr, 0);
    }
}

void BM_BaselineLanguage(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    const CacheState cache(state.range(1));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownBaseline shown(fixture);
    int nLanguage = 0;
    switchLanguage(++nLanguage);
    shown.window.retranslate();
    if (!checkTexts(state, actionTexts(shown.window.toolBar()), fixture)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        switchLanguage(++nLanguage);
        QCoreApplication::processEvents();
        if (!cache.warm()) {
            emptyCaches(&shown.window.icons());
        }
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
                benchHost().plugin.Notify(kNotifyDeviceSwitched, nullptr, 0);
                QCoreApplication::processEvents();
                forgetHostRecords();
            }
            const long nWarm = liveHeapBytes();
            for (int i = 0; i < nRebuilds; ++i) {
                benchHost().plugin.Notify(kNotifyDeviceSwitched, nullptr, 0);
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

// What a long life of rebuilds or language switches leaves on the heap: the live heap
// after the last of 1000 against after the first. Qt's pixmap cache is off, as above.
const int kLongLife = 1000;

template <typename Step> void heapOverLongLife(benchmark::State& state, Step step)
{
    const int nCacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
    long nGrowth = 0;
    for (auto _ : state) {
        step(0);
        const long nFirst = settledHeapBytes();
        for (int i = 1; i < kLongLife; ++i) {
            step(i);
        }
        nGrowth = settledHeapBytes() - nFirst;
    }
    QPixmapCache::setCacheLimit(nCacheLimit);
    state.counters["heap_growth"] = double(nGrowth);
}

void BM_PluginRebuildHeap(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownPlugin shown;
    heapOverLongLife(state, [](int) {
        benchHost().plugin.Notify(kNotifyDeviceSwitched, nullptr, 0);
        QCoreApplication::processEvents();
        forgetHostRecords();
    });
}

void BM_BaselineRebuildHeap(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownBaseline shown(fixture);
    heapOverLongLife(state, [&shown](int) {
        shown.window.rebuild();
        QCoreApplication::processEvents();
    });
}

void BM_PluginLanguageHeap(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownPlugin shown;
    heapOverLongLife(state, [](int nSwitch) {
        switchLanguage(nSwitch + 1);
        benchHost().plugin.Notify(kNotifyLanguageChanged, nullptr, 0);
        QCoreApplication::processEvents();
        forgetHostRecords();
    });
}

void BM_BaselineLanguageHeap(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    if (!checkFixture(state, fixture)) {
        return;
    }
    ShownBaseline shown(fixture);
    heapOverLongLife(state, [&shown](int nSwitch) {
        switchLanguage(nSwitch + 1);
        shown.window.retranslate();
        QCoreApplication::processEvents();
    });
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
    PeerClient(const Fixture& fixture, const QString& strRc, FastIcons& icons)
    {
        setComponentName(QStringLiteral("mtbbenchpeer"), QStringLiteral("Peer"));
        int nIndex = 0;
        for (const Button& button : fixture.listButtons) {
            const QString strText = QCoreApplication::translate(
                button.strContext.toUtf8().constData(), button.strResId.toUtf8().constData());
            auto* pAction = new QAction(strText, actionCollection());
            pAction->setIconText(strText);
            pAction->setIcon(icons.icon(button.strIconPath));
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
        , m_client(fixture, strRc, m_icons)
    {
        m_pWindow->setStyleSheet(QLatin1String(kStyleSheet));
        m_factory.addClient(&m_client);
        // The same result: the logo beside the tool bar.
        auto* pLogo = new QLabel;
        pLogo->setPixmap(fastLogo(fixture.dir.path() + QStringLiteral("/logo.png")));
        m_pWindow->setCentralWidget(pLogo);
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
    FastIcons m_icons;
    QMainWindow* m_pWindow;
    KXMLGUIBuilder m_builder;
    KXMLGUIFactory m_factory;
    PeerClient m_client;
};

void BM_PeerKXmlGuiInit(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    const CacheState cache(state.range(1));
    if (!checkFixture(state, fixture)) {
        return;
    }
    const QString strRc = peerRc(fixture);
    for (auto _ : state) {
        auto* pBuild = new PeerBuild(fixture, strRc);
        state.PauseTiming();
        delete pBuild;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!cache.warm()) {
            emptyCaches(nullptr);
        }
        state.ResumeTiming();
    }
}

void BM_PeerKXmlGuiShow(benchmark::State& state)
{
    Fixture& fixture = use(state.range(0));
    const CacheState cache(state.range(1));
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
        if (!cache.warm()) {
            emptyCaches(nullptr);
        }
        state.ResumeTiming();
    }
}
#endif

// Every size cold and warm.
void sizesAndCaches(benchmark::internal::Benchmark* pBenchmark)
{
    for (long nSize : g_listSizes) {
        pBenchmark->Args({nSize, Cold});
        pBenchmark->Args({nSize, Warm});
    }
    pBenchmark->Unit(benchmark::kMillisecond);
}

void sizes(benchmark::internal::Benchmark* pBenchmark)
{
    for (long nSize : g_listSizes) {
        pBenchmark->Arg(nSize);
    }
    pBenchmark->Unit(benchmark::kMillisecond);
}

struct Operation
{
    const char* pszWhat;
    const char* pszPlugin;
    const char* pszFloor;
    void (*pPlugin)(benchmark::State&);
    void (*pFloor)(benchmark::State&);
};

const Operation kOperations[] = {
    {"build (Init)", "BM_PluginInit", "BM_BaselineInit", BM_PluginInit, BM_BaselineInit},
    {"build and show", "BM_PluginShow", "BM_BaselineShow", BM_PluginShow, BM_BaselineShow},
    {"rebuild (0x249)", "BM_PluginRebuild", "BM_BaselineRebuild", BM_PluginRebuild,
     BM_BaselineRebuild},
    {"language (0x140)", "BM_PluginLanguage", "BM_BaselineLanguage", BM_PluginLanguage,
     BM_BaselineLanguage}};

void registerBenchmarks()
{
    for (const Operation& operation : kOperations) {
        benchmark::RegisterBenchmark(operation.pszFloor, operation.pFloor)->Apply(sizesAndCaches);
        benchmark::RegisterBenchmark(operation.pszPlugin, operation.pPlugin)->Apply(sizesAndCaches);
    }
    benchmark::RegisterBenchmark("BM_PluginHeap", BM_PluginHeap)->Apply(sizes)->Iterations(1);
    benchmark::RegisterBenchmark("BM_BaselineHeap", BM_BaselineHeap)->Apply(sizes)->Iterations(1);
    for (const auto& heap : {std::make_pair("BM_PluginRebuildHeap", &BM_PluginRebuildHeap),
                             std::make_pair("BM_BaselineRebuildHeap", &BM_BaselineRebuildHeap),
                             std::make_pair("BM_PluginLanguageHeap", &BM_PluginLanguageHeap),
                             std::make_pair("BM_BaselineLanguageHeap", &BM_BaselineLanguageHeap)}) {
        benchmark::RegisterBenchmark(heap.first, heap.second)->Apply(sizes)->Iterations(1);
    }
#ifdef MTB_HAVE_KXMLGUI
    benchmark::RegisterBenchmark("BM_PeerKXmlGuiInit", BM_PeerKXmlGuiInit)->Apply(sizesAndCaches);
    benchmark::RegisterBenchmark("BM_PeerKXmlGuiShow", BM_PeerKXmlGuiShow)->Apply(sizesAndCaches);
#endif
}

void registerComparisons()
{
    const std::string strQt = QT_VERSION_MAJOR == 5 ? "Qt 5" : "Qt 6";
    for (long nSize : g_listSizes) {
        const std::string strSize = std::to_string(nSize);
        const std::string strButtons = strQt + ", " + strSize + "+" + strSize + " buttons";
        for (const char* pszCache : {"cold", "warm"}) {
            const std::string strArgs =
                "/" + strSize + (std::string(pszCache) == "cold" ? "/0" : "/1");
            const std::string strWhat = strButtons + ", " + pszCache;
            for (const Operation& operation : kOperations) {
                mtbbench::addRatio(std::string(operation.pszWhat) + ", " + strWhat,
                                   operation.pszPlugin + strArgs, operation.pszFloor + strArgs,
                                   1.3);
            }
#ifdef MTB_HAVE_KXMLGUI
            // Faster than KXmlGui: a ratio below 1.
            mtbbench::addRatio("build (Init) against KXmlGui, " + strWhat,
                               "BM_PluginInit" + strArgs, "BM_PeerKXmlGuiInit" + strArgs, 0.999);
            mtbbench::addRatio("build and show against KXmlGui, " + strWhat,
                               "BM_PluginShow" + strArgs, "BM_PeerKXmlGuiShow" + strArgs, 0.999);
#endif
        }
        // Heap per button: at most 1 KiB over the floor's.
        mtbbench::addMemory("heap per button of the built window, plug-in over the floor, " +
                                strButtons,
                            "BM_PluginHeap/" + strSize + "/iterations:1", "heap_per_button",
                            "bytes", "BM_BaselineHeap/" + strSize + "/iterations:1", 1024);
        mtbbench::addMemory("heap left per rebuild, plug-in, " + strButtons,
                            "BM_PluginHeap/" + strSize + "/iterations:1", "growth_per_rebuild",
                            "bytes");
        // A long life keeps the heap where its first step left it, within 64 KiB.
        for (const char* pszStep : {"Rebuild", "Language"}) {
            const std::string strStep = pszStep;
            const std::string strWhat =
                (strStep == "Rebuild" ? "heap growth over 1000 rebuilds (0x249), "
                                      : "heap growth over 1000 language switches (0x140), ") +
                strButtons;
            mtbbench::addMemoryLimit(strWhat + ", plug-in",
                                     "BM_Plugin" + strStep + "Heap/" + strSize + "/iterations:1",
                                     "heap_growth", "bytes", 64 * 1024);
            mtbbench::addMemory(strWhat + ", floor",
                                "BM_Baseline" + strStep + "Heap/" + strSize + "/iterations:1",
                                "heap_growth", "bytes");
        }
    }
    // From 100 to 1000 buttons, within 0.1 of the floor's exponent.
    if (g_listSizes.size() >= 3) {
        const std::vector<long> listGrowth = {g_listSizes[1], g_listSizes[2]};
        for (const char* pszCache : {"cold", "warm"}) {
            const std::string strSuffix = std::string(pszCache) == "cold" ? "/0" : "/1";
            for (const Operation& operation : kOperations) {
                mtbbench::addGrowth(strQt + " " + operation.pszWhat + ", " + pszCache,
                                    operation.pszPlugin, listGrowth, operation.pszFloor, strSuffix,
                                    0.1);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A host runs with the plug-in's debug output off.
    QLoggingCategory::setFilterRules(QStringLiteral("maintoolbar.*.debug=false"));
    QApplication app(argc, argv);
    switchLanguage(0);
    if (mtbbench::smoke(argc, argv)) {
        g_listSizes = {10};
    }
    registerBenchmarks();
    registerComparisons();
    const int nResult = mtbbench::run(argc, argv);
    benchHost().pEnv.reset();
    g_pTranslator.reset();
    return nResult;
}
