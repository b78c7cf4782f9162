// SPDX-License-Identifier: BSD-3-Clause
// The dashboard on ModemManager, end to end on the mock: a modem comes, the toolbar
// takes its operator's customisation, connects and disconnects with the modem, runs a
// USSD session through the USSD page, and goes back to the common section when the
// modem goes; connects and USSD requests that fail, and ModemManager restarting, show
// nothing as succeeded.
#include <DashboardFixture.h>
#include <LogPane.h>
#include <MockModemManager.h>
#include <ModemHomePage.h>
#include <ModemManagerHost.h>
#include <PluginPages.h>
#include <UssdPage.h>

#include <ModemManager.h>
#include <modemmanager/ModemManagerService.h>
#include <modemservices/ModemCommands.h>
#include <sim/SimHost.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <Sanitizers.h>

#include <memory>

using dashboard::DashboardWindow;
using mmmock::MockModemManager;
using testsupport::kConnect;
using testsupport::kDisconnect;
using testsupport::kQuillnetOnly;
using testsupport::kThreadSanitizer;

namespace {

QVariantMap quillnetSim()
{
    return {{QStringLiteral(MM_SIM_PROPERTY_IMSI), QStringLiteral("262011234567890")},
            {QStringLiteral(MM_SIM_PROPERTY_OPERATORIDENTIFIER), QStringLiteral("26201")},
            {QStringLiteral(MM_SIM_PROPERTY_OPERATORNAME), QStringLiteral("Quillnet")}};
}

// A configured access point: the provider database is not asked. After the window is
// made, which starts the host's settings afresh.
void configureApn()
{
    sim::SimHost::setSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"),
                             QStringLiteral("internet"));
}

} // namespace

class tst_MmDashboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theRoad();
    void refusedConnectStaysDisconnected();
    void connectTimingOutIsAFailure();
    void failedUssdRequestShowsTheError();
    void callOutWhenModemManagerLeaves();
    void failuresInTheWindowsLanguage_data();
    void failuresInTheWindowsLanguage();
    void ussdReplyBeforeTheSessionStates();
    void endedSessionIsToldInTheConversation();
    void recoversWhenModemManagerRestarts();
    void newToolbarKeepsTheConnection();
    void connectionTheWindowMissedIsNotAnswered();
    void waitsForModemManager();
    void viewMenuHasNoSimulator();
    void otherModesLayoutKeepsTheHomePageReadable_data();
    void otherModesLayoutKeepsTheHomePageReadable();
    void exitsOnAFrozenBus();
    void commandsFollowANewBus();
    void commandWaitsForTheBus_data();
    void commandWaitsForTheBus();

private:
    // A Quillnet modem on the mock; the toolbar takes its customisation.
    bool plugModem();
    QAction* ussdButton() const;
    dashboard::UssdPage* ussdPage() const;
    // A call as ModemManager's other clients (mmcli, NetworkManager) make it.
    bool callModem(const QString& strInterface, const QString& strMethod,
                   const QVariantList& listArguments);

    mmmock::PrivateBus m_bus;
    MockModemManager m_mock;
    std::unique_ptr<DashboardWindow> m_pWindow;
    QString m_strModem;
};

void tst_MmDashboard::initTestCase()
{
    testsupport::useLayoutFont();
    QString strError;
    QVERIFY2(m_bus.start(&strError), qPrintable(strError));
}

void tst_MmDashboard::init()
{
    QString strError;
    QVERIFY2(m_mock.start(m_bus.address(), QByteArray(), &strError), qPrintable(strError));
    dashboard::DashboardOptions options = testsupport::sampleOptions();
    options.bModemManager = true;
    m_pWindow = testsupport::startDashboard(options);
    QVERIFY(m_pWindow);
    QVERIFY(m_pWindow->modemHost());
    QVERIFY(testsupport::toolBar(*m_pWindow));
    configureApn();
}

void tst_MmDashboard::cleanup()
{
    m_pWindow.reset();
    QVERIFY(!mm::ModemManagerService::isRunning());
    m_mock.stop();
    m_strModem.clear();
}

