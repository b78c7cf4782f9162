// SPDX-License-Identifier: BSD-3-Clause
// Connecting through NetworkManager, on the project's NetworkManager and ModemManager
// mocks on one private bus: the time from a click on the connect button to the button
// showing "Disconnect", against `nmcli connection up` of the same connection on the
// same mocks (goal: at most 1.2x).
#include "BenchReport.h"
#include "ConnectTiming.h"
#include "EventLoopFixture.h"

#include <Change.h>
#include <HostNotifications.h>
#include <MainToolBarService.h>
#include <MockModemManager.h>
#include <MockNetworkManager.h>
#include <PeerPlugins.h>
#include <modemmanager/ModemManagerService.h>
#include <modemmanager/ModemWatch.h>
#include <modemservices/ApnChooser.h>
#include <modemservices/DialupChooser.h>
#include <modemservices/ModemCommands.h>
#include <modemservices/ModemDialup.h>
#include <modemservices/NetworkManagerClient.h>
#include <modemservices/NetworkManagerDialup.h>
#include <modemservices/SimUnlock.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>
#include <sim/SimPlugins.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// SetIterationTime takes seconds, so the difference is converted from the clock's own ticks to a
// double in seconds.
double secondsSince(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

// Waits on the GUI thread's event loop, up to ten seconds.
bool waitFor(const std::function<bool()>& done)
{
    return mtbbench::waitFor(done, std::chrono::seconds(10));
}

// The mocks with one modem and its stored gsm connection, the device service, the
// host's dial-up choosing NetworkManager, and a toolbar with a connect button, the host
// sending 0x211 on every change.
struct Setup
{
    // Declared before everything that connects to it, so it is destroyed last, after the
    // destructor body has stopped both mocks.
    mmmock::PrivateBus bus;
    mmmock::MockModemManager modemManager;
    mmmock::MockNetworkManager networkManager;
    QTemporaryDir root;
    std::unique_ptr<sim::SimEnvironment> pEnv;
    std::unique_ptr<mm::ModemWatch> pWatch;
    std::unique_ptr<mm::ModemCommands> pCommands;
    std::unique_ptr<mm::SimUnlock> pUnlock;
    // One chooser is handed to both dial-ups, so it is declared ahead of them and outlives them.
    mm::ApnChooser chooser;
    std::unique_ptr<mm::ModemDialup> pModemDialup;
    std::unique_ptr<mm::NetworkManagerClient> pClient;
    std::unique_ptr<mm::NetworkManagerDialup> pNetworkDialup;
    std::unique_ptr<mm::DialupChooser> pDialup;
    QWidget frame;
    // No slot is connected to this timer; its ticks only wake the event loop every 100 ms.
    QTimer heartbeat;
    // Owned by the toolbar's object tree, not by this struct. It stays null until the constructor
    // finds the button, so showsConnected() may only be called after that.
    QAction* pConnect = nullptr;
    // Set only by the constructor's last statement. Each early return leaves it false, and the
    // benchmarks must check it before using the other members.
    bool bReady = false;

    // Builds the chain from the bottom up: bus, mocks, configuration, service, dial-up objects,
    // toolbar. A failing step returns instead of throwing, so the object still exists and its
    // destructor still runs; bReady tells whether it can be used.
    Setup()
    {
        QString strError;
        // The || chain stops at the first failure, so strError holds the message of the step that
        // failed and the later mocks are not started.
        if (!bus.start(&strError) ||
            !modemManager.start(bus.address(), QByteArrayLiteral(R"({"Modems": [{}]})"),
                                &strError) ||
            !networkManager.start(
                bus.address(),
                QByteArrayLiteral(
                    R"({"Connections": [{"id": "Quillnet", "apn": "internet", "timestamp": 1}]})"),
                &strError)) {
            qWarning("NetworkManager benchmark not set up: %s", qPrintable(strError));
            return;
        }
        // No UI plug-ins: the connect button is the tool bar's only one.
        pEnv = std::make_unique<sim::SimEnvironment>(QStringList());
        const QString strConfigDir = root.path() + QStringLiteral("/plugins/XFramePlugin");
        QDir().mkpath(strConfigDir);
        QFile config(strConfigDir + QStringLiteral("/Config.xml"));
        // QFile::write() returns -1 on failure, hence the test for a negative count.
        if (!config.open(QIODevice::WriteOnly) ||
            config.write("<config><toolbar name=\"xframe\"><item module=\"XFramePlugin\" "
                         "id=\"IDS_CONNECT\">43016</item></toolbar></config>\n") < 0) {
            return;
        }
        // Closing flushes the buffered text to disk, which has to happen before the toolbar
        // service is initialised below.
        config.close();
        sim::SimHost::setPluginLibraryPath(root.path());
        // A configured access point: the provider database is not asked.
        sim::SimHost::setSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"),
                                 QStringLiteral("internet"));
        // Started before the watch and the commands are created; the destructor stops it only
        // after they are gone.
        mm::ModemManagerService::start(mm::ServiceOptions());
        // Each object below is constructed from the ones before it, so this order cannot be
        // changed freely, and the destructor runs through it backwards.
        pWatch = std::make_unique<mm::ModemWatch>();
        pCommands = std::make_unique<mm::ModemCommands>();
        pUnlock = std::make_unique<mm::SimUnlock>(*pCommands, *pWatch);
        pModemDialup = std::make_unique<mm::ModemDialup>(*pCommands, *pWatch, *pUnlock, chooser);
        pClient = std::make_unique<mm::NetworkManagerClient>();
        pNetworkDialup =
            std::make_unique<mm::NetworkManagerDialup>(*pClient, *pWatch, *pUnlock, chooser, 20000);
        pDialup = std::make_unique<mm::DialupChooser>(*pModemDialup, *pNetworkDialup, *pClient,
                                                      *pWatch, mm::DialupChooser::Mode::Auto);
        // The container gets a plain pointer; pDialup keeps the ownership.
        sim::SimHost::container()->registerPlugin(QLatin1String(peerplugins::kDialupPluginId),
                                                  QStringLiteral("DialupPlugin"), pDialup.get());
        heartbeat.start(100);
        // In Auto mode the chooser holds both dial-ups. Going on before it has settled on
        // NetworkManager could time the direct modem path instead.
        if (!waitFor([this] { return pDialup->usesNetworkManager(); })) {
            qWarning("NetworkManager benchmark: the mock's modem device does not come");
            return;
        }
        CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
        // pDialup is sender and context at once, so the connection ends with it.
        QObject::connect(pDialup.get(), &mm::DialupChooser::connectionChanged, pDialup.get(),
                         [pService] { pService->Notify(kNotifyConnectionChanged, nullptr, 0); });
        frame.resize(800, 60);
        if (!pService->Init() || !pService->ShowWindow(&frame, QRect(0, 0, 800, 60))) {
            qWarning("NetworkManager benchmark: no toolbar");
            return;
        }
        frame.show();
        // windowHandle() is null until the native window exists, so it is tested first. The result
        // is ignored: a window that is never exposed does not end the setup here.
        waitFor([this] { return frame.windowHandle() && frame.windowHandle()->isExposed(); });
        pService->FitSize(QRect(0, 0, 800, 60));
        auto* pToolBar =
            frame.findChild<QToolBar*>(QStringLiteral("MainToolBarUIPlugin_MainToolBar"));
        const QList<QAction*> listActions =
            pToolBar ? pToolBar->findChildren<QAction*>(
                           QStringLiteral("MainToolBar_ActionConfigToolbar"))
                     : QList<QAction*>();
        // The toolbar's actions are looked up by one common object name, so the translated label
        // is what identifies the connect button.
        const QString strConnect =
            Change::tr(QStringLiteral("IDS_CONNECT"), QStringLiteral("XFramePlugin"));
        for (QAction* pAction : listActions) {
            if (pAction->text() == strConnect) {
                pConnect = pAction;
            }
        }
        // The && keeps showsConnected() from dereferencing a null pConnect. The button must also
        // start out not showing "Disconnect", or the first connect would have no change to wait
        // for.
        bReady = pConnect && waitFor([this] { return !showsConnected(); });
    }

    ~Setup()
    {
        // As the host does before unloading: the service's callbacks go first.
        CMainToolBarUIService::GetInstance()->unSDKRegisterEvent();
        CMainToolBarUIService::ReleaseInstance();
        // Users go before what they were built on, the reverse of construction. After an early
        // return in the constructor some of these pointers are null, and reset() then does
        // nothing.
        pDialup.reset();
        pNetworkDialup.reset();
        pClient.reset();
        pModemDialup.reset();
        pUnlock.reset();
        pCommands.reset();
        pWatch.reset();
        mm::ModemManagerService::stop();
        networkManager.stop();
        modemManager.stop();
        pEnv.reset();
    }

    bool showsConnected() const
    {
        // Reads the label the user sees, not the dial-up's state, so a connect counts as finished
        // only once the toolbar has been updated.
        return pConnect->text() ==
               Change::tr(QStringLiteral("IDS_DISCONNECT"), QStringLiteral("XFramePlugin"));
    }

    // Back to a disconnected device and its connection gone, untimed. What the last
    // connect left on its way arrives first: a toggle while the dial-up is busy, or
    // before the active connection's path is known, would be refused or would connect
    // again, and the device would never go down.
    bool disconnect()
    {
        // An activated modem with an empty path keeps this waiting; with a path set, or when not
        // activated, it passes as soon as the dial-up is idle. A timeout is not reported here,
        // because the last wait decides the result.
        waitFor([this] {
            const mm::NetworkManagerModem& modem = pClient->modem();
            return !pNetworkDialup->isBusy() &&
                   (!modem.isActivated() || !modem.strActivePath.isEmpty());
        });
        // The toggle works both ways: on a device that is already down, as in the first round, it
        // would connect.
        if (pClient->modem().isActivated()) {
            pDialup->ToggleConnection();
        }
        // The client, the dial-up, the button and the modem watch learn of the disconnect
        // separately, so all of them must agree before the next round. Returns false if they do
        // not within the time limit.
        return waitFor([this] {
            const mm::NetworkManagerModem& modem = pClient->modem();
            return modem.bDevice && modem.strActivePath.isEmpty() && !modem.isActivated() &&
                   !modem.isActivating() && !pNetworkDialup->isBusy() && !showsConnected() &&
                   !pWatch->snapshot().isConnected();
        });
    }
};

