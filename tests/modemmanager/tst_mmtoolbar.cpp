// SPDX-License-Identifier: BSD-3-Clause
// The toolbar on the ModemManager mock: it follows the SIM's operator from one
// customisation to the next, goes back to the common section when the modem goes, and
// its USSD buttons follow the registration. Events come on the device service's thread.
#include <CustomToolBar.h>
#include <HostNotifications.h>
#include <MockModemManager.h>
#include <TestDirs.h>
#include <ToolBarHarness.h>
#include <modemmanager/DeviceSwitchWatch.h>
#include <modemmanager/ModemManagerService.h>
#include <modemmanager/Timeouts.h>
#include <sim/SimHost.h>

#include <DeviceService.h>
#include <ModemManager.h>

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

using mm::ModemManagerService;
using mmmock::MockModemManager;
using testsupport::ToolBarHarness;

namespace {

const QLatin1String k3gppInterface(MM_DBUS_INTERFACE_MODEM_MODEM3GPP);
const QLatin1String kSimInterface(MM_DBUS_INTERFACE_SIM);
const QLatin1String kQuillnetButton("43022");
const QLatin1String kBraskoButton("43023");

// A common tool bar with a USSD button; each operator's section adds a button of its own.
const QByteArray kConfig = QByteArrayLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<config>
  <toolbar name="xframe">
    <item type="BUTTON" module="XFramePlugin" icon="" id="IDS_XFRAME_USSD" menu="">43035</item>
  </toolbar>
  <customize name="Quillnet_C54">
    <toolbar name="xframe">
      <item action="add" type="BUTTON" module="XFramePlugin" icon="" id="IDS_XFRAME_EMAIL" menu="">43022</item>
    </toolbar>
  </customize>
  <customize name="Brasko_C123">
    <toolbar name="xframe">
      <item action="add" type="BUTTON" module="XFramePlugin" icon="" id="IDS_XFRAME_FREEUNITS" menu="">43023</item>
    </toolbar>
  </customize>
</config>
)");

// Waits for the device service's customisation name without running the event loop, so
// that the device switches stay queued to the watch meanwhile.
bool waitForDeviceCustomisation(const QByteArray& baName)
{
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 10000) {
        char szName[VELT_CUSTOMIZE_NAME_BUFFER_SIZE] = {};
        const QByteArray baNow =
            VELT_DevSrv_GetCustomizeName(szName) == VELT_OK ? QByteArray(szName) : QByteArray();
        if (baNow == baName) {
            return true;
        }
        QThread::msleep(10);
    }
    return false;
}

} // namespace

class tst_MmToolbar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void followsTheSimOperator();
    void registrationDrivesTheUssdButtons();
    void aStormOfOperatorChangesIsOneSwitch();
    void aToolbarMadeBeforeTheSwitchSettlesFollowsIt();
    void aToolbarMadeWhileTheNameCameAndWentFollowsIt();

private:
    // The host's reaction to a device switch, as the dashboard has it.
    void onDeviceSwitched(bool bCustomisationChanged);
    bool hasButton(const QString& strCommandId) const;

    mmmock::PrivateBus m_bus;
    MockModemManager m_mock;
    std::unique_ptr<ToolBarHarness> m_pHarness;
    std::unique_ptr<mm::DeviceSwitchWatch> m_pWatch;
    // A switch raises either this counter or m_nSwitchNotifications, not both, so together they
    // show which way the host reacted.
    int m_nRebuilds = 0;
    int m_nSwitchNotifications = 0;
};

void tst_MmToolbar::initTestCase()
{
    MTB_VERIFY_DIR(ToolBarHarness::translationsDir());
    QString strError;
    QVERIFY2(m_bus.start(&strError), qPrintable(strError));
}

void tst_MmToolbar::init()
{
    // The order matters: the mock is on the bus before the service starts, and the configuration
    // is written before build() so that the first bar already has the common section. The watch
    // comes last, when there is a toolbar for its signal to rebuild.
    m_pHarness = std::make_unique<ToolBarHarness>();
    QString strError;
    QVERIFY2(m_mock.start(m_bus.address(), QByteArray(), &strError), qPrintable(strError));
    mm::ServiceOptions options;
    // Maps operator ids to the names in the customize sections of kConfig: a SIM with 23415 leads
    // to Brasko_C123 and so to button 43023. The names must match on both sides.
    options.hashOperators = {{QStringLiteral("26201"), QStringLiteral("Quillnet_C54")},
                             {QStringLiteral("23415"), QStringLiteral("Brasko_C123")}};
    // Far below the five seconds that QTRY_VERIFY waits by default, so several retries fit into
    // one wait.
    options.nRetryIntervalMs = 200;
    QVERIFY(ModemManagerService::start(options));
    QVERIFY(m_pHarness->root().writeConfig(kConfig));
    QVERIFY(m_pHarness->build());
    m_pWatch = std::make_unique<mm::DeviceSwitchWatch>();
    QVERIFY(m_pWatch->isRegistered());
    connect(m_pWatch.get(), &mm::DeviceSwitchWatch::deviceSwitched, this,
            &tst_MmToolbar::onDeviceSwitched);
    // Qt Test runs all test functions on the same object, so counts from the test before would
    // otherwise carry over.
    m_nRebuilds = 0;
    m_nSwitchNotifications = 0;
}