bool tst_MmDashboard::plugModem()
{
    const QString strSim = m_mock.addSim(quillnetSim());
    m_strModem = m_mock.addModem(strSim);
    if (m_strModem.isEmpty()) {
        qWarning("%s", qPrintable(m_mock.error()));
        return false;
    }
    return QTest::qWaitFor([this] { return testsupport::hasButton(*m_pWindow, kQuillnetOnly); },
                           10000);
}

QAction* tst_MmDashboard::ussdButton() const
{
    return testsupport::configButton(*m_pWindow, QStringLiteral("Prepaid USSD"));
}

dashboard::UssdPage* tst_MmDashboard::ussdPage() const
{
    return m_pWindow->findChild<dashboard::UssdPage*>(QStringLiteral("ussdPage"));
}

bool tst_MmDashboard::callModem(const QString& strInterface, const QString& strMethod,
                                const QVariantList& listArguments)
{
    QDBusConnection bus =
        QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("tst-mmdashboard-other"));
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral(MM_DBUS_SERVICE), m_strModem,
                                                       strInterface, strMethod);
    call.setArguments(listArguments);
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    QDBusConnection::disconnectFromBus(QStringLiteral("tst-mmdashboard-other"));
    return reply.type() == QDBusMessage::ReplyMessage;
}

void tst_MmDashboard::theRoad()
{
    // No modem yet: the common section, not connected.
    QVERIFY(!testsupport::hasButton(*m_pWindow, kQuillnetOnly));
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);

    QVERIFY(plugModem());

    // Connect: the configured APN reaches ModemManager; the button follows the modem.
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    QCOMPARE(testsupport::connectionLabel(*m_pWindow), QStringLiteral("Connected"));
    const QList<QVariantList> listConnects = m_mock.calls(QStringLiteral("Connect"));
    QCOMPARE(listConnects.size(), 1);
    QCOMPARE(listConnects.constFirst().constFirst().toMap().value(QStringLiteral("apn")),
             QVariant(QStringLiteral("internet")));

    // Disconnected from outside the dashboard: the button follows again.
    QVERIFY(callModem(QStringLiteral(MM_DBUS_INTERFACE_MODEM_SIMPLE), QStringLiteral("Disconnect"),
                      {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))}));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect, 10000);
    QCOMPARE(testsupport::connectionLabel(*m_pWindow), QStringLiteral("Not connected"));

    // A USSD button runs the configured code; the reply shows in the USSD page, which
    // comes to the front; the answer goes through Respond.
    QVERIFY(m_mock.setUssdReply(QStringLiteral("*100#"),
                                QStringLiteral("Balance: 5.00 EUR\n1: Top up"), true));
    QVERIFY(m_mock.setUssdReply(QStringLiteral("1"), QStringLiteral("Top-up requested."), false));
    QVERIFY(testsupport::clickButton(*m_pWindow, ussdButton()));
    QTRY_VERIFY_WITH_TIMEOUT(ussdPage() && ussdPage()->conversation().contains(
                                               QStringLiteral("Balance: 5.00 EUR\n1: Top up")),
                             10000);
    QCOMPARE(m_pWindow->pages()->currentPlugin(), QStringLiteral("USSDUIPlugin"));
    // The status bar names the page as the toolbar shows it.
    QCOMPARE(m_pWindow->findChild<QLabel*>(QStringLiteral("currentPluginLabel"))->text(),
             QStringLiteral("Page: USSD"));
    // Once, though ModemManager also sets it as the network's request.
    testsupport::settle();
    QCOMPARE(ussdPage()->conversation().count(QStringLiteral("Balance: 5.00 EUR")), 1);
    QCOMPARE(m_mock.calls(QStringLiteral("Initiate")),
             QList<QVariantList>{QVariantList{QStringLiteral("*100#")}});
    // While the network waits for the answer, the USSD buttons are off.
    QTRY_VERIFY_WITH_TIMEOUT(!ussdButton()->isEnabled(), 10000);
    auto* pInput = ussdPage()->findChild<QLineEdit*>(QStringLiteral("ussdInput"));
    QVERIFY(pInput);
    pInput->setText(QStringLiteral("1"));
    QTest::mouseClick(ussdPage()->findChild<QPushButton*>(QStringLiteral("ussdSend")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        ussdPage()->conversation().contains(QStringLiteral("Top-up requested.")), 10000);
    QCOMPARE(m_mock.calls(QStringLiteral("Respond")),
             QList<QVariantList>{QVariantList{QStringLiteral("1")}});
    QTRY_VERIFY_WITH_TIMEOUT(ussdButton() && ussdButton()->isEnabled(), 10000);

    // Unplugged: back to the common section.
    QVERIFY(m_mock.removeModem(m_strModem));
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), 10000);
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
}