// Setup contains a QWidget, so it may exist only while main()'s QApplication does: it must not be
// built during static initialisation, and main() resets it explicitly.
mtbbench::LazyFixture<Setup> g_setup;

Setup& setup()
{
    return g_setup.get();
}

void clickToDisconnectButton(benchmark::State& state)
{
    // The texts are the errors for a fixture that is not ready, a failed disconnect and a connect
    // that does not finish, in this order.
    mtbbench::timeClickToConnected(state, setup(),
                                   {"no mocks, modem device or toolbar",
                                    "the device does not disconnect",
                                    "the button never shows \"Disconnect\""});
}

// The reference figure: each round disconnects untimed, then times a whole nmcli process from
// launch to exit.
void nmcliConnectionUp(benchmark::State& state)
{
    Setup& bench = setup();
    if (!bench.bReady) {
        state.SkipWithError("no mocks, modem device or toolbar");
        return;
    }
    // Points nmcli's system bus at the private bus, so it talks to the mock and not to the
    // machine's own NetworkManager.
    const QHash<QByteArray, QByteArray> environment{
        {QByteArrayLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bench.bus.address().toLocal8Bit()}};
    for (auto _ : state) {
        if (!bench.disconnect()) {
            state.SkipWithError("the device does not disconnect");
            return;
        }
        mmmock::ChildProcess nmcli;
        QString strError;
        // Taken before the launch, so process start-up is part of nmcli's time.
        const Clock::time_point start = Clock::now();
        // "Quillnet" is the id of the connection given to the mock in Setup. A failed start and a
        // non-zero exit are handled alike.
        if (!nmcli.start(
                QStringLiteral("nmcli"),
                {QStringLiteral("connection"), QStringLiteral("up"), QStringLiteral("Quillnet")},
                environment, mmmock::ChildProcess::Output::Log, &strError) ||
            nmcli.waitForExit(10000) != 0) {
            state.SkipWithError("nmcli connection up failed");
            return;
        }
        // The end time is read before the wait below, so the toolbar's delay does not count
        // towards nmcli.
        state.SetIterationTime(secondsSince(start, Clock::now()));
        // The dashboard's side hears of it too; wait, so that the next round starts clean.
        waitFor([&bench] { return bench.showsConnected(); });
    }
}

