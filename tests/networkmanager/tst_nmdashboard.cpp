// SPDX-License-Identifier: BSD-3-Clause
// The dashboard's connect through NetworkManager, end to end on the two mocks on one
// private bus: a click activates a gsm connection and the button follows the device to
// "Disconnect"; connects from outside (nmcli) show too; failed activations say why;
// without NetworkManager, or with the modem unmanaged, ModemManager's Simple.Connect
// dials up, and NetworkManager coming or going while the dashboard runs moves the
// dial-up over. A PIN-locked SIM is unlocked from the connect button before
// NetworkManager is asked, and a SIM that no setting gives an access point takes the
// provider database's, with its login and name servers, on either service.
#include <ApnChoiceDialog.h>
#include <DashboardFixture.h>
#include <LogPane.h>
#include <MockModemManager.h>
#include <MockNetworkManager.h>
#include <ModemHomePage.h>
#include <SimCodeDialog.h>

#include <modemmanager/ModemManagerService.h>
#include <sim/SimHost.h>

#include <CommonUtils.h>

#include <ModemManager.h>
#include <nm-dbus-interface.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

using dashboard::DashboardWindow;
using mmmock::MockModemManager;
using mmmock::MockNetworkManager;
using testsupport::kConnect;
using testsupport::kDisconnect;
using testsupport::kQuillnetOnly;

namespace {

// The empty object names no property of the modem, so what the tests expect of it, such as the
// operator Quillnet or the interface wwan0, comes from the mock's own defaults.
const QByteArray kOneModem = QByteArrayLiteral(R"({"Modems": [{}]})");
// No other text of the run holds it, and of the longest length, so that no object
// address or id in a debug line has it.
const QString kPin = QStringLiteral("73050419");

// The first argument of AddAndActivateConnection is the connection itself: a map from setting name
// to a map of that setting's properties. A missing argument, setting or wrong type ends as an
// empty map, so a test fails at its comparison and does not crash here.
QVariantMap settingOf(const QVariantList& listAddAndActivate, const QString& strSetting)
{
    return listAddAndActivate.value(0).toMap().value(strSetting).toMap();
}

// Gives an empty string when the call held no gsm setting or no access point, which differs from
// each name the tests compare it with.
QString apnOf(const QVariantList& listAddAndActivate)
{
    return settingOf(listAddAndActivate, QStringLiteral("gsm"))
        .value(QStringLiteral("apn"))
        .toString();
}

} // namespace

// One private bus serves the whole run, while the mocks and the window are started and ended
// around each test. A test therefore starts with fresh call counts and no stored connection,
// unless it gives NetworkManager some. Each test picks its own moment to start NetworkManager,
// because its absence and its late arrival are cases too.
class tst_NmDashboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theRoad();
    void followsNmcli();
    void mostRecentlyUsedConnection();
    void failureReasons_data();
    void failureReasons();
    void networkDropsTheCall();
    void propertyOfTheWrongTypeIsIgnored();
    void modemManagerRefusesTheConnect();
    void invalidApnIsRefused();
    void refusedCalls_data();
    void refusedCalls();
    void failuresInTheWindowsLanguage_data();
    void failuresInTheWindowsLanguage();
    void withoutNetworkManager();
    void networkManagerArrives();
    void networkManagerLeavesWhileConnected();
    void unmanagedModem();
    void deviceComesBackWithModemManager();
    void autoChoosesModemManagerWhenOnTheBus();
    void dialupSetting_data();
    void dialupSetting();
    void lockedSimThenTheChosenApn();
    void simWithoutASectionTakesTheDatabasesApn_data();
    void simWithoutASectionTakesTheDatabasesApn();

private:
    // The dashboard on ModemManager, with the Quillnet modem shown; host settings from
    // the INI text, if given.
    bool startWindow(const QByteArray& baSettings = QByteArray());
    // The parameters are JSON in the mock's own form, for example a "Connections" list with id,
    // apn and timestamp. Without them no connection is stored, so the first click has to add one.
    bool startNetworkManager(const QByteArray& baParameters = QByteArray());
    // Needs a window with a modem host, so it may be asked only after startWindow has succeeded.
    // It gives the choice of the moment, which changes as NetworkManager comes, goes or stops
    // managing the modem.
    bool usesNetworkManager() const;
    bool clickConnect();
    // No "Apn" setting: the provider database of the tests gives the access point.
    void useProviderDatabase();
    // nmcli as a user runs it, on the private bus: its exit status.
    int nmcli(const QStringList& listArguments);

    // Declared first and so destroyed last: the mocks and the window, which are all clients of
    // this bus, are gone before it.
    mmmock::PrivateBus m_bus;
    MockModemManager m_modemManager;
    MockNetworkManager m_networkManager;
    std::unique_ptr<DashboardWindow> m_pWindow;
    // Lives for the whole run. A later test with INI text writes modem.ini anew, as opening it
    // with WriteOnly drops the old content.
    QTemporaryDir m_settingsDir;
};

// QtTest calls this once before the first test. If the bus does not start, no test function runs,
// since each of them needs the mocks on it.
void tst_NmDashboard::initTestCase()
{
    QString strError;
    QVERIFY2(m_bus.start(&strError), qPrintable(strError));
}

// Runs before each test and before each row of a data-driven one. ModemManager is on the bus
// before a window exists, which the window needs to show the modem in startWindow and to choose
// its kind of modem in the auto test.
void tst_NmDashboard::init()
{
    QString strError;
    QVERIFY2(m_modemManager.start(m_bus.address(), kOneModem, &strError), qPrintable(strError));
}

