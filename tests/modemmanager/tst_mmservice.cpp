// SPDX-License-Identifier: BSD-3-Clause
// The device service on the ModemManager mock, on a private bus: the VELT_* functions
// answer from what ModemManager reports, and the service recovers from ModemManager
// starting late, restarting, answering late and sending values of the wrong type. The
// mock's record of the calls it answered, as tests read it.
#include <LogCapture.h>
#include <MockModemManager.h>
#include <modemmanager/ModemManagerService.h>
#include <sim/DeviceBackend.h>

#include <DeviceService.h>
#include <ModemManager.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QtTest>

#include <atomic>
#include <cstring>

using mm::ModemManagerService;
using mm::ModemSnapshot;
using mmmock::MockModemManager;
using testsupport::LogCapture;

namespace {

// Interface names come from ModemManager's own header, so a misspelt one fails to compile. The
// data rows wrap them in QString because a Qt Test column takes exactly its declared type, which
// QLatin1String is not.
const QLatin1String kModemInterface(MM_DBUS_INTERFACE_MODEM);
const QLatin1String k3gppInterface(MM_DBUS_INTERFACE_MODEM_MODEM3GPP);
const QLatin1String kSimInterface(MM_DBUS_INTERFACE_SIM);
const QLatin1String kSimpleInterface(MM_DBUS_INTERFACE_MODEM_SIMPLE);
const QLatin1String kUssdInterface(MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD);
const QLatin1String kModem0(MM_DBUS_MODEM_PREFIX "/0");
// The trailing dot is part of the constant: kCoreError + "Retry" gives
// org.freedesktop.ModemManager1.Error.Core.Retry, the form in which a D-Bus reply carries the
// error name.
const QLatin1String kCoreError(MM_CORE_ERROR_DBUS_PREFIX ".");

// Any failure gives an empty array, so a missing modem and a missing IMSI look the same here. A
// test that cares about the error code calls the VELT function itself, as
// noModemAnswersNotAvailable does.
QByteArray imsi()
{
    char szBuffer[VELT_IMSI_BUFFER_SIZE] = {};
    return VELT_DevSrv_GetImsiInfo(szBuffer) == VELT_OK ? QByteArray(szBuffer) : QByteArray();
}

QByteArray customisation()
{
    char szBuffer[VELT_CUSTOMIZE_NAME_BUFFER_SIZE] = {};
    return VELT_DevSrv_GetCustomizeName(szBuffer) == VELT_OK ? QByteArray(szBuffer) : QByteArray();
}

// A failed call gives -1, which the tests read as "no modem". A modem that is there but disabled
// answers VELT_SRV_STATUS_NONE instead, so the two cases can be told apart.
int32_t srvStatus()
{
    int32_t nStatus = -1;
    return VELT_NetSrv_GetSrvStatus(&nStatus) == VELT_OK ? nStatus : -1;
}

// Reads the first own number in two steps: the ability call fills five values, then the second of
// them is the index handed to ReadUserNumItem. A third value of 0 ends it with an empty array.
QByteArray ownNumber()
{
    int32_t anValues[5] = {};
    UserNumItem item;
    // The order of the conditions matters: anValues is looked at only after the first call
    // succeeded, and item is filled only by the last one, so it is used below only when all three
    // passed.
    if (VELT_DevSrv_GetUserNumMemAbility(&anValues[0], &anValues[1], &anValues[2], &anValues[3],
                                         &anValues[4]) != VELT_OK ||
        anValues[2] == 0 || VELT_DevSrv_ReadUserNumItem(anValues[1], &item) != VELT_OK) {
        return QByteArray();
    }
    return QByteArray(item.szNumber);
}

// Asks the service's snapshot directly, not a VELT function, so a test can wait for the modem
// itself before it checks what the functions answer.
bool present()
{
    return ModemManagerService::snapshot().bPresent;
}

// Short times keep the tests of timeouts and retries quick. The log lines they wait for spell
// these values out ("within 1000 ms", "trying again in 200 ms"), so a change here has to be made
// in those patterns too.
mm::ServiceOptions options()
{
    mm::ServiceOptions options;
    // Operator identifier to customisation name. 26201 is what the mock's SIM reports by default,
    // so Quillnet_C54 means an untouched SIM; tests set 23415 to get Brasko_C123 and so see which
    // SIM was read. An identifier not listed, such as 99999, gives no customisation.
    options.hashOperators = {{QStringLiteral("26201"), QStringLiteral("Quillnet_C54")},
                             {QStringLiteral("23415"), QStringLiteral("Brasko_C123")}};
    options.nCallTimeoutMs = 1000;
    options.nRetryIntervalMs = 200;
    return options;
}

// One modem with nothing but the mock's defaults. Tests count on these: registered, full service,
// and a SIM of operator 26201.
const QByteArray kOneModem = QByteArrayLiteral(R"({"Modems": [{}]})");

} // namespace

// What one connection hears of a modem's states and of its own call, in the order the
// bus gave it: "Modem.State=N" and "Ussd.State=N" (PropertiesChanged), "StateChanged N",
// "reply".
class BusOrder : public QObject
{
    Q_OBJECT

public:
    // The connection is taken by value, but QDBusConnection is a handle: the copy stands for the
    // same connection as the caller's. That matters, as the order of signals and replies is only
    // defined for messages arriving on one connection.
    explicit BusOrder(QDBusConnection bus)
        : m_bus(bus)
    {
        const QString strService = QStringLiteral("org.freedesktop.ModemManager1");
        // QtDBus finds the slot by its signature, and the three types stand for the signal's
        // sa{sv}as. No interface is filtered here: each one on the modem's object sends its
        // changes through this one signal and names itself in the first argument.
        m_bus.connect(strService, kModem0, QStringLiteral("org.freedesktop.DBus.Properties"),
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
        m_bus.connect(strService, kModem0, kModemInterface, QStringLiteral("StateChanged"), this,
                      SLOT(onStateChanged(int, int, uint)));
    }

    // Filled by the slots below in order of arrival. It is public so that a test can clear out
    // what an earlier call caused before it makes the call it measures.
    QStringList events;

    // Does not block: the reply has to come through the event loop like the signals, or its place
    // among them would be lost. A failed call leaves "error" and its name in the list where
    // "reply" was expected, so the comparison shows the cause.
    void call(const QDBusMessage& message)
    {
        m_bus.callWithCallback(message, this, SLOT(onReply()), SLOT(onError(QDBusError)));
    }

private slots:
    void onPropertiesChanged(const QString& strInterface, const QVariantMap& mapChanged,
                             const QStringList&)
    {
        // Changes without a State are left out. The name is the interface's last part, so
        // org.freedesktop.ModemManager1.Modem with State 11 is noted as "Modem.State=11", and the
        // USSD interface's state as "Ussd.State=2".
        if (mapChanged.contains(QStringLiteral("State"))) {
            events << QStringLiteral("%1.State=%2")
                          .arg(strInterface.section(QLatin1Char('.'), -1),
                               mapChanged.value(QStringLiteral("State")).toString());
        }
    }
    void onStateChanged(int, int nNew, uint)
    {
        events << QStringLiteral("StateChanged %1").arg(nNew);
    }
    void onReply() { events << QStringLiteral("reply"); }
    void onError(const QDBusError& error) { events << QStringLiteral("error ") + error.name(); }

private:
    QDBusConnection m_bus;
};

// Qt Test runs the private slots as tests in the order they are declared, except that initTestCase
// runs first, cleanup after each test, and a _data slot only fills the rows for its namesake. One
// bus serves all the tests, while each starts its own mock and service, so a test that replaces or
// freezes the bus must leave a working one behind.
class tst_MmService : public QObject
{
    Q_OBJECT

private slots:
    void lockedSimUnlocksWithItsPin();
    void initTestCase();
    void cleanup();
    void answersFromTheModem();
    void noModemAnswersNotAvailable();
    void followsTheModemAndItsSim();
    void choosesTheModemTheSettingNames_data();
    void choosesTheModemTheSettingNames();
    void waitsForModemManager();
    void recoversFromARestart();
    void retriesACallThatTimesOut();
    void propertyOfTheWrongTypeReadsAsMissing();
    void modemRemovedWhileItsSimIsRead();
    void stopsWithCallsInFlight();
    void followsABusThatDiesAndComesBack_data();
    void followsABusThatDiesAndComesBack();
    void simThatNeverAnswersHoldsNothingBack();
    void stateOutsideTheEnumIsUnknown_data();
    void stateOutsideTheEnumIsUnknown();
    void keepsModemsWithoutANumber();
    void stopIsBoundedOnAFrozenBus();
    void mockRecordsTheCallsItAnswers_data();
    void mockRecordsTheCallsItAnswers();
    void mockOrdersLikeTheDaemon_data();
    void mockOrdersLikeTheDaemon();
    void mockDisabledAtOnlyModem();

private:
    // Gives false instead of asserting, so the caller's QVERIFY ends the test itself; a QVERIFY in
    // a helper would only return from the helper.
    bool startMock(const QByteArray& baParameters);
    void startService(const mm::ServiceOptions& serviceOptions = options());

