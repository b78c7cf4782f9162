// SPDX-License-Identifier: BSD-3-Clause
// Connecting on ModemManager, on the project's mock: the time from a click on the
// connect button to the button showing the connected state, against
// `mmcli -m 0 --simple-connect` on the same mock (goal: at most 1.2x), and the time
// from a state change reaching the GUI thread to the button's repaint, against one
// frame at 60 Hz (goal: within it).
#include "BenchReport.h"
#include "ConnectTiming.h"
#include "EventLoopFixture.h"

#include <Change.h>
#include <HostNotifications.h>
#include <MainToolBarService.h>
#include <MockModemManager.h>
#include <PeerPlugins.h>
#include <modemmanager/ModemManagerService.h>
#include <modemmanager/ModemWatch.h>
#include <modemservices/ApnChooser.h>
#include <modemservices/ModemCommands.h>
#include <modemservices/ModemDialup.h>
#include <modemservices/SimUnlock.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>
#include <sim/SimPlugins.h>

#include <ModemManager.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// In seconds as a double, the form SetIterationTime() takes.
double secondsSince(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

// Waits on the GUI thread's event loop, up to ten seconds.
bool waitFor(const std::function<bool()>& done)
{
    // The condition is tested again only after the loop has handled events, so a silent loop would
    // never notice the deadline; the heartbeat timer in Setup sees to it that it wakes.
    return mtbbench::waitFor(done, std::chrono::seconds(10));
}

// Notes when the watched widget first paints after the moment it is given.
class PaintClock : public QObject
{
public:
    // Keeps a reference, not a copy: when the caller clears or sets the moment, the next paint
    // event already sees it.
    explicit PaintClock(const std::optional<Clock::time_point>& since)
        : m_since(since)
    {
    }
    std::optional<Clock::time_point> painted;

protected:
    // A filter runs before the widget's own handler, so the time noted is the start of the
    // repaint, not its end. The event is passed on, and the button still paints itself.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        // Paints before the moment is set do not count, such as one caused by the click itself,
        // and after the first that counts later ones are ignored until painted is cleared.
        if (pEvent->type() == QEvent::Paint && m_since && !painted) {
            painted = Clock::now();
        }
        return QObject::eventFilter(pObject, pEvent);
    }

private:
    const std::optional<Clock::time_point>& m_since;
};

// The mock with one modem, the device service, the dial-up plug-in on ModemManager and
// a toolbar with a connect button, the host sending 0x211 on every change.
struct Setup
{
    mmmock::PrivateBus bus;
    mmmock::MockModemManager mock;
    QTemporaryDir root;
    std::unique_ptr<sim::SimEnvironment> pEnv;
    std::unique_ptr<mm::ModemWatch> pWatch;
    std::unique_ptr<mm::ModemCommands> pCommands;
    std::unique_ptr<mm::SimUnlock> pUnlock;
    mm::ApnChooser chooser;
    std::unique_ptr<mm::ModemDialup> pDialup;
    QWidget frame;
    QTimer heartbeat;
    QAction* pConnect = nullptr;
    QWidget* pButton = nullptr;
    // Declared before paintClock, which refers to it, so that it is there first and goes last.
    std::optional<Clock::time_point> changeArrived;
    PaintClock paintClock{changeArrived};
    // Stays false when the constructor returns early. The benchmarks must test it before they
    // touch pConnect or pButton, which may be null then.
    bool bReady = false;