// Runs after each test or data row, also after a failed one. The window goes first, while both
// services still answer, and the check between shows that its ModemManager service ended with it.
// Stopping the mocks first would make the dashboard react to services that vanish, which is a case
// of its own in other tests.
void tst_NmDashboard::cleanup()
{
    m_pWindow.reset();
    QVERIFY(!mm::ModemManagerService::isRunning());
    m_networkManager.stop();
    m_modemManager.stop();
}

bool tst_NmDashboard::startWindow(const QByteArray& baSettings)
{
    dashboard::DashboardOptions options = testsupport::sampleOptions();
    options.bModemManager = true;
    if (!baSettings.isEmpty()) {
        // The QFile lives in this block only, so it is flushed and closed at its end. The INI text
        // is thus whole on disk before startDashboard gets the path.
        QFile settings(m_settingsDir.filePath(QStringLiteral("modem.ini")));
        if (!settings.open(QIODevice::WriteOnly) || settings.write(baSettings) < 0) {
            return false;
        }
        options.strSettings = settings.fileName();
    }
    m_pWindow = testsupport::startDashboard(options);
    // A configured access point, as an operator's settings give one: the provider
    // database is not asked. After the window is made, which starts the host's settings
    // afresh.
    if (m_pWindow &&
        CommonUtils::GetSettings(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"))
            .isEmpty()) {
        // An "Apn" in the INI text is kept; this value stands in for a missing one. It is the
        // "internet" that the tests look for in the connect calls.
        sim::SimHost::setSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"),
                                 QStringLiteral("internet"));
    }
    // The button that only Quillnet's section brings shows that the modem and its SIM were read
    // and the operator's customisation applied. Tests can click at once after a true result. A
    // missing window or host ends the chain before the wait.
    return m_pWindow && m_pWindow->modemHost() &&
           QTest::qWaitFor([this] { return testsupport::hasButton(*m_pWindow, kQuillnetOnly); },
                           10000);
}

// The mock's own error text goes to the test log here, because the callers only put the result
// into a QVERIFY, which would say no more than that it was false.
bool tst_NmDashboard::startNetworkManager(const QByteArray& baParameters)
{
    QString strError;
    if (!m_networkManager.start(m_bus.address(), baParameters, &strError)) {
        qWarning("%s", qPrintable(strError));
        return false;
    }
    return true;
}

bool tst_NmDashboard::usesNetworkManager() const
{
    return m_pWindow->modemHost()->dialup.usesNetworkManager();
}

// Finds the button by its English text, so it fails when the button reads "Disconnect" or when the
// window speaks another language. The language test calls toggleConnection for that reason.
bool tst_NmDashboard::clickConnect()
{
    return testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect));
}

// To be called after startWindow: making the window starts the settings afresh, and startWindow
// then puts in the configured "Apn" that is removed here. The database is asked only when no such
// setting answers first.
void tst_NmDashboard::useProviderDatabase()
{
    sim::SimHost::removeSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"));
    sim::SimHost::setSetting(QStringLiteral("ModemManager"), QStringLiteral("ProviderDatabase"),
                             QStringLiteral(MTB_PROVIDER_FILE));
}

// Gives -1 when the program does not start or has not ended after 20 seconds, so a caller that
// compares with 0 catches those cases along with nmcli's own failures.
int tst_NmDashboard::nmcli(const QStringList& listArguments)
{
    mmmock::ChildProcess process;
    QString strError;
    // The environment variable replaces the address of the system bus for the child process.
    // Without it nmcli would talk to the NetworkManager of the machine the test runs on and change
    // real connections.
    if (!process.start(
            QStringLiteral("nmcli"), listArguments,
            {{QByteArrayLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address().toLocal8Bit()}},
            mmmock::ChildProcess::Output::Log, &strError)) {
        qWarning("%s", qPrintable(strError));
        return -1;
    }
    // The dashboard goes on meanwhile, as beside a user's nmcli.
    int nStatus = -1;
    // waitForExit(0) does not block, and -1 is read as "still running". qWaitFor handles events
    // between two polls, so the window keeps receiving D-Bus signals while nmcli waits for the
    // connection to come up. One long blocking wait would freeze the dashboard for that time.
    const bool bEnded = QTest::qWaitFor(
        [&] {
            nStatus = process.waitForExit(0);
            return nStatus != -1;
        },
        20000);
    if (!bEnded || nStatus != 0) {
        qWarning("nmcli %s: %s", qPrintable(listArguments.join(QLatin1Char(' '))),
                 qPrintable(process.log()));
    }
    return nStatus;
}

