// SPDX-License-Identifier: BSD-3-Clause
// The host on ModemManager: each VELT_* call answered from the ModemManager service's
// cache against the same call on the simulated service (goal: within 2x), and the time
// from a change of the modem's state on the bus (the mock's first signal of it) to the
// toolbar acting on it, against ModemManager's own client (mmcli --monitor-state) seeing
// the same change (goal: the ratio of the median times at most 1.1). The second part
// runs on the project's mock on a private bus.
#include "BenchReport.h"
#include "EventLoopFixture.h"

#include <MainToolBarService.h>
#include <MockModemManager.h>
#include <ModemManagerBackend.h>
#include <modemmanager/DeviceSwitchWatch.h>
#include <modemmanager/ModemManagerService.h>
#include <modemmanager/Timeouts.h>
#include <sim/DeviceBackend.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPlugins.h>

#include <ModemManager.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

const QLatin1String kModemInterface(MM_DBUS_INTERFACE_MODEM);

mm::ModemSnapshot registeredModem()
{
    mm::ModemSnapshot snapshot;
    snapshot.bPresent = true;
    snapshot.strModemPath = QStringLiteral(MM_DBUS_MODEM_PREFIX "/0");
    snapshot.nState = MM_MODEM_STATE_REGISTERED;
    snapshot.nRegistrationState = MM_MODEM_3GPP_REGISTRATION_STATE_HOME;
    snapshot.listOwnNumbers = QStringList{QStringLiteral("+4915112345678")};
    snapshot.strSimPath = QStringLiteral(MM_DBUS_SIM_PREFIX "/0");
    snapshot.strImsi = QStringLiteral("262011234567890");
    snapshot.strSimOperatorId = QStringLiteral("26201");
    return snapshot;
}

struct Call
{
    const char* pszName;
    std::function<int32_t()> call;
};

char g_szBuffer[VELT_CUSTOMIZE_NAME_BUFFER_SIZE];
UserNumItem g_item;
int32_t g_nStatus;

const Call kCalls[] = {
    {"GetImsiInfo", [] { return VELT_DevSrv_GetImsiInfo(g_szBuffer); }},
    {"GetCustomizeName", [] { return VELT_DevSrv_GetCustomizeName(g_szBuffer); }},
    {"GetSrvStatus", [] { return VELT_NetSrv_GetSrvStatus(&g_nStatus); }},
    {"ReadUserNumItem", [] { return VELT_DevSrv_ReadUserNumItem(1, &g_item); }},
};

void runCalls(benchmark::State& state, const Call& call)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(call.call());
        benchmark::ClobberMemory();
    }
}

void simulatedCall(benchmark::State& state, const Call& call)
{
    sim::SimDeviceService::reset();
    sim::SimDeviceService::setCustomizeName(QByteArrayLiteral("Quillnet_C54"));
    runCalls(state, call);
    sim::SimDeviceService::reset();
}

void modemManagerCall(benchmark::State& state, const Call& call)
{
    mm::ModemManagerBackend backend({{QStringLiteral("26201"), QStringLiteral("Quillnet_C54")}});
    backend.publish(registeredModem());
    sim::installDeviceBackend(&backend);
    runCalls(state, call);
    sim::installDeviceBackend(nullptr);
}

using Clock = std::chrono::steady_clock;

// The lines mmcli prints, each timed when it reaches this process, on a thread of its
// own that waits in read(): the toolbar's GUI thread stays free.
class LineTimes
{
public:
    explicit LineTimes(int nDescriptor)
        : m_nDescriptor(dup(nDescriptor))
        , m_pWake(QAbstractEventDispatcher::instance())
        , m_reader([this] { readLines(); })
    {
    }
    ~LineTimes()
    {
        // The reader ends when mmcli has gone and the pipe is closed.
        m_reader.join();
        close(m_nDescriptor);
    }
    LineTimes(const LineTimes&) = delete;
    LineTimes& operator=(const LineTimes&) = delete;

    std::size_t count() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_listTimes.size();
    }
    Clock::time_point at(std::size_t nIndex) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_listTimes.at(nIndex);
    }

private:
    void readLines()
    {
        char aBuffer[4096];
        ssize_t nRead = 0;
        while ((nRead = read(m_nDescriptor, aBuffer, sizeof aBuffer)) > 0) {
            const Clock::time_point now = Clock::now();
            const auto nLines = std::count(aBuffer, aBuffer + nRead, '\n');
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_listTimes.insert(m_listTimes.end(), std::size_t(nLines), now);
            }
            m_pWake->wakeUp();
        }
    }

    const int m_nDescriptor;
    QAbstractEventDispatcher* const m_pWake;
    mutable std::mutex m_mutex;
    std::vector<Clock::time_point> m_listTimes;
    std::thread m_reader;
};

