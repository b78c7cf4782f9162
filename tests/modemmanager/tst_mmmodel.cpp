// SPDX-License-Identifier: BSD-3-Clause
// The device service on ModemManager without a bus: the answers of the VELT_* functions
// for a snapshot of the modem, the events between two snapshots, and the settings.
#include <LogCapture.h>
#include <ModemManagerBackend.h>
#include <ServiceEvents.h>
#include <modemmanager/CallFailure.h>
#include <modemmanager/ServiceOptions.h>

#include <ModemManager.h>

#include <QDBusMessage>
#include <QThread>
#include <QtTest>

#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using mm::ModemManagerBackend;
using mm::ModemSnapshot;
using mm::ServiceEvent;

// Feeds hand-made modem snapshots to the service code and compares status codes, event lists,
// returned strings and error kinds with expected ones, so no bus daemon has to run. The tests
// start from one fully registered snapshot and change the few fields a case is about. Table-driven
// cases get their rows from the matching data slot, and the snapshot, event list and error kind
// are made known to the meta-type system here because those rows carry them. The callback test
// gathers what it hears in one process-wide record, which a mutex guards because events are
// delivered on whichever thread publishes.
Q_DECLARE_METATYPE(ModemSnapshot)
Q_DECLARE_METATYPE(QList<ServiceEvent>)
Q_DECLARE_METATYPE(mm::CallFailure::Kind)

namespace {

// A non-zero filler makes two mistakes visible: an output byte written when it should not be, and
// a string that relies on the buffer already holding zeros for its end.
const char kFill = '\x5a';

// The base for the other cases: the SIM and the network name the same operator, 26201, which is
// also a key in operators(). A test that wants to tell the two sources apart must change one of
// them.
ModemSnapshot registeredModem()
{
    ModemSnapshot snapshot;
    snapshot.bPresent = true;
    snapshot.strModemPath = QStringLiteral(MM_DBUS_MODEM_PREFIX "/0");
    snapshot.nState = MM_MODEM_STATE_REGISTERED;
    snapshot.nRegistrationState = MM_MODEM_3GPP_REGISTRATION_STATE_HOME;
    snapshot.strOperatorCode = QStringLiteral("26201");
    snapshot.listOwnNumbers = QStringList{QStringLiteral("+4915112345678")};
    snapshot.strSimPath = QStringLiteral(MM_DBUS_SIM_PREFIX "/0");
    snapshot.strImsi = QStringLiteral("262011234567890");
    snapshot.strSimOperatorId = QStringLiteral("26201");
    return snapshot;
}

// Works on its own copy, so the caller's snapshot stays as it was. The raw numbers pass through
// the snapshot's own conversions, which is how rows with values such as 999 or -2 exercise the
// handling of numbers outside the enums.
ModemSnapshot withState(ModemSnapshot snapshot, int nState, unsigned int nRegistration)
{
    snapshot.nState = ModemSnapshot::modemState(nState);
    snapshot.nRegistrationState = ModemSnapshot::registrationState(nRegistration);
    return snapshot;
}

// The first key matches registeredModem(); the second is there for cases that switch operator and
// expect a different name.
QHash<QString, QString> operators()
{
    return {{QStringLiteral("26201"), QStringLiteral("Quillnet_C54")},
            {QStringLiteral("23415"), QStringLiteral("Brasko_C123")}};
}

// The events that reached callbacks registered with the backend, in order.
struct Heard
{
    // Guards both lists, because the callbacks run on a worker thread while the test reads on its
    // own.
    std::mutex mutex;
    QList<ServiceEvent> listEvents;
    // Runs parallel to listEvents: entry i is the thread that delivered event i. Both are cleared
    // and appended together under the lock to keep the indexes matched.
    std::vector<std::thread::id> listThreads;
};

// The callbacks are plain functions without an object of their own, so they reach the record
// through this static. It outlives a single test, so a test must clear it before it counts events.
Heard& heard()
{
    static Heard s_heard;
    return s_heard;
}

// Takes the mutex itself, and std::mutex is not recursive. Code that holds the lock must therefore
// not publish to a backend that has these callbacks registered.
void note(ServiceEvent::Target target, int32_t nEvent, int32_t nStatus)
{
    const std::lock_guard<std::mutex> lock(heard().mutex);
    heard().listEvents.append({target, nEvent, nStatus});
    heard().listThreads.push_back(std::this_thread::get_id());
}

// This callback ignores its pointer and records 0 as the status.
bool onDevInit(int32_t nEvent, void*)
{
    note(ServiceEvent::DeviceInit, nEvent, 0);
    return true;
}

bool onDevMgr(int32_t nEvent, void*)
{
    note(ServiceEvent::DeviceManager, nEvent, 0);
    return true;
}

// The status arrives as raw bytes behind an untyped pointer; copying them out assumes nothing
// about alignment. Without data, -1 is recorded.
bool onNet(uint32_t nEvent, void* pData)
{
    int32_t nStatus = -1;
    if (pData) {
        std::memcpy(&nStatus, pData, sizeof(nStatus));
    }
    note(ServiceEvent::Network, int32_t(nEvent), nStatus);
    return true;
}

ServiceEvent devMgr(int32_t nEvent)
{
    return {ServiceEvent::DeviceManager, nEvent};
}

ServiceEvent ready()
{
    return {ServiceEvent::DeviceInit, VELT_DEV_EVENT_READY};
}

// The cast puts the event number into the signed field just as onNet() does, so expected and heard
// events compare alike.
ServiceEvent status(int32_t nStatus)
{
    return {ServiceEvent::Network, int32_t(VELT_NET_EVENT_SERVICE_STATUS), nStatus};
}

} // namespace