// Walks one connection through its life: added by the first click, deactivated by the second,
// activated from the store by the third. The mocks' call lists grow over the whole test, so the
// later counts include the earlier clicks.
void tst_NmDashboard::theRoad()
{
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    // The dashboard learns of NetworkManager and its device by D-Bus messages, some time after the
    // window is up. A click before that would dial through ModemManager's Simple.Connect, and the
    // counts below would be wrong.
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);

    // No connection stored yet: one is added from the connect settings, named after
    // the operator, autoconnect off; the button follows the device to activated.
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    QCOMPARE(testsupport::connectionLabel(*m_pWindow), QStringLiteral("Connected"));
    const QList<QVariantList> listAdded =
        m_networkManager.calls(QStringLiteral("AddAndActivateConnection"));
    // Checked before constFirst, which must not be called on an empty list. A failed QCOMPARE
    // leaves the test function here.
    QCOMPARE(listAdded.size(), 1);
    QCOMPARE(apnOf(listAdded.constFirst()), QStringLiteral("internet"));
    const QVariantMap mapConnection =
        listAdded.constFirst().value(0).toMap().value(QStringLiteral("connection")).toMap();
    QCOMPARE(mapConnection.value(QStringLiteral("id")).toString(), QStringLiteral("Quillnet"));
    // Compared as a QVariant and not with toBool: a missing key would read as false there,
    // although NetworkManager takes a connection without the key as one to connect by itself. Here
    // a missing key gives an invalid QVariant and fails.
    QCOMPARE(mapConnection.value(QStringLiteral("autoconnect")), QVariant(false));
    // NetworkManager asked ModemManager for the bearer; the dashboard did not.
    QCOMPARE(m_modemManager.calls(QStringLiteral("Connect")).size(), 1);
    // The home page shows what NetworkManager set up.
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("networkManager")),
                              QStringLiteral("Quillnet"), 5000);
    // The wait above for the connection's name covers these fields as well, so they are compared
    // without a wait of their own.
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("ipv4")),
             QStringLiteral("10.64.12.7/24"));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("ipv6")),
             QStringLiteral("fd00:64:12::7/64"));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("dns")),
             QStringLiteral("10.64.0.1, fd00:64::1"));

    // A click deactivates it.
    QVERIFY(
        testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kDisconnect)));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect, 10000);
    QCOMPARE(m_networkManager.calls(QStringLiteral("DeactivateConnection")).size(), 1);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("ipv4")), QStringLiteral("–"));

    // The stored connection is activated now, not added again.
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    // Still 1, from the first click. Together with the single ActivateConnection below it shows
    // that the third click reused the stored connection and did not make a second one of the same
    // name.
    QCOMPARE(m_networkManager.calls(QStringLiteral("AddAndActivateConnection")).size(), 1);
    QCOMPARE(m_networkManager.calls(QStringLiteral("ActivateConnection")).size(), 1);
}

void tst_NmDashboard::followsNmcli()
{
    // This test drives the real nmcli program against the mock, so it needs one installed. Without
    // it the test counts as skipped, not as failed.
    if (QStandardPaths::findExecutable(QStringLiteral("nmcli")).isEmpty()) {
        QSKIP("no nmcli here (Debian's network-manager)");
    }
    // The connection is stored beforehand because nmcli picks it by its id; "connection up" with a
    // name NetworkManager does not have would fail.
    QVERIFY(startNetworkManager(
        QByteArrayLiteral(R"({"Connections": [{"id": "Quillnet", "apn": "internet"}]})")));
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);

    // nmcli from outside: the button follows the connection, not the click.
    QCOMPARE(
        nmcli({QStringLiteral("connection"), QStringLiteral("up"), QStringLiteral("Quillnet")}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    QCOMPARE(
        nmcli({QStringLiteral("connection"), QStringLiteral("down"), QStringLiteral("Quillnet")}),
        0);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect, 10000);
    QCOMPARE(testsupport::connectionLabel(*m_pWindow), QStringLiteral("Not connected"));
    // The toolbar's own click deactivates what nmcli brought up.
    QCOMPARE(
        nmcli({QStringLiteral("connection"), QStringLiteral("up"), QStringLiteral("Quillnet")}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    QVERIFY(
        testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kDisconnect)));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect, 10000);
    // Two calls in all: the first from nmcli's "connection down", the second from the click on the
    // toolbar's button.
    QCOMPARE(m_networkManager.calls(QStringLiteral("DeactivateConnection")).size(), 2);
}

void tst_NmDashboard::mostRecentlyUsedConnection()
{
    // The newest timestamp, 200, stands in the middle of 100, 200 and 50. A dashboard that simply
    // took the first or the last connection of the list would choose "Old" or "Older" and fail.
    QVERIFY(startNetworkManager(QByteArrayLiteral(
        R"({"Connections": [{"id": "Old", "apn": "old.example", "timestamp": 100},)"
        R"( {"id": "Recent", "apn": "recent.example", "timestamp": 200},)"
        R"( {"id": "Older", "apn": "older.example", "timestamp": 50}]})")));
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    QCOMPARE(m_networkManager.calls(QStringLiteral("AddAndActivateConnection")).size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("networkManager")),
                              QStringLiteral("Recent"), 5000);
    // The access point that reaches ModemManager shows which stored connection was really
    // activated, independent of the name on the home page.
    const QList<QVariantList> listConnects = m_modemManager.calls(QStringLiteral("Connect"));
    QCOMPARE(listConnects.size(), 1);
    QCOMPARE(listConnects.constFirst().value(0).toMap().value(QStringLiteral("apn")).toString(),
             QStringLiteral("recent.example"));
}