// The bus, the mock with one modem, the service and the toolbar on the simulated host,
// plus mmcli watching the same modem.
struct Propagation
{
    mmmock::PrivateBus bus;
    mmmock::MockModemManager mock;
    QTemporaryDir root;
    std::unique_ptr<sim::SimEnvironment> pEnv;
    QWidget frame;
    mmmock::ChildProcess monitor;
    std::unique_ptr<LineTimes> pMonitorLines;
    // When the toolbar last asked the USSD plug-in for its state.
    std::atomic<Clock::rep> nToolbarSeen{0};
    QTimer heartbeat;
    QString strModem;
    int nState = MM_MODEM_STATE_REGISTERED;
    bool bReady = false;

    Propagation()
    {
        QString strError;
        if (!bus.start(&strError) ||
            !mock.start(bus.address(), QByteArrayLiteral(R"({"Modems": [{}]})"), &strError)) {
            qWarning("propagation benchmark not set up: %s", qPrintable(strError));
            return;
        }
        pEnv = std::make_unique<sim::SimEnvironment>();
        const QString strConfigDir = root.path() + QStringLiteral("/plugins/XFramePlugin");
        QDir().mkpath(strConfigDir);
        QFile config(strConfigDir + QStringLiteral("/Config.xml"));
        if (!config.open(QIODevice::WriteOnly) ||
            config.write("<config><toolbar name=\"xframe\"><item module=\"XFramePlugin\" "
                         "id=\"IDS_XFRAME_USSD\">43035</item></toolbar></config>\n") < 0) {
            return;
        }
        config.close();
        sim::SimHost::setPluginLibraryPath(root.path());
        mm::ServiceOptions options;
        options.hashOperators = {{QStringLiteral("26201"), QStringLiteral("common")}};
        mm::ModemManagerService::start(options);
        QElapsedTimer wait;
        wait.start();
        while (!mm::ModemManagerService::snapshot().bPresent && wait.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        strModem = mm::ModemManagerService::snapshot().strModemPath;
        CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
        frame.resize(1200, 60);
        if (strModem.isEmpty() || !pService->Init() ||
            !pService->ShowWindow(&frame, QRect(0, 0, 1200, 60))) {
            qWarning("propagation benchmark: no modem or no toolbar");
            return;
        }
        sim::SimHost::setJournalObserver([this](const QString& strEntry) {
            if (strEntry.startsWith(QLatin1String("Ussd::GetUssdStatus("))) {
                nToolbarSeen = Clock::now().time_since_epoch().count();
            }
        });
        // Line-buffered, so that each state line leaves mmcli when it is printed.
        if (!monitor.start(
                QStringLiteral("stdbuf"),
                {QStringLiteral("-oL"), QStringLiteral("mmcli"), QStringLiteral("-m"),
                 QStringLiteral("0"), QStringLiteral("--monitor-state")},
                {{QByteArrayLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus.address().toLocal8Bit()}},
                mmmock::ChildProcess::Output::Pipe, &strError)) {
            qWarning("propagation benchmark: %s", qPrintable(strError));
            return;
        }
        pMonitorLines = std::make_unique<LineTimes>(monitor.outputDescriptor());
        // Wakes the waits below now and then, so that they see their deadline.
        heartbeat.start(100);
        bReady = waitFor([this] { return pMonitorLines->count() > 0; });
        if (!bReady) {
            qWarning("propagation benchmark: mmcli --monitor-state prints nothing: %s",
                     qPrintable(monitor.log()));
        }
    }

    ~Propagation()
    {
        sim::SimHost::setJournalObserver(nullptr);
        monitor.stop();
        pMonitorLines.reset();
        // As the host does before unloading: the service's callbacks go first.
        CMainToolBarUIService::GetInstance()->unSDKRegisterEvent();
        CMainToolBarUIService::ReleaseInstance();
        mm::ModemManagerService::stop();
        mock.stop();
        pEnv.reset();
    }

    // Waits on the GUI thread's event loop, as the dashboard does, up to five seconds.
    static bool waitFor(const std::function<bool()>& done)
    {
        return mtbbench::waitFor(done, std::chrono::seconds(5));
    }

    // Registered and searching in turn; searching makes the toolbar ask the USSD
    // plug-in for its state at once.
    void toggleState()
    {
        nState = nState == MM_MODEM_STATE_REGISTERED ? MM_MODEM_STATE_SEARCHING
                                                     : MM_MODEM_STATE_REGISTERED;
        mock.postProperties(strModem, kModemInterface,
                            {{QStringLiteral(MM_MODEM_PROPERTY_STATE), nState}});
    }
};

mtbbench::LazyFixture<Propagation> g_propagation;

Propagation& propagation()
{
    return g_propagation.get();
}

// One round: the same changes timed on both sides, each from the moment the mock put
// the change's first signal on the bus (PropertiesChanged with State, or StateChanged),
// which both the service and mmcli follow. The mock's own work before it, the same for
// both, stays out.
struct Round
{
    std::vector<double> listToolbarSeconds;
    std::vector<double> listMmcliSeconds;
};

// What the last change left on the GUI thread's queue runs before the next one.
void settle()
{
    const auto until = Clock::now() + std::chrono::milliseconds(2);
    while (Clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

Round measureRound(Propagation& setup, std::size_t nChanges)
{
    Round round;
    for (std::size_t nChange = 0; nChange < nChanges; ++nChange) {
        // Back to registered first, untimed, until both sides have taken it and the
        // toolbar's thread is idle again, as mmcli is.
        if (setup.nState == MM_MODEM_STATE_SEARCHING) {
            const std::size_t nLines = setup.pMonitorLines->count();
            setup.toggleState();
            setup.waitFor([&] {
                return setup.pMonitorLines->count() > nLines &&
                       mm::ModemManagerService::snapshot().nState == MM_MODEM_STATE_REGISTERED;
            });
            settle();
        }
        const std::size_t nLines = setup.pMonitorLines->count();
        setup.nToolbarSeen = 0;
        setup.toggleState();
        if (!setup.waitFor(
                [&] { return setup.nToolbarSeen != 0 && setup.pMonitorLines->count() > nLines; })) {
            // A run with some repetitions skipped cannot be summed up: stop here.
            std::fprintf(stderr, "propagation benchmark: a state change did not reach both "
                                 "the toolbar and mmcli within 5 s\n");
            std::exit(1);
        }
        // Asked once both have seen it, so that the question delays neither. The change
        // counts from the first of its two signals, whichever order the daemon sends.
        const qint64 nStateChanged = setup.mock.lastSignalTime(QStringLiteral("StateChanged"));
        const qint64 nPropertiesChanged =
            setup.mock.lastSignalTime(QStringLiteral("PropertiesChanged"));
        const qint64 nSent = std::min(nStateChanged, nPropertiesChanged);
        if (nSent == 0) {
            std::fprintf(stderr,
                         "propagation benchmark: the mock does not tell when it sent "
                         "the change: %s\n",
                         qPrintable(setup.mock.error()));
            std::exit(1);
        }
        const Clock::time_point sent{std::chrono::nanoseconds(nSent)};
        const Clock::time_point toolbarSeen{Clock::duration(setup.nToolbarSeen.load())};
        round.listToolbarSeconds.push_back(
            std::chrono::duration<double>(toolbarSeen - sent).count());
        round.listMmcliSeconds.push_back(
            std::chrono::duration<double>(setup.pMonitorLines->at(nLines) - sent).count());
    }
    return round;
}

// Each side's n-th run reads the n-th round, measured by whichever side comes first:
// repetitions may run in any order and stay paired.
const Round& roundFor(std::size_t nRun, std::size_t nChanges)
{
    static std::vector<Round> s_listRounds;
    while (s_listRounds.size() <= nRun) {
        s_listRounds.push_back(measureRound(propagation(), nChanges));
    }
    return s_listRounds[nRun];
}

void replay(benchmark::State& state, const std::vector<double> Round::*pSide, std::size_t* pRuns)
{
    if (!propagation().bReady) {
        state.SkipWithError("no mock, modem, toolbar or mmcli");
        return;
    }
    const std::vector<double>& listSeconds =
        roundFor((*pRuns)++, std::size_t(state.max_iterations)).*pSide;
    std::size_t nIteration = 0;
    for (auto _ : state) {
        state.SetIterationTime(listSeconds[nIteration++]);
    }
}

void toolbarSeesTheChange(benchmark::State& state)
{
    static std::size_t s_nRuns = 0;
    replay(state, &Round::listToolbarSeconds, &s_nRuns);
}

void mmcliSeesTheChange(benchmark::State& state)
{
    static std::size_t s_nRuns = 0;
    replay(state, &Round::listMmcliSeconds, &s_nRuns);
}

// The host's side of a storm of operator changes, on the mock: the SIM's operator
// flips between the sample root's two customisations, a change every 2 ms, and ends on
// the other one. The
// GUI thread's longest stall is timed by a 1 ms heartbeat; the host rebuilds the
// toolbar on each device switch with a new customisation, as the dashboard does. The
// floor: the same storm with no toolbar and no device-switch watch.
class Storm
{
public:
    Storm(bool bHost, int nChanges)
        : m_bHost(bHost)
        , m_nChanges(nChanges)
    {
        QString strError;
        if (!m_bus.start(&strError) ||
            !m_mock.start(m_bus.address(), QByteArrayLiteral(R"({"Modems": [{}]})"), &strError)) {
            m_strProblem = strError;
            return;
        }
        // Wakes the waits below now and then, so that they see what the service's thread
        // did and their deadline.
        m_wake.start(50);
        m_pEnv = std::make_unique<sim::SimEnvironment>();
        sim::SimHost::setPluginLibraryPath(QStringLiteral(MTB_SAMPLE_ROOT));
        mm::ServiceOptions options;
        options.hashOperators = {{QStringLiteral("26201"), QStringLiteral("Quillnet_C54")},
                                 {QStringLiteral("23415"), QStringLiteral("Brasko_C123")}};
        mm::ModemManagerService::start(options);
        if (!waitFor([] { return !mm::ModemManagerService::customisationName().isEmpty(); })) {
            m_strProblem = QStringLiteral("no modem");
            return;
        }
        m_strSim = mm::ModemManagerService::snapshot().strSimPath;
        if (m_bHost) {
            m_frame.resize(1920, 60);
            if (!showToolbar()) {
                m_strProblem = QStringLiteral("no toolbar");
                return;
            }
            m_pWatch = std::make_unique<mm::DeviceSwitchWatch>();
            QObject::connect(m_pWatch.get(), &mm::DeviceSwitchWatch::deviceSwitched,
                             [this](bool bCustomisationChanged) {
                                 if (bCustomisationChanged) {
                                     rebuild();
                                 }
                             });
        }
    }

    ~Storm()
    {
        m_pWatch.reset();
        if (m_bHost) {
            CMainToolBarUIService::GetInstance()->unSDKRegisterEvent();
            CMainToolBarUIService::ReleaseInstance();
        }
        mm::ModemManagerService::stop();
        m_mock.stop();
        m_pEnv.reset();
    }

    Storm(const Storm&) = delete;
    Storm& operator=(const Storm&) = delete;

    QString problem() const { return m_strProblem; }

    // Runs the storm and waits for it to settle; the longest gap between heartbeats.
    double run()
    {
        QElapsedTimer sinceBeat;
        qint64 nLongestMs = 0;
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        heartbeat.setInterval(1);
        QObject::connect(&heartbeat, &QTimer::timeout,
                         [&] { nLongestMs = std::max(nLongestMs, sinceBeat.restart()); });
        int nSent = 0;
        QTimer changes;
        changes.setTimerType(Qt::PreciseTimer);
        changes.setInterval(2);
        QObject::connect(&changes, &QTimer::timeout, [&] {
            // Odd changes go to the other operator, even ones back: the last is odd.
            const bool bOther = nSent % 2 == 0;
            m_mock.postProperties(m_strSim, QStringLiteral(MM_DBUS_INTERFACE_SIM),
                                  {{QStringLiteral(MM_SIM_PROPERTY_OPERATORIDENTIFIER),
                                    bOther ? QStringLiteral("23415") : QStringLiteral("26201")}});
            if (++nSent == m_nChanges) {
                changes.stop();
            }
        });
        sinceBeat.start();
        heartbeat.start();
        changes.start();
        waitFor([&] { return nSent == m_nChanges; });
        // Settled: the service has the last change and the watch its delay behind it.
        waitFor([] {
            return mm::ModemManagerService::customisationName() == QLatin1String("Brasko_C123");
        });
        QElapsedTimer settle;
        settle.start();
        waitFor([&] { return settle.elapsed() > 5 * mm::timeouts::kDeviceSwitchSettleMs; });
        heartbeat.stop();
        return double(nLongestMs);
    }

    int rebuilds() const { return m_nRebuilds; }
    QByteArray lastRebuiltFor() const { return m_baLastRebuild; }

private:
    static bool waitFor(const std::function<bool()>& done)
    {
        return mtbbench::waitFor(done, std::chrono::seconds(10));
    }

    bool showToolbar()
    {
        CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
        return pService->Init() && pService->ShowWindow(&m_frame, QRect(0, 0, 1920, 60));
    }

    void rebuild()
    {
        ++m_nRebuilds;
        m_baLastRebuild = m_pWatch->customisationName();
        CMainToolBarUIService::GetInstance()->unSDKRegisterEvent();
        CMainToolBarUIService::ReleaseInstance();
        showToolbar();
    }

    const bool m_bHost;
    const int m_nChanges;
    mmmock::PrivateBus m_bus;
    mmmock::MockModemManager m_mock;
    std::unique_ptr<sim::SimEnvironment> m_pEnv;
    QWidget m_frame;
    QTimer m_wake;
    std::unique_ptr<mm::DeviceSwitchWatch> m_pWatch;
    QString m_strSim;
    QString m_strProblem;
    int m_nRebuilds = 0;
    QByteArray m_baLastRebuild;
};

void deviceSwitchStorm(benchmark::State& state, bool bHost)
{
    // The service and the toolbar are one each: the propagation's go first.
    g_propagation.reset();
    Storm storm(bHost, int(state.range(0)));
    if (!storm.problem().isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("storm not set up: ") + storm.problem()));
        return;
    }
    double dLongestMs = 0;
    for (auto _ : state) {
        dLongestMs = storm.run();
        state.SetIterationTime(dLongestMs / 1000);
    }
    // However many rebuilds there were, the toolbar must end on the last customisation.
    if (bHost && storm.lastRebuiltFor() != "Brasko_C123") {
        state.SkipWithError(
            qPrintable(QStringLiteral("the last rebuild was for \"%1\", not for Brasko_C123")
                           .arg(QString::fromUtf8(storm.lastRebuiltFor()))));
        return;
    }
    state.counters["longest_stall_ms"] = dLongestMs;
    state.counters["rebuilds"] = storm.rebuilds();
}

void registerBenchmarks(bool bSmoke)
{
    for (const Call& call : kCalls) {
        const std::string strName = call.pszName;
        benchmark::RegisterBenchmark(("BM_Simulated/" + strName).c_str(), simulatedCall, call);
        benchmark::RegisterBenchmark(("BM_ModemManager/" + strName).c_str(), modemManagerCall,
                                     call);
        mtbbench::addRatio("VELT_" + strName + ", ModemManager service / simulated service",
                           "BM_ModemManager/" + strName, "BM_Simulated/" + strName, 2.0);
    }
    // One change a round, seen by both sides; the ratio of the median times, with both
    // going through a D-Bus library's own thread, at parity within a tenth.
    benchmark::RegisterBenchmark("BM_StateChange/toolbar", toolbarSeesTheChange)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_StateChange/mmcli", mmcliSeesTheChange)
        ->UseManualTime()
        ->Iterations(1);
    mtbbench::addRatio("modem state change on the bus to the toolbar / to mmcli --monitor-state",
                       "BM_StateChange/toolbar/iterations:1/manual_time",
                       "BM_StateChange/mmcli/iterations:1/manual_time", 1.1,
                       mtbbench::Statistic::RatioOfMedians, bSmoke ? 3 : 150);

    // 400 changes in 0.8 s; in a smoke run, 40.
    const int nChanges = bSmoke ? 41 : 401;
    const std::string strStorm = "/" + std::to_string(nChanges) + "/iterations:1/manual_time";
    benchmark::RegisterBenchmark("BM_DeviceSwitchStorm/host", deviceSwitchStorm, true)
        ->Arg(nChanges)
        ->Iterations(1)
        ->UseManualTime();
    benchmark::RegisterBenchmark("BM_DeviceSwitchStorm/floor", deviceSwitchStorm, false)
        ->Arg(nChanges)
        ->Iterations(1)
        ->UseManualTime();
    mtbbench::addLimit("operator-change storm on the bus: longest GUI-thread stall",
                       "BM_DeviceSwitchStorm/host" + strStorm, "longest_stall_ms", "ms", 100,
                       "BM_DeviceSwitchStorm/floor" + strStorm);
    mtbbench::addLimit("operator-change storm on the bus: toolbar rebuilds after it",
                       "BM_DeviceSwitchStorm/host" + strStorm, "rebuilds", "", 1);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(
        QStringLiteral("maintoolbar.*.debug=false\nmtb.modemmanager.info=false"));
    QApplication app(argc, argv);
    registerBenchmarks(mtbbench::smoke(argc, argv));
    const int nStatus = mtbbench::run(argc, argv);
    g_propagation.reset();
    return nStatus;
}