namespace QTest {
// QCOMPARE uses this to print both lists when they differ. A target of 1 with event 18 and status
// 2 reads "1:0x12:2". QtTest frees the text with delete[], hence qstrdup. The specialisation has
// to stand before the first comparison of such lists.
template <> char* toString(const QList<ServiceEvent>& listEvents)
{
    QStringList listTexts;
    for (const ServiceEvent& event : listEvents) {
        listTexts.append(QStringLiteral("%1:0x%2:%3")
                             .arg(int(event.target))
                             .arg(event.nEvent, 0, 16)
                             .arg(event.nStatus));
    }
    return qstrdup(qPrintable(listTexts.join(QLatin1Char(' '))));
}
} // namespace QTest

// QtTest runs the private slots in the order declared here and calls a slot ending in _data first
// to fill the table for its namesake. There is no init or cleanup slot, so each test that needs a
// backend builds its own.
class tst_MmModel : public QObject
{
    Q_OBJECT

private slots:
    void serviceStatus_data();
    void serviceStatus();
    void events_data();
    void events();
    void answers();
    void unavailable_data();
    void unavailable();
    void valuesThatDoNotFit();
    void nullPointers();
    void callbacksHearChangesOnThePublishingThread();
    void operatorTable_data();
    void operatorTable();
    void failuresAreClassified_data();
    void failuresAreClassified();
};