// Each row pairs a reason that NetworkManager's device gives with the words the user reads. The
// casts to uint are needed because QtTest requires the data to have exactly the type of its
// column.
void tst_NmDashboard::failureReasons_data()
{
    QTest::addColumn<uint>("reason");
    QTest::addColumn<QString>("text");
    QTest::newRow("APN") << uint(NM_DEVICE_STATE_REASON_GSM_APN_FAILED)
                         << QStringLiteral("the access point (APN) refused the connection");
    QTest::newRow("registration denied") << uint(NM_DEVICE_STATE_REASON_GSM_REGISTRATION_DENIED)
                                         << QStringLiteral("the network denied the registration");
    QTest::newRow("registration timeout")
        << uint(NM_DEVICE_STATE_REASON_GSM_REGISTRATION_TIMEOUT)
        << QStringLiteral("the registration with the network timed out");
    QTest::newRow("PIN required") << uint(NM_DEVICE_STATE_REASON_GSM_SIM_PIN_REQUIRED)
                                  << QStringLiteral("the SIM needs its PIN");
    QTest::newRow("PIN wrong") << uint(NM_DEVICE_STATE_REASON_SIM_PIN_INCORRECT)
                               << QStringLiteral("the SIM's PIN is wrong");
    QTest::newRow("no secrets") << uint(NM_DEVICE_STATE_REASON_NO_SECRETS)
                                << QStringLiteral("the password or PIN was needed and not given");
    QTest::newRow("modem not found") << uint(NM_DEVICE_STATE_REASON_MODEM_NOT_FOUND)
                                     << QStringLiteral("the modem was not found");
    QTest::newRow("PPP") << uint(NM_DEVICE_STATE_REASON_PPP_START_FAILED)
                         << QStringLiteral("the PPP session could not start");
    // A reason without words of its own must still be shown, by its number.
    QTest::newRow("not in the table") << 9999u << QStringLiteral("reason 9999 of NetworkManager");
}

void tst_NmDashboard::failureReasons()
{
    QFETCH(uint, reason);
    QFETCH(QString, text);
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    // Set before the click, since it applies to the activation that comes next. The call itself is
    // accepted and the device fails afterwards, so the message starts with "The connection
    // failed", while a refused call gives "The connect failed".
    QVERIFY(m_networkManager.failNextActivation(reason));
    QVERIFY(clickConnect());
    const QString strShown = QStringLiteral("The connection failed: ") + text;
    QTRY_COMPARE_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage(), strShown, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pWindow->logPane()->visibleLines().filter(text).isEmpty(), 10000);
    // The button may read "Connect" before a late signal has been handled, so the comparisons
    // after it would pass too early. Letting the window settle first means that a wrong change to
    // "Disconnect" would show.
    testsupport::settle();
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    QCOMPARE(testsupport::connectionLabel(*m_pWindow), QStringLiteral("Not connected"));
    QVERIFY(!m_pWindow->modemHost()->dialup.IsConnected());
}

// The modem loses its call while NetworkManager has it up: the device fails with
// MODEM_NO_CARRIER, and the button follows.
void tst_NmDashboard::networkDropsTheCall()
{
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    // Changes only the modem's State property; nothing is done to the NetworkManager mock. The
    // failure has to travel from ModemManager through NetworkManager's device to the status bar
    // and the button.
    QVERIFY(m_modemManager.setProperties(QStringLiteral("/org/freedesktop/ModemManager1/Modem/0"),
                                         QStringLiteral("org.freedesktop.ModemManager1.Modem"),
                                         {{QStringLiteral("State"), 8}}));
    QTRY_COMPARE_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage(),
                              QStringLiteral("The connection failed: the network dropped the call"),
                              10000);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect, 10000);
    QCOMPARE(testsupport::connectionLabel(*m_pWindow), QStringLiteral("Not connected"));
}

// A state that is not the declared "u" reads as missing: the last valid one stays.
void tst_NmDashboard::propertyOfTheWrongTypeIsIgnored()
{
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    // The text "100" can be converted to a number, so code that just called toUInt on the value
    // would take it for a state. The check of the D-Bus type has to come before any conversion.
    QVERIFY(m_networkManager.setRawDeviceProperty(QStringLiteral("State"), QStringLiteral("100")));
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_pWindow->logPane()
             ->visibleLines()
             .filter(QStringLiteral("property org.freedesktop.NetworkManager.Device.State has "
                                    "type \"s\", not \"u\": ignored"))
             .isEmpty(),
        10000);
    // Looked at only after the log line has appeared. Before that, 30 might merely mean that the
    // change had not arrived yet. Had the text been converted, 100 would stand here.
    QCOMPARE(m_pWindow->modemHost()->networkManager.modem().nState, 30u);
    QVERIFY(usesNetworkManager());
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
}

// NetworkManager passes ModemManager's error on to nobody: the reason is unknown.
void tst_NmDashboard::modemManagerRefusesTheConnect()
{
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    // Set on ModemManager although the click goes to NetworkManager: it is NetworkManager's own
    // Connect that runs into the error. NetworkManager accepted the activation, so the dashboard
    // sees a failed device and no error reply, and its message can only say what may have
    // happened.
    QVERIFY(m_modemManager.failNextCall(
        QStringLiteral("Connect"),
        QStringLiteral("org.freedesktop.ModemManager1.Error.Core.Unauthorized"),
        QStringLiteral("Not authorized to connect")));
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(
        m_pWindow->statusBar()->currentMessage(),
        QStringLiteral("The connection failed: an unknown error (ModemManager may have refused the "
                       "connect)"),
        10000);
    testsupport::settle();
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
}

void tst_NmDashboard::invalidApnIsRefused()
{
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    // Read when connecting.
    sim::SimHost::setSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"),
                             QStringLiteral("web apn"));
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage(),
                              QStringLiteral("The connect failed: NetworkManager refused a setting "
                                             "of the connection (APN, user or password)"),
                              10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pWindow->logPane()
                                  ->visibleLines()
                                  .filter(QStringLiteral("'web apn' contains invalid"))
                                  .isEmpty(),
                             10000);
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    // The connection is refused when it is handed over, before NetworkManager has asked
    // ModemManager for a bearer.
    QCOMPARE(m_modemManager.calls(QStringLiteral("Connect")).size(), 0);
}

