// SPDX-License-Identifier: BSD-3-Clause
// Device and network events: the callbacks' registration, the events they act on,
// and the work those events lead to, which always runs on the GUI thread.
#include <CustomToolBar.h>
#include <LogCapture.h>
#include <MainToolBarService.h>
#include <TestDirs.h>
#include <ToolBarHarness.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>

#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

using sim::DevFn;
using sim::SimDeviceService;
using testsupport::button;
using testsupport::Config;
using testsupport::LogCapture;
using testsupport::ToolBarHarness;

namespace {

// Marks a data row that delivers its event without a status. The tests compare against it to pick
// the one-argument call, so -1 itself is never passed to the service.
const int kNoStatus = -1;

// Returns a pattern, not plain text: the given rest is escaped so that it matches literally, then
// handed to LogCapture::timed(). Callers can count matches with it or, as
// registrationStopsAtTheFirstFailure() does, anchor it to a whole line.
QString timedLine(const QString& strRest)
{
    return LogCapture::timed(QRegularExpression::escape(strRest));
}

// The configuration shared by every test of this class. eventsDuringWindowTeardown() writes it out
// as XML, and the others pass it to the harness's start().
Config ussdConfig()
{
    Config config;
    config.listItems = {
        button(QStringLiteral("43035"), QStringLiteral("IDS_XFRAME_USSD")),
        button(QStringLiteral("43047"), QStringLiteral("IDS_XFRAME_USSD_POSTPAID"))};
    return config;
}

// The USSD plug-in, noting the thread of every status request.
class ThreadRecordingUssd : public sim::FakeUssdPlugin
{
public:
    // One status request as it came in. nValue is what the caller passed, read before the base
    // class gets the pointer, and a null pointer is recorded as 0.
    struct Call
    {
        QThread* pThread;
        qint32 nValue;
        qint32 nMode;
    };

    // Records the request first, then runs the hook, then lets the simulated plug-in answer. A
    // hook that blocks therefore holds up the caller after its request is already visible in
    // calls().
    int GetUssdStatus(bool* pbFlag1, bool* pbFlag2, qint32* pnValue, qint32 nMode) override
    {
        // The hook is copied out and run after the lock is released. A hook may call
        // setOnStatus(), which takes the same non-recursive mutex and replaces m_onStatus, so
        // running the member under the lock would deadlock, and running it in place would destroy
        // a closure still executing.
        std::function<void()> onStatus;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_listCalls.append(Call{QThread::currentThread(), pnValue ? *pnValue : 0, nMode});
            onStatus = m_onStatus;
        }
        if (onStatus) {
            onStatus();
        }
        return sim::FakeUssdPlugin::GetUssdStatus(pbFlag1, pbFlag2, pnValue, nMode);
    }

    // Runs inside every status request, on the caller's thread.
    void setOnStatus(std::function<void()> onStatus)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_onStatus = std::move(onStatus);
    }

    // Returns a copy taken under the lock, so a test can index or iterate it while other threads
    // go on adding requests.
    QList<Call> calls() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_listCalls;
    }

    // Drops the recorded requests but keeps the hook. Tests call it after start(), so that
    // requests made during start-up don't count.
    void clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_listCalls.clear();
    }

private:
    // Guards both the list and the hook, since requests and test code may come from different
    // threads. It is mutable because calls() is const and still has to lock.
    mutable std::mutex m_mutex;
    QList<Call> m_listCalls;
    std::function<void()> m_onStatus;
};

// Stops and joins event threads however the test ends.
class EventThreads
{
public:
    // A failing QVERIFY returns from the test function at once. Destroying a std::thread that is
    // still joinable would then terminate the program, so the join has to happen here.
    ~EventThreads() { stop(); }

