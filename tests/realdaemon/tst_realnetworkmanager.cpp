// SPDX-License-Identifier: BSD-3-Clause
// The dashboard's connect through Debian's own NetworkManager, over Debian's own
// ModemManager driving a simulated Ericsson MBM modem, whose bearer has a static address
// on its network port: connect until NetworkManager's device is activated with that
// address, disconnect from the window and from nmcli, the network dropping the call,
// ModemManager's polkit refusing, ModemManager restarting, and a connection the person
// saved. NetworkManager runs in a
// network namespace of its own, one daemon for every test; each test starts a window of
// its own and leaves the device disconnected with no connection stored.
#include "ModemManagerRig.h"
#include "NetworkManagerRig.h"

#include <DashboardFixture.h>
#include <ModemHomePage.h>

#include <modemmanager/ModemManagerService.h>
#include <sim/SimHost.h>

#include <nm-dbus-interface.h>

#include <QStatusBar>
#include <QtTest>

#include <memory>

using dashboard::DashboardWindow;
using testsupport::kConnect;
using testsupport::kDisconnect;
using testsupport::kQuillnetOnly;

namespace {

// The address, gateway and name server the simulated modem gives its bearer (*E2IPCFG).
const QString kAddress = QStringLiteral("10.64.12.7");
const QString kNameServer = QStringLiteral("10.64.0.53");
// ModemManager probes a modem in a few seconds; NetworkManager enables it and connects
// in about one.
constexpr int kDaemonTimeoutMs = 30000;

} // namespace

class tst_RealNetworkManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void connectActivatesTheDevice();
    void disconnectFromNmcli();
    void networkDropsTheCall();
    void savedConnectionIsUsed();
    void refusedByModemManagersPolkit();
    void modemManagerRestarts();
    void unpluggedWhileConnected();

private:
    // The dashboard on ModemManager, with the Quillnet modem shown and the dial-up
    // through NetworkManager.
    void startWindow();
    // The device NetworkManager has for the modem, once it has one.
    QString waitForDevice(uint nState);
    bool press(const QString& strButton);
    void clickConnect();
    // The modem back: NetworkManager has a device other than the old one for it, and the
    // window, with the SIM's customisation, connects through that device.
    void connectsThroughANewDevice(const QString& strOldDevice);

    realdaemon::ModemManagerRig m_modemManager{realdaemon::ModemManagerRig::Modem::Ericsson};
    realdaemon::NetworkManagerRig m_networkManager;
    std::unique_ptr<DashboardWindow> m_pWindow;
};

void tst_RealNetworkManager::initTestCase()
{
    QString strError;
    if (!realdaemon::NetworkManagerRig::canRun(&strError)) {
        QSKIP(
            qPrintable(QStringLiteral("the genuine NetworkManager cannot run here: ") + strError));
    }
    switch (m_modemManager.start(&strError)) {
    case realdaemon::ModemManagerRig::Start::Ready:
        break;
    case realdaemon::ModemManagerRig::Start::Unavailable:
        QSKIP(qPrintable(QStringLiteral("the genuine ModemManager cannot run here: ") + strError));
    case realdaemon::ModemManagerRig::Start::Failed:
        QFAIL(qPrintable(strError));
    }
    QVERIFY2(m_networkManager.start(m_modemManager.busAddress(), &strError), qPrintable(strError));
    // NetworkManager takes the modem and enables it itself.
    QVERIFY2(!waitForDevice(NM_DEVICE_STATE_DISCONNECTED).isEmpty(),
             qPrintable(m_networkManager.daemonLog().right(4000)));
}

void tst_RealNetworkManager::init()
{
    startWindow();
}

void tst_RealNetworkManager::startWindow()
{
    dashboard::DashboardOptions options = testsupport::sampleOptions();
    options.bModemManager = true;
    m_pWindow = testsupport::startDashboard(options);
    QVERIFY(m_pWindow);
    QVERIFY(m_pWindow->modemHost());
    // A configured access point, as an operator's settings give one. After the window is
    // made, which starts the host's settings afresh.
    sim::SimHost::setSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"),
                             QStringLiteral("internet"));
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::hasButton(*m_pWindow, kQuillnetOnly), kDaemonTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_pWindow->modemHost()->dialup.usesNetworkManager(), kDaemonTimeoutMs);
}