    // Started once in initTestCase. Its address is asked for again at each mock start, as
    // followsABusThatDiesAndComesBack moves the bus.
    mmmock::PrivateBus m_bus;
    MockModemManager m_mock;
};

void tst_MmService::initTestCase()
{
    // A failure in here makes Qt Test skip every test, which is right, since none can run without
    // the bus.
    QString strError;
    QVERIFY2(m_bus.start(&strError), qPrintable(strError));
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 compares QVariants of a type it does not know by their bytes.
    QMetaType::registerEqualsComparator<QDBusObjectPath>();
#endif
}

// Runs after failed tests too, so nothing leaks into the next one. Some tests have stopped the
// service already or never started it, so both stops must bear being called with nothing running.
// The service goes first: otherwise it would see ModemManager leave and begin to wait for it.
void tst_MmService::cleanup()
{
    ModemManagerService::stop();
    m_mock.stop();
    // The service puts itself behind the VELT functions as the device backend. One left installed
    // would go on answering in the next test.
    QVERIFY(!sim::installedDeviceBackend());
}

bool tst_MmService::startMock(const QByteArray& baParameters)
{
    QString strError;
    if (!m_mock.start(m_bus.address(), baParameters, &strError)) {
        qWarning("%s", qPrintable(strError));
        return false;
    }
    return true;
}

void tst_MmService::startService(const mm::ServiceOptions& serviceOptions)
{
    QVERIFY(ModemManagerService::start(serviceOptions));
    // A second start while the service runs must be refused. The backend is in place as soon as
    // start returns, before any modem is known, so the VELT functions can be called from then on.
    QVERIFY(!ModemManagerService::start(serviceOptions));
    QVERIFY(sim::installedDeviceBackend());
}

void tst_MmService::answersFromTheModem()
{
    // Made before the service starts, here and in the other tests, so that its first lines are
    // caught as well.
    LogCapture log;
    QVERIFY(startMock(QByteArrayLiteral(
        R"({"Modems": [{"OwnNumbers": ["+4915199999999"], "Sim": {"Imsi": "262019876543210"}}]})")));
    startService();
    // Only this needs waiting for. The modem comes into the snapshot together with its SIM's data,
    // so the checks after it compare at once and would fail if the modem were shown half read.
    QTRY_VERIFY(present());
    QCOMPARE(imsi(), QByteArray("262019876543210"));
    QCOMPARE(customisation(), QByteArray("Quillnet_C54"));
    QCOMPARE(srvStatus(), int32_t(VELT_SRV_STATUS_FULL));
    QCOMPARE(ownNumber(), QByteArray("+4915199999999"));
    QVERIFY(log.contains(QStringLiteral("ModemManager: using modem /org/freedesktop/"
                                        "ModemManager1/Modem/0")));
}

void tst_MmService::noModemAnswersNotAvailable()
{
    LogCapture log;
    QVERIFY(startMock(QByteArray()));
    startService();
    // Waits for the line that says the list was read. Without it the checks would pass even before
    // the service had asked ModemManager anything. The text is a regular expression, hence the
    // escaped brackets.
    QTRY_VERIFY(log.contains(QStringLiteral("ModemManager: 0 modem\\(s\\) on the bus")));
    char szBuffer[VELT_CUSTOMIZE_NAME_BUFFER_SIZE];
    int32_t nStatus = 0;
    QCOMPARE(VELT_NetSrv_GetSrvStatus(&nStatus), int32_t(VELT_ERROR_NOT_AVAILABLE));
    QCOMPARE(VELT_DevSrv_GetImsiInfo(szBuffer), int32_t(VELT_ERROR_NOT_AVAILABLE));
    QCOMPARE(VELT_DevSrv_GetCustomizeName(szBuffer), int32_t(VELT_ERROR_NOT_AVAILABLE));
    int32_t nValue = 0;
    // One variable serves for all five outputs, because only the returned code is looked at.
    QCOMPARE(VELT_DevSrv_GetUserNumMemAbility(&nValue, &nValue, &nValue, &nValue, &nValue),
             int32_t(VELT_ERROR_NOT_AVAILABLE));
}

void tst_MmService::followsTheModemAndItsSim()
{
    LogCapture log;
    QVERIFY(startMock(QByteArray()));
    startService();
    // The SIM is added first because the modem needs its path. Operator 23415 differs from the
    // mock's default, so Brasko_C123 can only come from this SIM.
    const QString strSim = m_mock.addSim(
        {{QStringLiteral(MM_SIM_PROPERTY_OPERATORIDENTIFIER), QStringLiteral("23415")},
         {QStringLiteral(MM_SIM_PROPERTY_IMSI), QStringLiteral("234150000000001")}});
    QVERIFY2(!strSim.isEmpty(), qPrintable(m_mock.error()));
    // The C++ types choose the D-Bus types: State is signed (i) and RegistrationState unsigned
    // (u). The casts are therefore needed, as the service ignores a property of another type.
    const QString strModem = m_mock.addModem(
        strSim,
        {{QStringLiteral(MM_MODEM_PROPERTY_STATE), int(8)},
         {QStringLiteral("Modem3gpp." MM_MODEM_MODEM3GPP_PROPERTY_REGISTRATIONSTATE), uint(2)}});
    QVERIFY2(!strModem.isEmpty(), qPrintable(m_mock.error()));
    // Once the customisation is there the status can be compared without waiting, as both come
    // with the same modem.
    QTRY_COMPARE(customisation(), QByteArray("Brasko_C123"));
    QCOMPARE(srvStatus(), int32_t(VELT_SRV_STATUS_LIMITED));

    QVERIFY(m_mock.setProperties(
        strModem, k3gppInterface,
        {{QStringLiteral(MM_MODEM_MODEM3GPP_PROPERTY_REGISTRATIONSTATE), uint(1)}}));
    // Registration state 2 gave limited service, 1 gives full: a change of one property on the
    // modem must come through without the modem being added anew.
    QTRY_COMPARE(srvStatus(), int32_t(VELT_SRV_STATUS_FULL));

    // The SIM's own operator changes, then the modem gets another SIM.
    QVERIFY(m_mock.setProperties(
        strSim, kSimInterface,
        {{QStringLiteral(MM_SIM_PROPERTY_OPERATORIDENTIFIER), QStringLiteral("99999")}}));
    // 99999 is not among the operators of options(), so the old name must go away and not linger.
    QTRY_COMPARE(customisation(), QByteArray());
    const QString strOtherSim = m_mock.addSim();
    QVERIFY2(m_mock.setModemSim(strModem, strOtherSim), qPrintable(m_mock.error()));
    // The new SIM has the mock's defaults, so 26201 leads back to Quillnet_C54. The IMSI below
    // needs no wait, since it is read from the same SIM in the same go.
    QTRY_COMPARE(customisation(), QByteArray("Quillnet_C54"));
    QCOMPARE(imsi(), QByteArray("262011234567890"));

    // No SIM: no IMSI and no customisation, though the network's operator is known.
    QVERIFY(m_mock.setModemSim(strModem, QStringLiteral("/")));
    // A D-Bus object path cannot be empty, so ModemManager writes "/" for "no SIM"; the service
    // must not take it for the path of one.
    QTRY_COMPARE(imsi(), QByteArray());
    QCOMPARE(customisation(), QByteArray());

    QVERIFY(m_mock.removeModem(strModem));
    QTRY_VERIFY(!present());
    QCOMPARE(srvStatus(), -1);
}

// Each row pairs a modem setting with the path that must be chosen. An empty setting takes the
// first modem; a setting that matches nothing gives no modem at all, with no falling back to the
// first.
void tst_MmService::choosesTheModemTheSettingNames_data()
{
    QTest::addColumn<QString>("strSetting");
    QTest::addColumn<QString>("strChosen");
    QTest::newRow("first modem") << QString() << QStringLiteral(MM_DBUS_MODEM_PREFIX "/0");
    QTest::newRow("by equipment id")
        << QStringLiteral("350000000000001") << QStringLiteral(MM_DBUS_MODEM_PREFIX "/1");
    QTest::newRow("by path") << QStringLiteral(MM_DBUS_MODEM_PREFIX "/1")
                             << QStringLiteral(MM_DBUS_MODEM_PREFIX "/1");
    QTest::newRow("no match") << QStringLiteral("999") << QString();
}

void tst_MmService::choosesTheModemTheSettingNames()
{
    QFETCH(QString, strSetting);
    QFETCH(QString, strChosen);
    LogCapture log;
    // The second modem has another operator than the first, so the customisation shows whose data
    // is read as well as which path was chosen.
    QVERIFY(startMock(
        QByteArrayLiteral(R"({"Modems": [{}, {"Sim": {"OperatorIdentifier": "23415"}}]})")));
    mm::ServiceOptions serviceOptions = options();
    serviceOptions.strModem = strSetting;
    startService(serviceOptions);
    // The "no match" row needs this wait: its expected path is empty, as it also is before the
    // service has read any modem, and the comparison below would pass too early.
    QTRY_VERIFY(log.contains(QStringLiteral("ModemManager: 2 modem\\(s\\) on the bus")));
    QTRY_COMPARE(ModemManagerService::snapshot().strModemPath, strChosen);
    // A path ending in 1 is the second modem, so Brasko_C123; an empty path is no modem and no
    // name; otherwise it is the first, with Quillnet_C54.
    QCOMPARE(customisation(), strChosen.endsWith(QLatin1Char('1')) ? QByteArray("Brasko_C123")
                              : strChosen.isEmpty()                ? QByteArray()
                                                                   : QByteArray("Quillnet_C54"));
}

void tst_MmService::waitsForModemManager()
{
    LogCapture log;
    // Here the service comes first and the mock later, the reverse of most tests: at this point
    // nobody owns ModemManager's name on the bus.
    startService();
    QTRY_VERIFY(log.contains(QStringLiteral("ModemManager \\(org.freedesktop.ModemManager1\\) is "
                                            "not on the system bus: no modem until it starts")));
    QCOMPARE(srvStatus(), -1);
    QVERIFY(startMock(kOneModem));
    QTRY_COMPARE(customisation(), QByteArray("Quillnet_C54"));
    QVERIFY(log.contains(QStringLiteral("ModemManager is on the system bus: reading its modems")));
}

void tst_MmService::recoversFromARestart()
{
    LogCapture log;
    QVERIFY(startMock(kOneModem));
    startService();
    QTRY_VERIFY(present());
    m_mock.stop();
    QTRY_VERIFY(!present());
    QVERIFY(log.contains(
        QStringLiteral("ModemManager left the system bus: no modem until it comes back")));
    QCOMPARE(customisation(), QByteArray());
    // The restarted mock has another SIM operator. With the same one, data kept from before the
    // restart could not be told from data read again.
    QVERIFY(
        startMock(QByteArrayLiteral(R"({"Modems": [{"Sim": {"OperatorIdentifier": "23415"}}]})")));
    QTRY_COMPARE(customisation(), QByteArray("Brasko_C123"));
}

void tst_MmService::retriesACallThatTimesOut()
{
    LogCapture log;
    QVERIFY(startMock(kOneModem));
    // Set before the service starts, so that it hits the service's first listing of the modems.
    // The stall of 2 s outlasts the call timeout of 1 s, so the service gives up before the answer
    // comes.
    QVERIFY(m_mock.stallNextCall(QStringLiteral("GetManagedObjects"), 2.0));
    startService();
    QTRY_VERIFY_WITH_TIMEOUT(
        log.contains(QStringLiteral("ModemManager did not answer GetManagedObjects on "
                                    "/org/freedesktop/ModemManager1 within 1000 ms: trying "
                                    "again in 200 ms")),
        5000);
    QTRY_VERIFY_WITH_TIMEOUT(present(), 10000);
    QCOMPARE(customisation(), QByteArray("Quillnet_C54"));

    // A call that fails is tried again too.
    ModemManagerService::stop();
    // Set between stop and start for the same reason: the new service's first listing gets the
    // error. The log patterns differ, "did not answer" above and "failed: busy" here, so one
    // cannot be matched by the other's line.
    QVERIFY(m_mock.failNextCall(QStringLiteral("GetManagedObjects"),
                                QStringLiteral(MM_CORE_ERROR_DBUS_PREFIX ".Failed"),
                                QStringLiteral("busy")));
    startService();
    QTRY_VERIFY(present());
    QVERIFY(log.contains(QStringLiteral(
        ".*GetManagedObjects on /org/freedesktop/ModemManager1 failed: busy "
        "\\(org.freedesktop.ModemManager1.Error.Core.Failed\\): trying again in 200 ms")));
}

void tst_MmService::propertyOfTheWrongTypeReadsAsMissing()
{
    LogCapture log;
    QVERIFY(startMock(kOneModem));
    startService();
    QTRY_COMPARE(srvStatus(), int32_t(VELT_SRV_STATUS_FULL));
    const QString strModem = ModemManagerService::snapshot().strModemPath;
    // setRawProperties lets a value through with a type other than the property's own, here a
    // string for a number. setProperties is used for the valid change at the end.
    QVERIFY(m_mock.setRawProperties(
        strModem, kModemInterface,
        {{QStringLiteral(MM_MODEM_PROPERTY_STATE), QStringLiteral("registered")}}));
    QTRY_VERIFY(log.contains(QStringLiteral(".*property org.freedesktop.ModemManager1.Modem.State "
                                            "has type \"s\", not \"i\": ignored")));
    // The old value stays until a valid one comes.
    QCOMPARE(srvStatus(), int32_t(VELT_SRV_STATUS_FULL));
    QVERIFY(m_mock.setRawProperties(strModem, kModemInterface,
                                    {{QStringLiteral(MM_MODEM_PROPERTY_OWNNUMBERS), uint(5)}}));
    QTRY_VERIFY(log.contains(QStringLiteral(".*OwnNumbers has type \"u\", not \"as\": ignored")));
    QVERIFY2(m_mock.setProperties(strModem, kModemInterface,
                                  {{QStringLiteral(MM_MODEM_PROPERTY_STATE), int(3)}}),
             qPrintable(m_mock.error()));
    // The bad values must not have stopped the service from listening: the next valid State still
    // takes effect.
    QTRY_COMPARE(srvStatus(), int32_t(VELT_SRV_STATUS_NONE));
}

// A locked modem's lock and tries come into the snapshot; its SIM tells nothing until
// the right PIN, then its operator's customisation comes as after a SIM change.
void tst_MmService::lockedSimUnlocksWithItsPin()
{
    LogCapture log;
    QVERIFY(startMock(QByteArrayLiteral(
        R"({"Modems": [{"SimLock": {"Lock": "sim-pin", "Pin": "2468", "PinRetries": 2}}]})")));
    startService();
    // The whole locked state is checked from one copy of the snapshot, so the values below belong
    // together and cannot change between the comparisons.
    QTRY_COMPARE(ModemManagerService::snapshot().nState, int(MM_MODEM_STATE_LOCKED));
    mm::ModemSnapshot modem = ModemManagerService::snapshot();
    QCOMPARE(modem.nUnlockRequired, uint(MM_MODEM_LOCK_SIM_PIN));
    // unlockRetries() gives the tries left for the lock that is asked for now: 2 for the PIN,
    // though the map also holds 10 for the PUK.
    QCOMPARE(modem.unlockRetries(), 2);
    QCOMPARE(modem.mapUnlockRetries, (QMap<unsigned int, unsigned int>{
                                         {MM_MODEM_LOCK_SIM_PIN, 2}, {MM_MODEM_LOCK_SIM_PUK, 10}}));
    QCOMPARE(customisation(), QByteArray());
    QCOMPARE(srvStatus(), int32_t(VELT_SRV_STATUS_NONE));

    // The PIN goes over a connection of the test's own, past the service, which must learn of the
    // result from ModemManager's signals alone.
    QDBusConnection bus =
        QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("tst-mmservice-sim"));
    // Gives the error's name, which is empty for a normal reply; comparing with QString()
    // therefore means the PIN was taken.
    const auto sendPin = [&](const QString& strPin) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.ModemManager1"), modem.strSimPath,
            QStringLiteral("org.freedesktop.ModemManager1.Sim"), QStringLiteral("SendPin"));
        call << strPin;
        return bus.call(call).errorName();
    };
    QCOMPARE(
        sendPin(QStringLiteral("1111")),
        QStringLiteral("org.freedesktop.ModemManager1.Error.MobileEquipment.IncorrectPassword"));
    // The wrong PIN used up one of the two tries, and the service must see the count fall from 2
    // to 1 while the modem stays locked.
    QTRY_COMPARE(ModemManagerService::snapshot().unlockRetries(), 1);
    QCOMPARE(sendPin(QStringLiteral("2468")), QString());
    // The right PIN leads to disabled, not registered: unlocking does not enable the modem. The
    // SIM's operator is known all the same, so the customisation is there before any network
    // service.
    QTRY_COMPARE(ModemManagerService::snapshot().nState, int(MM_MODEM_STATE_DISABLED));
    modem = ModemManagerService::snapshot();
    QCOMPARE(modem.nUnlockRequired, uint(MM_MODEM_LOCK_NONE));
    QCOMPARE(modem.strSimOperatorId, QStringLiteral("26201"));
    QCOMPARE(customisation(), QByteArray("Quillnet_C54"));
    // Not locked any more: the mock answers as the daemon does.
    QCOMPARE(sendPin(QStringLiteral("2468")),
             QStringLiteral("org.freedesktop.ModemManager1.Error.Core.WrongState"));
    QDBusConnection::disconnectFromBus(QStringLiteral("tst-mmservice-sim"));

    // Tries of another type than the introspection's are dropped.
    QVERIFY(m_mock.setRawProperties(modem.strModemPath, kModemInterface,
                                    {{QStringLiteral("UnlockRetries"), QStringLiteral("3")}}));
    // The curly brackets of the type a{uu} are escaped because the pattern is a regular
    // expression.
    QTRY_VERIFY(log.contains(QStringLiteral(
        ".*property org.freedesktop.ModemManager1.Modem.UnlockRetries has type \"s\", not "
        "\"a\\{uu\\}\": ignored")));
}

