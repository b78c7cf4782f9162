// SPDX-License-Identifier: BSD-3-Clause
// A long run of the host's whole life cycle with the plug-in, over and over: build,
// show, device events from worker threads, device and language switches, and
// teardown while a device-service thread keeps firing. Nothing may crash, race or
// accumulate from one cycle to the next.
#include <CustomToolBar.h>
#include <FixtureRoot.h>
#include <LogCapture.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <MainToolBarUIPlugin.h>
#include <TestDirs.h>

#include <HostRecords.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPlugins.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <ProcessMemory.h>

#include <atomic>
#include <thread>

namespace {

using sim::SimDeviceService;
using sim::SimHost;

const char kConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <function>
    <toolbarblanksize>6</toolbarblanksize>
    <logolink>true</logolink>
    <logourl>www.example.com</logourl>
    <maininterface>UI-HOME</maininterface>
  </function>
  <toolbar name="xframe">
    <item module="DialupPlugin" icon="connect" id="IDS_CONNECT">43016</item>
    <item module="XFramePlugin" icon="help" id="IDS_XFRAME_HELP">43090</item>
    <item module="XFramePlugin" icon="shop" id="IDS_XFRAME_SHOP">43091</item>
    <item module="XFramePlugin" infixpos="SMS" icon="email" id="IDS_XFRAME_EMAIL">43022</item>
    <item module="XFramePlugin" type="DROPDOWNWHOLE" menu="ussdmenu" icon="ussd"
          id="IDS_XFRAME_USSDMENU"/>
    <item module="XFramePlugin" icon="ussd" id="IDS_XFRAME_USSD">43035</item>
  </toolbar>
  <commandmap>
    <item id="43090" url="help.example.com"/>
  </commandmap>
  <customize name="common">
    <commandmap><item id="43091" url="shop.example.com"/></commandmap>
    <toolbar name="xframe">
      <item action="rem" id="IDS_XFRAME_SHOP"/>
      <item action="add" module="XFramePlugin" icon="speed" id="IDS_XFRAME_SPEEDTEST">43091</item>
    </toolbar>
    <menu name="xframe">
      <popupmenu parent="ussdmenu">
        <item action="add" type="" id="IDS_USSD_BALANCE" icon="balance.png">43047</item>
        <item action="add" type="" id="IDS_USSD_TOPUP" icon="topup.png">43057</item>
      </popupmenu>
    </menu>
  </customize>
</config>
)";

// Cycles of the normal and the sanitizer runs; MTB_SOAK_CYCLES overrides.
const int kDefaultCycles = 1000;
// Memory is compared with the state after this cycle, once every cache has filled.
const int kWarmCycles = 10;
// Live heap may differ by this much between cycle 10 and the last one. glibc counts the
// blocks that its per-thread caches hold for reuse as live, up to a few hundred KiB
// depending on what was freed last; a leak of 256 bytes per cycle exceeds the bound. A
// window left behind costs over 100 KiB, an action record with its strings 0.5 KiB.
const qint64 kHeapBound = 256 * 1024;

int cycleCount()
{
    bool bOk = false;
    const int nCycles = qEnvironmentVariableIntValue("MTB_SOAK_CYCLES", &bOk);
    return bOk && nCycles > 0 ? nCycles : kDefaultCycles;
}

using testsupport::liveHeapBytes;
using testsupport::residentBytes;

int toolbarWindowCount()
{
    int nCount = 0;
    const QWidgetList listWidgets = QApplication::allWidgets();
    for (const QWidget* pWidget : listWidgets) {
        if (qobject_cast<const CustomToolBar*>(pWidget)) {
            ++nCount;
        }
    }
    return nCount;
}

int registeredCallbacks()
{
    return SimDeviceService::registeredDevInitCallbacks() +
           SimDeviceService::registeredDevMgrCallbacks() +
           SimDeviceService::registeredNetCallbacks();
}

MainToolBar* toolBar()
{
    CustomToolBar* pWindow = CMainToolBarUIService::registeredWindow();
    return pWindow ? pWindow->mainToolBar() : nullptr;
}

QAction* actionWithResId(const QString& strResId)
{
    MainToolBar* pToolBar = toolBar();
    if (!pToolBar) {
        return nullptr;
    }
    for (const ActionInfo* pInfo : pToolBar->actionList()) {
        if (pInfo->strResId == strResId) {
            return pInfo->pAction;
        }
    }
    return nullptr;
}

