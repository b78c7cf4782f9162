// SPDX-License-Identifier: BSD-3-Clause
// The dashboard on ModemManager, end to end on the mock: a modem comes, the toolbar
// takes its operator's customisation, connects and disconnects with the modem, runs a
// USSD session through the USSD page, and goes back to the common section when the
// modem goes; connects and USSD requests that fail, and ModemManager restarting, show
// nothing as succeeded.
#include <DashboardFixture.h>
#include <LogPane.h>
#include <MockModemManager.h>
#include <PluginPages.h>
#include <UssdPage.h>

#include <modemmanager/ModemManagerService.h>
#include <sim/SimHost.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using dashboard::DashboardWindow;
using mmmock::MockModemManager;

namespace {

// The sample root's Quillnet section adds an e-mail button; the common part has none.
const QString kQuillnetOnly = QStringLiteral("E-mail");
const QString kConnect = QStringLiteral("Connect");
const QString kDisconnect = QStringLiteral("Disconnect");

QVariantMap quillnetSim()
{
    return {{QStringLiteral("Imsi"), QStringLiteral("262011234567890")},
            {QStringLiteral("OperatorIdentifier"), QStringLiteral("26201")},
            {QStringLiteral("OperatorName"), QStringLiteral("Quillnet")}};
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
    void ussdReplyBeforeTheSessionStates();
    void recoversWhenModemManagerRestarts();
    void newToolbarKeepsTheConnection();
    void waitsForModemManager();
    void viewMenuHasNoSimulator();

private:
    // A Quillnet modem on the mock; the toolbar takes its customisation.
    bool plugModem();
    bool hasButton(const QString& strText) const;
    QString connectButtonText() const;
    QString connectionLabel() const;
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
    return QTest::qWaitFor([this] { return hasButton(kQuillnetOnly); }, 10000);
}

bool tst_MmDashboard::hasButton(const QString& strText) const
{
    return testsupport::visibleButtonTexts(*m_pWindow).contains(strText);
}

QString tst_MmDashboard::connectButtonText() const
{
    const QStringList listTexts = testsupport::visibleButtonTexts(*m_pWindow);
    return listTexts.contains(kDisconnect) ? kDisconnect
           : listTexts.contains(kConnect)  ? kConnect
                                           : QString();
}

QString tst_MmDashboard::connectionLabel() const
{
    const auto* pLabel = m_pWindow->findChild<QLabel*>(QStringLiteral("connectionLabel"));
    return pLabel ? pLabel->text() : QString();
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
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ModemManager1"), m_strModem, strInterface, strMethod);
    call.setArguments(listArguments);
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    QDBusConnection::disconnectFromBus(QStringLiteral("tst-mmdashboard-other"));
    return reply.type() == QDBusMessage::ReplyMessage;
}

void tst_MmDashboard::theRoad()
{
    // No modem yet: the common section, not connected.
    QVERIFY(!hasButton(kQuillnetOnly));
    QCOMPARE(connectButtonText(), kConnect);

    QVERIFY(plugModem());

    // Connect: the configured APN reaches ModemManager; the button follows the modem.
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_COMPARE_WITH_TIMEOUT(connectButtonText(), kDisconnect, 10000);
    QCOMPARE(connectionLabel(), QStringLiteral("Connected"));
    const QList<QVariantList> listConnects = m_mock.calls(QStringLiteral("Connect"));
    QCOMPARE(listConnects.size(), 1);
    QCOMPARE(listConnects.constFirst().constFirst().toMap().value(QStringLiteral("apn")),
             QVariant(QStringLiteral("internet")));

    // Disconnected from outside the dashboard: the button follows again.
    QVERIFY(callModem(QStringLiteral("org.freedesktop.ModemManager1.Modem.Simple"),
                      QStringLiteral("Disconnect"),
                      {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))}));
    QTRY_COMPARE_WITH_TIMEOUT(connectButtonText(), kConnect, 10000);
    QCOMPARE(connectionLabel(), QStringLiteral("Not connected"));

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
    QTRY_VERIFY_WITH_TIMEOUT(!hasButton(kQuillnetOnly), 10000);
    QCOMPARE(connectButtonText(), kConnect);
}