void tst_MmDashboard::refusedConnectStaysDisconnected()
{
    QVERIFY(plugModem());
    QVERIFY(m_mock.failNextCall(QStringLiteral("Connect"),
                                QStringLiteral(MM_CORE_ERROR_DBUS_PREFIX ".Failed"),
                                QStringLiteral("No network service")));
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_COMPARE_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage(),
                              QStringLiteral("Could not connect: the modem reported an error."),
                              10000);
    // ModemManager's own words and the error's name in the log pane only.
    QTRY_VERIFY_WITH_TIMEOUT(m_pWindow->logPane()
                                     ->visibleLines()
                                     .filter(QStringLiteral("No network service "
                                                            "(org.freedesktop.ModemManager1."
                                                            "Error.Core.Failed)"))
                                     .size() == 1,
                             10000);
    testsupport::settle();
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    QCOMPARE(testsupport::connectionLabel(*m_pWindow), QStringLiteral("Not connected"));
    QVERIFY(!m_pWindow->modemHost()->dialup.IsConnected());
}

void tst_MmDashboard::connectTimingOutIsAFailure()
{
    QTemporaryDir dir;
    QFile settings(dir.filePath(QStringLiteral("modem.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly) &&
            settings.write("[ModemManager]\nConnectTimeoutMs=300\n") > 0);
    settings.close();
    m_pWindow.reset();
    dashboard::DashboardOptions options = testsupport::sampleOptions();
    options.bModemManager = true;
    options.strSettings = settings.fileName();
    m_pWindow = testsupport::startDashboard(options);
    QVERIFY(m_pWindow);
    configureApn();
    QVERIFY(plugModem());

    QVERIFY(m_mock.stallNextCall(QStringLiteral("Connect"), 4.0));
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_pWindow->statusBar()->currentMessage(),
        QStringLiteral("Could not connect: ModemManager did not answer in time."), 3500);
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    QCOMPARE(testsupport::connectionLabel(*m_pWindow), QStringLiteral("Not connected"));
    // The modem connects late after all: the button follows the modem, not the call.
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
}

void tst_MmDashboard::failedUssdRequestShowsTheError()
{
    QVERIFY(plugModem());
    QVERIFY(m_mock.failNextCall(QStringLiteral("Initiate"),
                                QStringLiteral(MM_CORE_ERROR_DBUS_PREFIX ".Failed"),
                                QStringLiteral("USSD service not available")));
    QVERIFY(testsupport::clickButton(*m_pWindow, ussdButton()));
    QTRY_VERIFY_WITH_TIMEOUT(ussdPage() && ussdPage()->conversation().contains(
                                               QStringLiteral("Error: The USSD request was not "
                                                              "answered: the modem reported an "
                                                              "error.")),
                             10000);
    QVERIFY(!ussdPage()->conversation().contains(QStringLiteral("USSD service not available")));
    QVERIFY(!ussdPage()->conversation().contains(QStringLiteral("Network: ")));
    testsupport::settle();
    QVERIFY(ussdButton()->isEnabled());
}

// A connect that is out when ModemManager goes ends at once, and says so: not as a
// timeout, which it is not.
void tst_MmDashboard::callOutWhenModemManagerLeaves()
{
    QVERIFY(plugModem());
    QVERIFY(m_mock.stallNextCall(QStringLiteral("Connect"), 5.0));
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTest::qWait(500);
    // ModemManager's absence is said right after.
    QSignalSpy messages(m_pWindow->statusBar(), &QStatusBar::messageChanged);
    m_mock.stop();
    const auto said = [&messages] {
        for (const QList<QVariant>& listArguments : qAsConst(messages)) {
            if (listArguments.value(0).toString() ==
                QLatin1String("Could not connect: ModemManager left the system bus before it "
                              "answered.")) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(said(), 4000);
}

void tst_MmDashboard::failuresInTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("strLanguage");
    QTest::addColumn<QString>("strError");
    QTest::addColumn<QString>("strText");
    QTest::newRow("de, unauthorized")
        << QStringLiteral("de") << QStringLiteral(MM_CORE_ERROR_DBUS_PREFIX ".Unauthorized")
        << QStringLiteral("Verbindung nicht möglich: Dazu fehlt Ihnen die Berechtigung.");
    QTest::newRow("de, no SIM")
        << QStringLiteral("de")
        << QStringLiteral(MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".SimNotInserted")
        << QStringLiteral("Verbindung nicht möglich: Die SIM-Karte fehlt, ist gesperrt oder "
                          "nicht nutzbar.");
    QTest::newRow("de, SIM PIN")
        << QStringLiteral("de") << QStringLiteral(MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".SimPin")
        << QStringLiteral("Verbindung nicht möglich: Die SIM-Karte verlangt ihre PIN oder ihren "
                          "PUK.");
    QTest::newRow("ar, wrong state")
        << QStringLiteral("ar") << QStringLiteral(MM_CORE_ERROR_DBUS_PREFIX ".WrongState")
        << QString::fromUtf8("تعذّر الاتصال: المودم ليس جاهزًا لذلك.");
    QTest::newRow("ar, no carrier")
        << QStringLiteral("ar") << QStringLiteral(MM_CONNECTION_ERROR_DBUS_PREFIX ".NoCarrier")
        << QString::fromUtf8("تعذّر الاتصال: لم تقبل الشبكة الاتصال.");
}

// The status bar speaks the window's language; the error's name stays in the log.
void tst_MmDashboard::failuresInTheWindowsLanguage()
{
    QFETCH(QString, strLanguage);
    QFETCH(QString, strError);
    QFETCH(QString, strText);
    QVERIFY(plugModem());
    m_pWindow->switchLanguage(strLanguage);
    testsupport::settle();
    QVERIFY(m_mock.failNextCall(QStringLiteral("Connect"), strError, QStringLiteral("refused")));
    m_pWindow->toggleConnection();
    QTRY_COMPARE_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage(), strText, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pWindow->logPane()->visibleLines().filter(strError).isEmpty(),
                             10000);
}

// ModemManager answers a USSD call after setting the session's states, but the states
// come on another connection and may come later: the page must still answer the
// network (Respond) while it waits, and start anew (Initiate) once the session ended.
void tst_MmDashboard::ussdReplyBeforeTheSessionStates()
{
    QVERIFY(plugModem());
    QVERIFY(m_mock.setUssdReply(QStringLiteral("*100#"), QStringLiteral("Menu\n1: Top up"), true));
    QVERIFY(m_mock.setUssdReply(QStringLiteral("1"), QStringLiteral("Top-up requested."), false));
    auto* pInput = ussdPage()->findChild<QLineEdit*>(QStringLiteral("ussdInput"));
    auto* pSend = ussdPage()->findChild<QPushButton*>(QStringLiteral("ussdSend"));
    QVERIFY(pInput && pSend);
    const auto sendAtOnce = [&](const QString& strText) {
        pInput->setText(strText);
        QTest::mouseClick(pSend, Qt::LeftButton);
    };

    // Idle, then active and waiting for a response, both after the reply.
    QVERIFY(m_mock.delayUssdStates(0.5));
    QVERIFY(testsupport::clickButton(*m_pWindow, ussdButton()));
    QTRY_VERIFY_WITH_TIMEOUT(ussdPage()->conversation().contains(QStringLiteral("1: Top up")),
                             10000);
    // Waiting for a response, then active and idle, both after the reply.
    QVERIFY(m_mock.delayUssdStates(0.5));
    sendAtOnce(QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(
        ussdPage()->conversation().contains(QStringLiteral("Top-up requested.")), 10000);
    sendAtOnce(QStringLiteral("*100#"));
    QTRY_COMPARE_WITH_TIMEOUT(m_mock.calls(QStringLiteral("Initiate")).size(), 2, 10000);

    QCOMPARE(m_mock.calls(QStringLiteral("Initiate")),
             (QList<QVariantList>{QVariantList{QStringLiteral("*100#")},
                                  QVariantList{QStringLiteral("*100#")}}));
    QCOMPARE(m_mock.calls(QStringLiteral("Respond")),
             QList<QVariantList>{QVariantList{QStringLiteral("1")}});
    QVERIFY2(!ussdPage()->conversation().contains(QStringLiteral("Error: ")),
             qPrintable(ussdPage()->conversation()));
}

// "End session" while the network waits for an answer: the conversation says so, and the
// next code starts a new session.
void tst_MmDashboard::endedSessionIsToldInTheConversation()
{
    QVERIFY(plugModem());
    QVERIFY(m_mock.setUssdReply(QStringLiteral("*100#"), QStringLiteral("Menu\n1: Top up"), true));
    QVERIFY(testsupport::clickButton(*m_pWindow, ussdButton()));
    QTRY_VERIFY_WITH_TIMEOUT(ussdPage()->conversation().contains(QStringLiteral("1: Top up")),
                             10000);
    auto* pCancel = ussdPage()->findChild<QPushButton*>(QStringLiteral("ussdCancel"));
    QVERIFY(pCancel);
    QTRY_VERIFY_WITH_TIMEOUT(pCancel->isEnabled(), 10000);
    QVERIFY(!ussdPage()->conversation().contains(QStringLiteral("The session ended.")));
    QTest::mouseClick(pCancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        ussdPage()->conversation().endsWith(QStringLiteral("\nThe session ended.")), 10000);
    QCOMPARE(ussdPage()->conversation().count(QStringLiteral("The session ended.")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!pCancel->isEnabled(), 10000);
}

void tst_MmDashboard::recoversWhenModemManagerRestarts()
{
    QVERIFY(plugModem());
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);

    // ModemManager goes in the middle of the session: no modem, nothing connected.
    m_mock.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectionLabel(*m_pWindow),
                              QStringLiteral("Not connected"), 10000);
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);

    // It comes back with the modem: the toolbar follows.
    QString strError;
    QVERIFY2(m_mock.start(m_bus.address(), QByteArray(), &strError), qPrintable(strError));
    QVERIFY(plugModem());
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
}