void tst_MmService::modemRemovedWhileItsSimIsRead()
{
    LogCapture log;
    QVERIFY(startMock(QByteArray()));
    startService();
    QTRY_VERIFY(log.contains(QStringLiteral("ModemManager: 0 modem\\(s\\) on the bus")));
    // The stall of 1.5 s outlasts the call timeout of 1 s, so the service is still busy with the
    // SIM when the modem is taken away. It is set only after the empty list was read, so that it
    // falls on the new modem's reads.
    QVERIFY(m_mock.stallNextCall(QStringLiteral("GetAll"), 1.5));
    const QString strModem = m_mock.addModem(m_mock.addSim());
    // The modem is handed on only once its SIM is read.
    QTRY_VERIFY(log.contains(QStringLiteral(".*GetAll\\(org.freedesktop.ModemManager1.Sim\\) "
                                            "on /org/freedesktop/ModemManager1/SIM/0 within.*")));
    QVERIFY(m_mock.removeModem(strModem));
    QTRY_VERIFY(log.contains(QStringLiteral("ModemManager: modem .* removed")));
    // Longer than the retry interval of 200 ms: a retry for the SIM that was still planned would
    // run in this time, and must not bring back the removed modem.
    QTest::qWait(500);
    QVERIFY(!present());
    QCOMPARE(imsi(), QByteArray());
}