void tst_RealNetworkManager::cleanup()
{
    m_pWindow.reset();
    QVERIFY(!mm::ModemManagerService::isRunning());
    m_modemManager.setAuthorised(true);
    // Whatever the test left: the device disconnected, no connection stored.
    const QString strDevice = m_networkManager.modemDevice(m_modemManager.modemPath());
    QString strOutput;
    if (!strDevice.isEmpty() &&
        m_networkManager.deviceState(strDevice) > NM_DEVICE_STATE_DISCONNECTED) {
        m_networkManager.nmcli({QStringLiteral("device"), QStringLiteral("disconnect"),
                                m_networkManager
                                    .property(strDevice, QStringLiteral(NM_DBUS_INTERFACE_DEVICE),
                                              QStringLiteral("Interface"))
                                    .toString()},
                               &strOutput);
    }
    QVERIFY2(!waitForDevice(NM_DEVICE_STATE_DISCONNECTED).isEmpty(), qPrintable(strOutput));
    QVERIFY2(m_networkManager.deleteConnections(&strOutput), qPrintable(strOutput));
    m_modemManager.modemControl(QStringLiteral("ClearCommands"));
}

void tst_RealNetworkManager::cleanupTestCase()
{
    m_networkManager.stop();
    m_modemManager.stop();
}

QString tst_RealNetworkManager::waitForDevice(uint nState)
{
    QString strDevice;
    const bool bReached = QTest::qWaitFor(
        [&] {
            strDevice = m_networkManager.modemDevice(m_modemManager.modemPath());
            return !strDevice.isEmpty() && m_networkManager.deviceState(strDevice) == nState;
        },
        kDaemonTimeoutMs);
    return bReached ? strDevice : QString();
}

bool tst_RealNetworkManager::press(const QString& strButton)
{
    return testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, strButton));
}

void tst_RealNetworkManager::clickConnect()
{
    QVERIFY(press(kConnect));
    QTRY_VERIFY2_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow) == kDisconnect,
                              qPrintable(m_pWindow->statusBar()->currentMessage()),
                              kDaemonTimeoutMs);
}

void tst_RealNetworkManager::connectsThroughANewDevice(const QString& strOldDevice)
{
    const QString strNewDevice = waitForDevice(NM_DEVICE_STATE_DISCONNECTED);
    QVERIFY(!strNewDevice.isEmpty());
    QVERIFY(strNewDevice != strOldDevice);
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::hasButton(*m_pWindow, kQuillnetOnly), kDaemonTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_pWindow->modemHost()->dialup.usesNetworkManager(), kDaemonTimeoutMs);
    clickConnect();
    QCOMPARE(waitForDevice(NM_DEVICE_STATE_ACTIVATED), strNewDevice);
}

// With no connection stored, the connect adds one named after the operator, and
// NetworkManager brings the modem online with the bearer's own address, route and DNS,
// which the home page shows.
void tst_RealNetworkManager::connectActivatesTheDevice()
{
    clickConnect();
    const QString strDevice = waitForDevice(NM_DEVICE_STATE_ACTIVATED);
    QVERIFY(!strDevice.isEmpty());
    QCOMPARE(m_networkManager.activeConnectionId(strDevice), QStringLiteral("Quillnet"));
    QCOMPARE(m_networkManager.connectionIds(), QStringList{QStringLiteral("Quillnet")});
    QCOMPARE(m_networkManager
                 .property(strDevice, QStringLiteral(NM_DBUS_INTERFACE_DEVICE),
                           QStringLiteral("IpInterface"))
                 .toString(),
             QStringLiteral("usb0"));
    QTRY_VERIFY_WITH_TIMEOUT(
        testsupport::homeField(*m_pWindow, QStringLiteral("ipv4")).startsWith(kAddress + u'/'),
        kDaemonTimeoutMs);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("dns")), kNameServer);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("networkManager")),
             QStringLiteral("Quillnet"));
    const QStringList listCommands = m_modemManager.modemCommands();
    QVERIFY2(listCommands.contains(QStringLiteral("AT*ENAP=1,1")),
             qPrintable(listCommands.join(u' ')));

    m_modemManager.modemControl(QStringLiteral("ClearCommands"));
    QVERIFY(press(kDisconnect));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect,
                              kDaemonTimeoutMs);
    QVERIFY(!waitForDevice(NM_DEVICE_STATE_DISCONNECTED).isEmpty());
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("ipv4")), QStringLiteral("–"));
    QVERIFY2(m_modemManager.modemCommands().contains(QStringLiteral("AT*ENAP=0")),
             qPrintable(m_modemManager.modemCommands().join(u' ')));
}

// Whoever takes the connection down, the button follows NetworkManager's device.
void tst_RealNetworkManager::disconnectFromNmcli()
{
    clickConnect();
    QString strOutput;
    QCOMPARE(m_networkManager.nmcli({QStringLiteral("connection"), QStringLiteral("down"),
                                     QStringLiteral("id"), QStringLiteral("Quillnet")},
                                    &strOutput),
             0);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect,
                              kDaemonTimeoutMs);
    QVERIFY(!waitForDevice(NM_DEVICE_STATE_DISCONNECTED).isEmpty());
}