    Setup()
    {
        QString strError;
        if (!bus.start(&strError) ||
            !mock.start(bus.address(), QByteArrayLiteral(R"({"Modems": [{}]})"), &strError)) {
            qWarning("connect benchmark not set up: %s", qPrintable(strError));
            return;
        }
        // No UI plug-ins: the connect button is the tool bar's only one.
        pEnv = std::make_unique<sim::SimEnvironment>(QStringList());
        const QString strConfigDir = root.path() + QStringLiteral("/plugins/XFramePlugin");
        QDir().mkpath(strConfigDir);
        QFile config(strConfigDir + QStringLiteral("/Config.xml"));
        if (!config.open(QIODevice::WriteOnly) ||
            config.write("<config><toolbar name=\"xframe\"><item module=\"XFramePlugin\" "
                         "id=\"IDS_CONNECT\">43016</item></toolbar></config>\n") < 0) {
            return;
        }
        config.close();
        sim::SimHost::setPluginLibraryPath(root.path());
        sim::SimHost::setSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"),
                                 QStringLiteral("internet"));
        mm::ModemManagerService::start(mm::ServiceOptions());
        pWatch = std::make_unique<mm::ModemWatch>();
        // First of the watch's receivers: the change's arrival on the GUI thread.
        QObject::connect(pWatch.get(), &mm::ModemWatch::changed, pWatch.get(),
                         [this] { changeArrived = Clock::now(); });
        pCommands = std::make_unique<mm::ModemCommands>();
        pUnlock = std::make_unique<mm::SimUnlock>(*pCommands, *pWatch);
        pDialup = std::make_unique<mm::ModemDialup>(*pCommands, *pWatch, *pUnlock, chooser);
        sim::SimHost::container()->registerPlugin(QLatin1String(peerplugins::kDialupPluginId),
                                                  QStringLiteral("DialupPlugin"), pDialup.get());
        heartbeat.start(100);
        if (!waitFor([this] { return pWatch->snapshot().bPresent; })) {
            qWarning("connect benchmark: the mock's modem does not come");
            return;
        }
        CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
        QObject::connect(pDialup.get(), &mm::ModemDialup::connectionChanged, pDialup.get(),
                         [pService] { pService->Notify(kNotifyConnectionChanged, nullptr, 0); });
        frame.resize(800, 60);
        if (!pService->Init() || !pService->ShowWindow(&frame, QRect(0, 0, 800, 60))) {
            qWarning("connect benchmark: no toolbar");
            return;
        }
        frame.show();
        // Painted only once the window is exposed; the host fits the toolbar to it then.
        waitFor([this] { return frame.windowHandle() && frame.windowHandle()->isExposed(); });
        pService->FitSize(QRect(0, 0, 800, 60));
        auto* pToolBar =
            frame.findChild<QToolBar*>(QStringLiteral("MainToolBarUIPlugin_MainToolBar"));
        const QList<QAction*> listActions =
            pToolBar ? pToolBar->findChildren<QAction*>(
                           QStringLiteral("MainToolBar_ActionConfigToolbar"))
                     : QList<QAction*>();
        const QString strConnect =
            Change::tr(QStringLiteral("IDS_CONNECT"), QStringLiteral("XFramePlugin"));
        for (QAction* pAction : listActions) {
            if (pAction->text() == strConnect) {
                pConnect = pAction;
            }
        }
        pButton = pConnect ? pToolBar->widgetForAction(pConnect) : nullptr;
        // The tool bar lays its buttons out when the event loop gets to it.
        if (!pButton || !waitFor([this] { return pButton->isVisible(); })) {
            qWarning("connect benchmark: no connect button");
            return;
        }
        pButton->installEventFilter(&paintClock);
        bReady = waitFor([this] { return !showsConnected(); });
    }

    // The pointers are reset by hand because members are destroyed only after this body, when the
    // service and the mock have already been stopped.
    ~Setup()
    {
        // As the host does before unloading: the service's callbacks go first.
        CMainToolBarUIService::GetInstance()->unSDKRegisterEvent();
        CMainToolBarUIService::ReleaseInstance();
        pDialup.reset();
        pCommands.reset();
        pWatch.reset();
        mm::ModemManagerService::stop();
        mock.stop();
        pEnv.reset();
    }

    // Judges by what the user sees, the button's text, not by the modem's state. Needs pConnect,
    // so call it only once the button has been found.
    bool showsConnected() const
    {
        return pConnect->text() ==
               Change::tr(QStringLiteral("IDS_DISCONNECT"), QStringLiteral("XFramePlugin"));
    }

    // Back to registered and not connected, untimed.
    bool disconnect()
    {
        // Toggled only while connected; a round that starts out registered goes straight to the
        // wait.
        if (pWatch->snapshot().isConnected()) {
            pDialup->ToggleConnection();
        }
        // The modem, the button and the pending command need not settle at the same moment.
        // Waiting for the three together keeps the tail of one round out of the next; false means
        // they did not settle in ten seconds.
        return waitFor([this] {
            return pWatch->snapshot().nState == MM_MODEM_STATE_REGISTERED && !showsConnected() &&
                   !pCommands->isPending(mm::ModemCommands::Disconnect);
        });
    }
};

// Built by the first benchmark that asks for it, so a run filtered down to oneFrame() starts no
// bus or mock. A failed set-up is kept and not tried again: later benchmarks find bReady false and
// skip as well.
mtbbench::LazyFixture<Setup> g_setup;

Setup& setup()
{
    return g_setup.get();
}

void clickToConnected(benchmark::State& state)
{
    mtbbench::timeClickToConnected(state, setup(),
                                   {"no mock, modem or toolbar", "the modem does not disconnect",
                                    "the button never shows the connected state"});
}

