// SPDX-License-Identifier: BSD-3-Clause
// The dashboard on Debian's own ModemManager daemon, driving a simulated USB serial
// modem, through the window as a user works it: the SIM's customisation and number,
// connect and disconnect (from the window, from mmcli, by the network), polkit
// refusing, a USSD session and what the network sends on its own, a disabled modem,
// the network lost and back, a SIM that asks for its PIN, the SIM's codes entered from
// the connect button (a wrong PIN, the PUK, a blocked SIM) with no log holding them,
// the daemon restarting and the modem unplugged while connected. One daemon serves
// every test; each test starts a window of its own and leaves the modem disabled, as
// the daemon exports a new one.
#include "ModemManagerRig.h"

#include <DashboardFixture.h>
#include <LogCapture.h>
#include <LogPane.h>
#include <ModemHomePage.h>
#include <PluginPages.h>
#include <SimCodeDialog.h>
#include <UssdPage.h>

#include <modemmanager/ModemManagerService.h>
#include <sim/SimHost.h>

#include <ModemManager.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <cstdio>
#include <memory>

using dashboard::DashboardWindow;
using testsupport::kConnect;
using testsupport::kDisconnect;
using testsupport::kQuillnetOnly;

namespace {

const QString kModemInterface = QStringLiteral("org.freedesktop.ModemManager1.Modem");
const QString kBearerInterface = QStringLiteral("org.freedesktop.ModemManager1.Bearer");
const QString kUssdInterface = QStringLiteral("org.freedesktop.ModemManager1.Modem.Modem3gpp.Ussd");
// The daemon probes and sets up a modem in a few seconds; a connect enables it first.
constexpr int kModemTimeoutMs = 20000;
// The SIM's codes: no other text of the run holds them (IMSI, ICCID, IMEI, number), and
// of the longest length, so that no object address or id in Qt's debug lines has one.
const QString kPin = QStringLiteral("73050419");
const QString kWrongPin = QStringLiteral("60481937");
const QString kPuk = QStringLiteral("31415926");
const QString kWrongPuk = QStringLiteral("27182818");
const QString kNewPin = QStringLiteral("97530864");
// What the simulated SIM has out of the box.
const QString kDefaultPuk = QStringLiteral("12345678");
constexpr uint kDefaultPinTries = 3;
constexpr uint kDefaultPukTries = 10;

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
    void wrongPinThenTheRightOneConnects();
    void pukWhenThePinTriesRunOut();
    void blockedSimSaysSo();
    void modemManagerRestarts();
    void unpluggedWhileConnected();

private:
    // A property as the daemon has it now; containers as QDBusArgument.
    QVariant daemonProperty(const QString& strPath, const QString& strInterface,
                            const QString& strName);
    QAction* ussdButton(const QString& strText = QStringLiteral("Prepaid USSD")) const;
    dashboard::UssdPage* ussdPage() const;
    // The page's answer to the network; false without the page's controls.
    bool send(const QString& strText);
    bool click(QAction* pAction);
    bool waitForCustomisation();
    void enableModem();
    void clickConnect();
    // The modem plugged in again with a SIM that wants its code, until the home page says
    // it is locked.
    void plugLockedSim(uint nPinTries, uint nPukTries);
    // The simulated SIM as it comes, on a modem plugged in again, for the next test.
    void plugUnlockedSim();
    dashboard::SimCodeDialog* codeDialog() const;
    bool codeAsked() const;
    // Types the codes into the dialog's fields and presses OK.
    void enter(const QString& strCode, const QString& strNewPin = QString());
    // No line of any log of ours holds one of the codes.
    void checkNoCodeLogged();

    realdaemon::ModemManagerRig m_rig;
    std::unique_ptr<testsupport::LogCapture> m_pLog;
    std::unique_ptr<DashboardWindow> m_pWindow;
    bool m_bSimCodesSet = false;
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
    m_pLog = std::make_unique<testsupport::LogCapture>();
    dashboard::DashboardOptions options = testsupport::sampleOptions();
    options.bModemManager = true;
    // The window's log router hands every line on to the capture too.
    options.bEchoLog = true;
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
    // What the window and the daemon saw, for a failure that only a slow machine shows.
    if (QTest::currentTestFailed()) {
        // Past the capture, which keeps what it is given to itself.
        std::fprintf(stderr, "Our log:\n%s\nThe modem's commands: %s\nThe daemon's log:\n%s",
                     qUtf8Printable(m_pLog->texts().join(u'\n')),
                     qUtf8Printable(m_rig.modemCommands().join(u' ')),
                     qUtf8Printable(m_rig.daemonLog().right(8000)));
    }
    if (m_bSimCodesSet && m_pWindow) {
        checkNoCodeLogged();
    }
    m_pWindow.reset();
    QVERIFY(!mm::ModemManagerService::isRunning());
    m_pLog.reset();
    QLoggingCategory::setFilterRules(QString());
    m_rig.setAuthorised(true);
    if (m_bSimCodesSet) {
        m_bSimCodesSet = false;
        plugUnlockedSim();
    }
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
    return QTest::qWaitFor([this] { return testsupport::hasButton(*m_pWindow, kQuillnetOnly); },
                           kModemTimeoutMs);
}

