// SPDX-License-Identifier: BSD-3-Clause
// The toolbar window's life: Init, placement in the host's frame, size, height,
// teardown and unregistration.
#include "PluginFrameTest.h"

#include <CustomToolBar.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QAction>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <utility>

using namespace pluginframe;
using sim::DevFn;
using sim::SimDeviceService;
using sim::SimHost;
using testsupport::LogCapture;

// Takes the toolbar window through its life and checks each stage from outside: the registered
// window, the number of toolbar windows, the log and the device service's callbacks. Init builds
// and registers the window, ShowWindow places it in a frame, FitSize and HideWindow act on it
// there, and Destroy or ReleaseInstance deletes it together with the service. The tests reach the
// same service through the plug-in object or GetInstance(), and the fixture releases it after each
// test. This first test runs Init twice and expects the second run to change nothing.
void tst_PluginFrame::initBuildsAndRegistersOnce()
{
    LogCapture& log = startLog();
    QVERIFY(m_plugin.Init());
    CustomToolBar* pWindow = window();
    QVERIFY(pWindow);
    MainToolBar* pToolBar = pWindow->mainToolBar();
    QVERIFY(pToolBar);
    QVERIFY(configAction(QStringLiteral("43016")));
    QCOMPARE(log.count(exact("src/VeveDivAdeZodiza/MainToolBarService: Init: called")), 1);
    const QString strHomeLoaded = QStringLiteral("Container::IsPluginLoaded(%1)")
                                      .arg(sim::SimEnvironment::uiPluginId(QStringLiteral("Home")));
    // The load queries for Home serve as a trace of a build. Their number is not fixed here; it
    // only has to be above zero now and unchanged after the second Init.
    const int nBuildQueries = SimHost::count(strHomeLoaded);
    QVERIFY(nBuildQueries > 0);

    QVERIFY(m_plugin.Init());
    QCOMPARE(window(), pWindow);
    QCOMPARE(pWindow->mainToolBar(), pToolBar);
    QCOMPARE(toolbarWindowCount(), 1);
    QCOMPARE(SimHost::count(strHomeLoaded), nBuildQueries);
    QCOMPARE(log.count(exact("src/VeveDivAdeZodiza/MainToolBarService: Init: called")), 1);
    QCOMPARE(SimDeviceService::registeredDevInitCallbacks(), 1);
    QCOMPARE(SimDeviceService::registeredDevMgrCallbacks(), 1);
    QCOMPARE(SimDeviceService::registeredNetCallbacks(), 1);
    // The registered counts show what is live now, these show the calls made. Unregistering and
    // registering again would keep the former at 1 but raise the latter to 2.
    QCOMPARE(SimDeviceService::callCount(DevFn::RegisterDevInitEventCallback), 1);
    QCOMPARE(SimDeviceService::callCount(DevFn::RegisterDevMgrCallback), 1);
    QCOMPARE(SimDeviceService::callCount(DevFn::RegisterNetSrvEvent), 1);
}

void tst_PluginFrame::initAdoptsUnregisteredWindow()
{
    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    // The host may set the focus before Init: the window exists then, unbuilt.
    pService->SetFocusPlugin(QStringLiteral("Home"));
    QCOMPARE(toolbarWindowCount(), 1);
    // Fetched after the count above, so the window is known to come from SetFocusPlugin and not
    // from this call.
    CustomToolBar* pEarly = CustomToolBar::getInstance();
    QVERIFY(!window());
    QVERIFY(!pEarly->mainToolBar());
    // An unregistered window gives no height, although the object exists.
    QCOMPARE(pService->GetToolbarHeight(), 0);

    QVERIFY(pService->Init());
    // Init has to take over the early window; a second one would leave pEarly behind and make the
    // count 2.
    QCOMPARE(window(), pEarly);
    QCOMPARE(toolbarWindowCount(), 1);
    QVERIFY(pEarly->mainToolBar());
    QVERIFY(configAction(QStringLiteral("43016")));
    QCOMPARE(SimDeviceService::registeredNetCallbacks(), 1);
    // Its USSD signals reach its slots.
    Q_EMIT pEarly->RefreshUssdWithUssdCmd(true);
    QVERIFY(queryTimerActive());
}

