// SPDX-License-Identifier: BSD-3-Clause
// The dashboard on Debian's own ModemManager daemon, driving a simulated USB serial
// modem, through the window as a user works it: the SIM's customisation and number,
// connect and disconnect (from the window, from mmcli, by the network), polkit
// refusing, a USSD session and what the network sends on its own, a disabled modem,
// the network lost and back, a SIM that asks for its PIN, the daemon restarting and the
// modem unplugged while connected. One daemon serves every test; each test starts a
// window of its own and leaves the modem disabled, as the daemon exports a new one.
#include "ModemManagerRig.h"

#include <DashboardFixture.h>
#include <LogPane.h>
#include <ModemHomePage.h>
#include <PluginPages.h>
#include <UssdPage.h>

#include <modemmanager/ModemManagerService.h>
#include <sim/SimHost.h>

#include <ModemManager.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <functional>
#include <memory>

using dashboard::DashboardWindow;

namespace {

// The sample root's Quillnet section adds an e-mail button; the common part has none.
const QString kQuillnetOnly = QStringLiteral("E-mail");
const QString kConnect = QStringLiteral("Connect");
const QString kDisconnect = QStringLiteral("Disconnect");
const QString kModemInterface = QStringLiteral("org.freedesktop.ModemManager1.Modem");
const QString kBearerInterface = QStringLiteral("org.freedesktop.ModemManager1.Bearer");
const QString kUssdInterface = QStringLiteral("org.freedesktop.ModemManager1.Modem.Modem3gpp.Ussd");
// What the window says of a command pressed before its bus connection was made.
// What the window says while the commands' own connection to the bus is still being made.
const QString kBusNotYet = QStringLiteral("the system bus cannot be reached");
// The daemon probes and sets up a modem in a few seconds; a connect enables it first.
constexpr int kModemTimeoutMs = 20000;

} // namespace

class tst_RealDaemon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void customisationAndOwnNumber();
    void connectAndDisconnect();
    void disconnectFromMmcli();
    void networkHangsUp();
    void refusedByPolkit_data();
    void refusedByPolkit();
    void ussdSession();
    void ussdFromTheNetwork();
    void ussdReplyText_data();
    void ussdReplyText();
    void disabledModemGreysUssd();
    void registrationLostAndBack();
    void simAsksForItsPin();
    void modemManagerRestarts();
    void unpluggedWhileConnected();

private:
    bool hasButton(const QString& strText) const;
    QString connectButtonText() const;
    QString homeField(const QString& strKey) const;
    // A property as the daemon has it now; containers as QDBusArgument.
    QVariant daemonProperty(const QString& strPath, const QString& strInterface,
                            const QString& strName);
    QAction* ussdButton(const QString& strText = QStringLiteral("Prepaid USSD")) const;
    dashboard::UssdPage* ussdPage() const;
    // The page's answer to the network; false without the page's controls.
    bool send(const QString& strText);
    // The window's commands take a bus connection of their own, made off the GUI thread,
    // and send nothing until it is made (the status bar says so): a press that came too
    // early is made again, for up to kModemTimeoutMs.
    bool pressUntilSent(const std::function<bool()>& press);
    bool click(QAction* pAction);
    bool waitForCustomisation();
    void enableModem();
    void clickConnect();

    realdaemon::ModemManagerRig m_rig;
    std::unique_ptr<DashboardWindow> m_pWindow;
};

void tst_RealDaemon::initTestCase()
{
    QString strError;
    switch (m_rig.start(&strError)) {
    case realdaemon::ModemManagerRig::Start::Ready:
        break;
    case realdaemon::ModemManagerRig::Start::Unavailable:
        QSKIP(qPrintable(QStringLiteral("the genuine ModemManager cannot run here: ") + strError));
    case realdaemon::ModemManagerRig::Start::Failed:
        QFAIL(qPrintable(strError));
    }
}