void tst_RealDaemon::enableModem()
{
    QString strError;
    QVERIFY2(m_rig.enableModem(true, &strError), qPrintable(strError));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("not connected"), kModemTimeoutMs);
}

bool tst_RealDaemon::click(QAction* pAction)
{
    return testsupport::clickButton(*m_pWindow, pAction);
}

void tst_RealDaemon::clickConnect()
{
    QVERIFY(click(testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_VERIFY2_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow) == kDisconnect,
                              qPrintable(m_pWindow->statusBar()->currentMessage()),
                              kModemTimeoutMs);
}

void tst_RealDaemon::plugLockedSim(uint nPinTries, uint nPukTries)
{
    // Every category's debug lines, Qt's own included: a code must be in none.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    m_bSimCodesSet = true;
    QString strError;
    QVERIFY2(m_rig.unplug(&strError), qPrintable(strError));
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), kModemTimeoutMs);
    QVERIFY(m_rig.waitForModem(false, kModemTimeoutMs));
    QCOMPARE(m_rig.modemControl(QStringLiteral("SetSimPin"), {kPin}).type(),
             QDBusMessage::ReplyMessage);
    QCOMPARE(m_rig.modemControl(QStringLiteral("SetSimPuk"), {kPuk, nPinTries, nPukTries}).type(),
             QDBusMessage::ReplyMessage);
    QVERIFY2(m_rig.plug(&strError), qPrintable(strError));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("SIM locked"), kModemTimeoutMs);
    m_rig.modemControl(QStringLiteral("ClearCommands"));
}

void tst_RealDaemon::plugUnlockedSim()
{
    QString strError;
    QVERIFY2(m_rig.unplug(&strError), qPrintable(strError));
    QVERIFY(m_rig.waitForModem(false, kModemTimeoutMs));
    QCOMPARE(m_rig.modemControl(QStringLiteral("SetSimPin"), {QString()}).type(),
             QDBusMessage::ReplyMessage);
    QCOMPARE(m_rig
                 .modemControl(QStringLiteral("SetSimPuk"),
                               {kDefaultPuk, kDefaultPinTries, kDefaultPukTries})
                 .type(),
             QDBusMessage::ReplyMessage);
    QVERIFY2(m_rig.plug(&strError), qPrintable(strError));
    QVERIFY(m_rig.waitForModem(true, kModemTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(
        daemonProperty(m_rig.modemPath(), kModemInterface, QStringLiteral("State")).toInt(),
        int(MM_MODEM_STATE_DISABLED), kModemTimeoutMs);
}

dashboard::SimCodeDialog* tst_RealDaemon::codeDialog() const
{
    return m_pWindow->findChild<dashboard::SimCodeDialog*>(QStringLiteral("simCodeDialog"));
}

bool tst_RealDaemon::codeAsked() const
{
    return codeDialog() && codeDialog()->isVisible();
}

void tst_RealDaemon::enter(const QString& strCode, const QString& strNewPin)
{
    dashboard::SimCodeDialog* pDialog = codeDialog();
    QVERIFY(pDialog);
    QTest::keyClicks(pDialog->findChild<QLineEdit*>(QStringLiteral("simCode")), strCode);
    if (!strNewPin.isEmpty()) {
        QTest::keyClicks(pDialog->findChild<QLineEdit*>(QStringLiteral("simNewPin")), strNewPin);
        QTest::keyClicks(pDialog->findChild<QLineEdit*>(QStringLiteral("simNewPinAgain")),
                         strNewPin);
    }
    QPushButton* pOk = pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(pOk && pOk->isEnabled());
    QTest::mouseClick(pOk, Qt::LeftButton);
    QVERIFY(!pDialog->isVisible());
}

void tst_RealDaemon::checkNoCodeLogged()
{
    testsupport::settle();
    QStringList listLines = m_pLog->texts();
    listLines += m_pWindow->logPane()->visibleLines();
    QVERIFY(listLines.size() > 10);
    for (const QString& strCode : {kPin, kWrongPin, kPuk, kWrongPuk, kNewPin}) {
        const QStringList listHolding = listLines.filter(strCode);
        QVERIFY2(listHolding.isEmpty(), qPrintable(listHolding.join(QLatin1Char('\n'))));
    }
}

// The daemon reads the SIM of a disabled modem already: its operator picks the section,
// and its number (from AT+CNUM) reaches the home page.
void tst_RealDaemon::customisationAndOwnNumber()
{
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("operatorId")),
             QStringLiteral("26201"));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("imsi")),
             QStringLiteral("262011234567890"));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("number")),
             QStringLiteral("+4915112345678"));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("manufacturer")),
             QStringLiteral("Veltmo"));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
             QStringLiteral("disabled"));
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
}