void tst_PluginFrame::showWindowFailure_data()
{
    QTest::addColumn<bool>("bInit");
    QTest::addColumn<bool>("bParent");
    QTest::addColumn<QString>("strLine");

    const QString strNoFrame = QStringLiteral(
        "src/VeveDivAdeZodiza/MainToolBarService: ShowWindow: main frame pointer is NULL");
    QTest::newRow("null parent with a window") << true << false << strNoFrame;
    // With both the frame and the window missing, the frame message is expected, which fixes the
    // order of the two checks in ShowWindow.
    QTest::newRow("null parent before Init") << false << false << strNoFrame;
    QTest::newRow("before Init")
        << false << true
        << QStringLiteral(
               "src/VeveDivAdeZodiza/MainToolBarService: ShowWindow: fail to get menubar instance");
}

void tst_PluginFrame::showWindowFailure()
{
    QFETCH(bool, bInit);
    QFETCH(bool, bParent);
    QFETCH(QString, strLine);

    if (bInit) {
        QVERIFY(m_plugin.Init());
    }
    QWidget frame;
    // Started after Init, because the comparison below lists the complete log and Init's own lines
    // would break it.
    LogCapture& log = startLog();
    QVERIFY(!m_plugin.ShowWindow(bParent ? &frame : nullptr, QRect(0, 0, 300, 40)));
    QCOMPARE(
        log.texts(),
        QStringList({QStringLiteral("src/VeveDivAdeZodiza/MainToolBarUIPlugin: ShowWindow: called"),
                     QStringLiteral("src/VeveDivAdeZodiza/MainToolBarService: ShowWindow: called"),
                     strLine}));
    if (bInit) {
        // A refused call must leave the window as Init made it: top-level, hidden and without the
        // object name that a successful ShowWindow gives it.
        QVERIFY(window()->isWindow());
        QVERIFY(window()->isHidden());
        QVERIFY(window()->objectName().isEmpty());
    }
    QVERIFY(frame.children().isEmpty());
}

void tst_PluginFrame::showWindowPlacement()
{
    QVERIFY(m_plugin.Init());
    CustomToolBar* pWindow = window();
    QVERIFY(pWindow->isWindow());
    QWidget frame;
    frame.resize(640, 120);
    // A child widget reports itself visible only when its ancestors are shown, so the frame has to
    // be shown for the isVisible() check to pass.
    frame.show();

    // QRect built from two corners includes both of them: the width is 411 - 12 + 1 = 400 and the
    // height 56 - 7 + 1 = 50.
    QVERIFY(m_plugin.ShowWindow(&frame, QRect(QPoint(12, 7), QPoint(411, 56))));
    QCOMPARE(pWindow->objectName(), QStringLiteral("MainToolBarUIPlugin_CustomToolBar"));
    QCOMPARE(pWindow->parentWidget(), &frame);
    // A widget with a parent and no window flag is no longer a window of its own, so its geometry
    // is relative to the frame.
    QVERIFY(!pWindow->isWindow());
    QCOMPARE(pWindow->geometry(), QRect(12, 7, 400, 50));
    QCOMPARE(pWindow->contentsMargins(), QMargins(4, 0, 1, 0));
    QVERIFY(pWindow->hasMouseTracking());
    QVERIFY(pWindow->isVisible());
    QCOMPARE(window(), pWindow);
}

void tst_PluginFrame::fitSize()
{
    QVERIFY(m_plugin.Init());
    QWidget frame;
    frame.resize(640, 120);
    frame.show();
    QVERIFY(m_plugin.ShowWindow(&frame, QRect(0, 0, 640, 60)));

    // The corners are inclusive here too: 109 - 10 + 1 = 100 wide and 59 - 20 + 1 = 40 high.
    m_plugin.FitSize(QRect(QPoint(10, 20), QPoint(109, 59)));
    QCOMPARE(window()->geometry(), QRect(10, 20, 100, 40));
    QCOMPARE(window()->parentWidget(), &frame);
    QVERIFY(window()->isVisible());
}