// Two rows have an error name with words of its own; the last one shows the general text that
// other names get.
void tst_NmDashboard::refusedCalls_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("polkit") << QStringLiteral("org.freedesktop.NetworkManager.PermissionDenied")
                            << QStringLiteral("The connect failed: you may not control the "
                                              "network connections (polkit said no)");
    QTest::newRow("unknown connection")
        << QStringLiteral("org.freedesktop.NetworkManager.UnknownConnection")
        << QStringLiteral("The connect failed: NetworkManager does not know the connection, or "
                          "cannot use it on the modem");
    QTest::newRow("other") << QStringLiteral("org.freedesktop.NetworkManager.Failed")
                           << QStringLiteral("The connect failed: NetworkManager refused it");
}

void tst_NmDashboard::refusedCalls()
{
    QFETCH(QString, error);
    QFETCH(QString, text);
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    // With no stored connection the click calls AddAndActivateConnection, so the failure is set on
    // that method; ActivateConnection would not meet it. The error's message is the same in each
    // row, so the differing texts can only come from the error's name.
    QVERIFY(m_networkManager.failNextCall(QStringLiteral("AddAndActivateConnection"), error,
                                          QStringLiteral("Not authorized to control networking.")));
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage(), text, 10000);
    // The raw name goes to the log.
    QTRY_VERIFY_WITH_TIMEOUT(!m_pWindow->logPane()->visibleLines().filter(error).isEmpty(), 10000);
    testsupport::settle();
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    QCOMPARE(m_modemManager.calls(QStringLiteral("Connect")).size(), 0);
}

void tst_NmDashboard::failuresInTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("strLanguage");
    // A refused call by its error's name, else an activation that fails for the reason.
    QTest::addColumn<QString>("strError");
    QTest::addColumn<uint>("nReason");
    QTest::addColumn<QString>("strText");
    QTest::newRow("de, polkit")
        << QStringLiteral("de") << QStringLiteral("org.freedesktop.NetworkManager.PermissionDenied")
        << 0u
        << QStringLiteral("Verbinden fehlgeschlagen: Sie dürfen die Netzwerkverbindungen nicht "
                          "steuern (polkit hat es abgelehnt)");
    // The empty error name sends the row to failNextActivation with its reason. The rows that have
    // a name carry 0 as a reason, which is not used.
    QTest::newRow("de, APN") << QStringLiteral("de") << QString()
                             << uint(NM_DEVICE_STATE_REASON_GSM_APN_FAILED)
                             << QStringLiteral("Die Verbindung ist fehlgeschlagen: Der "
                                               "Zugangspunkt (APN) hat die Verbindung abgelehnt");
    QTest::newRow("ar, other") << QStringLiteral("ar")
                               << QStringLiteral("org.freedesktop.NetworkManager.Failed") << 0u
                               << QString::fromUtf8("فشل الاتصال: رفض NetworkManager ذلك");
    QTest::newRow("ar, registration denied")
        << QStringLiteral("ar") << QString() << uint(NM_DEVICE_STATE_REASON_GSM_REGISTRATION_DENIED)
        << QString::fromUtf8("فشل الاتصال: رفضت الشبكة التسجيل");
}

// NetworkManager's failures speak the window's language too; the error's name stays in
// the log.
void tst_NmDashboard::failuresInTheWindowsLanguage()
{
    QFETCH(QString, strLanguage);
    QFETCH(QString, strError);
    QFETCH(uint, nReason);
    QFETCH(QString, strText);
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    // Switched only after NetworkManager is in use, so the language changes in a running window,
    // and before the failure, so its message has to be made in the new language.
    m_pWindow->switchLanguage(strLanguage);
    testsupport::settle();
    if (strError.isEmpty()) {
        QVERIFY(m_networkManager.failNextActivation(nReason));
    } else {
        QVERIFY(m_networkManager.failNextCall(QStringLiteral("AddAndActivateConnection"), strError,
                                              QStringLiteral("refused")));
    }
    // The button's text is in the language too: the host's toggle, as the button has it.
    m_pWindow->toggleConnection();
    QTRY_COMPARE_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage(), strText, 10000);
    if (!strError.isEmpty()) {
        // Only a refused call has a D-Bus error name to look for. A failed activation is told by a
        // number, and there is nothing raw to find in the log.
        QTRY_VERIFY_WITH_TIMEOUT(!m_pWindow->logPane()->visibleLines().filter(strError).isEmpty(),
                                 10000);
    }
}

void tst_NmDashboard::withoutNetworkManager()
{
    QVERIFY(startWindow());
    // Needs no wait: NetworkManager was not started in this test, so there is nothing that could
    // still arrive.
    QVERIFY(!usesNetworkManager());
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    // Simple.Connect from the dashboard, with the configured APN.
    const QList<QVariantList> listConnects = m_modemManager.calls(QStringLiteral("Connect"));
    QCOMPARE(listConnects.size(), 1);
    QCOMPARE(listConnects.constFirst().value(0).toMap().value(QStringLiteral("apn")).toString(),
             QStringLiteral("internet"));
    // Nothing configures the bearer's interface: said once.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_pWindow->statusBar()->currentMessage().contains(QStringLiteral("interface wwan0")), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_pWindow->logPane()->visibleLines().filter(QStringLiteral("nothing configures")).size(), 1,
        5000);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("networkManager")),
             QStringLiteral("NetworkManager is not running"));
}

void tst_NmDashboard::networkManagerArrives()
{
    QVERIFY(startWindow());
    QVERIFY(!usesNetworkManager());
    QVERIFY(startNetworkManager());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    // ModemManager gets a Connect on either road, so the proof that the late NetworkManager was
    // used is its own call.
    QCOMPARE(m_networkManager.calls(QStringLiteral("AddAndActivateConnection")).size(), 1);
}