void tst_MmToolbar::cleanup()
{
    m_pWatch.reset();
    // The service's thread may still be logging the last changes into the harness's log.
    ModemManagerService::stop();
    m_pHarness.reset();
    m_mock.stop();
}

void tst_MmToolbar::onDeviceSwitched(bool bCustomisationChanged)
{
    if (bCustomisationChanged) {
        ++m_nRebuilds;
        m_pWatch->noteToolbarCustomisation();
        QVERIFY(m_pHarness->rebuild());
        m_pWatch->noteToolbarMade();
    } else {
        ++m_nSwitchNotifications;
        m_pHarness->notify(kNotifyDeviceSwitched);
    }
}

bool tst_MmToolbar::hasButton(const QString& strCommandId) const
{
    // The toolbar is checked first, so a harness without one answers false.
    return m_pHarness->toolBar() && m_pHarness->configButton(strCommandId);
}

void tst_MmToolbar::followsTheSimOperator()
{
    QVERIFY(hasButton(QStringLiteral("43035")));
    QVERIFY(!hasButton(kQuillnetButton));

    const QString strSim = m_mock.addSim();
    const QString strModem = m_mock.addModem(strSim);
    QVERIFY2(!strModem.isEmpty(), qPrintable(m_mock.error()));
    QTRY_VERIFY(hasButton(kQuillnetButton));
    QCOMPARE(m_nRebuilds, 1);
    QVERIFY(!hasButton(kBraskoButton));
    // The plug-in heard the modem's readiness on the service's thread.
    QVERIFY(m_pHarness->log().contains(QStringLiteral(".*OnDevMgrInitEventCB : Entered, "
                                                      "Event = 6601")));

    const QString strOtherSim = m_mock.addSim(
        {{QStringLiteral(MM_SIM_PROPERTY_OPERATORIDENTIFIER), QStringLiteral("23415")},
         {QStringLiteral(MM_SIM_PROPERTY_IMSI), QStringLiteral("234150000000001")}});
    QVERIFY(m_mock.setModemSim(strModem, strOtherSim));
    QTRY_VERIFY(hasButton(kBraskoButton));
    QVERIFY(!hasButton(kQuillnetButton));
    QCOMPARE(m_nRebuilds, 2);

    // The SIM's operator id goes, but the network's names the same customisation.
    QVERIFY(m_mock.setProperties(strModem, k3gppInterface,
                                 {{QStringLiteral("OperatorCode"), QStringLiteral("23415")}}));
    QVERIFY(
        m_mock.setProperties(strOtherSim, kSimInterface,
                             {{QStringLiteral(MM_SIM_PROPERTY_OPERATORIDENTIFIER), QString()}}));
    QTRY_COMPARE(m_nSwitchNotifications, 1);
    QVERIFY(hasButton(kBraskoButton));

    QVERIFY(m_mock.removeModem(strModem));
    QTRY_VERIFY(!hasButton(kBraskoButton));
    QVERIFY(hasButton(QStringLiteral("43035")));
    QVERIFY(!hasButton(kQuillnetButton));
    QCOMPARE(m_nRebuilds, 3);
}

void tst_MmToolbar::registrationDrivesTheUssdButtons()
{
    sim::SimHost::clearJournal();
    const QString strModem = m_mock.addModem(
        m_mock.addSim(),
        {{QStringLiteral(MM_MODEM_PROPERTY_STATE), int(7)},
         {QStringLiteral("Modem3gpp." MM_MODEM_MODEM3GPP_PROPERTY_REGISTRATIONSTATE), uint(2)}});
    QTRY_VERIFY(hasButton(kQuillnetButton));

    // Registered at home: service status 2 starts the USSD query timer.
    QVERIFY(m_mock.setProperties(strModem, QStringLiteral(MM_DBUS_INTERFACE_MODEM),
                                 {{QStringLiteral(MM_MODEM_PROPERTY_STATE), int(8)}}));
    QVERIFY(m_mock.setProperties(
        strModem, k3gppInterface,
        {{QStringLiteral(MM_MODEM_MODEM3GPP_PROPERTY_REGISTRATIONSTATE), uint(1)}}));
    QTRY_VERIFY(m_pHarness->window()->queryUssdTimer() &&
                m_pHarness->window()->queryUssdTimer()->isActive());

    // Registration lost: status 1 makes the toolbar ask the USSD plug-in for its state.
    sim::SimHost::clearJournal();
    QVERIFY(m_mock.setProperties(
        strModem, k3gppInterface,
        {{QStringLiteral(MM_MODEM_MODEM3GPP_PROPERTY_REGISTRATIONSTATE), uint(2)}}));
    QTRY_VERIFY(sim::SimHost::count(QStringLiteral("Ussd::GetUssdStatus(")) > 0);
}