void tst_PluginFrame::operationsWithoutWindow()
{
    LogCapture& log = startLog();
    m_plugin.FitSize(QRect(QPoint(10, 20), QPoint(109, 59)));
    m_plugin.HideWindow();
    // The list is complete: FitSize reports the missing window, while HideWindow passes over it
    // without a line.
    QCOMPARE(
        log.texts(),
        QStringList({QStringLiteral(
            "src/VeveDivAdeZodiza/MainToolBarService: FitSize: m_pCustomToolBarReg is NULL")}));
    QVERIFY(!window());
    // Neither call may create a window as a side effect, not even an unregistered one.
    QCOMPARE(toolbarWindowCount(), 0);
}

void tst_PluginFrame::hideWindow()
{
    QVERIFY(m_plugin.Init());
    QWidget frame;
    frame.show();
    QVERIFY(m_plugin.ShowWindow(&frame, QRect(0, 0, 300, 50)));
    QVERIFY(window()->isVisible());

    LogCapture& log = startLog();
    m_plugin.HideWindow();
    QVERIFY(window()->isHidden());
    // Hiding keeps the window in its frame, so the later ShowWindow with the same frame makes it
    // visible again.
    QCOMPARE(window()->parentWidget(), &frame);
    QVERIFY(log.texts().isEmpty());

    QVERIFY(m_plugin.ShowWindow(&frame, QRect(0, 0, 300, 50)));
    QVERIFY(window()->isVisible());
}

void tst_PluginFrame::toolbarHeight()
{
    void* pOut = nullptr;
    QVERIFY(m_plugin.QueryInterface(0x1002, &pOut));
    // The pointer comes back as void*, so it is first turned into the QObject it stands for. Only
    // then can qobject_cast find the interface, whose address may differ from the object's.
    auto* pToolbar = qobject_cast<IMainToolbar*>(static_cast<QObject*>(pOut));
    QVERIFY(pToolbar);
    QCOMPARE(pToolbar->GetToolbarHeight(), 0);

    QVERIFY(m_plugin.Init());
    // From Init on the height is the window's own, even before it has been placed in a frame.
    QCOMPARE(pToolbar->GetToolbarHeight(), window()->height());
    QWidget frame;
    frame.show();
    QVERIFY(m_plugin.ShowWindow(&frame, QRect(0, 0, 300, 50)));
    QCOMPARE(pToolbar->GetToolbarHeight(), 50);
    m_plugin.FitSize(QRect(0, 0, 300, 44));
    QCOMPARE(pToolbar->GetToolbarHeight(), 44);

    CMainToolBarUIService::ReleaseInstance();
    // pToolbar points into the deleted service by now, so the height is asked of a new instance.
    QCOMPARE(CMainToolBarUIService::GetInstance()->GetToolbarHeight(), 0);
}

void tst_PluginFrame::setFocusPlugin()
{
    // The buttons are found by their display names.
    QVERIFY(SimHost::setLanguage(QStringLiteral("en"), QStringLiteral(MTB_TRANSLATIONS_DIR)));
    QVERIFY(m_plugin.Init());
    auto* pToolbar = static_cast<IMainToolbar*>(CMainToolBarUIService::GetInstance());
    pToolbar->SetFocusPlugin(QStringLiteral("Statistics"));
    QVERIFY(uiPluginAction(QStringLiteral("Statistics"))->isChecked());
    // Both buttons are checked after each change, because setting the focus must also clear the
    // button that had it before.
    QVERIFY(!uiPluginAction(QStringLiteral("Home"))->isChecked());
    pToolbar->SetFocusPlugin(QStringLiteral("Home"));
    QVERIFY(uiPluginAction(QStringLiteral("Home"))->isChecked());
    QVERIFY(!uiPluginAction(QStringLiteral("Statistics"))->isChecked());
}