// Connect enables the modem on the way, dials with the configured APN, and the bearer
// is connected on the serial port with PPP: the daemon reports no address, for PPP is
// left to whoever takes the port (NetworkManager's pppd).
void tst_RealDaemon::connectAndDisconnect()
{
    clickConnect();
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("connected"), kModemTimeoutMs);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("ip")), QStringLiteral("–"));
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
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect,
                              kModemTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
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
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect,
                              kModemTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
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
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kDisconnect);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
             QStringLiteral("connected"));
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
        QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
        QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                 QStringLiteral("disabled"));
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
    QVERIFY2(!ussdPage()->conversation().contains(QStringLiteral("Error: ")),
             qPrintable(ussdPage()->conversation()));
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
    QVERIFY(send(QStringLiteral("2")));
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
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("not registered"), kModemTimeoutMs);
    QCOMPARE(m_rig.modemControl(QStringLiteral("SetRegistration"), {1u}).type(),
             QDBusMessage::ReplyMessage);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("not connected"), kModemTimeoutMs);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("operator")),
             QStringLiteral("Quillnet"));
}

// A SIM that asks for its PIN: the daemon exports the modem locked, with nothing of the
// SIM's, so no customisation; once the PIN is given, the SIM's customisation.
void tst_RealDaemon::simAsksForItsPin()
{
    QString strError;
    QVERIFY2(m_rig.unplug(&strError), qPrintable(strError));
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), kModemTimeoutMs);
    QVERIFY(m_rig.waitForModem(false, kModemTimeoutMs));
    QCOMPARE(m_rig.modemControl(QStringLiteral("SetSimPin"), {QStringLiteral("1234")}).type(),
             QDBusMessage::ReplyMessage);
    QVERIFY2(m_rig.plug(&strError), qPrintable(strError));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("SIM locked"), kModemTimeoutMs);
    // Locked, the SIM tells nothing: no customisation, and the toolbar follows the device
    // switch once the changes have settled.
    QCOMPARE(mm::ModemManagerService::customisationName(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), kModemTimeoutMs);

    const QString strSim = daemonProperty(m_rig.modemPath(), kModemInterface, QStringLiteral("Sim"))
                               .value<QDBusObjectPath>()
                               .path();
    const QDBusMessage reply =
        m_rig.daemonCall(strSim, QStringLiteral("org.freedesktop.ModemManager1.Sim"),
                         QStringLiteral("SendPin"), {QStringLiteral("1234")}, 30000);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    QVERIFY(waitForCustomisation());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("disabled"), kModemTimeoutMs);
}

// The daemon learns the tries left from the SIM (AT+CSIM, VERIFY without the PIN) and
// sends the code with AT+CPIN; the connect goes on once the modem has read the SIM.
void tst_RealDaemon::wrongPinThenTheRightOneConnects()
{
    plugLockedSim(kDefaultPinTries, kDefaultPukTries);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("lock")),
                              QStringLiteral("PIN wanted, 3 tries left"), kModemTimeoutMs);
    QVERIFY(click(testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), kModemTimeoutMs);
    QCOMPARE(codeDialog()->message(), QStringLiteral("Enter the PIN of the SIM.\n3 tries left."));
    enter(kWrongPin);
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), kModemTimeoutMs);
    QCOMPARE(codeDialog()->message(),
             QStringLiteral("Wrong PIN.\nEnter the PIN of the SIM.\n2 tries left."));
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("lock")),
             QStringLiteral("PIN wanted, 2 tries left"));

    enter(kPin);
    QTRY_VERIFY2_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow) == kDisconnect,
                              qPrintable(m_pWindow->statusBar()->currentMessage()),
                              kModemTimeoutMs);
    // The SIM's data came as after a SIM change: its operator's section.
    QVERIFY(waitForCustomisation());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("connected"), kModemTimeoutMs);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("lock")), QStringLiteral("none"));
    const QStringList listCommands = m_rig.modemCommands();
    QCOMPARE(listCommands.filter(QStringLiteral("AT+CPIN=")),
             (QStringList{QStringLiteral("AT+CPIN=\"%1\"").arg(kWrongPin),
                          QStringLiteral("AT+CPIN=\"%1\"").arg(kPin)}));
    QVERIFY2(listCommands.contains(QStringLiteral("ATD*99***1#")),
             qPrintable(listCommands.join(u' ')));
}

