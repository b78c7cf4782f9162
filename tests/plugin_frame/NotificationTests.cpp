// SPDX-License-Identifier: BSD-3-Clause
// Host notifications: what each code does, before Init and after it.
#include "PluginFrameTest.h"

#include <CustomToolBar.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>

#include <QAction>
#include <QTimer>
#include <QtTest>

using namespace pluginframe;
using sim::DevFn;
using sim::SimDeviceService;
using sim::SimHost;
using testsupport::LogCapture;

// Sends host codes to the plug-in's Notify and reads the effect from the log, the simulated device
// and host records, and the state of the toolbar buttons. Each _data function supplies rows that
// QtTest feeds, one at a time, to the test of the same name, which fetches them by column name.
// Apart from the test for the time before Init, the tests call Init first, then arrange the
// simulated state, and only then notify. Where calls are counted, the records are cleared just
// before the notification, so that the counts belong to it alone.
void tst_PluginFrame::notifyBeforeInit_data()
{
    QTest::addColumn<quint32>("nCode");
    QTest::newRow("0x102 USSD query ready") << quint32(0x102);
    QTest::newRow("0x140 language") << quint32(0x140);
    QTest::newRow("0x180 USSD state") << quint32(0x180);
    QTest::newRow("0x211 connection") << quint32(0x211);
    QTest::newRow("0x243 USSD unavailable") << quint32(0x243);
    QTest::newRow("0x245 USSD available") << quint32(0x245);
    QTest::newRow("0x249 device switch") << quint32(0x249);
    QTest::newRow("unknown code") << quint32(0x7777);
}

void tst_PluginFrame::notifyBeforeInit()
{
    QFETCH(quint32, nCode);

    QByteArray baRecord = ussdRecord(1, 1, 0, 1);
    LogCapture& log = startLog();
    QCOMPARE(m_plugin.Notify(nCode, baRecord.data(), 0), 0);
    QCOMPARE(log.count(timedServiceLine("Notify: called")), 1);
    // With the count above, this pins the whole log to the single "called" line: a handler that
    // went on to do logged work would fail here.
    QCOMPARE(log.texts().size(), 1);
    QVERIFY(!window());
    // A null window() would not reveal a window that was built but never registered, so the
    // windows themselves are counted too.
    QCOMPARE(toolbarWindowCount(), 0);
    QVERIFY(SimDeviceService::calls().isEmpty());
    QVERIFY(SimHost::journal().isEmpty());
}

void tst_PluginFrame::notifyUnknownCode_data()
{
    QTest::addColumn<quint32>("nCode");
    QTest::newRow("zero") << quint32(0);
    QTest::newRow("0x101") << quint32(0x101);
    QTest::newRow("0x103") << quint32(0x103);
    // 0x10102 & 0xFFFF is 0x102, so this row fails if the code is cut to 16 bits before it is
    // compared.
    QTest::newRow("0x102 in a higher word") << quint32(0x10102);
    // 0x1180 & 0xFFF is 0x180: a known code with one more bit set must not be taken for that code.
    QTest::newRow("0x180 in a higher word") << quint32(0x1180);
    QTest::newRow("all bits") << quint32(0xFFFFFFFFu);
}

void tst_PluginFrame::notifyUnknownCode()
{
    QFETCH(quint32, nCode);

    QVERIFY(m_plugin.Init());
    const QStringList listBefore = buttonStates();
    // Two empty lists would compare equal below and prove nothing, so there must be buttons to
    // watch.
    QVERIFY(!listBefore.isEmpty());
    // Drops what Init itself recorded; the emptiness checks below then speak only of Notify.
    SimDeviceService::clearCalls();
    SimHost::clearJournal();
    m_pHost->env.ussd.clearRecords();

    // This is the record that disables the USSD button when sent with 0x180, so a code mistaken
    // for 0x180 would show up in buttonStates().
    QByteArray baRecord = ussdRecord(1, 0, 0, 0);
    QCOMPARE(m_plugin.Notify(nCode, baRecord.data(), 0), 0);
    QCOMPARE(buttonStates(), listBefore);
    QVERIFY(SimDeviceService::calls().isEmpty());
    QVERIFY(SimHost::journal().isEmpty());
    QVERIFY(!window()->ussdQueryReady());
    QVERIFY(!queryTimerActive());
}

