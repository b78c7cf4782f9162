// SPDX-License-Identifier: BSD-3-Clause
// The host on ModemManager: each VELT_* call answered from the ModemManager service's
// cache against the same call on the simulated service (goal: within 2x), and the time
// from a change of the modem's state on the bus to the toolbar acting on it, against
// ModemManager's own client (mmcli --monitor-state) seeing the same change (goal: no
// slower). The second part runs on the project's mock on a private bus.
#include "BenchReport.h"

#include <MainToolBarService.h>
#include <MockModemManager.h>
#include <ModemManagerBackend.h>
#include <modemmanager/ModemManagerService.h>
#include <sim/DeviceBackend.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPlugins.h>

#include <ModemManager.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QLatin1String kModemInterface("org.freedesktop.ModemManager1.Modem");

mm::ModemSnapshot registeredModem()
{
    mm::ModemSnapshot snapshot;
    snapshot.bPresent = true;
    snapshot.strModemPath = QStringLiteral("/org/freedesktop/ModemManager1/Modem/0");
    snapshot.nState = MM_MODEM_STATE_REGISTERED;
    snapshot.nRegistrationState = MM_MODEM_3GPP_REGISTRATION_STATE_HOME;
    snapshot.listOwnNumbers = QStringList{QStringLiteral("+4915112345678")};
    snapshot.strSimPath = QStringLiteral("/org/freedesktop/ModemManager1/SIM/0");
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

// The bus, the mock with one modem, the service and the toolbar on the simulated host,
// plus mmcli watching the same modem.
struct Propagation
{
    mmmock::PrivateBus bus;
    mmmock::MockModemManager mock;
    QTemporaryDir root;
    std::unique_ptr<sim::SimEnvironment> pEnv;
    QWidget frame;
    QProcess monitor;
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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus.address());
        monitor.setProcessEnvironment(environment);
        // Line-buffered, so that each state line leaves mmcli when it is printed.
        monitor.start(QStringLiteral("stdbuf"),
                      {QStringLiteral("-oL"), QStringLiteral("mmcli"), QStringLiteral("-m"),
                       QStringLiteral("0"), QStringLiteral("--monitor-state")});
        bReady = monitor.waitForStarted(5000) && waitForLine(5000);
        if (!bReady) {
            qWarning("propagation benchmark: mmcli --monitor-state does not start");
        }
    }

    ~Propagation()
    {
        monitor.kill();
        monitor.waitForFinished(5000);
        CMainToolBarUIService::ReleaseInstance();
        mm::ModemManagerService::stop();
        mock.stop();
        pEnv.reset();
    }

    bool waitForLine(int nTimeoutMs)
    {
        QElapsedTimer wait;
        wait.start();
        while (!monitor.canReadLine()) {
            if (wait.elapsed() > nTimeoutMs || monitor.state() == QProcess::NotRunning) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        monitor.readLine();
        return true;
    }

    // Registered and searching in turn; searching makes the toolbar ask the USSD
    // plug-in for its state at once.
    bool toggleState()
    {
        nState = nState == MM_MODEM_STATE_REGISTERED ? MM_MODEM_STATE_SEARCHING
                                                     : MM_MODEM_STATE_REGISTERED;
        return mock.setProperties(strModem, kModemInterface, {{QStringLiteral("State"), nState}});
    }
};

Propagation& propagation()
{
    static Propagation s_propagation;
    return s_propagation;
}

// mmcli's times for the same changes the toolbar benchmark timed.
std::vector<double> g_listMmcliSeconds;

// Both sides are timed on the same change, in one wait: the toolbar's time is this
// benchmark's, mmcli's is kept for the next one.
void toolbarSeesTheChange(benchmark::State& state)
{
    Propagation& setup = propagation();
    if (!setup.bReady) {
        state.SkipWithError("no mock, modem or toolbar");
        return;
    }
    g_listMmcliSeconds.clear();
    for (auto _ : state) {
        // Back to registered first, untimed.
        if (setup.nState == MM_MODEM_STATE_SEARCHING) {
            setup.toggleState();
            setup.waitForLine(5000);
        }
        // An empty journal keeps the toolbar's check as cheap as mmcli's.
        sim::SimHost::clearJournal();
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        std::optional<Clock::time_point> toolbarSeen;
        std::optional<Clock::time_point> mmcliSeen;
        setup.toggleState();
        while (!toolbarSeen || !mmcliSeen) {
            if (!toolbarSeen && sim::SimHost::count(QStringLiteral("Ussd::GetUssdStatus(")) > 0) {
                toolbarSeen = Clock::now();
            }
            if (!mmcliSeen && setup.monitor.canReadLine()) {
                mmcliSeen = Clock::now();
                setup.monitor.readLine();
            }
            if (std::chrono::duration<double>(Clock::now() - start).count() > 5.0) {
                state.SkipWithError("the change did not reach both sides");
                return;
            }
            if (!toolbarSeen || !mmcliSeen) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(*toolbarSeen - start).count());
        g_listMmcliSeconds.push_back(std::chrono::duration<double>(*mmcliSeen - start).count());
    }
}

void mmcliSeesTheChange(benchmark::State& state)
{
    if (g_listMmcliSeconds.size() != std::size_t(state.max_iterations)) {
        state.SkipWithError("the toolbar benchmark did not run");
        return;
    }
    std::size_t nIteration = 0;
    for (auto _ : state) {
        state.SetIterationTime(g_listMmcliSeconds[nIteration++]);
    }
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
    const int nIterations = bSmoke ? 5 : 200;
    benchmark::RegisterBenchmark("BM_StateChange/toolbar", toolbarSeesTheChange)
        ->UseManualTime()
        ->Iterations(nIterations);
    benchmark::RegisterBenchmark("BM_StateChange/mmcli", mmcliSeesTheChange)
        ->UseManualTime()
        ->Iterations(nIterations);
    mtbbench::addRatio(
        "modem state change on the bus to the toolbar / to mmcli --monitor-state",
        "BM_StateChange/toolbar/iterations:" + std::to_string(nIterations) + "/manual_time",
        "BM_StateChange/mmcli/iterations:" + std::to_string(nIterations) + "/manual_time", 1.0);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(
        QStringLiteral("maintoolbar.*.debug=false\nmtb.modemmanager.info=false"));
    QApplication app(argc, argv);
    registerBenchmarks(mtbbench::smoke(argc, argv));
    return mtbbench::run(argc, argv);
}