// The modem state decides first: below enabled the answer is NONE, even with a home registration.
// From enabled upwards the registration chooses between LIMITED and FULL. QtTest requires a
// value's type to match its column exactly, hence the casts on the enum constants.
void tst_MmModel::serviceStatus_data()
{
    QTest::addColumn<bool>("bPresent");
    QTest::addColumn<int>("nState");
    QTest::addColumn<uint>("nRegistration");
    QTest::addColumn<int>("nStatus");
    const uint kHome = MM_MODEM_3GPP_REGISTRATION_STATE_HOME;
    // State and registration are those of a working modem, so only the missing presence can lead
    // to NONE.
    QTest::newRow("no modem") << false << int(MM_MODEM_STATE_REGISTERED) << kHome
                              << int(VELT_SRV_STATUS_NONE);
    QTest::newRow("failed") << true << int(MM_MODEM_STATE_FAILED) << kHome
                            << int(VELT_SRV_STATUS_NONE);
    QTest::newRow("locked") << true << int(MM_MODEM_STATE_LOCKED) << kHome
                            << int(VELT_SRV_STATUS_NONE);
    QTest::newRow("disabled") << true << int(MM_MODEM_STATE_DISABLED) << kHome
                              << int(VELT_SRV_STATUS_NONE);
    QTest::newRow("enabled") << true << int(MM_MODEM_STATE_ENABLED)
                             << uint(MM_MODEM_3GPP_REGISTRATION_STATE_IDLE)
                             << int(VELT_SRV_STATUS_LIMITED);
    QTest::newRow("searching") << true << int(MM_MODEM_STATE_SEARCHING)
                               << uint(MM_MODEM_3GPP_REGISTRATION_STATE_SEARCHING)
                               << int(VELT_SRV_STATUS_LIMITED);
    QTest::newRow("home") << true << int(MM_MODEM_STATE_REGISTERED) << kHome
                          << int(VELT_SRV_STATUS_FULL);
    QTest::newRow("roaming") << true << int(MM_MODEM_STATE_REGISTERED)
                             << uint(MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING)
                             << int(VELT_SRV_STATUS_FULL);
    QTest::newRow("connected, CSFB not preferred")
        << true << int(MM_MODEM_STATE_CONNECTED)
        << uint(MM_MODEM_3GPP_REGISTRATION_STATE_HOME_CSFB_NOT_PREFERRED)
        << int(VELT_SRV_STATUS_FULL);
    // Being registered is not enough for FULL: a registration that carries only SMS counts as
    // limited.
    QTest::newRow("SMS only") << true << int(MM_MODEM_STATE_REGISTERED)
                              << uint(MM_MODEM_3GPP_REGISTRATION_STATE_HOME_SMS_ONLY)
                              << int(VELT_SRV_STATUS_LIMITED);
    QTest::newRow("emergency only")
        << true << int(MM_MODEM_STATE_REGISTERED)
        << uint(MM_MODEM_3GPP_REGISTRATION_STATE_EMERGENCY_ONLY) << int(VELT_SRV_STATUS_LIMITED);
    QTest::newRow("denied") << true << int(MM_MODEM_STATE_REGISTERED)
                            << uint(MM_MODEM_3GPP_REGISTRATION_STATE_DENIED)
                            << int(VELT_SRV_STATUS_LIMITED);
    // Numbers outside the enums are unknown: no service, not the most there is.
    QTest::newRow("state above connected") << true << 999 << kHome << int(VELT_SRV_STATUS_NONE);
    // MM_MODEM_STATE_FAILED is -1, so -2 is the first number below the enum.
    QTest::newRow("state below failed") << true << -2 << kHome << int(VELT_SRV_STATUS_NONE);
    // Here the state is known and good, so an unknown registration lowers the answer to LIMITED
    // and not to NONE.
    QTest::newRow("registration outside its enum")
        << true << int(MM_MODEM_STATE_REGISTERED) << 999u << int(VELT_SRV_STATUS_LIMITED);
}

void tst_MmModel::serviceStatus()
{
    QFETCH(bool, bPresent);
    QFETCH(int, nState);
    QFETCH(uint, nRegistration);
    QFETCH(int, nStatus);
    ModemSnapshot snapshot = withState(registeredModem(), nState, nRegistration);
    // The base snapshot is present, so the row's flag has to replace that; otherwise the "no
    // modem" row would test a registered one.
    snapshot.bPresent = bPresent;
    QCOMPARE(int(mm::serviceStatus(snapshot)), nStatus);
}