// Another operator's SIM while connected: a new toolbar, which shows the connection.
void tst_MmDashboard::newToolbarKeepsTheConnection()
{
    QVERIFY(plugModem());
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);

    const QString strBrasko = m_mock.addSim(
        {{QStringLiteral(MM_SIM_PROPERTY_IMSI), QStringLiteral("234101234567890")},
         {QStringLiteral(MM_SIM_PROPERTY_OPERATORIDENTIFIER), QStringLiteral("23410")}});
    QVERIFY(m_mock.setModemSim(m_strModem, strBrasko));
    // Brasko's section keeps the shop that Quillnet's removes.
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::hasButton(*m_pWindow, QStringLiteral("Shop")) &&
                                 !testsupport::hasButton(*m_pWindow, kQuillnetOnly),
                             10000);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    QCOMPARE(testsupport::connectionLabel(*m_pWindow), QStringLiteral("Connected"));
}

// The device service's thread sees the modem connect and disconnect again while the
// window's thread is busy. What the dial-up answered meanwhile (a toolbar made then asks
// it) is undone by what it tells afterwards.
void tst_MmDashboard::connectionTheWindowMissedIsNotAnswered()
{
    QVERIFY(plugModem());
    IDialupUIService& dialup = m_pWindow->modemHost()->dialup;
    QSignalSpy spyConnection(&m_pWindow->modemHost()->dialup,
                             &mm::DialupChooser::connectionChanged);
    const auto setState = [this](MMModemState nState) {
        return m_mock.setProperties(m_strModem, QStringLiteral(MM_DBUS_INTERFACE_MODEM),
                                    {{QStringLiteral(MM_MODEM_PROPERTY_STATE), int(nState)}});
    };
    // Waits for the device service's thread alone: this thread runs no events meanwhile.
    const auto serviceSees = [](bool bConnected) {
        QDeadlineTimer deadline(10000);
        while (mm::ModemManagerService::snapshot().isConnected() != bConnected &&
               !deadline.hasExpired()) {
            QThread::msleep(5);
        }
        return mm::ModemManagerService::snapshot().isConnected() == bConnected;
    };
    QVERIFY(setState(MM_MODEM_STATE_CONNECTED));
    QVERIFY(serviceSees(true));
    const bool bAnswered = dialup.IsConnected();
    QVERIFY(setState(MM_MODEM_STATE_REGISTERED));
    QVERIFY(serviceSees(false));

    QTest::qWait(500);
    QVERIFY(!dialup.IsConnected());
    QCOMPARE(spyConnection.isEmpty() ? bAnswered : spyConnection.constLast().at(0).toBool(), false);
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
}