// Stopping while ModemManager's answers are still on their way, over and over. On Qt 5
// deleting a pending-call watcher as its answer came corrupted the heap, which showed
// as an abort at the service thread's exit within a hundred stops.
void tst_MmService::stopsWithCallsInFlight()
{
    QVERIFY(startMock(QByteArrayLiteral(R"({"Modems": [{}]})")));
    for (int i = 0; i < 100; ++i) {
        QVERIFY(ModemManagerService::start(options()));
        // Waits of 0, 1, 2 and 3 ms in turn let the stop fall on different moments of the
        // start-up, from before the first call to after some answers.
        QTest::qWait(i % 4);
        ModemManagerService::stop();
    }
    // After all the stops one more start has to work in full, which shows that nothing of the
    // earlier runs was left behind.
    startService();
    QTRY_VERIFY(present());
}

// The first column tells how the bus goes away, killed outright or stopped; the second whether the
// next bus listens at the old address, where a client could simply reconnect, or at one the
// service has to look up again.
void tst_MmService::followsABusThatDiesAndComesBack_data()
{
    QTest::addColumn<bool>("bKill");
    QTest::addColumn<bool>("bSameAddress");
    QTest::newRow("killed, same address") << true << true;
    QTest::newRow("killed, new address") << true << false;
    QTest::newRow("stopped, new address") << false << false;
}