void registerBenchmarks(bool bSmoke)
{
    const int nIterations = bSmoke ? 3 : 30;
    // The library appends this to the name of a benchmark with a fixed iteration count, and
    // "/manual_time" after it. With 30 iterations the first one is reported as
    // "BM_NetworkManagerConnect/toolbar/iterations:30/manual_time".
    const std::string strIterations = "/iterations:" + std::to_string(nIterations);
    for (const auto& bench :
         {std::make_pair("BM_NetworkManagerConnect/toolbar", &clickToDisconnectButton),
          std::make_pair("BM_NetworkManagerConnect/nmcli", &nmcliConnectionUp)}) {
        benchmark::RegisterBenchmark(bench.first, bench.second)
            ->UseManualTime()
            ->Iterations(nIterations);
    }
    // Both names must match the reported ones exactly, so a change to the registration above has
    // to be repeated here.
    mtbbench::addRatio("connect click to the Disconnect button / nmcli connection up",
                       "BM_NetworkManagerConnect/toolbar" + strIterations + "/manual_time",
                       "BM_NetworkManagerConnect/nmcli" + strIterations + "/manual_time", 1.2);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plug-in while QApplication is constructed, so this must come first.
    // The offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(
        QStringLiteral("maintoolbar.*.debug=false\nmtb.modemmanager.info=false"));
    QApplication app(argc, argv);
    registerBenchmarks(mtbbench::smoke(argc, argv));
    const int nStatus = mtbbench::run(argc, argv);
    // Destroys the fixture while app is still alive; left to static destruction, its widgets would
    // outlive the QApplication.
    g_setup.reset();
    return nStatus;
}