void tst_PluginFrame::releaseInstanceDeletesWindowAndService()
{
    QVERIFY(m_plugin.Init());
    QWidget frame;
    frame.show();
    QVERIFY(m_plugin.ShowWindow(&frame, QRect(0, 0, 300, 50)));
    // A QPointer turns null when its object is destroyed, so the deletions can be checked without
    // touching freed memory.
    const QPointer<CustomToolBar> pWindow(window());
    const QPointer<MainToolBar> pToolBar(window()->mainToolBar());
    const QPointer<CMainToolBarUIService> pService(CMainToolBarUIService::GetInstance());

    CMainToolBarUIService::ReleaseInstance();
    QVERIFY(pWindow.isNull());
    QVERIFY(pToolBar.isNull());
    QVERIFY(pService.isNull());
    QVERIFY(!window());
    // The frame is still alive here, so the window was deleted by the release and not along with
    // its parent.
    QVERIFY(frame.findChildren<CustomToolBar*>().isEmpty());

    CMainToolBarUIService* pNew = CMainToolBarUIService::GetInstance();
    QVERIFY(pNew);
    // A new service starts without a window; the height of 50 from the old one must not carry
    // over.
    QCOMPARE(pNew->GetToolbarHeight(), 0);
    QVERIFY(pNew->Init());
    QVERIFY(window());
    QVERIFY(window()->isWindow());
    QVERIFY(configAction(QStringLiteral("43016")));
    QCOMPARE(toolbarWindowCount(), 1);
}

void tst_PluginFrame::hostDeletesFrameBeforeDestroy()
{
    QVERIFY(m_plugin.Init());
    auto pFrame = std::make_unique<QWidget>();
    pFrame->show();
    QVERIFY(m_plugin.ShowWindow(pFrame.get(), QRect(0, 0, 300, 50)));

    // The window goes with its parent; the service must not delete it again.
    pFrame.reset();
    // The registration has to be cleared when the frame deletes the window, or window() would
    // return a dangling pointer.
    QVERIFY(!window());
    // With the service alive but its window gone, a notification must still return 0, and the
    // height falls back to 0.
    QCOMPARE(m_plugin.Notify(0x245, nullptr, 0), 0);
    QCOMPARE(CMainToolBarUIService::GetInstance()->GetToolbarHeight(), 0);
    m_plugin.Destroy();

    // Init after Destroy has to build a complete window again, not just a new service.
    QVERIFY(m_plugin.Init());
    QVERIFY(window());
    QVERIFY(window()->mainToolBar());
}

void tst_PluginFrame::destroyThroughPlugin()
{
    QVERIFY(m_plugin.Init());
    const QPointer<CustomToolBar> pWindow(window());
    const QPointer<CMainToolBarUIService> pService(CMainToolBarUIService::GetInstance());
    // Called through the interface type, which checks that Destroy is reachable from there and
    // still ends in the full teardown.
    static_cast<IDestroyEvent&>(m_plugin).Destroy();
    QVERIFY(pWindow.isNull());
    QVERIFY(pService.isNull());
    QVERIFY(!window());
}

void tst_PluginFrame::unSDKRegisterEvent_data()
{
    QTest::addColumn<bool>("bInit");
    QTest::newRow("after Init") << true;
    // The window object is made for it, unbuilt and unregistered.
    QTest::newRow("before Init") << false;
}

void tst_PluginFrame::unSDKRegisterEvent()
{
    QFETCH(bool, bInit);

    if (bInit) {
        QVERIFY(m_plugin.Init());
    }
    // Drops the registrations recorded during Init, so that the list below holds the unregister
    // calls alone.
    SimDeviceService::clearCalls();
    LogCapture& log = startLog();

    static_cast<IDestroyEvent&>(m_plugin).UnSDKRegisterEvent();
    // The order is part of the check, and both rows expect the same three calls, even when nothing
    // was registered before.
    QCOMPARE(SimDeviceService::calls(),
             QStringList({QStringLiteral("VELT_DevSrv_UnRegisterDevInitEventCallback"),
                          QStringLiteral("VELT_DevSrv_UnRegisterDevMgrCallback"),
                          QStringLiteral("VELT_NetSrv_UnRegisterNetSrvEvent")}));
    QCOMPARE(SimDeviceService::registeredDevInitCallbacks(), 0);
    QCOMPARE(SimDeviceService::registeredDevMgrCallbacks(), 0);
    QCOMPARE(SimDeviceService::registeredNetCallbacks(), 0);

    const int nCalled =
        log.indexOf(exact("src/VeveDivAdeZodiza/MainToolBarUIPlugin: UnSDKRegisterEvent called"));
    const int nServiceCalled =
        log.indexOf(exact("src/VeveDivAdeZodiza/MainToolBarService: unSDKRegisterEvent called"));
    const int nServiceExit =
        log.indexOf(exact("src/VeveDivAdeZodiza/MainToolBarService: unSDKRegisterEvent exit"));
    const int nExit =
        log.indexOf(exact("src/VeveDivAdeZodiza/MainToolBarUIPlugin: UnSDKRegisterEvent exit"));
    // The plug-in's lines enclose the service's: its first line is at index 0 and its exit line is
    // the last in the log, with the service's two lines in order between them.
    QCOMPARE(nCalled, 0);
    QVERIFY(nServiceCalled > nCalled);
    QVERIFY(nServiceExit > nServiceCalled);
    QCOMPARE(nExit, log.texts().size() - 1);
    // The window stays until Destroy; none is registered by this.
    QCOMPARE(toolbarWindowCount(), 1);
    QCOMPARE(window() != nullptr, bInit);
}