// The network ends the packet data connection: ModemManager reports the bearer down,
// NetworkManager fails the device, and the window says why.
void tst_RealNetworkManager::networkDropsTheCall()
{
    clickConnect();
    QVERIFY(!waitForDevice(NM_DEVICE_STATE_ACTIVATED).isEmpty());
    QCOMPARE(m_modemManager.modemControl(QStringLiteral("HangUp")).type(),
             QDBusMessage::ReplyMessage);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect,
                              kDaemonTimeoutMs);
    QTRY_VERIFY2_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage().contains(
                                  QStringLiteral("the network dropped the call")),
                              qPrintable(m_pWindow->statusBar()->currentMessage()),
                              kDaemonTimeoutMs);
    QVERIFY(!waitForDevice(NM_DEVICE_STATE_DISCONNECTED).isEmpty());
}

// A gsm connection the person made is activated, and no other is added.
void tst_RealNetworkManager::savedConnectionIsUsed()
{
    QString strOutput;
    QVERIFY2(m_networkManager.nmcli(
                 {QStringLiteral("connection"), QStringLiteral("add"), QStringLiteral("type"),
                  QStringLiteral("gsm"), QStringLiteral("ifname"), QStringLiteral("*"),
                  QStringLiteral("con-name"), QStringLiteral("Mine"), QStringLiteral("apn"),
                  QStringLiteral("internet"), QStringLiteral("connection.autoconnect"),
                  QStringLiteral("no")},
                 &strOutput) == 0,
             qPrintable(strOutput));
    // Saved before the dashboard starts, as a person's connection is.
    m_pWindow.reset();
    startWindow();
    if (QTest::currentTestFailed()) {
        return;
    }
    clickConnect();
    const QString strDevice = waitForDevice(NM_DEVICE_STATE_ACTIVATED);
    QVERIFY(!strDevice.isEmpty());
    QCOMPARE(m_networkManager.activeConnectionId(strDevice), QStringLiteral("Mine"));
    QCOMPARE(m_networkManager.connectionIds(), QStringList{QStringLiteral("Mine")});
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("networkManager")),
                              QStringLiteral("Mine"), kDaemonTimeoutMs);
}

// NetworkManager asks ModemManager, whose polkit says no: NetworkManager passes on no
// error text, and fails the device with an unknown reason, which the window tells.
void tst_RealNetworkManager::refusedByModemManagersPolkit()
{
    QVERIFY(m_modemManager.setAuthorised(false));
    QVERIFY(press(kConnect));
    QTRY_VERIFY_WITH_TIMEOUT(m_pWindow->statusBar()->currentMessage().contains(
                                 QStringLiteral("ModemManager may have refused the connect")),
                             kDaemonTimeoutMs);
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    QVERIFY(!waitForDevice(NM_DEVICE_STATE_DISCONNECTED).isEmpty());
}

// ModemManager gone, NetworkManager drops the device; back, it makes a new device
// object for the modem, which the window finds again and connects through.
void tst_RealNetworkManager::modemManagerRestarts()
{
    const QString strOldDevice = waitForDevice(NM_DEVICE_STATE_DISCONNECTED);
    QVERIFY(!strOldDevice.isEmpty());
    m_modemManager.stopDaemon();
    QTRY_VERIFY_WITH_TIMEOUT(!m_pWindow->modemHost()->dialup.usesNetworkManager(),
                             kDaemonTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::hasButton(*m_pWindow, kQuillnetOnly), kDaemonTimeoutMs);

    QString strError;
    QVERIFY2(m_modemManager.startDaemon(&strError), qPrintable(strError));
    QVERIFY2(m_modemManager.plug(&strError), qPrintable(strError));
    QVERIFY(m_modemManager.waitForModem(true, kDaemonTimeoutMs));
    connectsThroughANewDevice(strOldDevice);
}

// The modem goes while online: NetworkManager removes its device, and the window shows
// no modem; plugged in again, NetworkManager makes a new device, which the window
// connects through.
void tst_RealNetworkManager::unpluggedWhileConnected()
{
    clickConnect();
    const QString strOldDevice = waitForDevice(NM_DEVICE_STATE_ACTIVATED);
    QVERIFY(!strOldDevice.isEmpty());
    QString strError;
    QVERIFY2(m_modemManager.unplug(&strError), qPrintable(strError));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect,
                              kDaemonTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("no modem"), kDaemonTimeoutMs);
    QVERIFY(m_modemManager.waitForModem(false, kDaemonTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(!m_networkManager.devices().contains(strOldDevice), kDaemonTimeoutMs);

    QVERIFY2(m_modemManager.plug(&strError), qPrintable(strError));
    connectsThroughANewDevice(strOldDevice);
}

QTEST_MAIN(tst_RealNetworkManager)
#include "tst_realnetworkmanager.moc"