// A bus daemon killed outright sends nothing: the broken connection itself must tell.
// The bus that comes next, at the same address or another, is found at the next retry.
void tst_MmService::followsABusThatDiesAndComesBack()
{
    QFETCH(bool, bKill);
    QFETCH(bool, bSameAddress);
    LogCapture log;
    // Holds the bus's socket, so it must outlive the bus that listens there. The end of the test
    // moves the bus elsewhere before this directory is deleted.
    QTemporaryDir dir;
    const QString strListen = QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("bus"));
    // The bus from initTestCase is replaced by one at an address the test knows, as only then can
    // a second bus be started at the same place.
    m_bus.stop();
    QString strError;
    QVERIFY2(m_bus.start(&strError, strListen), qPrintable(strError));
    QVERIFY(startMock(kOneModem));
    startService();
    QTRY_COMPARE(srvStatus(), int32_t(VELT_SRV_STATUS_FULL));

    if (bKill) {
        QVERIFY(m_bus.kill());
    } else {
        m_bus.stop();
    }
    // The limit is tight on purpose: the loss has to show from the broken connection, not from
    // some later call running into its timeout.
    QTRY_COMPARE_WITH_TIMEOUT(srvStatus(), -1, 1000);
    QVERIFY(!present());
    QTRY_VERIFY(log.contains(QStringLiteral("ModemManager: the connection to the system bus "
                                            "broke: no modem; trying again in 200 ms")));

    // The mock was connected to the lost bus, so it is stopped as well; startMock then takes the
    // new bus's address.
    m_mock.stop();
    m_bus.stop();
    QVERIFY2(m_bus.start(&strError, bSameAddress ? strListen : QString()), qPrintable(strError));
    // Another operator and another state than before, so both checks below can only pass on data
    // read over the new connection. The 3 s allowed leave room for several retries at 200 ms.
    QVERIFY(startMock(QByteArrayLiteral(
        R"({"Modems": [{"State": 11, "Sim": {"OperatorIdentifier": "23415"}}]})")));
    QTRY_COMPARE_WITH_TIMEOUT(customisation(), QByteArray("Brasko_C123"), 3000);
    QVERIFY(ModemManagerService::snapshot().isConnected());
    // The next test finds a bus of its own kind.
    ModemManagerService::stop();
    // Ends what uses the bus before the bus itself, then starts one without a given address, as
    // initTestCase did.
    m_mock.stop();
    m_bus.stop();
    QVERIFY2(m_bus.start(&strError), qPrintable(strError));
}

// A SIM that never answers is one without data: the modem's own changes go on at once,
// not after each of the SIM's timeouts.
void tst_MmService::simThatNeverAnswersHoldsNothingBack()
{
    LogCapture log;
    QVERIFY(startMock(kOneModem));
    mm::ServiceOptions serviceOptions = options();
    // A long timeout makes the difference visible: a change held back behind the SIM's call would
    // take up to 3 s, while the loop below allows only 1 s.
    serviceOptions.nCallTimeoutMs = 3000;
    startService(serviceOptions);
    QTRY_COMPARE(srvStatus(), int32_t(VELT_SRV_STATUS_FULL));
    const QString strModem = ModemManagerService::snapshot().strModemPath;
    const QString strSilent = m_mock.addSim();
    // Has to come before the SIM is put into the modem, as the service reads the SIM as soon as it
    // hears of it.
    QVERIFY2(m_mock.neverAnswerGetAll(strSilent), qPrintable(m_mock.error()));
    QVERIFY2(m_mock.setModemSim(strModem, strSilent), qPrintable(m_mock.error()));
    QTRY_VERIFY_WITH_TIMEOUT(
        log.contains(
            QStringLiteral(".*did not answer GetAll\\(org.freedesktop.ModemManager1.Sim\\) "
                           "on %1 within 3000 ms.*")
                .arg(strSilent)),
        6000);
    // Nothing of the earlier SIM may remain: the IMSI is empty, though the path already names the
    // silent SIM.
    QCOMPARE(imsi(), QByteArray());
    QCOMPARE(ModemManagerService::snapshot().strSimPath, strSilent);
    // Through several of the SIM's retries: each change shows well within a timeout.
    for (int nRound = 0; nRound < 4; ++nRound) {
        // Even rounds disable the modem and odd ones register it again. As it starts registered,
        // every round changes the status, and none can pass on the value of the round before.
        const bool bDisable = nRound % 2 == 0;
        QVERIFY(m_mock.setProperties(
            strModem, QLatin1String(MM_DBUS_INTERFACE_MODEM),
            {{QLatin1String(MM_MODEM_PROPERTY_STATE),
              int(bDisable ? MM_MODEM_STATE_DISABLED : MM_MODEM_STATE_REGISTERED)}}));
        QTRY_COMPARE_WITH_TIMEOUT(
            srvStatus(), int32_t(bDisable ? VELT_SRV_STATUS_NONE : VELT_SRV_STATUS_FULL), 1000);
        QTest::qWait(400);
    }
}