void mmcliConnects(benchmark::State& state)
{
    Setup& bench = setup();
    if (!bench.bReady) {
        state.SkipWithError("no mock, modem or toolbar");
        return;
    }
    // Points mmcli to the private bus instead of the machine's system bus, so that it talks to the
    // mock.
    const QHash<QByteArray, QByteArray> environment{
        {QByteArrayLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bench.bus.address().toLocal8Bit()}};
    for (auto _ : state) {
        if (!bench.disconnect()) {
            state.SkipWithError("the modem does not disconnect");
            return;
        }
        mmmock::ChildProcess mmcli;
        QString strError;
        const Clock::time_point start = Clock::now();
        // The time covers the whole command, from starting the process to its exit with code 0,
        // which is what a user of the command line waits for.
        if (!mmcli.start(QStringLiteral("mmcli"),
                         {QStringLiteral("-m"), QStringLiteral("0"),
                          QStringLiteral("--simple-connect=apn=internet")},
                         environment, mmmock::ChildProcess::Output::Log, &strError) ||
            mmcli.waitForExit(10000) != 0) {
            state.SkipWithError("mmcli --simple-connect failed");
            return;
        }
        state.SetIterationTime(secondsSince(start, Clock::now()));
        // The dashboard's side hears of it too; wait, so that the next round starts clean.
        waitFor([&bench] { return bench.showsConnected(); });
    }
}

// From the state change arriving on the GUI thread to the connect button's repaint.
void changeToRepaint(benchmark::State& state)
{
    // Shares the set-up with the other two, but its clock starts when the change arrives, not at
    // the click, so the modem's share of the time is left out.
    Setup& bench = setup();
    if (!bench.bReady) {
        state.SkipWithError("no mock, modem or toolbar");
        return;
    }
    for (auto _ : state) {
        if (!bench.disconnect()) {
            state.SkipWithError("the modem does not disconnect");
            return;
        }
        // Everything of the disconnect painted first.
        waitFor([] {
            // The condition holds at the first test, so this is a single pass over the pending
            // events and not a wait.
            QCoreApplication::processEvents();
            return true;
        });
        // Cleared after that pass and before the click: a leftover paint time would keep the
        // filter from noting the new one, and a leftover arrival would let an earlier paint count.
        bench.changeArrived.reset();
        bench.paintClock.painted.reset();
        bench.pConnect->trigger();
        // The two times are tested for a value before they are compared, as reading an empty
        // optional is undefined.
        if (!waitFor([&bench] {
                return bench.showsConnected() && bench.paintClock.painted && bench.changeArrived &&
                       *bench.paintClock.painted > *bench.changeArrived;
            })) {
            state.SkipWithError("no repaint after the change");
            return;
        }
        // A change at 2.000 s painted at 2.004 s gives 0.004 s, about 0.24 of a frame.
        state.SetIterationTime(secondsSince(*bench.changeArrived, *bench.paintClock.painted));
    }
}

void oneFrame(benchmark::State& state)
{
    for (auto _ : state) {
        // A fixed figure, about 16.7 ms, reported as a benchmark because addRatio() compares two
        // named runs. It needs no set-up.
        state.SetIterationTime(1.0 / 60.0);
    }
}

void registerBenchmarks(bool bSmoke)
{
    // Google Benchmark adds a fixed count and manual timing to a run's name, as in
    // BM_Connect/mmcli/iterations:30/manual_time. The comparisons below must spell out the same
    // ending, or their sides count as missing.
    const int nIterations = bSmoke ? 3 : 30;
    const std::string strIterations = "/iterations:" + std::to_string(nIterations);
    for (const auto& bench : {std::make_pair("BM_Connect/toolbar", &clickToConnected),
                              std::make_pair("BM_Connect/mmcli", &mmcliConnects),
                              std::make_pair("BM_Repaint/afterStateChange", &changeToRepaint),
                              std::make_pair("BM_Repaint/oneFrame60Hz", &oneFrame)}) {
        benchmark::RegisterBenchmark(bench.first, bench.second)
            ->UseManualTime()
            ->Iterations(nIterations);
    }
    // If mmcli takes 50 ms, the toolbar may take up to 60 ms.
    mtbbench::addRatio("connect click to connected button / mmcli --simple-connect",
                       "BM_Connect/toolbar" + strIterations + "/manual_time",
                       "BM_Connect/mmcli" + strIterations + "/manual_time", 1.2);
    mtbbench::addRatio("state change on the GUI thread to the button's repaint / one frame",
                       "BM_Repaint/afterStateChange" + strIterations + "/manual_time",
                       "BM_Repaint/oneFrame60Hz" + strIterations + "/manual_time", 1.0);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication, which chooses its platform when constructed; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(
        QStringLiteral("maintoolbar.*.debug=false\nmtb.modemmanager.info=false"));
    QApplication app(argc, argv);
    registerBenchmarks(mtbbench::smoke(argc, argv));
    const int nStatus = mtbbench::run(argc, argv);
    // The set-up holds widgets and a timer, which must go while the QApplication exists. Left to
    // the global's own destruction, they would outlive it, as app ends with main().
    g_setup.reset();
    return nStatus;
}