// The bearer stays up when NetworkManager goes: the button shows what ModemManager says.
void tst_NmDashboard::networkManagerLeavesWhileConnected()
{
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    // Only NetworkManager stops. The bearer belongs to ModemManager, which goes on, so
    // "Disconnect" below has to come from the bearer's state and no longer from NetworkManager's
    // device.
    m_networkManager.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!usesNetworkManager(), 10000);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("ipv4")), QStringLiteral("–"));
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kDisconnect);
    QVERIFY(m_pWindow->modemHost()->dialup.IsConnected());
    // A click now ends the bearer with Simple.Disconnect.
    QVERIFY(
        testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kDisconnect)));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect, 10000);
    // NetworkManager is gone by now, so this one call comes from the dashboard itself.
    QCOMPARE(m_modemManager.calls(QStringLiteral("Disconnect")).size(), 1);
}

void tst_NmDashboard::unmanagedModem()
{
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    QVERIFY(m_networkManager.setModemManaged(false));
    QTRY_VERIFY_WITH_TIMEOUT(!usesNetworkManager(), 10000);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("networkManager")),
             QStringLiteral("the modem is not managed by NetworkManager"));
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    // The two counts are needed together: NetworkManager's connect would cause a Connect on
    // ModemManager as well, so the 1 below tells of the dashboard's own dial-up only beside this
    // 0.
    QCOMPARE(m_networkManager.calls(QStringLiteral("AddAndActivateConnection")).size(), 0);
    QCOMPARE(m_modemManager.calls(QStringLiteral("Connect")).size(), 1);
    // Managed again: NetworkManager takes over, and shows the modem's own state until
    // it connects.
    QVERIFY(m_networkManager.setModemManaged(true));
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    // The bearer of Simple.Connect was not ended by a click, yet the button goes back to
    // "Connect": it follows NetworkManager's device from here on, and that device has no active
    // connection.
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect, 10000);
}

// ModemManager restarting takes the device away; it comes back as a new object with the
// same Udi, and the connect goes through it.
void tst_NmDashboard::deviceComesBackWithModemManager()
{
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    // Kept as a copy, since the modem's data is replaced when the device goes and comes back.
    const QString strFirstDevice = m_pWindow->modemHost()->networkManager.modem().strDevicePath;
    m_modemManager.stop();
    // Without ModemManager, no customisation: the toolbar loses the operator's buttons.
    QTRY_COMPARE_WITH_TIMEOUT(mm::ModemManagerService::customisationName(), QString(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), 10000);
    // Waits until the old device is really gone before ModemManager starts again. Otherwise the
    // waits after the restart could be met by the old device, and the test would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!m_pWindow->modemHost()->networkManager.modem().bDevice, 10000);
    QString strError;
    QVERIFY2(m_modemManager.start(m_bus.address(), kOneModem, &strError), qPrintable(strError));
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::hasButton(*m_pWindow, kQuillnetOnly), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    // The new object has another path, so a connect that still used a remembered path would
    // address a device that no longer exists.
    QVERIFY(m_pWindow->modemHost()->networkManager.modem().strDevicePath != strFirstDevice);
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
}

// The default kind of modem looks for ModemManager once, at start, and says what it chose.
void tst_NmDashboard::autoChoosesModemManagerWhenOnTheBus()
{
    // The precondition of the test: init has already started ModemManager's mock, so the search at
    // the window's start must find it.
    QVERIFY(dashboard::modemManagerOnSystemBus());
    dashboard::DashboardOptions options = testsupport::sampleOptions();
    // startWindow does not set this option, so the test makes its window itself. cleanup still
    // ends the mocks afterwards, and its reset of a window already gone does nothing.
    options.bModemAuto = true;
    options.bModemManager = true;
    m_pWindow = testsupport::startDashboard(options);
    QVERIFY(m_pWindow && m_pWindow->modemHost());
    const auto* pKind = m_pWindow->findChild<QLabel*>(QStringLiteral("modemKindLabel"));
    QVERIFY(pKind);
    QCOMPARE(pKind->text(),
             QStringLiteral("Modem: ModemManager (it was on the system bus at start)"));
    QVERIFY(m_pWindow->aboutText().contains(pKind->text()));
    m_pWindow.reset();
    m_modemManager.stop();
    // The same question after the mock has stopped shows that the bus is asked each time and the
    // answer from the start is not kept.
    QVERIFY(!dashboard::modemManagerOnSystemBus());
}

// The last two columns count calls on the two services. A connect through NetworkManager gives 1
// and 1, because it asks ModemManager in turn; a direct one gives 0 and 1.
void tst_NmDashboard::dialupSetting_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<bool>("networkManager");
    // Empty: the connect goes through; else the status bar's text.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("addAndActivate");
    QTest::addColumn<int>("simpleConnect");

    QTest::newRow("modemmanager beside NetworkManager")
        << QByteArray("modemmanager") << true << QString() << 0 << 1;
    // Who asks for NetworkManager by name gets no silent change to Simple.Connect when it is
    // absent: both counts stay 0 and the status bar says why.
    QTest::newRow("networkmanager without it")
        << QByteArray("networkmanager") << false
        << QStringLiteral("NetworkManager is not running: nothing was connected") << 0 << 0;
    // Written with capitals here and without them in the row above: the case of the word does not
    // matter.
    QTest::newRow("networkmanager with it")
        << QByteArray("NetworkManager") << true << QString() << 1 << 1;
    // An unknown word is no error. With NetworkManager running, the automatic choice takes it,
    // hence 1 and 1.
    QTest::newRow("a word of its own is auto") << QByteArray("usb") << true << QString() << 1 << 1;
}