// The SIM's operator flips back and forth many times in a moment: the host rebuilds the
// toolbar once, for the operator it ends on.
void tst_MmToolbar::aStormOfOperatorChangesIsOneSwitch()
{
    const QString strSim = m_mock.addSim();
    const QString strModem = m_mock.addModem(strSim);
    QVERIFY2(!strModem.isEmpty(), qPrintable(m_mock.error()));
    QTRY_VERIFY(hasButton(kQuillnetButton));
    m_nRebuilds = 0;
    m_nSwitchNotifications = 0;
    for (int i = 0; i < 41; ++i) {
        m_mock.postProperties(strSim, kSimInterface,
                              {{QStringLiteral(MM_SIM_PROPERTY_OPERATORIDENTIFIER),
                                i % 2 == 0 ? QStringLiteral("23415") : QStringLiteral("26201")}});
    }
    QTRY_VERIFY(hasButton(kBraskoButton));
    QTest::qWait(3 * mm::timeouts::kDeviceSwitchSettleMs);
    QCOMPARE(m_nRebuilds, 1);
    QCOMPARE(m_nSwitchNotifications, 0);
    QVERIFY(!hasButton(kQuillnetButton));
    QCOMPARE(m_pWatch->customisationName(), QByteArray("Brasko_C123"));
}

// The toolbar is made for a modem whose arrival has not settled yet, and the modem goes
// before it does: the one switch ends where the watch began, yet the toolbar was made
// for the modem in between and is made again.
void tst_MmToolbar::aToolbarMadeBeforeTheSwitchSettlesFollowsIt()
{
    const QString strSim = m_mock.addSim();
    const QString strModem = m_mock.addModem(strSim);
    QVERIFY2(!strModem.isEmpty(), qPrintable(m_mock.error()));
    QVERIFY(waitForDeviceCustomisation("Quillnet_C54"));
    m_pWatch->noteToolbarCustomisation();
    QVERIFY(m_pHarness->rebuild());
    m_pWatch->noteToolbarMade();
    QVERIFY(hasButton(kQuillnetButton));
    QVERIFY2(m_mock.removeModem(strModem), qPrintable(m_mock.error()));
    QVERIFY(waitForDeviceCustomisation(QByteArray()));
    QTRY_VERIFY(!hasButton(kQuillnetButton));
    QTest::qWait(3 * mm::timeouts::kDeviceSwitchSettleMs);
    QCOMPARE(m_nRebuilds, 1);
    QCOMPARE(m_nSwitchNotifications, 0);
    QCOMPARE(m_pWatch->customisationName(), QByteArray());
}

// The modem comes and its SIM changes to one without a section while the toolbar is
// being made: the name is the same before and after, but the toolbar read the one in
// between, and is made again.
void tst_MmToolbar::aToolbarMadeWhileTheNameCameAndWentFollowsIt()
{
    m_pWatch->noteToolbarCustomisation();
    const QString strSim = m_mock.addSim();
    const QString strModem = m_mock.addModem(strSim);
    QVERIFY2(!strModem.isEmpty(), qPrintable(m_mock.error()));
    QVERIFY(waitForDeviceCustomisation("Quillnet_C54"));
    QVERIFY(m_pHarness->rebuild());
    QVERIFY(hasButton(kQuillnetButton));
    m_mock.postProperties(
        strSim, kSimInterface,
        {{QStringLiteral(MM_SIM_PROPERTY_OPERATORIDENTIFIER), QStringLiteral("310410")}});
    QVERIFY(waitForDeviceCustomisation(QByteArray()));
    m_pWatch->noteToolbarMade();
    QTRY_VERIFY(!hasButton(kQuillnetButton));
    QCOMPARE(m_nRebuilds, 1);
    QCOMPARE(m_pWatch->customisationName(), QByteArray());
}

QTEST_MAIN(tst_MmToolbar)
#include "tst_mmtoolbar.moc"