void tst_RealDaemon::init()
{
    dashboard::DashboardOptions options = testsupport::sampleOptions();
    options.bModemManager = true;
    m_pWindow = testsupport::startDashboard(options);
    QVERIFY(m_pWindow);
    QVERIFY(m_pWindow->modemHost());
    // A configured access point, as an operator's settings give one: the provider
    // database is not asked. After the window is made, which starts the host's settings
    // afresh.
    sim::SimHost::setSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"),
                             QStringLiteral("internet"));
    QVERIFY(waitForCustomisation());
}

void tst_RealDaemon::cleanup()
{
    m_pWindow.reset();
    QVERIFY(!mm::ModemManagerService::isRunning());
    m_rig.setAuthorised(true);
    QString strError;
    if (!m_rig.modemPath().isEmpty()) {
        // Whatever the test left: no bearer, no session, the modem disabled.
        m_rig.daemonCall(m_rig.modemPath(),
                         QStringLiteral("org.freedesktop.ModemManager1.Modem.Simple"),
                         QStringLiteral("Disconnect"),
                         {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))});
        // Only a session in progress: the daemon cancels the next one in vain after a Cancel
        // without one.
        if (daemonProperty(m_rig.modemPath(), kUssdInterface, QStringLiteral("State")).toUInt() >
            MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE) {
            m_rig.daemonCall(m_rig.modemPath(), kUssdInterface, QStringLiteral("Cancel"), {});
        }
        QVERIFY2(m_rig.enableModem(false, &strError), qPrintable(strError));
    }
    m_rig.modemControl(QStringLiteral("ClearCommands"));
}

void tst_RealDaemon::cleanupTestCase()
{
    m_rig.stop();
}

bool tst_RealDaemon::hasButton(const QString& strText) const
{
    return testsupport::visibleButtonTexts(*m_pWindow).contains(strText);
}

QString tst_RealDaemon::connectButtonText() const
{
    const QStringList listTexts = testsupport::visibleButtonTexts(*m_pWindow);
    return listTexts.contains(kDisconnect) ? kDisconnect
           : listTexts.contains(kConnect)  ? kConnect
                                           : QString();
}

QString tst_RealDaemon::homeField(const QString& strKey) const
{
    const auto* pHome = m_pWindow->findChild<dashboard::ModemHomePage*>();
    return pHome ? pHome->field(strKey) : QString();
}

QVariant tst_RealDaemon::daemonProperty(const QString& strPath, const QString& strInterface,
                                        const QString& strName)
{
    return m_rig
        .daemonCall(strPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("Get"), {strInterface, strName})
        .arguments()
        .value(0)
        .value<QDBusVariant>()
        .variant();
}

QAction* tst_RealDaemon::ussdButton(const QString& strText) const
{
    return testsupport::configButton(*m_pWindow, strText);
}

dashboard::UssdPage* tst_RealDaemon::ussdPage() const
{
    return m_pWindow->findChild<dashboard::UssdPage*>(QStringLiteral("ussdPage"));
}

bool tst_RealDaemon::send(const QString& strText)
{
    auto* pInput = ussdPage()->findChild<QLineEdit*>(QStringLiteral("ussdInput"));
    auto* pSend = ussdPage()->findChild<QPushButton*>(QStringLiteral("ussdSend"));
    if (!pInput || !pSend) {
        return false;
    }
    pInput->setText(strText);
    QTest::mouseClick(pSend, Qt::LeftButton);
    return true;
}

bool tst_RealDaemon::waitForCustomisation()
{
    return QTest::qWaitFor([this] { return hasButton(kQuillnetOnly); }, kModemTimeoutMs);
}

void tst_RealDaemon::enableModem()
{
    QString strError;
    QVERIFY2(m_rig.enableModem(true, &strError), qPrintable(strError));
    QTRY_COMPARE_WITH_TIMEOUT(homeField(QStringLiteral("connection")),
                              QStringLiteral("not connected"), kModemTimeoutMs);
}