void tst_PluginFrame::ussdQueryReady_data()
{
    QTest::addColumn<int>("nResult");
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<bool>("bQueryTimer");
    QTest::addColumn<bool>("bStatusAsked");

    // Status 2 would start the timer if the query succeeded, as the next row shows, so this row
    // proves that the failed result decides and the status is ignored.
    QTest::newRow("status query fails") << 1 << 2 << false << false;
    QTest::newRow("status 2 starts the query timer") << 0 << 2 << true << false;
    QTest::newRow("status 1 asks the USSD plug-in") << 0 << 1 << false << true;
    QTest::newRow("status 0 asks the USSD plug-in") << 0 << 0 << false << true;
}

void tst_PluginFrame::ussdQueryReady()
{
    QFETCH(int, nResult);
    QFETCH(int, nStatus);
    QFETCH(bool, bQueryTimer);
    QFETCH(bool, bStatusAsked);

    QVERIFY(m_plugin.Init());
    QVERIFY(!window()->ussdQueryReady());
    // Set after Init, so that the status and the result apply to the query made by the
    // notification.
    SimDeviceService::setSrvStatus(nStatus);
    SimDeviceService::setResult(DevFn::GetSrvStatus, nResult);
    m_pHost->env.ussd.clearRecords();
    LogCapture& log = startLog();

    QCOMPARE(m_plugin.Notify(0x102, nullptr, 0), 0);
    // Expected in every row, even where the status query fails: the ready flag does not depend on
    // its outcome.
    QVERIFY(window()->ussdQueryReady());
    QCOMPARE(SimDeviceService::callCount(DevFn::GetSrvStatus), 1);
    const QString strFailed =
        QStringLiteral("<======== ") + timedServiceLine("Notify:  VELT_NetSrv_GetSrvStatus Failed");
    QCOMPARE(log.count(strFailed), nResult != 0 ? 1 : 0);
    QCOMPARE(queryTimerActive(), bQueryTimer);
    if (bQueryTimer) {
        QCOMPARE(window()->queryUssdTimer()->interval(), 1000);
    }
    const QList<sim::FakeUssdPlugin::StatusCall> listCalls = m_pHost->env.ussd.statusCalls();
    QCOMPARE(listCalls.size(), bStatusAsked ? 1 : 0);
    if (bStatusAsked) {
        // QCOMPARE leaves the function on a mismatch, so at(0) is reached only when exactly one
        // call was recorded.
        QCOMPARE(listCalls.at(0).nMode, 0);
    }
}

// The arguments of ussdRecord are first flag, second flag, state, third flag. With the third flag
// 0, the first flag alone decides: non-zero disables the button. With the third flag 1, the rows
// have the first flag set and the button is disabled for states 0 and 4 when the second flag is
// set as well.
void tst_PluginFrame::ussdStateRecord_data()
{
    QTest::addColumn<QByteArray>("baRecord");
    QTest::addColumn<bool>("bEnabled");

    QTest::newRow("busy, single button") << ussdRecord(1, 0, 0, 0) << false;
    // The value 2 catches a comparison with 1 where any non-zero byte has to count as busy.
    QTest::newRow("busy as any non-zero flag") << ussdRecord(2, 0, 0, 0) << false;
    QTest::newRow("idle") << ussdRecord(0, 0, 0, 0) << true;
    QTest::newRow("state 0, both flags") << ussdRecord(1, 1, 0, 1) << false;
    // The first flag is set as in the first row, yet the button stays enabled: the third flag
    // switches to the other rule, which also needs the second flag.
    QTest::newRow("state 0, first flag only") << ussdRecord(1, 0, 0, 1) << true;
    QTest::newRow("state 2, both flags") << ussdRecord(1, 1, 2, 1) << true;
    QTest::newRow("state 4, both flags") << ussdRecord(1, 1, 4, 1) << false;
    // The low byte of 256 is 0, so reading the state as a single byte would give state 0 and
    // wrongly disable the button.
    QTest::newRow("state 256 is no known state") << ussdRecord(1, 1, 256, 1) << true;
}

void tst_PluginFrame::ussdStateRecord()
{
    QFETCH(QByteArray, baRecord);
    QFETCH(bool, bEnabled);

    QVERIFY(m_plugin.Init());
    QAction* pUssd = configAction(QStringLiteral("43035"));
    QVERIFY(pUssd);
    // The button must start enabled, or the rows that expect it disabled would pass without the
    // record having any effect.
    QVERIFY(pUssd->isEnabled());
    QCOMPARE(m_plugin.Notify(0x180, baRecord.data(), 0), 0);
    QCOMPARE(pUssd->isEnabled(), bEnabled);
    QVERIFY(pUssd->isVisible());
}