// The unknown values come in the mock's parameters, so the service meets them in its first reading
// and not as a change. The last column is the number of ready events expected.
void tst_MmService::stateOutsideTheEnumIsUnknown_data()
{
    QTest::addColumn<QByteArray>("baParameters");
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<int>("nReadyEvents");
    QTest::newRow("state 999") << QByteArrayLiteral(R"({"Modems": [{"State": 999}]})")
                               << int(VELT_SRV_STATUS_NONE) << 0;
    // State is a signed number and ModemManager's enum has a negative member of its own,
    // MM_MODEM_STATE_FAILED at -1, so values below the range need a row as well as those above it.
    QTest::newRow("state -7") << QByteArrayLiteral(R"({"Modems": [{"State": -7}]})")
                              << int(VELT_SRV_STATUS_NONE) << 0;
    // Registered, but where is not known: no circuit-switched service to count on.
    QTest::newRow("registration 999")
        << QByteArrayLiteral(R"({"Modems": [{"Modem3gpp.RegistrationState": 999}]})")
        << int(VELT_SRV_STATUS_LIMITED) << 1;
}

namespace {

// Atomic because the callback need not run on the test's thread, and at file scope because the
// callback is a plain function, registered without any pointer to the test.
std::atomic<int> s_nReadyEvents{0};

bool countReady(int32_t nEvent, void*)
{
    if (nEvent == VELT_DEV_EVENT_READY) {
        ++s_nReadyEvents;
    }
    return true;
}

} // namespace

void tst_MmService::stateOutsideTheEnumIsUnknown()
{
    QFETCH(QByteArray, baParameters);
    QFETCH(int, nStatus);
    QFETCH(int, nReadyEvents);
    // ModemManager comes after the callback is in place, with the modem.
    startService();
    // The counter outlives a row, so it is set back before the callback is registered and can
    // count anything.
    s_nReadyEvents = 0;
    QCOMPARE(VELT_DevSrv_RegisterDevInitEventCallback(&countReady), int32_t(VELT_OK));
    QVERIFY(startMock(baParameters));
    QTRY_VERIFY(present());
    // Two rows expect no event, which can only be shown by giving a wrong one time to come; in the
    // third row a second event would be caught.
    QTest::qWait(300);
    // Before the comparisons, since a failing one returns from the test and would leave the
    // callback registered for the tests after it.
    VELT_DevSrv_UnRegisterDevInitEventCallback(&countReady);
    QCOMPARE(srvStatus(), int32_t(nStatus));
    QCOMPARE(s_nReadyEvents.load(), nReadyEvents);
}

// ModemManager numbers its modems, but a path without a number is a modem all the same.
void tst_MmService::keepsModemsWithoutANumber()
{
    LogCapture log;
    QVERIFY(startMock(QByteArray()));
    startService();
    QTRY_VERIFY(log.contains(QStringLiteral("ModemManager: 0 modem\\(s\\) on the bus")));
    // "b" is added before "a" so that the order of arrival and the order of paths differ. The
    // chosen modem must go from b to a to the numbered one, and back through a and b as they are
    // removed. Only b's SIM has operator 23415, so the customisation tells it from the others.
    const QString strB = m_mock.addModemAt(
        QStringLiteral("b"), m_mock.addSim({{QLatin1String(MM_SIM_PROPERTY_OPERATORIDENTIFIER),
                                             QStringLiteral("23415")}}));
    QVERIFY2(!strB.isEmpty(), qPrintable(m_mock.error()));
    QTRY_COMPARE(ModemManagerService::snapshot().strModemPath, strB);
    const QString strA = m_mock.addModemAt(QStringLiteral("a"), m_mock.addSim());
    QVERIFY2(!strA.isEmpty(), qPrintable(m_mock.error()));
    // By path among those without a number.
    QTRY_COMPARE(ModemManagerService::snapshot().strModemPath, strA);
    QCOMPARE(customisation(), QByteArray("Quillnet_C54"));
    // A numbered one comes first.
    const QString strNumbered = m_mock.addModem(m_mock.addSim());
    QTRY_COMPARE(ModemManagerService::snapshot().strModemPath, strNumbered);
    QVERIFY(m_mock.removeModem(strNumbered));
    QTRY_COMPARE(ModemManagerService::snapshot().strModemPath, strA);
    QVERIFY(m_mock.removeModem(strA));
    QTRY_COMPARE(ModemManagerService::snapshot().strModemPath, strB);
    QTRY_COMPARE(customisation(), QByteArray("Brasko_C123"));
    QVERIFY(m_mock.removeModem(strB));
    QTRY_VERIFY(!present());
}

// The service's thread may hang in QtDBus on a bus daemon that is stopped: stopping
// the service does not wait for it for ever.
void tst_MmService::stopIsBoundedOnAFrozenBus()
{
    LogCapture log;
    QVERIFY(startMock(kOneModem));
    // The daemon still exists but answers nothing, so a connection attempt gets neither a reply
    // nor an error.
    QVERIFY(m_bus.freeze());
    QElapsedTimer timer;
    // Started before the service, so the 5 s below also cover a start that hangs, not only the
    // stop.
    timer.start();
    startService();
    QTest::qWait(300);
    ModemManagerService::stop();
    // A hang check, not a speed goal.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    // Even if the thread had to be given up, the service must count as stopped and its backend
    // must be gone.
    QVERIFY(!ModemManagerService::isRunning());
    QVERIFY(!sim::installedDeviceBackend());
    // The bus is shared: cleanup and all later tests need it running again.
    QVERIFY(m_bus.thaw());
}

// An empty strInjectedError means the mock answers by itself, an empty strError that the call must
// succeed, and an invalid varReply that the reply's value is not checked.
void tst_MmService::mockRecordsTheCallsItAnswers_data()
{
    QTest::addColumn<QString>("strInterface");
    QTest::addColumn<QString>("strMethod");
    QTest::addColumn<QVariantList>("listArguments");
    QTest::addColumn<QString>("strInjectedError");
    QTest::addColumn<QString>("strError");
    QTest::addColumn<QVariant>("varReply");
    // A string, an unsigned number and a boolean, so that the comparison of recorded arguments
    // covers several types inside one a{sv}.
    const QVariantMap mapSettings = {{QStringLiteral("apn"), QStringLiteral("internet")},
                                     {QStringLiteral("ip-type"), uint(1)},
                                     {QStringLiteral("allow-roaming"), false}};
    QTest::newRow("connect") << QString(kSimpleInterface) << QStringLiteral("Connect")
                             << QVariantList{mapSettings} << QString() << QString()
                             << QVariant::fromValue(
                                    QDBusObjectPath(QStringLiteral("/org/freedesktop/"
                                                                   "ModemManager1/Bearer/0")));
    QTest::newRow("connect, apn no string")
        << QString(kSimpleInterface) << QStringLiteral("Connect")
        << QVariantList{QVariantMap{{QStringLiteral("apn"), uint(5)}}} << QString()
        << kCoreError + QStringLiteral("InvalidArgs") << QVariant();
    // Valid settings that would otherwise succeed, as in the first row, so the error can only be
    // the injected one.
    QTest::newRow("connect, failure injected")
        << QString(kSimpleInterface) << QStringLiteral("Connect") << QVariantList{mapSettings}
        << kCoreError + QStringLiteral("Retry") << kCoreError + QStringLiteral("Retry")
        << QVariant();
    // No bearer has been made in this fresh mock, so a well-formed path with the number 7 leads
    // nowhere.
    QTest::newRow("disconnect, no such bearer")
        << QString(kSimpleInterface) << QStringLiteral("Disconnect")
        << QVariantList{QVariant::fromValue(
               QDBusObjectPath(QStringLiteral(MM_DBUS_BEARER_PREFIX "/7")))}
        << QString() << kCoreError + QStringLiteral("NotFound") << QVariant();
    QTest::newRow("initiate") << QString(kUssdInterface) << QStringLiteral("Initiate")
                              << QVariantList{QStringLiteral("*100#")} << QString() << QString()
                              << QVariant(
                                     QStringLiteral("Your balance is 5.00 EUR. 1: Top up 2: Exit"));
    QTest::newRow("initiate, no reply") << QString(kUssdInterface) << QStringLiteral("Initiate")
                                        << QVariantList{QStringLiteral("*999#")} << QString()
                                        << kCoreError + QStringLiteral("Failed") << QVariant();
    // Each row starts a new mock, so no session is open and there is nothing to respond to. Cancel
    // in the next row succeeds in the same idle state.
    QTest::newRow("respond while idle")
        << QString(kUssdInterface) << QStringLiteral("Respond") << QVariantList{QStringLiteral("1")}
        << QString() << kCoreError + QStringLiteral("WrongState") << QVariant();
    QTest::newRow("cancel") << QString(kUssdInterface) << QStringLiteral("Cancel") << QVariantList()
                            << QString() << QString() << QVariant();
}