bool tst_RealDaemon::pressUntilSent(const std::function<bool()>& press)
{
    QDeadlineTimer deadline(kModemTimeoutMs);
    for (;;) {
        m_pWindow->statusBar()->clearMessage();
        if (!press()) {
            return false;
        }
        // Said at once, from the press itself.
        if (!m_pWindow->statusBar()->currentMessage().contains(kBusNotYet)) {
            return true;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(100);
    }
}

bool tst_RealDaemon::click(QAction* pAction)
{
    return pressUntilSent(
        [this, pAction] { return testsupport::clickButton(*m_pWindow, pAction); });
}

void tst_RealDaemon::clickConnect()
{
    QVERIFY(click(testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_VERIFY2_WITH_TIMEOUT(connectButtonText() == kDisconnect,
                              qPrintable(m_pWindow->statusBar()->currentMessage()),
                              kModemTimeoutMs);
}

// The daemon reads the SIM of a disabled modem already: its operator picks the section,
// and its number (from AT+CNUM) reaches the home page.
void tst_RealDaemon::customisationAndOwnNumber()
{
    QCOMPARE(homeField(QStringLiteral("operatorId")), QStringLiteral("26201"));
    QCOMPARE(homeField(QStringLiteral("imsi")), QStringLiteral("262011234567890"));
    QCOMPARE(homeField(QStringLiteral("number")), QStringLiteral("+4915112345678"));
    QCOMPARE(homeField(QStringLiteral("manufacturer")), QStringLiteral("Veltmo"));
    QCOMPARE(homeField(QStringLiteral("connection")), QStringLiteral("disabled"));
    QCOMPARE(connectButtonText(), kConnect);
}

// Connect enables the modem on the way, dials with the configured APN, and the bearer
// is connected on the serial port with PPP: the daemon reports no address, for PPP is
// left to whoever takes the port (NetworkManager's pppd).
void tst_RealDaemon::connectAndDisconnect()
{
    clickConnect();
    QTRY_COMPARE_WITH_TIMEOUT(homeField(QStringLiteral("connection")), QStringLiteral("connected"),
                              kModemTimeoutMs);
    QCOMPARE(homeField(QStringLiteral("ip")), QStringLiteral("–"));
    const QStringList listCommands = m_rig.modemCommands();
    // Enabled on the way: the daemon asked for registration reports.
    QVERIFY2(listCommands.contains(QStringLiteral("AT+CREG=2")),
             qPrintable(listCommands.join(u' ')));
    QVERIFY2(!listCommands
                  .filter(QRegularExpression(QStringLiteral("^AT\\+CGDCONT=1,\"IP\",\"internet\"")))
                  .isEmpty(),
             qPrintable(listCommands.join(u' ')));
    QVERIFY2(listCommands.contains(QStringLiteral("ATD*99***1#")),
             qPrintable(listCommands.join(u' ')));
    const auto listBearers = qdbus_cast<QList<QDBusObjectPath>>(
        daemonProperty(m_rig.modemPath(), kModemInterface, QStringLiteral("Bearers")));
    QCOMPARE(listBearers.size(), 1);
    const QString strBearer = listBearers.constFirst().path();
    QCOMPARE(daemonProperty(strBearer, kBearerInterface, QStringLiteral("Interface")).toString(),
             QStringLiteral("ttyUSB0"));
    const auto mapIp4 = qdbus_cast<QVariantMap>(
        daemonProperty(strBearer, kBearerInterface, QStringLiteral("Ip4Config")));
    QCOMPARE(mapIp4.value(QStringLiteral("method")).toUInt(), uint(MM_BEARER_IP_METHOD_PPP));
    QVERIFY(!mapIp4.contains(QStringLiteral("address")));

    QVERIFY(
        testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kDisconnect)));
    QTRY_COMPARE_WITH_TIMEOUT(connectButtonText(), kConnect, kModemTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(homeField(QStringLiteral("connection")),
                              QStringLiteral("not connected"), kModemTimeoutMs);
}

void tst_RealDaemon::disconnectFromMmcli()
{
    clickConnect();
    QString strOutput;
    const QString strIndex = m_rig.modemPath().section(QLatin1Char('/'), -1);
    QCOMPARE(m_rig.mmcli({QStringLiteral("-m"), strIndex, QStringLiteral("--simple-disconnect")},
                         &strOutput),
             0);
    QTRY_COMPARE_WITH_TIMEOUT(connectButtonText(), kConnect, kModemTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(homeField(QStringLiteral("connection")),
                              QStringLiteral("not connected"), kModemTimeoutMs);
}

// The daemon leaves the end of a PPP call to PPP, whose peer on the port would see it:
// it ignores the line's NO CARRIER, and so the modem stays connected for the window too.
void tst_RealDaemon::networkHangsUp()
{
    clickConnect();
    QCOMPARE(m_rig.modemControl(QStringLiteral("HangUp")).type(), QDBusMessage::ReplyMessage);
    // Time for the daemon to act on it, were it to.
    QTest::qWait(1000);
    QCOMPARE(daemonProperty(m_rig.modemPath(), kModemInterface, QStringLiteral("State")).toInt(),
             int(MM_MODEM_STATE_CONNECTED));
    QCOMPARE(connectButtonText(), kDisconnect);
    QCOMPARE(homeField(QStringLiteral("connection")), QStringLiteral("connected"));
}

void tst_RealDaemon::refusedByPolkit_data()
{
    QTest::addColumn<bool>("bUssd");
    QTest::newRow("connect") << false;
    QTest::newRow("USSD request") << true;
}

// The refusal is shown, and nothing changes: the button stays as it was.
void tst_RealDaemon::refusedByPolkit()
{
    QFETCH(bool, bUssd);
    if (bUssd) {
        enableModem();
    }
    QVERIFY(m_rig.setAuthorised(false));
    QVERIFY(click(bUssd ? ussdButton() : testsupport::configButton(*m_pWindow, kConnect)));
    // In words for the person; the daemon's own text goes to the log pane.
    const QString strShown = QStringLiteral("you are not allowed to do this.");
    const QString strRefusal = QStringLiteral("not authorized");
    if (bUssd) {
        QTRY_VERIFY_WITH_TIMEOUT(ussdPage()->conversation().contains(strShown), kModemTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(ussdButton()->isEnabled(), kModemTimeoutMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage() ==
                                     QStringLiteral("Could not connect: ") + strShown,
                                 kModemTimeoutMs);
        QCOMPARE(connectButtonText(), kConnect);
        QCOMPARE(homeField(QStringLiteral("connection")), QStringLiteral("disabled"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_pWindow->logPane()->visibleLines().filter(strRefusal).isEmpty(),
                                 kModemTimeoutMs);
    }
    QVERIFY(!m_rig.modemCommands().contains(QStringLiteral("ATD*99***1#")));
}

// A menu, the user's choice from it through Respond, then a session ended by the user.
void tst_RealDaemon::ussdSession()
{
    enableModem();
    QVERIFY(click(ussdButton()));
    QTRY_VERIFY_WITH_TIMEOUT(
        ussdPage()->conversation().contains(QStringLiteral("Balance: 5.00 EUR\n1: Top up")),
        kModemTimeoutMs);
    QCOMPARE(m_pWindow->pages()->currentPlugin(), QStringLiteral("USSDUIPlugin"));
    // While the network waits for the answer, the USSD buttons are off.
    QTRY_VERIFY_WITH_TIMEOUT(!ussdButton()->isEnabled(), kModemTimeoutMs);
    QVERIFY(send(QStringLiteral("1")));
    QTRY_VERIFY_WITH_TIMEOUT(
        ussdPage()->conversation().contains(QStringLiteral("Top-up requested.")), kModemTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(ussdButton()->isEnabled(), kModemTimeoutMs);
    // Once each, though the daemon also sets the menu as the network's request.
    QCOMPARE(ussdPage()->conversation().count(QStringLiteral("Balance: 5.00 EUR")), 1);

    // Another session, which the user ends: the modem hears AT+CUSD=2.
    QVERIFY(testsupport::clickButton(*m_pWindow, ussdButton()));
    QTRY_VERIFY_WITH_TIMEOUT(!ussdButton()->isEnabled(), kModemTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(ussdPage()->conversation().count(QStringLiteral("Balance: 5.00 EUR")),
                              2, kModemTimeoutMs);
    auto* pCancel = ussdPage()->findChild<QPushButton*>(QStringLiteral("ussdCancel"));
    QVERIFY(pCancel);
    QTRY_VERIFY_WITH_TIMEOUT(pCancel->isEnabled(), kModemTimeoutMs);
    QTest::mouseClick(pCancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ussdButton()->isEnabled(), kModemTimeoutMs);
    QTRY_VERIFY2_WITH_TIMEOUT(
        m_rig.modemCommands().contains(QStringLiteral("AT+CUSD=2")),
        qPrintable(m_rig.modemCommands().join(u' ') + u'\n' + ussdPage()->conversation()),
        kModemTimeoutMs);
    // No error but a first press made again.
    const QString strConversation = ussdPage()->conversation();
    QVERIFY2(strConversation.count(QStringLiteral("Error: ")) == strConversation.count(kBusNotYet),
             qPrintable(strConversation));
}

// The network asks on its own: the page shows it, and the answer goes with Respond.
void tst_RealDaemon::ussdFromTheNetwork()
{
    enableModem();
    QVERIFY(m_rig.setUssdReply(QStringLiteral("2"), QStringLiteral("Thank you."), false));
    QDBusMessage reply = m_rig.modemControl(
        QStringLiteral("SendUssd"), {QStringLiteral("Your bonus is ready. 2: Take it"), true});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY_WITH_TIMEOUT(
        ussdPage()->conversation().contains(QStringLiteral("Your bonus is ready. 2: Take it")),
        kModemTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!ussdButton()->isEnabled(), kModemTimeoutMs);
    QVERIFY(pressUntilSent([this] { return send(QStringLiteral("2")); }));
    QTRY_VERIFY_WITH_TIMEOUT(ussdPage()->conversation().contains(QStringLiteral("Thank you.")),
                             kModemTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(ussdButton()->isEnabled(), kModemTimeoutMs);
}

void tst_RealDaemon::ussdReplyText_data()
{
    QTest::addColumn<QString>("strReply");
    QTest::newRow("German with the euro sign")
        << QStringLiteral("Guthaben: 5,00 € – Grüße aus Köln");
    QTest::newRow("Arabic") << QStringLiteral("رصيدك ٥ يورو");
    QTest::newRow("Cyrillic") << QStringLiteral("Ваш баланс: 5 €");
}

// The modem speaks UCS2 (as the daemon chose with AT+CSCS): the reply reaches the page
// as the network wrote it.
void tst_RealDaemon::ussdReplyText()
{
    QFETCH(QString, strReply);
    enableModem();
    QVERIFY(m_rig.setUssdReply(QStringLiteral("*100#"), strReply, false));
    QVERIFY(click(ussdButton()));
    QTRY_VERIFY_WITH_TIMEOUT(ussdPage()->conversation().contains(strReply), kModemTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(ussdButton()->isEnabled(), kModemTimeoutMs);
    QVERIFY(m_rig.setUssdReply(QStringLiteral("*100#"),
                               QStringLiteral("Balance: 5.00 EUR\n1: Top up"), true));
}

// The daemon refuses USSD on a disabled modem: the buttons are grey until it is enabled.
void tst_RealDaemon::disabledModemGreysUssd()
{
    QTRY_VERIFY_WITH_TIMEOUT(!ussdButton()->isEnabled(), kModemTimeoutMs);
    QVERIFY(!ussdButton(QStringLiteral("Postpaid USSD"))->isEnabled());
    enableModem();
    QTRY_VERIFY_WITH_TIMEOUT(ussdButton()->isEnabled(), kModemTimeoutMs);
    QVERIFY(ussdButton(QStringLiteral("Postpaid USSD"))->isEnabled());
    QString strError;
    QVERIFY2(m_rig.enableModem(false, &strError), qPrintable(strError));
    QTRY_VERIFY_WITH_TIMEOUT(!ussdButton()->isEnabled(), kModemTimeoutMs);
}

// The network goes and comes back: the daemon follows +CREG, and so does the home page.
void tst_RealDaemon::registrationLostAndBack()
{
    enableModem();
    QCOMPARE(m_rig.modemControl(QStringLiteral("SetRegistration"), {2u}).type(),
             QDBusMessage::ReplyMessage);
    QTRY_COMPARE_WITH_TIMEOUT(homeField(QStringLiteral("connection")),
                              QStringLiteral("not registered"), kModemTimeoutMs);
    QCOMPARE(m_rig.modemControl(QStringLiteral("SetRegistration"), {1u}).type(),
             QDBusMessage::ReplyMessage);
    QTRY_COMPARE_WITH_TIMEOUT(homeField(QStringLiteral("connection")),
                              QStringLiteral("not connected"), kModemTimeoutMs);
    QCOMPARE(homeField(QStringLiteral("operator")), QStringLiteral("Quillnet"));
}

// A SIM that asks for its PIN: the daemon exports the modem locked, with nothing of the
// SIM's, so no customisation; once the PIN is given, the SIM's customisation.
void tst_RealDaemon::simAsksForItsPin()
{
    QString strError;
    QVERIFY2(m_rig.unplug(&strError), qPrintable(strError));
    QTRY_VERIFY_WITH_TIMEOUT(!hasButton(kQuillnetOnly), kModemTimeoutMs);
    QVERIFY(m_rig.waitForModem(false, kModemTimeoutMs));
    QCOMPARE(m_rig.modemControl(QStringLiteral("SetSimPin"), {QStringLiteral("1234")}).type(),
             QDBusMessage::ReplyMessage);
    QVERIFY2(m_rig.plug(&strError), qPrintable(strError));
    QTRY_COMPARE_WITH_TIMEOUT(homeField(QStringLiteral("connection")), QStringLiteral("SIM locked"),
                              kModemTimeoutMs);
    // Locked, the SIM tells nothing: the device service names no customisation.
    QCOMPARE(mm::ModemManagerService::customisationName(), QString());

    const QString strSim = daemonProperty(m_rig.modemPath(), kModemInterface, QStringLiteral("Sim"))
                               .value<QDBusObjectPath>()
                               .path();
    const QDBusMessage reply =
        m_rig.daemonCall(strSim, QStringLiteral("org.freedesktop.ModemManager1.Sim"),
                         QStringLiteral("SendPin"), {QStringLiteral("1234")}, 30000);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    QVERIFY(waitForCustomisation());
    QTRY_COMPARE_WITH_TIMEOUT(homeField(QStringLiteral("connection")), QStringLiteral("disabled"),
                              kModemTimeoutMs);
}

void tst_RealDaemon::modemManagerRestarts()
{
    clickConnect();
    m_rig.stopDaemon();
    QTRY_VERIFY_WITH_TIMEOUT(!hasButton(kQuillnetOnly), kModemTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(homeField(QStringLiteral("connection")),
                              QStringLiteral("ModemManager is not running"), kModemTimeoutMs);
    QCOMPARE(connectButtonText(), kConnect);

    // It comes back and finds the modem again: disabled, as a new one.
    QString strError;
    QVERIFY2(m_rig.startDaemon(&strError), qPrintable(strError));
    QVERIFY2(m_rig.plug(&strError), qPrintable(strError));
    QVERIFY(waitForCustomisation());
    QTRY_COMPARE_WITH_TIMEOUT(homeField(QStringLiteral("connection")), QStringLiteral("disabled"),
                              kModemTimeoutMs);
    QCOMPARE(connectButtonText(), kConnect);
}

void tst_RealDaemon::unpluggedWhileConnected()
{
    clickConnect();
    QString strError;
    QVERIFY2(m_rig.unplug(&strError), qPrintable(strError));
    QTRY_VERIFY_WITH_TIMEOUT(!hasButton(kQuillnetOnly), kModemTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(connectButtonText(), kConnect, kModemTimeoutMs);
    QCOMPARE(homeField(QStringLiteral("connection")), QStringLiteral("no modem"));
    QVERIFY(m_rig.waitForModem(false, kModemTimeoutMs));

    // Plugged in again: the customisation comes back.
    QVERIFY2(m_rig.plug(&strError), qPrintable(strError));
    QVERIFY(waitForCustomisation());
}

QTEST_MAIN(tst_RealDaemon)
#include "tst_realdaemon.moc"