// The expected lists fix the order as well as the content: removal before arrival, then ready,
// then the service status. Ready appears when a usable modem arrives or a disabled one becomes
// enabled.
void tst_MmModel::events_data()
{
    QTest::addColumn<ModemSnapshot>("before");
    QTest::addColumn<ModemSnapshot>("after");
    QTest::addColumn<QList<ServiceEvent>>("listEvents");

    const ModemSnapshot none;
    const ModemSnapshot modem = registeredModem();
    // Only the object path differs, which shows that the path alone identifies a modem.
    ModemSnapshot otherModem = modem;
    otherModem.strModemPath = QStringLiteral(MM_DBUS_MODEM_PREFIX "/1");
    // The network's operator code and the registration stay the same, so the service status does
    // not move with the SIM.
    ModemSnapshot otherSim = modem;
    otherSim.strSimPath = QStringLiteral(MM_DBUS_SIM_PREFIX "/1");
    otherSim.strImsi = QStringLiteral("234150000000001");
    otherSim.strSimOperatorId = QStringLiteral("23415");
    ModemSnapshot weaker = modem;
    weaker.nSignalQuality = 20;
    const ModemSnapshot disabled =
        withState(modem, MM_MODEM_STATE_DISABLED, MM_MODEM_3GPP_REGISTRATION_STATE_IDLE);
    const ModemSnapshot searching =
        withState(modem, MM_MODEM_STATE_SEARCHING, MM_MODEM_3GPP_REGISTRATION_STATE_SEARCHING);

    QTest::newRow("nothing changes") << none << none << QList<ServiceEvent>();
    QTest::newRow("a registered modem arrives")
        << none << modem
        << QList<ServiceEvent>{devMgr(VELT_DEV_EVENT_ARRIVED), ready(),
                               status(VELT_SRV_STATUS_FULL)};
    // The status is reported on arrival although it was NONE before as well; ready is withheld
    // because the modem is disabled.
    QTest::newRow("a disabled modem arrives")
        << none << disabled
        << QList<ServiceEvent>{devMgr(VELT_DEV_EVENT_ARRIVED), status(VELT_SRV_STATUS_NONE)};
    QTest::newRow("the modem is removed")
        << modem << none
        << QList<ServiceEvent>{devMgr(VELT_DEV_EVENT_REMOVED), status(VELT_SRV_STATUS_NONE)};
    // Both snapshots have FULL service, yet the status is sent again, since it now belongs to a
    // different modem.
    QTest::newRow("another modem takes its place")
        << modem << otherModem
        << QList<ServiceEvent>{devMgr(VELT_DEV_EVENT_REMOVED), devMgr(VELT_DEV_EVENT_ARRIVED),
                               ready(), status(VELT_SRV_STATUS_FULL)};
    QTest::newRow("the SIM changes")
        << modem << otherSim << QList<ServiceEvent>{devMgr(VELT_DEV_EVENT_SIM_CHANGED)};
    // The path is unchanged, so there is no arrival; the status goes from NONE to LIMITED.
    QTest::newRow("the modem is enabled and searches")
        << disabled << searching << QList<ServiceEvent>{ready(), status(VELT_SRV_STATUS_LIMITED)};
    QTest::newRow("registration is lost")
        << modem << searching << QList<ServiceEvent>{status(VELT_SRV_STATUS_LIMITED)};
    QTest::newRow("the modem registers")
        << searching << modem << QList<ServiceEvent>{status(VELT_SRV_STATUS_FULL)};
    // Signal quality has no event of its own, so a change in it alone must stay silent.
    QTest::newRow("only the signal changes") << modem << weaker << QList<ServiceEvent>();
}

void tst_MmModel::events()
{
    QFETCH(ModemSnapshot, before);
    QFETCH(ModemSnapshot, after);
    QFETCH(QList<ServiceEvent>, listEvents);
    QCOMPARE(mm::eventsBetween(before, after), listEvents);
}