void tst_NmDashboard::dialupSetting()
{
    QFETCH(QByteArray, setting);
    QFETCH(bool, networkManager);
    QFETCH(QString, failure);
    QFETCH(int, addAndActivate);
    QFETCH(int, simpleConnect);
    if (networkManager) {
        QVERIFY(startNetworkManager());
    }
    // The text has no "Apn", so startWindow adds "internet", and the rows differ in nothing but
    // the kind of dial-up and whether NetworkManager runs.
    QVERIFY(startWindow("[ModemManager]\nDialup=" + setting + "\n"));
    // NetworkManager's device known, when it runs: the choice is made.
    QTRY_VERIFY_WITH_TIMEOUT(
        !networkManager || m_pWindow->modemHost()->networkManager.modem().bDevice, 10000);
    // The wait above looks at the device and not at usesNetworkManager, since in the
    // "modemmanager" row NetworkManager runs and is still not used. Settling lets the choice
    // follow from the device before the click.
    testsupport::settle();
    QVERIFY(clickConnect());
    if (failure.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage(), failure, 10000);
        testsupport::settle();
        QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    }
    if (networkManager) {
        QCOMPARE(m_networkManager.calls(QStringLiteral("AddAndActivateConnection")).size(),
                 addAndActivate);
    }
    // NetworkManager's connect asks ModemManager too.
    QCOMPARE(m_modemManager.calls(QStringLiteral("Connect")).size(), simpleConnect);
}

// The code first, then NetworkManager's new connection with the person's choice among
// the provider's access points, its login and name servers; the choice is remembered
// for the next connection NetworkManager has to be given.
void tst_NmDashboard::lockedSimThenTheChosenApn()
{
    QVERIFY(startNetworkManager());
    QVERIFY(startWindow());
    QTRY_VERIFY_WITH_TIMEOUT(usesNetworkManager(), 10000);
    // After startWindow, which sets an access point of its own; with that in place the dialog with
    // the provider's choices would not come up.
    useProviderDatabase();
    const QString strSim = m_pWindow->modemHost()->watch.snapshot().strSimPath;
    QVERIFY(m_modemManager.lockSim(strSim, {{QStringLiteral("Pin"), kPin}}));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("SIM locked"), 10000);
    // While the SIM is locked the operator's own buttons are gone. Their return further down shows
    // that the SIM was read after the unlock.
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), 10000);

    QVERIFY(clickConnect());
    // Searched once, before the wait, which repeats only the check of the pointer and its
    // visibility. The dialog therefore has to exist as a child of the window when the click
    // returns. The same holds for the access point dialog below.
    auto* pCode = m_pWindow->findChild<dashboard::SimCodeDialog*>(QStringLiteral("simCodeDialog"));
    QTRY_VERIFY_WITH_TIMEOUT(pCode && pCode->isVisible(), 10000);
    // NetworkManager is asked nothing while the SIM is locked.
    QCOMPARE(m_networkManager.calls(QStringLiteral("AddAndActivateConnection")).size(), 0);
    QTest::keyClicks(pCode->findChild<QLineEdit*>(QStringLiteral("simCode")), kPin);
    QTest::mouseClick(pCode->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    auto* pChoice =
        m_pWindow->findChild<dashboard::ApnChoiceDialog*>(QStringLiteral("apnChoiceDialog"));
    QTRY_VERIFY_WITH_TIMEOUT(pChoice && pChoice->isVisible(), 10000);
    QCOMPARE(pChoice->names(),
             (QStringList{QStringLiteral("Contract"), QStringLiteral("Prepaid")}));
    // Row 0 is "Contract", the first of the names just compared. Its access point, login and
    // sign-in method are what the new connection must hold.
    pChoice->findChild<QListWidget*>(QStringLiteral("apnChoices"))->setCurrentRow(0);
    pChoice->accept();
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    QCOMPARE(m_modemManager.calls(QStringLiteral("SendPin")), (QList<QVariantList>{{kPin}}));
    // The SIM's data came as after a SIM change: the device switch may settle after the
    // connect.
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::hasButton(*m_pWindow, kQuillnetOnly), 5000);

    const QList<QVariantList> listAdded =
        m_networkManager.calls(QStringLiteral("AddAndActivateConnection"));
    QCOMPARE(listAdded.size(), 1);
    const QVariantMap mapGsm = settingOf(listAdded.constFirst(), QStringLiteral("gsm"));
    QCOMPARE(mapGsm.value(QStringLiteral("apn")).toString(),
             QStringLiteral("web.quillnet.example"));
    QCOMPARE(mapGsm.value(QStringLiteral("username")).toString(), QStringLiteral("quill"));
    QCOMPARE(mapGsm.value(QStringLiteral("password")).toString(), QStringLiteral("s3cr3t-pw"));
    // The entry's CHAP: every other method refused.
    const QVariantMap mapPpp = settingOf(listAdded.constFirst(), QStringLiteral("ppp"));
    // As with autoconnect, comparing with QVariant(false) demands that the key is present and
    // false; a key left out would fail.
    QCOMPARE(mapPpp.value(QStringLiteral("refuse-chap")), QVariant(false));
    QCOMPARE(mapPpp.value(QStringLiteral("refuse-pap")), QVariant(true));
    // Its name servers, as NetworkManager's "au" in network byte order.
    const QVariant dns =
        settingOf(listAdded.constFirst(), QStringLiteral("ipv4")).value(QStringLiteral("dns"));
    // NetworkManager wants the four bytes in network order in memory: 0a 01 00 01 for the first
    // server. Read as a number on a little-endian machine that is 0x0100010a, on a big-endian one
    // 0x0a010001. qFromBigEndian gives the right one on either.
    QCOMPARE(dns, QVariant(QVariantList{uint(qFromBigEndian<quint32>(0x0a010001u)),
                                        uint(qFromBigEndian<quint32>(0x0a010002u))}));
    // NetworkManager hands the method on to ModemManager.
    const QList<QVariantList> listConnects = m_modemManager.calls(QStringLiteral("Connect"));
    QCOMPARE(listConnects.size(), 1);
    QCOMPARE(listConnects.constFirst().value(0).toMap().value(QStringLiteral("allowed-auth")),
             QVariant(uint(MM_BEARER_ALLOWED_AUTH_CHAP)));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("apn")),
             QStringLiteral("web.quillnet.example (your choice for Quillnet: Contract)"));

    // NetworkManager's connection deleted: a new one with the same choice, nothing asked.
    QVERIFY(
        testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kDisconnect)));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect, 10000);
    QCOMPARE(nmcli({QStringLiteral("connection"), QStringLiteral("delete"), QStringLiteral("id"),
                    QStringLiteral("Quillnet")}),
             0);
    // The dashboard hears of the deletion by a signal. A click before the list is empty would try
    // to activate the deleted connection, where a new one should be added.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_pWindow->modemHost()->networkManager.modem().listAvailableConnections.isEmpty(), 10000);
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    // The button reached "Disconnect" with nobody answering a dialog, and the dialog is not open
    // now either: the remembered choice was used.
    QVERIFY(!pChoice->isVisible());
    const QList<QVariantList> listAddedAgain =
        m_networkManager.calls(QStringLiteral("AddAndActivateConnection"));
    // One call from the first connect and one from this click. The second entry, at index 1, is
    // the one that must carry the remembered access point.
    QCOMPARE(listAddedAgain.size(), 2);
    QCOMPARE(apnOf(listAddedAgain.at(1)), QStringLiteral("web.quillnet.example"));
    // The PIN was typed, sent over D-Bus and answered before this point, so a log line that held
    // it would be there by now. The search is sound because no other text of the run contains
    // these digits.
    QVERIFY(m_pWindow->logPane()->visibleLines().filter(kPin).isEmpty());
}