void tst_MmService::mockRecordsTheCallsItAnswers()
{
    QFETCH(QString, strInterface);
    QFETCH(QString, strMethod);
    QFETCH(QVariantList, listArguments);
    QFETCH(QString, strInjectedError);
    QFETCH(QString, strError);
    QFETCH(QVariant, varReply);
    QVERIFY(startMock(kOneModem));
    if (!strInjectedError.isEmpty()) {
        QVERIFY2(m_mock.failNextCall(strMethod, strInjectedError, QStringLiteral("injected")),
                 qPrintable(m_mock.error()));
    }
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral(MM_DBUS_SERVICE), kModem0,
                                                          strInterface, strMethod);
    message.setArguments(listArguments);
    // connectToBus returns the existing connection if the name is already in use, so the rows
    // share one client connection.
    const QDBusMessage reply =
        QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("tst-mmservice-client"))
            .call(message);
    // A normal reply has an empty error name, so this one comparison covers success and failure
    // alike.
    QCOMPARE(reply.errorName(), strError);
    if (varReply.isValid()) {
        QCOMPARE(reply.arguments().value(0), varReply);
    }
    // Failed calls are recorded too, and a{sv} comes back as a map.
    const QList<QVariantList> listCalls = m_mock.calls(strMethod);
    // Looked at before the list: an empty list alone would not tell whether nothing was recorded
    // or the question itself failed.
    QVERIFY2(m_mock.error().isEmpty(), qPrintable(m_mock.error()));
    // Exactly one call is expected, with the arguments as sent. The row with a bearer path relies
    // on the comparator registered in initTestCase: without it Qt 5 would compare two equal object
    // paths by their bytes and call them different.
    QCOMPARE(listCalls, QList<QVariantList>{listArguments});
    QVERIFY2(m_mock.clearCalls(), qPrintable(m_mock.error()));
    QCOMPARE(m_mock.calls(strMethod), QList<QVariantList>());
}

// A row names an optional call to make first, the call to measure, and the complete list of events
// as BusOrder writes them, with the reply's place among the signals.
void tst_MmService::mockOrdersLikeTheDaemon_data()
{
    QTest::addColumn<QByteArray>("baParameters");
    QTest::addColumn<QString>("strBefore"); // a call made and settled first
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<QString>("strInterface");
    QTest::addColumn<QString>("strMethod");
    QTest::addColumn<QVariantList>("listArguments");
    QTest::addColumn<QStringList>("listEvents");

    const QVariantMap mapSettings{{QStringLiteral("apn"), QStringLiteral("internet")}};
    // ModemManager signals PropertiesChanged with the State first, StateChanged just after.
    QTest::newRow("state change") << kOneModem << QString()
                                  << QStringLiteral("/org/freedesktop/ModemManager1")
                                  << QStringLiteral("org.freedesktop.DBus.Mock")
                                  << QStringLiteral("SetProperties")
                                  << QVariantList{QVariant::fromValue(QDBusObjectPath(kModem0)),
                                                  QString(kModemInterface),
                                                  QVariantMap{{QStringLiteral("State"), 11}}}
                                  << QStringList{QStringLiteral("Modem.State=11"),
                                                 QStringLiteral("StateChanged 11"),
                                                 QStringLiteral("reply")};
    // The answer to Initiate or Respond comes before the session's final state; only
    // ACTIVE comes before it.
    QTest::newRow("initiate, the network asks")
        << kOneModem << QString() << QString(kModem0) << QString(kUssdInterface)
        << QStringLiteral("Initiate") << QVariantList{QStringLiteral("*100#")}
        << QStringList{QStringLiteral("Ussd.State=2"), QStringLiteral("reply"),
                       QStringLiteral("Ussd.State=3")};
    // The same method as the row above with another code: "1" ends the session, so the last state
    // is 1 where "*100#" leaves it at 3, waiting for the user.
    QTest::newRow("initiate, the network ends the session")
        << kOneModem << QString() << QString(kModem0) << QString(kUssdInterface)
        << QStringLiteral("Initiate") << QVariantList{QStringLiteral("1")}
        << QStringList{QStringLiteral("Ussd.State=2"), QStringLiteral("reply"),
                       QStringLiteral("Ussd.State=1")};
    // Respond needs an open session, so Initiate runs first with "*100#", which leaves the network
    // waiting for an answer.
    QTest::newRow("respond") << kOneModem << QStringLiteral("Initiate") << QString(kModem0)
                             << QString(kUssdInterface) << QStringLiteral("Respond")
                             << QVariantList{QStringLiteral("1")}
                             << QStringList{QStringLiteral("Ussd.State=2"), QStringLiteral("reply"),
                                            QStringLiteral("Ussd.State=1")};
    // Connect and Disconnect send their states before their answers.
    QTest::newRow("connect") << kOneModem << QString() << QString(kModem0)
                             << QString(kSimpleInterface) << QStringLiteral("Connect")
                             << QVariantList{mapSettings}
                             << QStringList{QStringLiteral("Modem.State=10"),
                                            QStringLiteral("StateChanged 10"),
                                            QStringLiteral("Modem.State=11"),
                                            QStringLiteral("StateChanged 11"),
                                            QStringLiteral("reply")};
    // A new modem starts disabled; Connect enables it on the way.
    QTest::newRow("connect, the modem disabled")
        << QByteArrayLiteral(R"({"Modems": [{"Mock.StartDisabled": true}]})") << QString()
        << QString(kModem0) << QString(kSimpleInterface) << QStringLiteral("Connect")
        << QVariantList{mapSettings}
        << QStringList{QStringLiteral("Modem.State=5"),  QStringLiteral("StateChanged 5"),
                       QStringLiteral("Modem.State=6"),  QStringLiteral("StateChanged 6"),
                       QStringLiteral("Modem.State=8"),  QStringLiteral("StateChanged 8"),
                       QStringLiteral("Modem.State=10"), QStringLiteral("StateChanged 10"),
                       QStringLiteral("Modem.State=11"), QStringLiteral("StateChanged 11"),
                       QStringLiteral("reply")};
    // Connect runs first, so there is something to disconnect and the modem starts from 11. The
    // path "/" asks for all bearers, which saves the row from knowing the bearer's number.
    QTest::newRow("disconnect")
        << kOneModem << QStringLiteral("Connect") << QString(kModem0) << QString(kSimpleInterface)
        << QStringLiteral("Disconnect")
        << QVariantList{QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))}
        << QStringList{QStringLiteral("Modem.State=9"), QStringLiteral("StateChanged 9"),
                       QStringLiteral("Modem.State=8"), QStringLiteral("StateChanged 8"),
                       QStringLiteral("reply")};
}