// Keeps raising device and network events on its own thread, the way the device
// service does, until stopped.
class EventStorm
{
public:
    EventStorm()
        : m_thread([this] { run(); })
    {
    }
    ~EventStorm() { stop(); }

    // Returns once the first round of events has reached the callbacks.
    void waitUntilDelivering()
    {
        while (m_nDelivered.load() == 0 && !m_bStop.load()) {
            std::this_thread::yield();
        }
    }
    void stop()
    {
        m_bStop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

private:
    void run()
    {
        while (!m_bStop.load()) {
            const int nDelivered = SimDeviceService::deliverNetEvent(4, 2) +
                                   SimDeviceService::deliverNetEvent(0) +
                                   SimDeviceService::deliverDevMgrEvent(0x19c9);
            m_nDelivered += nDelivered;
            std::this_thread::yield();
        }
    }

    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nDelivered{0};
    std::thread m_thread;
};

} // namespace

class tst_Soak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lifeCycles();

private:
    bool runCycle(int nCycle);

    testsupport::FixtureRoot m_root;
    QString m_strTranslations;
    int m_nExpectedActions = -1;
};

void tst_Soak::initTestCase()
{
    // Qt's pixmap cache stays at its default, as in a host: it keeps every pixmap drawn
    // up to 10 MiB, so icons made anew on each switch would show here as growth.
    m_strTranslations = QStringLiteral(MTB_TRANSLATIONS_DIR);
    MTB_VERIFY_DIR(m_strTranslations);
    QVERIFY2(QFile::exists(m_strTranslations + QStringLiteral("/ar.qm")),
             qPrintable(m_strTranslations));
    QVERIFY(m_root.isValid());
    QVERIFY(m_root.writeConfig(kConfig));
    QVERIFY(m_root.writePng(QStringLiteral("logo.png"), 120, 47));
    QVERIFY(m_root.writePng(QStringLiteral("skin/default/images/toolbar_arrow_normal.png"), 8, 16));
    const QStringList listUi = sim::SimEnvironment::defaultUiPlugins();
    for (const QString& strName : listUi) {
        QVERIFY(m_root.writePng(QStringLiteral("plugins/%1/%1_001").arg(strName), 42, 42));
    }
    const QStringList listIcons = {
        QStringLiteral("DialupPlugin/connect_s"), QStringLiteral("XFramePlugin/help_s"),
        QStringLiteral("XFramePlugin/email_s"),   QStringLiteral("XFramePlugin/ussd_s"),
        QStringLiteral("XFramePlugin/speed_s"),   QStringLiteral("XFramePlugin/balance.png"),
        QStringLiteral("XFramePlugin/topup.png")};
    for (const QString& strIcon : listIcons) {
        QVERIFY(m_root.writePng(QStringLiteral("plugins/") + strIcon, 42, 42));
    }
}