void tst_NmDashboard::simWithoutASectionTakesTheDatabasesApn_data()
{
    QTest::addColumn<bool>("networkManager");
    QTest::newRow("NetworkManager") << true;
    QTest::newRow("Simple.Connect") << false;
}

// A SIM of an operator the configuration has no section for: the common section's
// buttons, and the one internet access point of the provider database, not asked.
void tst_NmDashboard::simWithoutASectionTakesTheDatabasesApn()
{
    QFETCH(bool, networkManager);
    if (networkManager) {
        QVERIFY(startNetworkManager());
    }
    QVERIFY(startWindow());
    // For the row without NetworkManager this is true at once; for the other it waits until the
    // device is known.
    QTRY_COMPARE_WITH_TIMEOUT(usesNetworkManager(), networkManager, 10000);
    useProviderDatabase();
    // The operator's number has six digits, three for the country and three for the network, where
    // many have five. The IMSI begins with the same 310410, so the two agree on the operator.
    const QString strSim =
        m_modemManager.addSim({{QStringLiteral("Imsi"), QStringLiteral("310410123456789")},
                               {QStringLiteral("OperatorIdentifier"), QStringLiteral("310410")},
                               {QStringLiteral("OperatorName"), QStringLiteral("Three Digits")}});
    // Puts the new SIM into the modem that is already shown, as a change of SIM while the
    // dashboard runs. The two waits below make sure that the old operator's data and buttons are
    // gone before the click; otherwise the connect might still be made for Quillnet.
    QVERIFY(
        m_modemManager.setModemSim(m_pWindow->modemHost()->watch.snapshot().strModemPath, strSim));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("operatorId")),
                              QStringLiteral("310410"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), 10000);
    testsupport::settle();
    QVERIFY(clickConnect());
    // No dialog is answered on the way here. With a single internet access point in the database
    // there is nothing to choose, and a question would leave the button at "Connect" until the
    // time ran out.
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    const QList<QVariantList> listConnects = m_modemManager.calls(QStringLiteral("Connect"));
    QCOMPARE(listConnects.size(), 1);
    // Checked on ModemManager because its Connect is called in both rows, by NetworkManager in one
    // and by the dashboard in the other.
    QCOMPARE(listConnects.constFirst().value(0).toMap().value(QStringLiteral("apn")).toString(),
             QStringLiteral("broadband"));
    if (networkManager) {
        const QList<QVariantList> listAdded =
            m_networkManager.calls(QStringLiteral("AddAndActivateConnection"));
        QCOMPARE(listAdded.size(), 1);
        QCOMPARE(apnOf(listAdded.constFirst()), QStringLiteral("broadband"));
    }
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("apn")),
             QStringLiteral("broadband (from the provider database: Three Digits, broadband)"));
}

// Makes a main function with an application object that widgets can use. The class with Q_OBJECT
// stands in this source file and not in a header, so moc's output has to be included after it.
QTEST_MAIN(tst_NmDashboard)
#include "tst_nmdashboard.moc"