void tst_MmService::mockOrdersLikeTheDaemon()
{
    QFETCH(QByteArray, baParameters);
    QFETCH(QString, strBefore);
    QFETCH(QString, strPath);
    QFETCH(QString, strInterface);
    QFETCH(QString, strMethod);
    QFETCH(QVariantList, listArguments);
    QFETCH(QStringList, listEvents);
    QVERIFY(startMock(baParameters));
    // One connection makes the calls and hears the signals. With two, the order in which their
    // messages arrived would prove nothing about the order in which the mock sent them.
    QDBusConnection bus =
        QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("tst-mmservice-order"));
    // Set up before any call, so that its signal matches are in place when the first state
    // changes.
    BusOrder order(bus);
    const QString strService = QStringLiteral("org.freedesktop.ModemManager1");
    if (!strBefore.isEmpty()) {
        // The first call is either Connect, with a map of settings, or Initiate with a code; the
        // interface and the arguments follow from its name. It blocks, and its own signals are
        // dropped by the clear below.
        QDBusMessage before = QDBusMessage::createMethodCall(
            strService, kModem0,
            strBefore == QLatin1String("Connect") ? kSimpleInterface : kUssdInterface, strBefore);
        before.setArguments(
            {strBefore == QLatin1String("Connect")
                 ? QVariant(QVariantMap{{QStringLiteral("apn"), QStringLiteral("internet")}})
                 : QVariant(QStringLiteral("*100#"))});
        QCOMPARE(bus.call(before).type(), QDBusMessage::ReplyMessage);
    }
    // Whatever the call before sent, heard before this call's events.
    QTest::qWait(200);
    order.events.clear();

    QDBusMessage message =
        QDBusMessage::createMethodCall(strService, strPath, strInterface, strMethod);
    message.setArguments(listArguments);
    order.call(message);
    // Waits for the number of events only, then a little longer, and compares the contents last.
    // Waiting for the list itself would pass at the first match and miss a surplus event that came
    // after it.
    QTRY_COMPARE_WITH_TIMEOUT(order.events.size(), listEvents.size(), 10000);
    // Nothing more comes.
    QTest::qWait(200);
    QCOMPARE(order.events, listEvents);
    // The next row uses the same name and must get a fresh connection, not this one with its
    // signal matches.
    QDBusConnection::disconnectFromBus(QStringLiteral("tst-mmservice-order"));
}

// As the genuine daemon has a USB serial modem: exported disabled, USSD refused until it
// is enabled, and a dial-up whose bearer carries PPP on the serial port, with no address.
void tst_MmService::mockDisabledAtOnlyModem()
{
    QVERIFY(startMock(
        QByteArrayLiteral(R"({"Modems": [{"Mock.StartDisabled": true, "Mock.AtOnly": true}]})")));
    QDBusConnection bus =
        QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("tst-mmservice-atonly"));
    const QString strService = QStringLiteral("org.freedesktop.ModemManager1");
    const auto call = [&](const QString& strPath, const QString& strInterface,
                          const QString& strMethod, const QVariantList& listArguments) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(strService, strPath, strInterface, strMethod);
        message.setArguments(listArguments);
        return bus.call(message);
    };
    // Get answers with a variant, which QtDBus hands over as a QDBusVariant inside the argument,
    // so the value has to be unwrapped once more. If the call fails, the result is an invalid
    // QVariant.
    const auto property = [&](const QString& strPath, const QString& strInterface,
                              const QString& strName) {
        return call(strPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("Get"), {strInterface, strName})
            .arguments()
            .value(0)
            .value<QDBusVariant>()
            .variant();
    };
    QCOMPARE(property(kModem0, kModemInterface, QStringLiteral("State")).toInt(),
             int(MM_MODEM_STATE_DISABLED));
    QCOMPARE(property(kModem0, k3gppInterface, QStringLiteral("RegistrationState")).toUInt(),
             uint(MM_MODEM_3GPP_REGISTRATION_STATE_IDLE));
    // Must come before Connect, which enables the modem on its way: the refusal only shows while
    // it is still disabled.
    const QDBusMessage refused =
        call(kModem0, kUssdInterface, QStringLiteral("Initiate"), {QStringLiteral("*100#")});
    QCOMPARE(refused.errorName(), kCoreError + QStringLiteral("WrongState"));
    QCOMPARE(refused.errorMessage(), QStringLiteral("modem in disabled state"));

    const QDBusMessage connected =
        call(kModem0, kSimpleInterface, QStringLiteral("Connect"),
             {QVariantMap{{QStringLiteral("apn"), QStringLiteral("internet")}}});
    QCOMPARE(connected.type(), QDBusMessage::ReplyMessage);
    // Connect answers with the new bearer's object path, and the properties below are read from
    // that object instead of the modem.
    const QString strBearer = connected.arguments().value(0).value<QDBusObjectPath>().path();
    const QString kBearerInterface = QStringLiteral("org.freedesktop.ModemManager1.Bearer");
    // The serial port stands where a modem with a network interface would have that interface's
    // name.
    QCOMPARE(property(strBearer, kBearerInterface, QStringLiteral("Interface")).toString(),
             QStringLiteral("ttyUSB0"));
    // A map nested in a variant is not converted by QtDBus, because its type is not known
    // beforehand. It arrives as a QDBusArgument and has to be read out with the >> operator into a
    // map.
    const QDBusArgument ip4 =
        property(strBearer, kBearerInterface, QStringLiteral("Ip4Config")).value<QDBusArgument>();
    QVariantMap mapIp4;
    ip4 >> mapIp4;
    QCOMPARE(mapIp4.value(QStringLiteral("method")).toUInt(), uint(MM_BEARER_IP_METHOD_PPP));
    // With PPP the address is agreed on over the serial link itself, so the bearer must not
    // pretend to know one.
    QVERIFY(!mapIp4.contains(QStringLiteral("address")));
    QCOMPARE(property(kModem0, kModemInterface, QStringLiteral("State")).toInt(),
             int(MM_MODEM_STATE_CONNECTED));
    QDBusConnection::disconnectFromBus(QStringLiteral("tst-mmservice-atonly"));
}

// Gives the test a QCoreApplication, whose event loop QtDBus and the QTRY macros need, without
// asking for a display. The moc file is included because the Q_OBJECT classes are defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(tst_MmService)
#include "tst_mmservice.moc"