void tst_MmDashboard::waitsForModemManager()
{
    m_pWindow.reset();
    m_mock.stop();
    dashboard::DashboardOptions options = testsupport::sampleOptions();
    options.bModemManager = true;
    m_pWindow = testsupport::startDashboard(options);
    QVERIFY(m_pWindow);
    configureApn();

    // No ModemManager: said in the status bar; the toolbar in its no-device state.
    QTRY_VERIFY_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage().contains(
                                 QStringLiteral("is not on the system bus; waiting for it")),
                             10000);
    QVERIFY(!testsupport::hasButton(*m_pWindow, kQuillnetOnly));
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    const auto* pState = m_pWindow->findChild<QLabel*>(QStringLiteral("modemField_connection"));
    QVERIFY(pState);
    QCOMPARE(pState->text(), QStringLiteral("ModemManager is not running"));

    // It comes, with a modem: the toolbar follows, and the message goes.
    QString strError;
    QVERIFY2(m_mock.start(m_bus.address(), QByteArrayLiteral(R"({"Modems": [{}]})"), &strError),
             qPrintable(strError));
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::hasButton(*m_pWindow, kQuillnetOnly), 10000);
    // The window may hear of it a moment after the toolbar.
    QTRY_VERIFY_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage().isEmpty(), 10000);
    QCOMPARE(pState->text(), QStringLiteral("not connected"));
}