void tst_PluginFrame::ussdStateWithoutRecord()
{
    QVERIFY(m_plugin.Init());
    // The button is disabled first, so that a null record treated as "idle" would enable it again
    // and change the list.
    QByteArray baBusy = ussdRecord(1, 0, 0, 0);
    QCOMPARE(m_plugin.Notify(0x180, baBusy.data(), 0), 0);
    const QStringList listBefore = buttonStates();
    QVERIFY(!configAction(QStringLiteral("43035"))->isEnabled());

    LogCapture& log = startLog();
    QCOMPARE(m_plugin.Notify(0x180, nullptr, 0), 0);
    QCOMPARE(buttonStates(), listBefore);
    // The count takes a pattern, and the spelling is that of the log text; a corrected spelling
    // would match nothing and the check would always pass.
    QCOMPARE(log.count(QStringLiteral(".*RefeshUssdTooItem.*")), 0);
}

// The icon starts out opposite to the real connection state in each row. The first two rows
// therefore see it change, while the last two, which cannot ask the dial-up plug-in, must keep the
// one shown before.
void tst_PluginFrame::connectionChange_data()
{
    QTest::addColumn<bool>("bShownConnected");
    QTest::addColumn<bool>("bConnected");
    QTest::addColumn<bool>("bDialupLoaded");
    QTest::addColumn<bool>("bContainer");
    QTest::addColumn<QString>("strResId");

    QTest::newRow("connected") << false << true << true << true << QStringLiteral("IDS_DISCONNECT");
    QTest::newRow("disconnected") << true << false << true << true << QStringLiteral("IDS_CONNECT");
    QTest::newRow("dial-up not loaded")
        << false << true << false << true << QStringLiteral("IDS_CONNECT");
    QTest::newRow("no container") << false << true << true << false
                                  << QStringLiteral("IDS_CONNECT");
}

void tst_PluginFrame::connectionChange()
{
    QFETCH(bool, bShownConnected);
    QFETCH(bool, bConnected);
    QFETCH(bool, bDialupLoaded);
    QFETCH(bool, bContainer);
    QFETCH(QString, strResId);

    QVERIFY(m_plugin.Init());
    window()->UpdateConnectIcon(bShownConnected);
    m_pHost->env.dialup.setConnected(bConnected);
    // Goes through the container, so it comes before the next line can withdraw it.
    SimHost::container()->setLoaded(QLatin1String(peerplugins::kDialupPluginId), bDialupLoaded);
    SimHost::setContainerAvailable(bContainer);
    SimHost::clearJournal();
    LogCapture& log = startLog();

    QCOMPARE(m_plugin.Notify(0x211, nullptr, 0), 0);
    QCOMPARE(configRecord(QStringLiteral("43016"))->strResId, strResId);
    // True for the first two rows only: the question needs both the container and a loaded dial-up
    // plug-in.
    const bool bAsked = bDialupLoaded && bContainer;
    QCOMPARE(SimHost::count(QStringLiteral("Dialup::IsConnected()")), bAsked ? 1 : 0);
    QCOMPARE(
        log.count(exact("src/VeveDivAdeZodiza/MainToolBarService: updateUIOnConnection: called")),
        1);
    QCOMPARE(log.count(timedServiceLine("updateUIOnConnection:Get plugin container success")),
             bContainer ? 1 : 0);
    // The Exit line appears only on the full path. With the plug-in not loaded, the log has
    // "called" and the container line but no Exit; with no container, it has "called" alone.
    QCOMPARE(
        log.count(exact("src/VeveDivAdeZodiza/MainToolBarService: updateUIOnConnection: Exit")),
        bAsked ? 1 : 0);
}

void tst_PluginFrame::ussdAvailability_data()
{
    QTest::addColumn<quint32>("nCode");
    QTest::addColumn<int>("nFlags");
    QTest::addColumn<bool>("bFirstShown");
    QTest::addColumn<bool>("bSecondShown");
    QTest::addColumn<int>("nFlagQueries");

    // The flags 0x3 would allow both buttons, so hiding them with no query shows that 0x243 does
    // not consult the flags.
    QTest::newRow("0x243 hides without asking") << quint32(0x243) << 0x3 << false << false << 0;
    // Bit 0 stands for button 43035 and bit 1 for 43047, so 0x1 leaves only the first shown.
    QTest::newRow("0x245 applies the SIM's flags") << quint32(0x245) << 0x1 << true << false << 1;
}