bool tst_Soak::runCycle(int nCycle)
{
    // A fresh host per cycle, so that nothing the host records carries over.
    sim::SimEnvironment env;
    testsupport::LogCapture log;
    SimHost::setPluginLibraryPath(m_root.path());
    SimHost::setSetting(QStringLiteral("system"), QStringLiteral("logoconfig"),
                        QStringLiteral("1"));
    SimHost::setSetting(QStringLiteral("system"), QStringLiteral("supportpnglogo"),
                        QStringLiteral("1"));
    SimHost::setSetting(QStringLiteral("xframe"), QStringLiteral("iconsuffix"),
                        QStringLiteral("s"));

    CMainToolBarUIPlugin plugin;
    auto* pFrame = new QWidget;
    pFrame->resize(900, 60);
    pFrame->show();
    [&] {
        QVERIFY(plugin.Init());
        QCOMPARE(registeredCallbacks(), 3);
        QVERIFY(plugin.ShowWindow(pFrame, QRect(0, 0, 899, 59)));
        QVERIFY(toolBar());
        QCoreApplication::processEvents();

        // Every cycle builds the same buttons as the first one did.
        const int nActions = int(toolBar()->actions().size());
        if (m_nExpectedActions < 0) {
            m_nExpectedActions = nActions;
        }
        QCOMPARE(nActions, m_nExpectedActions);

        // Device and network events, each on a worker thread of its own; four of
        // them make the tool bar ask the USSD plug-in for its state.
        env.ussd.clearRecords();
        QCOMPARE(SimDeviceService::fireNetEvent(0), 1);
        QCOMPARE(SimDeviceService::fireNetEvent(4, 1), 1);
        QCOMPARE(SimDeviceService::fireNetEvent(4, 2), 1);
        QCOMPARE(SimDeviceService::fireNetEvent(10), 1);
        QCOMPARE(SimDeviceService::fireNetEvent(3), 1);
        QCOMPARE(SimDeviceService::fireDevInitEvent(0x19c9), 1);
        QCoreApplication::processEvents();
        QCOMPARE(env.ussd.statusCalls().size(), 4);

        UssdStateRecord record = {1, 0, 0, 3, 1, {0, 0, 0}};
        QCOMPARE(plugin.Notify(0x180, &record, 0), 0);
        QCOMPARE(plugin.Notify(0x102, nullptr, 0), 0);
        QCOMPARE(plugin.Notify(0x211, nullptr, 0), 0);

        // Device switch: everything is rebuilt, nothing more and nothing less.
        QCOMPARE(plugin.Notify(0x249, nullptr, 0), 0);
        QCOMPARE(int(toolBar()->actions().size()), m_nExpectedActions);

        // Language switch, alternating between a left-to-right and a right-to-left one.
        const QString strLanguage = nCycle % 2 ? QStringLiteral("ar") : QStringLiteral("en");
        QVERIFY(SimHost::setLanguage(strLanguage, m_strTranslations));
        QCOMPARE(plugin.Notify(0x140, nullptr, 0), 0);
        QAction* pConnect = actionWithResId(QStringLiteral("IDS_CONNECT"));
        QVERIFY(pConnect);
        QCOMPARE(pConnect->text(), QCoreApplication::translate("XFramePlugin", "IDS_CONNECT"));
        QCOMPARE(QApplication::layoutDirection(), nCycle % 2 ? Qt::RightToLeft : Qt::LeftToRight);
        QCoreApplication::processEvents();

        // Teardown while the device service keeps raising events on its thread. Every
        // fourth cycle the host deletes its frame, and the window in it, first.
        EventStorm storm;
        storm.waitUntilDelivering();
        if (nCycle % 4 == 3) {
            delete pFrame;
            pFrame = nullptr;
        }
        plugin.UnSDKRegisterEvent();
        plugin.Destroy();
        storm.stop();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!CMainToolBarUIService::registeredWindow());
        QCOMPARE(toolbarWindowCount(), 0);
        QCOMPARE(registeredCallbacks(), 0);
    }();
    delete pFrame;
    return !QTest::currentTestFailed();
}

void tst_Soak::lifeCycles()
{
    const int nCycles = cycleCount();
    QVERIFY(nCycles > kWarmCycles);
    qint64 nHeapWarm = 0;
    qint64 nResidentWarm = 0;
    for (int nCycle = 0; nCycle < nCycles; ++nCycle) {
        if (!runCycle(nCycle)) {
            QFAIL(qPrintable(QStringLiteral("cycle %1 failed").arg(nCycle)));
        }
        if (nCycle + 1 == kWarmCycles) {
            nHeapWarm = liveHeapBytes();
            nResidentWarm = residentBytes();
        }
    }
    const qint64 nHeapGrowth = liveHeapBytes() - nHeapWarm;
    const qint64 nResidentGrowth = residentBytes() - nResidentWarm;
    qInfo("%d cycles: live heap %+lld bytes, resident %+lld bytes since cycle %d", nCycles,
          static_cast<long long>(nHeapGrowth), static_cast<long long>(nResidentGrowth),
          kWarmCycles);
    QVERIFY2(nHeapGrowth <= kHeapBound, qPrintable(QString::number(nHeapGrowth)));
#ifndef MTB_SANITIZED
    // A sanitizer's allocator holds freed blocks back on purpose; there only the live
    // heap says something. Resident memory also holds what the allocator keeps for
    // reuse, its fragments and the arenas it opens for the worker threads, each of
    // which touches a few hundred KiB; the bound is what a leak of 8 KiB per cycle
    // would add over 990 cycles.
    const qint64 kResidentBound = 8 * 1024 * 1024;
    QVERIFY2(nResidentGrowth <= kResidentBound, qPrintable(QString::number(nResidentGrowth)));
#endif
}

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