void tst_MmModel::answers()
{
    testsupport::LogCapture log;
    ModemManagerBackend backend(operators());
    ModemSnapshot snapshot = registeredModem();
    // With two numbers the first index, 1, and the third output, 2, differ, so swapped outputs
    // would be noticed.
    snapshot.listOwnNumbers =
        QStringList{QStringLiteral("+4915112345678"), QStringLiteral("+4917000000001")};
    backend.publish(snapshot);

    int32_t nStatus = -1;
    QCOMPARE(backend.srvStatus(&nStatus), int32_t(VELT_OK));
    QCOMPARE(nStatus, int32_t(VELT_SRV_STATUS_FULL));

    // The caller's buffers come uninitialised: the answer carries its own NUL.
    char szImsi[VELT_IMSI_BUFFER_SIZE];
    std::memset(szImsi, kFill, sizeof(szImsi));
    QCOMPARE(backend.imsi(szImsi), int32_t(VELT_OK));
    QCOMPARE(QByteArray(szImsi), QByteArray("262011234567890"));

    char szName[VELT_CUSTOMIZE_NAME_BUFFER_SIZE];
    std::memset(szName, kFill, sizeof(szName));
    QCOMPARE(backend.customizeName(szName), int32_t(VELT_OK));
    QCOMPARE(QByteArray(szName), QByteArray("Quillnet_C54"));

    int32_t anValues[5] = {-1, -1, -1, -1, -1};
    QCOMPARE(backend.userNumMemAbility(&anValues[0], &anValues[1], &anValues[2], &anValues[3],
                                       &anValues[4]),
             int32_t(VELT_OK));
    // The second output is the index of the first number and is passed back to readUserNumItem()
    // below. The other three outputs are left unchecked.
    QCOMPARE(anValues[1], 1);
    QCOMPARE(anValues[2], 2);

    UserNumItem item;
    std::memset(&item, kFill, sizeof(item));
    QCOMPARE(backend.readUserNumItem(anValues[1], &item), int32_t(VELT_OK));
    QCOMPARE(QByteArray(item.szNumber), QByteArray("+4915112345678"));
    QCOMPARE(backend.readUserNumItem(2, &item), int32_t(VELT_OK));
    QCOMPARE(QByteArray(item.szNumber), QByteArray("+4917000000001"));
    // Records are numbered from 1. With two numbers, 3 and 0 lie just outside on either side.
    QCOMPARE(backend.readUserNumItem(3, &item), int32_t(VELT_ERROR_NO_RECORD));
    QCOMPARE(backend.readUserNumItem(0, &item), int32_t(VELT_ERROR_NO_RECORD));

    // Without a SIM operator id the network's counts.
    snapshot.strSimOperatorId.clear();
    // The IMSI still starts with 26201, so the name Brasko_C123 can only come from the network's
    // code.
    snapshot.strOperatorCode = QStringLiteral("23415");
    backend.publish(snapshot);
    QCOMPARE(backend.customizeName(szName), int32_t(VELT_OK));
    QCOMPARE(QByteArray(szName), QByteArray("Brasko_C123"));
}

// The four numbers in a row are the results expected from srvStatus, imsi, customizeName and
// readUserNumItem, in that order.
void tst_MmModel::unavailable_data()
{
    QTest::addColumn<ModemSnapshot>("snapshot");
    QTest::addColumn<int>("nSrvStatus");
    QTest::addColumn<int>("nImsi");
    QTest::addColumn<int>("nName");
    QTest::addColumn<int>("nNumber");

    const int kOk = VELT_OK;
    const int kNone = VELT_ERROR_NOT_AVAILABLE;
    QTest::newRow("no modem") << ModemSnapshot() << kNone << kNone << kNone << kNone;
    ModemSnapshot noSim = registeredModem();
    // "/" is how ModemManager writes an absent object path. The network's code 26201 is still set
    // and in the table, yet no name is expected: the fallback to the network does not apply
    // without a SIM.
    noSim.strSimPath = QStringLiteral("/");
    noSim.strImsi.clear();
    noSim.strSimOperatorId.clear();
    QTest::newRow("no SIM") << noSim << kOk << kNone << kNone << kOk;
    ModemSnapshot unknownOperator = registeredModem();
    // The network's code would be found in the table, but a SIM operator id that is present
    // decides alone, even when it is unknown.
    unknownOperator.strSimOperatorId = QStringLiteral("99999");
    QTest::newRow("operator not in the table") << unknownOperator << kOk << kOk << kNone << kOk;
    ModemSnapshot noNumber = registeredModem();
    noNumber.listOwnNumbers.clear();
    // A modem without numbers gives NO_RECORD, whereas no modem at all gives NOT_AVAILABLE.
    QTest::newRow("no own number") << noNumber << kOk << kOk << kOk << int(VELT_ERROR_NO_RECORD);
}

void tst_MmModel::unavailable()
{
    QFETCH(ModemSnapshot, snapshot);
    QFETCH(int, nSrvStatus);
    QFETCH(int, nImsi);
    QFETCH(int, nName);
    QFETCH(int, nNumber);
    testsupport::LogCapture log;
    ModemManagerBackend backend(operators());
    // A snapshot equal to the empty one changes nothing; publish another first.
    backend.publish(registeredModem());
    backend.publish(snapshot);

    int32_t nStatus = -7;
    QCOMPARE(int(backend.srvStatus(&nStatus)), nSrvStatus);
    // One buffer serves both string calls, so it has the size of the larger one, the name.
    char szBuffer[VELT_CUSTOMIZE_NAME_BUFFER_SIZE];
    std::memset(szBuffer, kFill, sizeof(szBuffer));
    QCOMPARE(int(backend.imsi(szBuffer)), nImsi);
    QCOMPARE(int(backend.customizeName(szBuffer)), nName);
    UserNumItem item;
    QCOMPARE(int(backend.readUserNumItem(1, &item)), nNumber);
    // This holds for the "no modem" row, where both string calls fail too. In other rows one of
    // them may have filled the buffer properly.
    if (nSrvStatus != VELT_OK) {
        // Outputs are written only on success.
        QCOMPARE(nStatus, -7);
        QCOMPARE(szBuffer[0], kFill);
    }
}