// Nothing is simulated on a real modem: the View menu offers the log and its list only.
void tst_MmDashboard::viewMenuHasNoSimulator()
{
    m_pWindow->showDocks();
    auto* pView = m_pWindow->findChild<QMenu*>(QStringLiteral("viewMenu"));
    QVERIFY(pView);
    QStringList listNames;
    const QList<QAction*> listActions = pView->actions();
    for (QAction* pAction : listActions) {
        listNames.append(pAction->objectName());
    }
    QCOMPARE(listNames,
             (QStringList{QStringLiteral("viewLogAction"), QStringLiteral("viewAddressesAction"),
                          QStringLiteral("languageMenuAction")}));
    QVERIFY(!m_pWindow->findChild<QDockWidget*>(QStringLiteral("simulatorPanel")));
}

void tst_MmDashboard::otherModesLayoutKeepsTheHomePageReadable_data()
{
    // Under the modem's own group too: as a layout that is not the modem's would be.
    QTest::addColumn<bool>("asTheModems");
    QTest::newRow("saved by the simulated host") << false;
    QTest::newRow("the simulated host's, as the modem's") << true;
}

// The simulated host's layout holds the simulator beside the log; restored on the modem,
// where the log is the only dock, it must leave the home page readable.
void tst_MmDashboard::otherModesLayoutKeepsTheHomePageReadable()
{
    QFETCH(bool, asTheModems);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("dashboard.conf")), QSettings::IniFormat);
    m_pWindow.reset();
    {
        dashboard::DashboardOptions options = testsupport::sampleOptions();
        options.size = dashboard::DashboardOptions().size;
        const auto pSimulated = testsupport::startDashboard(options);
        QVERIFY(pSimulated);
        pSimulated->showDocks();
        testsupport::settle();
        pSimulated->saveLayout(settings);
    }
    const QString strSimulated = DashboardWindow::layoutGroup(false);
    const QString strModem = DashboardWindow::layoutGroup(true);
    QVERIFY(strSimulated != strModem);
    if (asTheModems) {
        settings.beginGroup(strSimulated);
        const QStringList listKeys = settings.childKeys();
        QVERIFY(!listKeys.isEmpty());
        QMap<QString, QVariant> mapValues;
        for (const QString& strKey : listKeys) {
            mapValues.insert(strKey, settings.value(strKey));
        }
        settings.endGroup();
        settings.beginGroup(strModem);
        for (auto it = mapValues.cbegin(); it != mapValues.cend(); ++it) {
            settings.setValue(it.key(), it.value());
        }
        settings.endGroup();
    }

    dashboard::DashboardOptions options = testsupport::sampleOptions();
    options.bModemManager = true;
    options.size = dashboard::DashboardOptions().size;
    m_pWindow = std::make_unique<DashboardWindow>(options);
    QString strError;
    QVERIFY2(m_pWindow->start(&strError), qPrintable(strError));
    m_pWindow->restoreLayout(settings);
    m_pWindow->show();
    m_pWindow->showDocks();
    QVERIFY(plugModem());
    testsupport::settle();

    QCOMPARE(m_pWindow->pages()->currentPlugin(), QStringLiteral("Home"));
    const QWidget* pPage = m_pWindow->pages()->currentWidget();
    QVERIFY2(m_pWindow->pages()->height() >= pPage->minimumSizeHint().height(),
             qPrintable(QStringLiteral("page %1 high, needs %2")
                            .arg(m_pWindow->pages()->height())
                            .arg(pPage->minimumSizeHint().height())));
    const QList<QLabel*> listLabels = m_pWindow->findChildren<QLabel*>();
    int nRows = 0;
    for (const QLabel* pLabel : listLabels) {
        if (pLabel->objectName().startsWith(QLatin1String("modemField_")) ||
            pLabel->objectName().startsWith(QLatin1String("modemLabel_"))) {
            ++nRows;
            QVERIFY2(pLabel->height() >= pLabel->sizeHint().height(),
                     qPrintable(QStringLiteral("%1 %2 high, needs %3")
                                    .arg(pLabel->objectName())
                                    .arg(pLabel->height())
                                    .arg(pLabel->sizeHint().height())));
        }
    }
    // Thirteen rows of the modem and four of NetworkManager, a label and a value each.
    QCOMPARE(nRows, 34);
    // The rows take all the room the page has below its description.
    auto* pHomeScroll = m_pWindow->findChild<QScrollArea*>(QStringLiteral("modemHomeScroll"));
    QVERIFY(pHomeScroll);
    QCOMPARE(pHomeScroll->geometry().bottom(),
             pPage->contentsRect().bottom() - pPage->layout()->contentsMargins().bottom());
    QCOMPARE(m_pWindow->findChild<dashboard::ModemHomePage*>()->field(QStringLiteral("number")),
             QStringLiteral("+4915112345678"));
}