    // Starts a thread that calls its own copy of fire with 0, 1, 2 and so on until stop(). The
    // thread reads m_bStop through this, so the object must outlive it, which the join in stop()
    // ensures. The flag is never reset: a thread added after stop() ends without firing.
    template <typename Fire> void add(Fire fire)
    {
        m_threads.emplace_back([this, fire] {
            for (unsigned int n = 0; !m_bStop.load(); ++n) {
                fire(n);
                // A short pause between events, which leaves the other threads room to run instead
                // of spinning.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }

    // The flag has to be set before the first join, or that join would wait for a loop that never
    // ends. Clearing the list makes a second call harmless, such as the destructor's after an
    // explicit stop().
    void stop()
    {
        m_bStop.store(true);
        for (std::thread& thread : m_threads) {
            thread.join();
        }
        m_threads.clear();
    }

private:
    // Atomic because the owner writes it while the event threads read it. It is declared ahead of
    // the threads and so exists before any of them starts.
    std::atomic<bool> m_bStop{false};
    std::vector<std::thread> m_threads;
};

} // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so every
// row gets a new harness and a new recording plug-in. In the tests, the service's deliver
// functions raise an event on the calling thread and its fire functions raise it from a worker
// thread. The first kind shows what the callbacks do at once, the second that the work is handed
// over to the GUI thread.
class TestDeviceEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void registrationStopsAtTheFirstFailure_data();
    void registrationStopsAtTheFirstFailure();
    void unregistrationCallsEveryFunction_data();
    void unregistrationCallsEveryFunction();
    void deviceEvents_data();
    void deviceEvents();
    void networkEvents_data();
    void networkEvents();
    void eventWithoutWindowOnlyLogs();
    void workerThreadEventRunsOnTheGuiThread_data();
    void workerThreadEventRunsOnTheGuiThread();
    void eventsDuringWindowTeardown();
    void serviceThreadNeverWaitsForTheGuiThread();
    void roadOfOneDeviceEvent();

private:
    std::unique_ptr<ToolBarHarness> m_pHarness;
    // Owned here and lent to the plug-in container as a raw pointer, so it has to stay alive for
    // as long as the harness may call it.
    std::unique_ptr<ThreadRecordingUssd> m_pUssd;
};

void TestDeviceEvents::initTestCase()
{
    MTB_VERIFY_DIR(ToolBarHarness::translationsDir());
}

void TestDeviceEvents::init()
{
    m_pHarness = std::make_unique<ToolBarHarness>();
    m_pUssd = std::make_unique<ThreadRecordingUssd>();
    // Replaces the USSD object for the row about to run. This happens before any test calls
    // start(), so the requests a window makes reach the recorder.
    sim::SimHost::container()->setPluginObject(QLatin1String(peerplugins::kUssdPluginId),
                                               peerplugins::kUssdObject, m_pUssd.get());
}

void TestDeviceEvents::cleanup()
{
    // The harness goes first, while the plug-in its teardown may still call exists. Members
    // destroyed implicitly would go in the opposite order.
    m_pHarness.reset();
    m_pUssd.reset();
}

void TestDeviceEvents::registrationStopsAtTheFirstFailure_data()
{
    // Index into the test's function table of the registration that fails, or -1 if none does.
    QTest::addColumn<int>("failing");
    QTest::addColumn<QStringList>("registerCalls");
    QTest::addColumn<QStringList>("lines");

    const QString strDevInit = QStringLiteral("VELT_DevSrv_RegisterDevInitEventCallback");
    const QString strDevMgr = QStringLiteral("VELT_DevSrv_RegisterDevMgrCallback");
    const QString strNet = QStringLiteral("VELT_NetSrv_RegisterNetSrvEvent");
    // The expected text follows the log to the character: the device init and network names run
    // straight into the next word, while the manager's name is followed by a blank.
    const QStringList listDevInitOk = {strDevInit + QStringLiteral("called"),
                                       strDevInit + QStringLiteral("returned success")};
    const QStringList listDevMgrOk = {strDevMgr + QStringLiteral(" called"),
                                      strDevMgr + QStringLiteral(" returned success")};

    QTest::newRow("all succeed") << -1 << QStringList{strDevInit, strDevMgr, strNet}
                                 << listDevInitOk + listDevMgrOk +
                                        QStringList{strNet + QStringLiteral("called"),
                                                    strNet + QStringLiteral("returned success")};
    QTest::newRow("first fails") << 0 << QStringList{strDevInit}
                                 << QStringList{strDevInit + QStringLiteral("called"),
                                                strDevInit + QStringLiteral("returned error")};
    // With index 1 failing, the first function succeeds and the second is called but returns an
    // error. That gives two calls and four log lines, and the network function is never reached.
    QTest::newRow("second fails") << 1 << QStringList{strDevInit, strDevMgr}
                                  << listDevInitOk +
                                         QStringList{strDevMgr + QStringLiteral(" called"),
                                                     strDevMgr + QStringLiteral(" returned error")};
    QTest::newRow("third fails") << 2 << QStringList{strDevInit, strDevMgr, strNet}
                                 << listDevInitOk + listDevMgrOk +
                                        QStringList{strNet + QStringLiteral("called"),
                                                    strNet + QStringLiteral("returned error")};
}

void TestDeviceEvents::registrationStopsAtTheFirstFailure()
{
    QFETCH(int, failing);
    QFETCH(QStringList, registerCalls);
    QFETCH(QStringList, lines);
    // The order must be the order of registration, because the failing column indexes this table
    // and the expected counts below depend on it.
    const DevFn aFunctions[] = {DevFn::RegisterDevInitEventCallback, DevFn::RegisterDevMgrCallback,
                                DevFn::RegisterNetSrvEvent};
    // The result is set before start(), which is what triggers the registration. The test also
    // keeps -1 from being used as an index.
    if (failing >= 0) {
        SimDeviceService::setResult(aFunctions[failing], 7);
    }

    QVERIFY(m_pHarness->start(ussdConfig()));

    QStringList listRegisterCalls = SimDeviceService::calls();
    // Keeps the registration calls only. The underscore matters: a name with "_UnRegister" does
    // not contain "_Register" and is dropped as well.
    listRegisterCalls.erase(std::remove_if(listRegisterCalls.begin(), listRegisterCalls.end(),
                                           [](const QString& strCall) {
                                               return !strCall.contains(QLatin1String("_Register"));
                                           }),
                            listRegisterCalls.end());
    QCOMPARE(listRegisterCalls, registerCalls);
    // The counts show how far the sequence came. With index 1 failing they are 1, 0 and 0: what
    // succeeded before the failure stays registered.
    QCOMPARE(SimDeviceService::registeredDevInitCallbacks(), failing == 0 ? 0 : 1);
    QCOMPARE(SimDeviceService::registeredDevMgrCallbacks(), failing == 0 || failing == 1 ? 0 : 1);
    QCOMPARE(SimDeviceService::registeredNetCallbacks(), failing == -1 ? 1 : 0);

    QList<LogCapture::Line> listLines = m_pHarness->log().lines();
    listLines.erase(std::remove_if(listLines.begin(), listLines.end(),
                                   [](const LogCapture::Line& line) {
                                       return !line.strText.contains(
                                           QLatin1String(" : RegisterCallBack : "));
                                   }),
                    listLines.end());
    // Checked before the loop, which uses one index for both lists and would otherwise read past
    // the shorter one.
    QCOMPARE(listLines.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        // Anchored so that the whole line has to match. An unanchored pattern would also accept a
        // line with extra text after the expected words.
        const QRegularExpression re(QRegularExpression::anchoredPattern(
            timedLine(QStringLiteral(" : src/VeveDivAdeZodiza/MainToolBar : RegisterCallBack : ") +
                      lines.at(i))));
        QVERIFY2(re.match(listLines.at(i).strText).hasMatch(), qPrintable(listLines.at(i).strText));
        // A failed registration is logged as a warning, and every other step as a debug message.
        const bool bError = lines.at(i).endsWith(QLatin1String("error"));
        QCOMPARE(listLines.at(i).type, bError ? QtWarningMsg : QtDebugMsg);
    }
}

void TestDeviceEvents::unregistrationCallsEveryFunction_data()
{
    QTest::addColumn<bool>("registrationFails");
    QTest::addColumn<bool>("firstThrows");
    QTest::addColumn<QStringList>("unregisterCalls");

    const QStringList listAll = {QStringLiteral("VELT_DevSrv_UnRegisterDevInitEventCallback"),
                                 QStringLiteral("VELT_DevSrv_UnRegisterDevMgrCallback"),
                                 QStringLiteral("VELT_NetSrv_UnRegisterNetSrvEvent")};
    // Unregistration does not depend on what was registered: even after the first registration
    // failed, all three functions are called. An exception from the first one ends the sequence,
    // so that row expects a single call.
    QTest::newRow("after a full registration") << false << false << listAll;
    QTest::newRow("after a stopped registration") << true << false << listAll;
    QTest::newRow("first function throws") << false << true << QStringList{listAll.constFirst()};
}

void TestDeviceEvents::unregistrationCallsEveryFunction()
{
    QFETCH(bool, registrationFails);
    QFETCH(bool, firstThrows);
    QFETCH(QStringList, unregisterCalls);
    if (registrationFails) {
        SimDeviceService::setResult(DevFn::RegisterDevInitEventCallback, 1);
    }
    QVERIFY(m_pHarness->start(ussdConfig()));
    // Set only after start(), with the calls and the log cleared next, so that what is compared
    // below comes from the unregistration alone.
    SimDeviceService::setThrows(DevFn::UnRegisterDevInitEventCallback, firstThrows);
    SimDeviceService::clearCalls();
    m_pHarness->log().clear();

    CMainToolBarUIService::GetInstance()->unSDKRegisterEvent();

    QCOMPARE(SimDeviceService::calls(), unregisterCalls);
    // The entry line and both exit lines are expected in every row. In the throwing row this shows
    // that the exception is caught on the way and does not escape to the caller.
    QVERIFY(m_pHarness->log().containsExactly(
        QStringLiteral("src/VeveDivAdeZodiza/MainToolBar: unSDKRegisterEvent called")));
    QVERIFY(m_pHarness->log().containsExactly(
        QStringLiteral("src/VeveDivAdeZodiza/MainToolBar: unSDKRegisterEvent exit")));
    QVERIFY(m_pHarness->log().containsExactly(
        QStringLiteral("src/VeveDivAdeZodiza/MainToolBarService: unSDKRegisterEvent exit")));
    // Only the init callback is checked, because its unregister function is the one that every row
    // reaches.
    QCOMPARE(SimDeviceService::registeredDevInitCallbacks(), 0);
}

void TestDeviceEvents::deviceEvents_data()
{
    QTest::addColumn<bool>("devMgr");
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("refresh");

    // Only 6601 leads to a status request, through either callback. The neighbours 6600 and 6602
    // as well as 0 and -1 show that it is an exact match and not a range.
    QTest::newRow("init callback, 6601") << false << 6601 << true;
    QTest::newRow("manager callback, 6601") << true << 6601 << true;
    QTest::newRow("init callback, 6600") << false << 6600 << false;
    QTest::newRow("init callback, 6602") << false << 6602 << false;
    QTest::newRow("manager callback, 0") << true << 0 << false;
    QTest::newRow("init callback, -1") << false << -1 << false;
}

void TestDeviceEvents::deviceEvents()
{
    QFETCH(bool, devMgr);
    QFETCH(int, event);
    QFETCH(bool, refresh);
    QVERIFY(m_pHarness->start(ussdConfig()));
    m_pUssd->clear();
    m_pHarness->log().clear();

    // The result is the number of callbacks reached. The event is raised on the GUI thread, so its
    // effects can be checked right away without turning the event loop.
    QCOMPARE(devMgr ? SimDeviceService::deliverDevMgrEvent(event)
                    : SimDeviceService::deliverDevInitEvent(event),
             1);

    // Both callbacks log under the same name, so one expected line serves the init rows and the
    // manager rows.
    QCOMPARE(m_pHarness->log().count(timedLine(
                 QStringLiteral(" : src/VeveDivAdeZodiza/MainToolBar : OnDevMgrInitEventCB : "
                                "Entered, Event = %1")
                     .arg(event))),
             1);
    const QList<ThreadRecordingUssd::Call> listCalls = m_pUssd->calls();
    QCOMPARE(listCalls.size(), refresh ? 1 : 0);
    if (refresh) {
        QCOMPARE(listCalls.at(0).nValue, 0);
        QCOMPARE(listCalls.at(0).nMode, 0);
    }
    // A device event refreshes directly or does nothing. It never creates the query timer, which
    // only some network events need.
    QVERIFY(!m_pHarness->window()->queryUssdTimer());
}

void TestDeviceEvents::networkEvents_data()
{
    QTest::addColumn<quint32>("event");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outcome");

    const QString strRefresh = QStringLiteral("refresh");
    const QString strTimer = QStringLiteral("timer");
    const QString strIgnored = QStringLiteral("ignored");
    // These events refresh whatever else is known, so they are delivered without a status.
    for (const quint32 nEvent : {0u, 8u, 9u}) {
        QTest::addRow("event %u", nEvent) << nEvent << kNoStatus << strRefresh;
    }
    // For these two events the status decides: 2 starts the timer, while 1, 0 or no data at all
    // leads to an immediate refresh.
    for (const quint32 nEvent : {4u, 10u}) {
        QTest::addRow("event %u, status 2", nEvent) << nEvent << 2 << strTimer;
        QTest::addRow("event %u, status 1", nEvent) << nEvent << 1 << strRefresh;
        QTest::addRow("event %u, status 0", nEvent) << nEvent << 0 << strRefresh;
        QTest::addRow("event %u, no data", nEvent) << nEvent << kNoStatus << strRefresh;
    }
    // Delivered with status 2, the value that would start the timer for events 4 and 10, to show
    // that the event number is checked first. The last value is the largest an unsigned 32-bit
    // event can have.
    for (const quint32 nEvent : {1u, 2u, 3u, 5u, 6u, 7u, 11u, 0xFFFFFFFFu}) {
        QTest::addRow("event %u", nEvent) << nEvent << 2 << strIgnored;
    }
}

void TestDeviceEvents::networkEvents()
{
    QFETCH(quint32, event);
    QFETCH(int, status);
    QFETCH(QString, outcome);
    QVERIFY(m_pHarness->start(ussdConfig()));
    m_pUssd->clear();
    m_pHarness->log().clear();

    QCOMPARE(status == kNoStatus ? SimDeviceService::deliverNetEvent(event)
                                 : SimDeviceService::deliverNetEvent(event, status),
             1);

    QCOMPARE(m_pHarness->log().count(timedLine(QStringLiteral(
                 " : src/VeveDivAdeZodiza/MainToolBar : OnNetSrvEventCB : Entered"))),
             1);
    QCOMPARE(m_pHarness->log().count(timedLine(QStringLiteral(
                 " : src/VeveDivAdeZodiza/MainToolBar : OnNetSrvEventCB : event ignored"))),
             outcome == QLatin1String("ignored") ? 1 : 0);
    const QList<ThreadRecordingUssd::Call> listCalls = m_pUssd->calls();
    // The three outcomes exclude each other: a refresh makes one request, while a started timer or
    // an ignored event makes none.
    QCOMPARE(listCalls.size(), outcome == QLatin1String("refresh") ? 1 : 0);
    QTimer* pTimer = m_pHarness->window()->queryUssdTimer();
    // The timer may not exist yet, so a null pointer counts as not running. A timer that exists
    // but is idle passes for the other outcomes too.
    QCOMPARE(pTimer && pTimer->isActive(), outcome == QLatin1String("timer"));
}

void TestDeviceEvents::eventWithoutWindowOnlyLogs()
{
    QVERIFY(m_pHarness->start(ussdConfig()));
    // The host deletes its frame, and the window with it, before it unregisters.
    delete m_pHarness->window();
    // Deleting the window does not unregister the callbacks, so events keep arriving with nothing
    // to act on.
    QCOMPARE(SimDeviceService::registeredNetCallbacks(), 1);
    m_pUssd->clear();
    m_pHarness->log().clear();

    QCOMPARE(SimDeviceService::deliverNetEvent(0), 1);
    QCOMPARE(SimDeviceService::deliverDevInitEvent(6601), 1);
    // The same situation from a worker thread, with the status that would otherwise start the
    // timer.
    QCOMPARE(SimDeviceService::fireNetEvent(4, 2), 1);
    // Gives queued work its chance to run. Without it, an empty list of requests could merely mean
    // that the work was still waiting.
    QCoreApplication::processEvents();

    QCOMPARE(m_pHarness->log().count(timedLine(QStringLiteral(
                 " : src/VeveDivAdeZodiza/MainToolBar : OnNetSrvEventCB : Entered"))),
             2);
    QVERIFY(m_pUssd->calls().isEmpty());
    QVERIFY(!CMainToolBarUIService::registeredWindow());
}

void TestDeviceEvents::workerThreadEventRunsOnTheGuiThread_data()
{
    // 0 stands for the network callback, 1 for the init callback and 2 for the manager callback.
    // The status column matters for source 0 only.
    QTest::addColumn<int>("source");
    QTest::addColumn<quint32>("event");
    QTest::addColumn<int>("status");

    QTest::newRow("network event 0") << 0 << 0u << kNoStatus;
    QTest::newRow("network event 10, status 1") << 0 << 10u << 1;
    QTest::newRow("network event 4, no data") << 0 << 4u << kNoStatus;
    QTest::newRow("init event 6601") << 1 << 6601u << kNoStatus;
    QTest::newRow("manager event 6601") << 2 << 6601u << kNoStatus;
}

void TestDeviceEvents::workerThreadEventRunsOnTheGuiThread()
{
    QFETCH(int, source);
    QFETCH(quint32, event);
    QFETCH(int, status);
    QVERIFY(m_pHarness->start(ussdConfig()));
    m_pUssd->clear();

    int nDelivered = 0;
    if (source == 1) {
        nDelivered = SimDeviceService::fireDevInitEvent(int32_t(event));
    } else if (source == 2) {
        nDelivered = SimDeviceService::fireDevMgrEvent(int32_t(event));
    } else {
        nDelivered = status == kNoStatus ? SimDeviceService::fireNetEvent(event)
                                         : SimDeviceService::fireNetEvent(event, status);
    }
    QCOMPARE(nDelivered, 1);
    // The worker has finished; its request waits for the GUI thread's event loop.
    QVERIFY(m_pUssd->calls().isEmpty());

    // The request appears only once the event loop turns, which this macro does while it waits for
    // up to three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(m_pUssd->calls().size(), 1, 3000);
    QCOMPARE(m_pUssd->calls().at(0).pThread, QThread::currentThread());
}

void TestDeviceEvents::eventsDuringWindowTeardown()
{
    // The test calls Init() on the service itself, once per round, so it writes the configuration
    // instead of using the harness's start().
    QVERIFY(m_pHarness->root().writeConfig(ussdConfig().toXml()));
    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    QThread* pGuiThread = QThread::currentThread();
    {
        // The inner scope ends the event threads before the final check, which therefore sees no
        // events but its own.
        EventThreads threads;
        for (unsigned int nThread = 0; nThread < 4; ++nThread) {
            threads.add([nThread](unsigned int n) {
                // The thread number shifts the sequence, so the four threads don't all start with
                // the same event: at n = 0 they take cases 0, 1, 2 and 3, and at n = 1 they take
                // 1, 2, 3 and 0.
                switch ((n + nThread) % 4) {
                case 0:
                    SimDeviceService::deliverNetEvent(0);
                    break;
                case 1:
                    SimDeviceService::deliverNetEvent(4, 2);
                    break;
                case 2:
                    SimDeviceService::deliverDevInitEvent(6601);
                    break;
                default:
                    SimDeviceService::deliverNetEvent(10, 1);
                    break;
                }
            });
        }
        for (int n = 0; n < 30; ++n) {
            QVERIFY(pService->Init());
            QCoreApplication::processEvents();
            // Every other round the window goes while the callbacks are still registered.
            if (n % 2 == 0) {
                pService->unSDKRegisterEvent();
            }
            CMainToolBarUIService::ReleaseInstance();
            // The instance was just released, so the old pointer must not be used again. The next
            // round works on the newly fetched one.
            pService = CMainToolBarUIService::GetInstance();
            QCoreApplication::processEvents();
        }
    }

    // A last window shows the events still arrive.
    QVERIFY(pService->Init());
    // Requests from the thirty rounds are dropped, so that only those made for the last window are
    // looked at.
    m_pUssd->clear();
    SimDeviceService::fireNetEvent(0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pUssd->calls().isEmpty(), 3000);
    const QList<ThreadRecordingUssd::Call> listCalls = m_pUssd->calls();
    for (const ThreadRecordingUssd::Call& call : listCalls) {
        QCOMPARE(call.pThread, pGuiThread);
    }
}

void TestDeviceEvents::serviceThreadNeverWaitsForTheGuiThread()
{
    QVERIFY(m_pHarness->start(ussdConfig()));
    m_pUssd->clear();
    // Inside the slot, the USSD plug-in waits for a service thread that delivers an
    // event meanwhile: the service thread must not wait for the GUI thread in turn.
    std::promise<int> delivered;
    // Taken before the hook is installed, because the hook waits on it from inside the slot.
    std::future<int> futureDelivered = delivered.get_future();
    std::thread service;
    bool bServiceDone = false;
    m_pUssd->setOnStatus([&] {
        // The hook removes itself first, since the second event leads to another status request.
        // Running again, it would assign to a thread that is still joinable and set the promise
        // twice.
        m_pUssd->setOnStatus({});
        service = std::thread([&] { delivered.set_value(SimDeviceService::deliverNetEvent(0)); });
        // The time limit keeps the test from hanging. If the service thread did wait for the GUI
        // thread, this would give up after ten seconds, let the slot return and leave the flag
        // false for the check below.
        bServiceDone =
            futureDelivered.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    });

    // Raised on the GUI thread, so the slot runs at once.
    QCOMPARE(SimDeviceService::deliverNetEvent(0), 1);
    service.join();
    QVERIFY(bServiceDone);
    QCOMPARE(futureDelivered.get(), 1);

    // The service thread's emission was queued; it runs when the loop turns.
    QCOMPARE(m_pUssd->calls().size(), 1);
    QTRY_COMPARE(m_pUssd->calls().size(), 2);
    QCOMPARE(m_pUssd->calls().at(1).pThread, QThread::currentThread());
}

// Follows one event from end to end: a worker thread raises it, the GUI thread starts the timer, a
// notification leads to the status request, and the timer stops.
void TestDeviceEvents::roadOfOneDeviceEvent()
{
    QVERIFY(m_pHarness->start(ussdConfig()));
    CustomToolBar* pWindow = m_pHarness->window();
    m_pUssd->clear();

    QCOMPARE(SimDeviceService::fireNetEvent(4, 2), 1);
    // No timer yet, because the GUI thread has not turned its event loop since the worker raised
    // the event.
    QVERIFY(!pWindow->queryUssdTimer());
    QTRY_VERIFY_WITH_TIMEOUT(pWindow->queryUssdTimer() && pWindow->queryUssdTimer()->isActive(),
                             3000);
    QTimer* pTimer = pWindow->queryUssdTimer();
    // A QTimer can only be started and stopped from the thread it lives in, so it has to belong to
    // the GUI thread and not to the worker that raised the event.
    QCOMPARE(pTimer->thread(), QThread::currentThread());
    QVERIFY(m_pUssd->calls().isEmpty());

    // Set before the notification, so that the service status is in place when the toolbar reacts
    // to it.
    SimDeviceService::setSrvStatus(2);
    m_pHarness->notify(kNotifyUssdQueryReady);

    QTRY_COMPARE_WITH_TIMEOUT(m_pUssd->calls().size(), 1, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!pTimer->isActive(), 3000);
    const ThreadRecordingUssd::Call call = m_pUssd->calls().at(0);
    // This request carries value 7 and mode 1, unlike the direct refresh in deviceEvents(), which
    // carries 0 and 0.
    QCOMPARE(call.nValue, 7);
    QCOMPARE(call.nMode, 1);
    QCOMPARE(call.pThread, QThread::currentThread());
    // Checked again after the wait for the timer to stop, to show that no second request came in
    // meanwhile.
    QCOMPARE(m_pUssd->calls().size(), 1);
}

// Creates the application object and runs the tests on the main thread, which is why
// QThread::currentThread() in a test is the GUI thread.
QTEST_MAIN(TestDeviceEvents)
#include "tst_deviceevents.moc"