void tst_MmModel::valuesThatDoNotFit()
{
    testsupport::LogCapture log;
    ModemManagerBackend backend({{QStringLiteral("26201"), QString(128, QLatin1Char('n'))}});
    ModemSnapshot snapshot = registeredModem();
    // 32 digits for a 32-byte buffer: with the NUL, 33 bytes would be needed.
    snapshot.strImsi = QString(int(VELT_IMSI_BUFFER_SIZE), QLatin1Char('9'));
    const QString strLongest(int(VELT_USER_NUMBER_FIELD_SIZE) - 1, QLatin1Char('5'));
    // The number that is one character too long comes first, to show that it keeps its place as
    // record 1 and the fitting one stays record 2.
    snapshot.listOwnNumbers = QStringList{strLongest + QLatin1Char('5'), strLongest};
    backend.publish(snapshot);

    // One byte too long: refused, never cut, and nothing written.
    char szImsi[VELT_IMSI_BUFFER_SIZE + 8];
    std::memset(szImsi, kFill, sizeof(szImsi));
    QCOMPARE(backend.imsi(szImsi), int32_t(VELT_ERROR_NOT_AVAILABLE));
    QCOMPARE(szImsi[0], kFill);
    QVERIFY(
        log.contains(QStringLiteral(".*the IMSI of 32 bytes does not fit its 32-byte buffer.*")));

    // The longest that fits, with its NUL in the last byte.
    char szName[VELT_CUSTOMIZE_NAME_BUFFER_SIZE + 8];
    std::memset(szName, kFill, sizeof(szName));
    QCOMPARE(backend.customizeName(szName), int32_t(VELT_OK));
    // 128 characters and the NUL fill the buffer exactly; the byte after it must still hold the
    // filler.
    QCOMPARE(qstrlen(szName), uint(128));
    QCOMPARE(szName[VELT_CUSTOMIZE_NAME_BUFFER_SIZE], kFill);

    // The second item is not passed to the backend; it lies directly behind the first to reveal a
    // write past its end.
    UserNumItem items[2];
    std::memset(items, kFill, sizeof(items));
    // The record exists but does not fit, so the error is NOT_AVAILABLE and not NO_RECORD.
    QCOMPARE(backend.readUserNumItem(1, &items[0]), int32_t(VELT_ERROR_NOT_AVAILABLE));
    QCOMPARE(backend.readUserNumItem(2, &items[0]), int32_t(VELT_OK));
    QCOMPARE(QByteArray(items[0].szNumber), strLongest.toLatin1());
    QCOMPARE(items[1].szReserved[0], kFill);
}

void tst_MmModel::nullPointers()
{
    ModemManagerBackend backend(operators());
    // With a registered modem there is an answer to give, so a refusal can only be due to the null
    // pointer.
    backend.publish(registeredModem());
    QCOMPARE(backend.srvStatus(nullptr), int32_t(VELT_ERROR_INVALID_ARGUMENT));
    QCOMPARE(backend.imsi(nullptr), int32_t(VELT_ERROR_INVALID_ARGUMENT));
    QCOMPARE(backend.customizeName(nullptr), int32_t(VELT_ERROR_INVALID_ARGUMENT));
    QCOMPARE(backend.readUserNumItem(1, nullptr), int32_t(VELT_ERROR_INVALID_ARGUMENT));
    QCOMPARE(backend.registerNetCallback(nullptr), int32_t(VELT_ERROR_INVALID_ARGUMENT));
    // Null outputs of the memory description are skipped.
    int32_t nRecord = 0;
    QCOMPARE(backend.userNumMemAbility(nullptr, &nRecord, nullptr, nullptr, nullptr),
             int32_t(VELT_OK));
    QCOMPARE(nRecord, 1);
}