// A bus daemon that is stopped (SIGSTOP) answers nothing, ever: the dashboard still
// writes its picture and ends, leaving behind the threads the bus holds.
void tst_MmDashboard::exitsOnAFrozenBus()
{
    if (kThreadSanitizer) {
        QSKIP("the dashboard checks its root in a child process (QProcess), and clang 14's "
              "thread sanitizer cannot follow the fork of a threaded process: its build of "
              "the dashboard does not run");
    }
    mmmock::PrivateBus frozen;
    QString strError;
    QVERIFY2(frozen.start(&strError), qPrintable(strError));
    QVERIFY(frozen.freeze());
    QTemporaryDir dir;
    const QString strPicture = dir.filePath(QStringLiteral("frozen.png"));
    mmmock::ChildProcess dashboard;
    QElapsedTimer timer;
    timer.start();
    QVERIFY2(dashboard.start(
                 QStringLiteral(MTB_DASHBOARD_BINARY),
                 {QStringLiteral("--modem"), QStringLiteral("modemmanager"),
                  QStringLiteral("--screenshot"), strPicture, QStringLiteral("--quiet"),
                  QStringLiteral("--size"), QStringLiteral("800x600")},
                 {{QByteArrayLiteral("DBUS_SYSTEM_BUS_ADDRESS"), frozen.address().toLocal8Bit()},
                  {QByteArrayLiteral("QT_QPA_PLATFORM"), QByteArrayLiteral("offscreen")}},
                 mmmock::ChildProcess::Output::Log, &strError),
             qPrintable(strError));
    // A hang check, not a speed goal: the dashboard waits up to 5 s for the modem before
    // its picture, and may take 2 s to end after it.
    const int nStatus = dashboard.waitForExit(10000);
    const qint64 nElapsedMs = timer.elapsed();
    QVERIFY(frozen.thaw());
    QVERIFY2(nStatus == 0, qPrintable(QStringLiteral("status %1 after %2 ms: %3")
                                          .arg(nStatus)
                                          .arg(nElapsedMs)
                                          .arg(dashboard.log())));
    QVERIFY(QFileInfo(strPicture).size() > 0);
}