void tst_PluginFrame::ussdAvailability()
{
    QFETCH(quint32, nCode);
    QFETCH(int, nFlags);
    QFETCH(bool, bFirstShown);
    QFETCH(bool, bSecondShown);
    QFETCH(int, nFlagQueries);

    QVERIFY(m_pHost->root.writeConfig(kBothUssdConfig));
    sim::FakeUssdPlugin& ussd = m_pHost->env.ussd;
    ussd.setDynamicMatch(true);
    ussd.setDynamicFlags(true, 0x3);
    QVERIFY(m_plugin.Init());
    // Brings both buttons up with flags 0x3, so that a button found hidden later was hidden by the
    // second notification.
    QCOMPARE(m_plugin.Notify(0x245, nullptr, 0), 0);
    QAction* pFirst = configAction(QStringLiteral("43035"));
    QAction* pSecond = configAction(QStringLiteral("43047"));
    QVERIFY(pFirst->isVisible());
    QVERIFY(pSecond->isVisible());

    ussd.setDynamicFlags(true, nFlags);
    // Forgets the flag query of the first notification, which would otherwise be added to
    // nFlagQueries.
    ussd.clearRecords();
    QCOMPARE(m_plugin.Notify(nCode, nullptr, 0), 0);
    QCOMPARE(pFirst->isVisible(), bFirstShown);
    QCOMPARE(pFirst->isEnabled(), bFirstShown);
    QCOMPARE(pSecond->isVisible(), bSecondShown);
    QCOMPARE(pSecond->isEnabled(), bSecondShown);
    QCOMPARE(ussd.dynamicFlagImsis().size(), nFlagQueries);
}

void tst_PluginFrame::languageChange()
{
    QVERIFY(m_plugin.Init());
    QVERIFY(SimHost::setLanguage(QStringLiteral("de"), QStringLiteral(MTB_TRANSLATIONS_DIR)));
    QAction* pConnect = configAction(QStringLiteral("43016"));
    // Changing the host's language alone must not retranslate the button; the new text has to come
    // from the 0x140 notification.
    QVERIFY(pConnect->text() != QStringLiteral("Verbinden"));
    QCOMPARE(m_plugin.Notify(0x140, nullptr, 0), 0);
    QCOMPARE(pConnect->text(), QStringLiteral("Verbinden"));
}

void tst_PluginFrame::deviceSwitchRebuildsBeforeUssdStatus()
{
    QVERIFY(m_pHost->root.writeConfig(kBothUssdConfig));
    sim::FakeUssdPlugin& ussd = m_pHost->env.ussd;
    ussd.setDynamicMatch(true);
    ussd.setDynamicFlags(true, 0x1);
    QVERIFY(m_plugin.Init());
    SimHost::clearJournal();
    LogCapture& log = startLog();

    QCOMPARE(m_plugin.Notify(0x249, nullptr, 0), 0);
    const QStringList listJournal = SimHost::journal();
    int nFirstFlags = -1;
    // Stops at the first flag query, since every plug-in check has to come before even the
    // earliest one.
    for (int i = 0; i < listJournal.size() && nFirstFlags < 0; ++i) {
        if (listJournal.at(i).startsWith(QLatin1String("Ussd::GetImsiDynamicFlags("))) {
            nFirstFlags = i;
        }
    }
    QVERIFY2(nFirstFlags >= 0, qPrintable(listJournal.join(QLatin1Char('\n'))));
    const QStringList listUiPlugins = sim::SimEnvironment::defaultUiPlugins();
    for (const QString& strName : listUiPlugins) {
        const QString strEntry = QStringLiteral("Container::IsPluginLoaded(%1)")
                                     .arg(sim::SimEnvironment::uiPluginId(strName));
        // Takes the last check of each plug-in, not the first: the rebuild must be over, not
        // merely begun, when the flags are asked for.
        const int nLast = listJournal.lastIndexOf(strEntry);
        // A missing entry gives -1, which would pass the order check below, so it is ruled out
        // first.
        QVERIFY2(nLast >= 0, qPrintable(strEntry));
        QVERIFY2(nLast < nFirstFlags, qPrintable(strEntry));
    }
    // The SIM's flags reached the new buttons: only the first USSD button is offered.
    QVERIFY(configAction(QStringLiteral("43035"))->isVisible());
    QVERIFY(!configAction(QStringLiteral("43047"))->isVisible());
    const int nCalled = log.indexOf(
        exact("src/VeveDivAdeZodiza/MainToolBarService: updateUIOnDeviceSwitch: called"));
    QVERIFY(nCalled >= 0);
    // The search starts at the "called" line, and a missing Exit line gives -1, which fails the
    // comparison.
    QVERIFY(
        log.indexOf(exact("src/VeveDivAdeZodiza/MainToolBarService: updateUIOnDeviceSwitch: Exit"),
                    nCalled) > nCalled);
}