void tst_MmModel::callbacksHearChangesOnThePublishingThread()
{
    ModemManagerBackend backend(operators());
    QCOMPARE(backend.registerDevInitCallback(onDevInit), int32_t(VELT_OK));
    QCOMPARE(backend.registerDevMgrCallback(onDevMgr), int32_t(VELT_OK));
    QCOMPARE(backend.registerNetCallback(onNet), int32_t(VELT_OK));
    {
        // The inner block releases the lock before anything is published. If it were still held,
        // note() would block in the worker and join() would not return.
        const std::lock_guard<std::mutex> lock(heard().mutex);
        heard().listEvents.clear();
        heard().listThreads.clear();
    }

    std::thread::id serviceThread;
    std::thread worker([&backend, &serviceThread] {
        serviceThread = std::this_thread::get_id();
        backend.publish(registeredModem());
        // The same snapshot again is no change.
        backend.publish(registeredModem());
    });
    // Joining makes the worker's writes, serviceThread among them, visible here and ensures its
    // events are in before the network callback is removed.
    worker.join();
    QCOMPARE(backend.unregisterNetCallback(onNet), int32_t(VELT_OK));
    // Runs on the test's own thread. The removal still reaches the device manager callback, but
    // the status change to NONE goes unheard because onNet is no longer registered.
    backend.publish(ModemSnapshot());

    const std::lock_guard<std::mutex> lock(heard().mutex);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(heard().listEvents,
             (QList<ServiceEvent>{devMgr(VELT_DEV_EVENT_ARRIVED), ready(),
                                  status(VELT_SRV_STATUS_FULL), devMgr(VELT_DEV_EVENT_REMOVED)}));
    // Only the first three events came from the worker; the fourth, the removal, was published
    // from this thread. The comparison above leaves the function on a mismatch, so these indexes
    // exist.
    for (std::size_t i = 0; i < 3; ++i) {
        QVERIFY(heard().listThreads[i] == serviceThread);
    }
}

void tst_MmModel::operatorTable_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QStringList>("listEntries");
    QTest::addColumn<int>("nProblems");
    QTest::newRow("empty") << QString() << QStringList() << 0;
    // Keys of five and six digits are both accepted. The expected list is in text order, where
    // "234150" sorts before "26201".
    QTest::newRow("two entries, any blanks")
        << QStringLiteral("  26201=Quillnet_C54 \t 234150=Brasko_C123\n")
        << QStringList{QStringLiteral("234150=Brasko_C123"), QStringLiteral("26201=Quillnet_C54")}
        << 0;
    // The six problems are "26201" and "=x", split apart by the blank, then the four-digit key,
    // the key of letters, the repeated 26201 and the empty name. For a repeated key the first
    // entry stays.
    QTest::newRow("bad entries are left out")
        << QStringLiteral("26201 =x 2620=short abcde=x 26201=Quillnet_C54 26201=again 26202=")
        << QStringList{QStringLiteral("26201=Quillnet_C54")} << 6;
}

void tst_MmModel::operatorTable()
{
    QFETCH(QString, strText);
    QFETCH(QStringList, listEntries);
    QFETCH(int, nProblems);
    QStringList listProblems;
    const QHash<QString, QString> hashTable =
        mm::ServiceOptions::parseOperators(strText, &listProblems);
    QStringList listGot;
    for (auto it = hashTable.constBegin(); it != hashTable.constEnd(); ++it) {
        listGot.append(it.key() + QLatin1Char('=') + it.value());
    }
    // QHash iterates in no defined order, so the entries are sorted before they are compared.
    listGot.sort();
    QCOMPARE(listGot, listEntries);
    QCOMPARE(listProblems.size(), nProblems);
}