void tst_MmDashboard::refusedConnectStaysDisconnected()
{
    QVERIFY(plugModem());
    QVERIFY(m_mock.failNextCall(QStringLiteral("Connect"),
                                QStringLiteral("org.freedesktop.ModemManager1.Error.Core.Failed"),
                                QStringLiteral("No network service")));
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_pWindow->statusBar()->currentMessage().contains(QStringLiteral("No network service")),
        10000);
    // In the log pane too.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_pWindow->logPane()->visibleLines().filter(QStringLiteral("No network service")).size() ==
            1,
        10000);
    testsupport::settle();
    QCOMPARE(connectButtonText(), kConnect);
    QCOMPARE(connectionLabel(), QStringLiteral("Not connected"));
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
    QTRY_VERIFY_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage().contains(
                                 QStringLiteral("did not answer the connect in time")),
                             3500);
    QCOMPARE(connectButtonText(), kConnect);
    QCOMPARE(connectionLabel(), QStringLiteral("Not connected"));
    // The modem connects late after all: the button follows the modem, not the call.
    QTRY_COMPARE_WITH_TIMEOUT(connectButtonText(), kDisconnect, 10000);
}

void tst_MmDashboard::failedUssdRequestShowsTheError()
{
    QVERIFY(plugModem());
    QVERIFY(m_mock.failNextCall(QStringLiteral("Initiate"),
                                QStringLiteral("org.freedesktop.ModemManager1.Error.Core.Failed"),
                                QStringLiteral("USSD service not available")));
    QVERIFY(testsupport::clickButton(*m_pWindow, ussdButton()));
    QTRY_VERIFY_WITH_TIMEOUT(ussdPage() && ussdPage()->conversation().contains(
                                               QStringLiteral("USSD service not available")),
                             10000);
    QVERIFY(ussdPage()->conversation().contains(QStringLiteral("Error: ")));
    QVERIFY(!ussdPage()->conversation().contains(QStringLiteral("Network: ")));
    testsupport::settle();
    QVERIFY(ussdButton()->isEnabled());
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

void tst_MmDashboard::recoversWhenModemManagerRestarts()
{
    QVERIFY(plugModem());
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_COMPARE_WITH_TIMEOUT(connectButtonText(), kDisconnect, 10000);

    // ModemManager goes in the middle of the session: no modem, nothing connected.
    m_mock.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!hasButton(kQuillnetOnly), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(connectionLabel(), QStringLiteral("Not connected"), 10000);
    QCOMPARE(connectButtonText(), kConnect);

    // It comes back with the modem: the toolbar follows.
    QString strError;
    QVERIFY2(m_mock.start(m_bus.address(), QByteArray(), &strError), qPrintable(strError));
    QVERIFY(plugModem());
    QCOMPARE(connectButtonText(), kConnect);
}

// Another operator's SIM while connected: a new toolbar, which shows the connection.
void tst_MmDashboard::newToolbarKeepsTheConnection()
{
    QVERIFY(plugModem());
    QVERIFY(testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kConnect)));
    QTRY_COMPARE_WITH_TIMEOUT(connectButtonText(), kDisconnect, 10000);

    const QString strBrasko =
        m_mock.addSim({{QStringLiteral("Imsi"), QStringLiteral("234101234567890")},
                       {QStringLiteral("OperatorIdentifier"), QStringLiteral("23410")}});
    QVERIFY(m_mock.setModemSim(m_strModem, strBrasko));
    // Brasko's section keeps the shop that Quillnet's removes.
    QTRY_VERIFY_WITH_TIMEOUT(hasButton(QStringLiteral("Shop")) && !hasButton(kQuillnetOnly), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(connectButtonText(), kDisconnect, 10000);
    QCOMPARE(connectionLabel(), QStringLiteral("Connected"));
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
    QVERIFY(!hasButton(kQuillnetOnly));
    QCOMPARE(connectButtonText(), kConnect);
    const auto* pState = m_pWindow->findChild<QLabel*>(QStringLiteral("modemField_connection"));
    QVERIFY(pState);
    QCOMPARE(pState->text(), QStringLiteral("ModemManager is not running"));

    // It comes, with a modem: the toolbar follows, and the message goes.
    QString strError;
    QVERIFY2(m_mock.start(m_bus.address(), QByteArrayLiteral(R"({"Modems": [{}]})"), &strError),
             qPrintable(strError));
    QTRY_VERIFY_WITH_TIMEOUT(hasButton(kQuillnetOnly), 10000);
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
             (QStringList{QStringLiteral("viewLogAction"), QStringLiteral("viewAddressesAction")}));
    QVERIFY(!m_pWindow->findChild<QDockWidget*>(QStringLiteral("simulatorPanel")));
}

QTEST_MAIN(tst_MmDashboard)
#include "tst_mmdashboard.moc"