// The dial-up's own connection breaks with the bus; the next bus, at another address,
// takes its calls within the retry interval.
void tst_MmDashboard::commandsFollowANewBus()
{
    QVERIFY(plugModem());
    QVERIFY(m_bus.kill());
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), 10000);
    m_mock.stop();
    m_bus.stop();
    QString strError;
    QVERIFY2(m_bus.start(&strError), qPrintable(strError));
    QVERIFY2(m_mock.start(m_bus.address(), QByteArray(), &strError), qPrintable(strError));
    QVERIFY(plugModem());
    // The commands find the new bus at their next check, the retry interval after.
    QTest::qWait(mm::timeouts::kRetryIntervalMs + 500);
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    QCOMPARE(m_mock.calls(QStringLiteral("Connect")).size(), 1);
}

void tst_MmDashboard::commandWaitsForTheBus_data()
{
    QTest::addColumn<bool>("bReached");
    QTest::newRow("reached") << true;
    QTest::newRow("not reached in time") << false;
}

// The commands make their connection to the bus off the GUI thread as they start: a
// click before it is made waits for it and goes, instead of failing; one that would wait
// longer than its call may take fails, and is not sent later.
void tst_MmDashboard::commandWaitsForTheBus()
{
    QFETCH(bool, bReached);
    QVERIFY(plugModem());
    QVERIFY(m_mock.clearCalls());
    mm::CommandTimeouts timeouts;
    timeouts.nConnectMs = 1000;
    // The bus answers nothing until thawed, so the connection stays in the making.
    QVERIFY(m_bus.freeze());
    struct Thaw
    {
        mmmock::PrivateBus& bus;
        ~Thaw() { bus.thaw(); }
    } thaw{m_bus};
    mm::ModemCommands commands(timeouts);
    int nSucceeded = 0;
    QList<mm::CallFailure> listFailures;
    connect(&commands, &mm::ModemCommands::succeeded, &commands, [&] { ++nSucceeded; });
    connect(&commands, &mm::ModemCommands::failed, &commands,
            [&](mm::ModemCommands::Command, const mm::CallFailure& failed) {
                listFailures.append(failed);
            });
    mm::CallFailure failure;
    QVERIFY2(commands.connectModem(m_strModem,
                                   {{QStringLiteral("apn"), QStringLiteral("internet")}}, &failure),
             qPrintable(failure.describe()));
    QVERIFY(commands.isPending(mm::ModemCommands::Connect));
    if (bReached) {
        QTest::qWait(200);
        QVERIFY(m_bus.thaw());
        QTRY_COMPARE_WITH_TIMEOUT(nSucceeded, 1, 10000);
        QCOMPARE(listFailures.size(), 0);
        QCOMPARE(m_mock.calls(QStringLiteral("Connect")).size(), 1);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(listFailures.size(), 1, 10000);
    QCOMPARE(listFailures.constFirst().kind, mm::CallFailure::Kind::NoBus);
    QVERIFY(!commands.isPending(mm::ModemCommands::Connect));
    QVERIFY(m_bus.thaw());
    testsupport::settle();
    QTest::qWait(200);
    QCOMPARE(nSucceeded, 0);
    QCOMPARE(m_mock.calls(QStringLiteral("Connect")).size(), 0);
}

QTEST_MAIN(tst_MmDashboard)
#include "tst_mmdashboard.moc"