// The last PIN try is told before it is used; then the SIM wants its PUK, which comes
// with a new PIN and unlocks it.
void tst_RealDaemon::pukWhenThePinTriesRunOut()
{
    plugLockedSim(1, 2);
    QVERIFY(click(testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), kModemTimeoutMs);
    QCOMPARE(codeDialog()->message(),
             QStringLiteral("Enter the PIN of the SIM.\nThis is the last try: after a wrong PIN "
                            "the SIM wants its PUK."));
    enter(kWrongPin);
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), kModemTimeoutMs);
    QCOMPARE(codeDialog()->message(),
             QStringLiteral("The PIN was wrong too often: the SIM now wants its PUK.\nEnter the "
                            "PUK and a new PIN for the SIM.\n2 tries left."));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("lock")),
             QStringLiteral("PUK wanted, 2 tries left"));
    enter(kWrongPuk, kNewPin);
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), kModemTimeoutMs);
    QCOMPARE(codeDialog()->message(),
             QStringLiteral("Wrong PUK.\nEnter the PUK and a new PIN for the SIM.\nThis is the "
                            "last try: a wrong PUK blocks the SIM for good."));
    enter(kPuk, kNewPin);
    QTRY_VERIFY2_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow) == kDisconnect,
                              qPrintable(m_pWindow->statusBar()->currentMessage()),
                              kModemTimeoutMs);
    QVERIFY(waitForCustomisation());
    QVERIFY(
        m_rig.modemCommands().contains(QStringLiteral("AT+CPIN=\"%1\",\"%2\"").arg(kPuk, kNewPin)));
}

// The last PUK try used up: the SIM takes no code any more, which the dialog says and
// the connect button says again; nothing is sent, nothing dials.
void tst_RealDaemon::blockedSimSaysSo()
{
    plugLockedSim(0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("lock")),
                              QStringLiteral("PUK wanted, last try"), kModemTimeoutMs);
    QVERIFY(click(testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), kModemTimeoutMs);
    enter(kWrongPuk, kNewPin);
    QTRY_VERIFY_WITH_TIMEOUT(
        codeAsked() && codeDialog()->message().startsWith(QStringLiteral("The SIM is blocked")),
        kModemTimeoutMs);
    QVERIFY(!codeDialog()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    codeDialog()->reject();
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("lock")),
                              QStringLiteral("blocked: no tries left for the PUK"),
                              kModemTimeoutMs);
    QVERIFY(!m_pWindow->findChild<QPushButton*>(QStringLiteral("modemUnlockButton"))
                 ->isVisibleTo(m_pWindow.get()));
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), kModemTimeoutMs);
    QVERIFY(codeDialog()->message().startsWith(QStringLiteral("The SIM is blocked")));
    codeDialog()->reject();
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    const QStringList listCommands = m_rig.modemCommands();
    QCOMPARE(listCommands.filter(QStringLiteral("AT+CPIN=")).size(), 1);
    QVERIFY(!listCommands.contains(QStringLiteral("ATD*99***1#")));
}

void tst_RealDaemon::modemManagerRestarts()
{
    clickConnect();
    m_rig.stopDaemon();
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), kModemTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("ModemManager is not running"), kModemTimeoutMs);
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);

    // It comes back and finds the modem again: disabled, as a new one.
    QString strError;
    QVERIFY2(m_rig.startDaemon(&strError), qPrintable(strError));
    QVERIFY2(m_rig.plug(&strError), qPrintable(strError));
    QVERIFY(waitForCustomisation());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("disabled"), kModemTimeoutMs);
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
}

void tst_RealDaemon::unpluggedWhileConnected()
{
    clickConnect();
    QString strError;
    QVERIFY2(m_rig.unplug(&strError), qPrintable(strError));
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), kModemTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect,
                              kModemTimeoutMs);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
             QStringLiteral("no modem"));
    QVERIFY(m_rig.waitForModem(false, kModemTimeoutMs));

    // Plugged in again: the customisation comes back.
    QVERIFY2(m_rig.plug(&strError), qPrintable(strError));
    QVERIFY(waitForCustomisation());
}

QTEST_MAIN(tst_RealDaemon)
#include "tst_realdaemon.moc"