void tst_PluginFrame::callbacksRegisteredAtMostOnce_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("live");

    const auto steps = [](const char* pszSteps) {
        return QString::fromLatin1(pszSteps).split(QLatin1Char(' '));
    };
    // The last column is the number of live registrations expected per callback type. It stays 1
    // even when Init ran twice with no unregistering between, so registrations must not pile up.
    QTest::newRow("frame deleted, Init again") << steps("init show deleteFrame init") << 1;
    QTest::newRow("Destroy without unregistering, Init again") << steps("init destroy init") << 1;
    QTest::newRow("unregistered, Init again") << steps("init unregister destroy init") << 1;
    QTest::newRow("frame deleted, unregistered, Init again")
        << steps("init show deleteFrame unregister init") << 1;
    QTest::newRow("frame deleted twice")
        << steps("init show deleteFrame init show deleteFrame init") << 1;
    // A plug-in that is destroyed leaves nothing behind for the device service to call.
    QTest::newRow("Destroy without unregistering") << steps("init show destroy") << 0;
    QTest::newRow("frame deleted, Destroy") << steps("init show deleteFrame destroy") << 0;
}

void tst_PluginFrame::callbacksRegisteredAtMostOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(int, live);
    // Declared outside the loop, so a shown frame lives on until a deleteFrame step or the end of
    // the test. In "init show destroy" the window is therefore deleted while its frame still
    // exists.
    std::unique_ptr<QWidget> pFrame;
    for (const QString& strStep : std::as_const(steps)) {
        if (strStep == QLatin1String("init")) {
            QVERIFY(m_plugin.Init());
        } else if (strStep == QLatin1String("show")) {
            pFrame = std::make_unique<QWidget>();
            QVERIFY(m_plugin.ShowWindow(pFrame.get(), QRect(0, 0, 300, 50)));
        } else if (strStep == QLatin1String("deleteFrame")) {
            pFrame.reset();
        } else if (strStep == QLatin1String("destroy")) {
            m_plugin.Destroy();
        } else {
            // Any word not matched above lands here; the rows use only "unregister". A new kind of
            // step needs its own branch.
            m_plugin.UnSDKRegisterEvent();
        }
    }

    QCOMPARE(SimDeviceService::registeredDevInitCallbacks(), live);
    QCOMPARE(SimDeviceService::registeredDevMgrCallbacks(), live);
    QCOMPARE(SimDeviceService::registeredNetCallbacks(), live);
    // Each event runs once, on the window there is now.
    QCOMPARE(SimDeviceService::deliverNetEvent(3), live);
    QCOMPARE(SimDeviceService::deliverDevInitEvent(6601), live);

    // In the rows that expect 0 this unregisters with nothing registered, and the counts must
    // still end at 0.
    m_plugin.UnSDKRegisterEvent();
    QCOMPARE(SimDeviceService::registeredDevInitCallbacks(), 0);
    QCOMPARE(SimDeviceService::registeredDevMgrCallbacks(), 0);
    QCOMPARE(SimDeviceService::registeredNetCallbacks(), 0);
}