// The flag tells whether the error came before the call's timeout had run out. Among these rows it
// changes the outcome for NoReply: late means a timeout, early means that ModemManager left the
// bus.
void tst_MmModel::failuresAreClassified_data()
{
    using Kind = mm::CallFailure::Kind;
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bBeforeTimeout");
    QTest::addColumn<Kind>("kind");
    const QString strCore = QStringLiteral(MM_CORE_ERROR_DBUS_PREFIX ".");
    const QString strEquipment = QStringLiteral(MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".");
    const QString strDBus = QStringLiteral("org.freedesktop.DBus.Error.");
    QTest::newRow("unauthorized") << strCore + QStringLiteral("Unauthorized") << false
                                  << Kind::NotAuthorized;
    QTest::newRow("wrong state") << strCore + QStringLiteral("WrongState") << false
                                 << Kind::WrongState;
    QTest::newRow("in progress") << strCore + QStringLiteral("InProgress") << false
                                 << Kind::InProgress;
    QTest::newRow("unsupported") << strCore + QStringLiteral("Unsupported") << false
                                 << Kind::Unsupported;
    QTest::newRow("core failed") << strCore + QStringLiteral("Failed") << false << Kind::Failed;
    QTest::newRow("SIM PIN") << strEquipment + QStringLiteral("SimPin") << false
                             << Kind::SimCodeWanted;
    QTest::newRow("SIM PUK2") << strEquipment + QStringLiteral("SimPuk2") << false
                              << Kind::SimCodeWanted;
    QTest::newRow("SIM failure") << strEquipment + QStringLiteral("SimFailure") << false
                                 << Kind::SimBlocked;
    QTest::newRow("SIM not inserted")
        << strEquipment + QStringLiteral("SimNotInserted") << false << Kind::SimProblem;
    QTest::newRow("wrong PIN") << strEquipment + QStringLiteral("IncorrectPassword") << false
                               << Kind::WrongCode;
    QTest::newRow("no network") << strEquipment + QStringLiteral("NoNetwork") << false
                                << Kind::NetworkRefused;
    QTest::newRow("unknown APN") << strEquipment + QStringLiteral("MissingOrUnknownApn") << false
                                 << Kind::NetworkRefused;
    QTest::newRow("no carrier") << QStringLiteral(MM_CONNECTION_ERROR_DBUS_PREFIX ".NoCarrier")
                                << false << Kind::NoConnection;
    QTest::newRow("no reply, late")
        << strDBus + QStringLiteral("NoReply") << false << Kind::TimedOut;
    // The daemon's answer when the callee leaves the bus comes early.
    QTest::newRow("no reply, early")
        << strDBus + QStringLiteral("NoReply") << true << Kind::ModemManagerLeft;
    QTest::newRow("timed out") << strDBus + QStringLiteral("TimedOut") << false << Kind::TimedOut;
    QTest::newRow("service unknown")
        << strDBus + QStringLiteral("ServiceUnknown") << false << Kind::NoModemManager;
    QTest::newRow("name has no owner")
        << strDBus + QStringLiteral("NameHasNoOwner") << true << Kind::NoModemManager;
    // A refusal by the bus and ModemManager's own Unauthorized lead to the same kind.
    QTest::newRow("access denied")
        << strDBus + QStringLiteral("AccessDenied") << false << Kind::NotAuthorized;
    QTest::newRow("disconnected") << strDBus + QStringLiteral("Disconnected") << false
                                  << Kind::NoBus;
    // The service answered but has no such object, so it is the modem that is missing and not
    // ModemManager.
    QTest::newRow("unknown object")
        << strDBus + QStringLiteral("UnknownObject") << false << Kind::NoModem;
    // A prefix is one only up to its dot.
    QTest::newRow("near a prefix")
        << QStringLiteral(MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX "Sim") << false << Kind::Failed;
    QTest::newRow("someone else's")
        << QStringLiteral("org.example.Error.Broken") << false << Kind::Failed;
}

void tst_MmModel::failuresAreClassified()
{
    QFETCH(QString, strName);
    QFETCH(bool, bBeforeTimeout);
    QFETCH(mm::CallFailure::Kind, kind);
    // An error message can be built locally without a connection, which lets the classification
    // run without a bus.
    const QDBusMessage reply = QDBusMessage::createError(strName, QStringLiteral("why"));
    const mm::CallFailure failure = mm::CallFailure::fromReply(reply, bBeforeTimeout);
    QCOMPARE(int(failure.kind), int(kind));
    QCOMPARE(failure.strName, strName);
    // The description puts the error name after the message, for example "why
    // (org.example.Error.Broken)".
    QCOMPARE(failure.describe(), QStringLiteral("why (%1)").arg(strName));
}

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_MmModel)
#include "tst_mmmodel.moc"
