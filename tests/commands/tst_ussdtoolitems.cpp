// SPDX-License-Identifier: BSD-3-Clause
// The USSD buttons: what they start, how they follow the USSD plug-in's reports and
// the SIM's flags, and the one-second query timer.
#include <CustomToolBar.h>
#include <HostRecords.h>
#include <LogCapture.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <TestDirs.h>
#include <ToolBarHarness.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>

#include <QAction>
#include <QThread>
#include <QTimer>
#include <QtTest>

using testsupport::button;
using testsupport::Config;
using testsupport::LogCapture;
using testsupport::ToolBarHarness;

namespace {

// Builds a tool bar in a simulated host, acts on it through clicks, host notifications and window
// calls, and then compares button states, the calls recorded by the fake USSD plug-in, captured
// log lines and the host's journal. Fakes that shape the build are set before the harness starts.
// Records and logs are usually cleared between the start and the action, so that the counts cover
// the action alone. The timer tests also run the event loop and wait for real one-second ticks.
const QString kUssdFetch =
    QStringLiteral("Container::GetPlugin(6ADFE6DA-E212-4087-8466-043AB06DF4EB,0x1001)");
const QString kFirst = QStringLiteral("43035");
const QString kSecond = QStringLiteral("43047");
const QString kUssdUi = QStringLiteral("43057");

// Escapes the text before handing it on, so that dots and other special characters of a log line
// match literally while the result is still usable as a pattern.
QString timedLine(const QString& strRest)
{
    return LogCapture::timed(QRegularExpression::escape(strRest));
}

// Only the fixed prefix is escaped. The part from LogCapture::timed is already a pattern, and
// escaping it as well would make it match only its own source text. The start line has a space
// before its colon and the end line has none, so the two prefixes cannot be built from one
// template.
const QString kQueryStart = QRegularExpression::escape(QStringLiteral(
                                "Start : src/VeveDivAdeZodiza/MainToolBar queryUssd: ")) +
                            LogCapture::timed(QStringLiteral(":"));
const QString kQueryEnd = QRegularExpression::escape(
                              QStringLiteral("End: src/VeveDivAdeZodiza/MainToolBar queryUssd: ")) +
                          LogCapture::timed(QStringLiteral(":"));

// The USSD buttons asked for, a "43057" button, and the drop-down menu with a "43070"
// entry and, when asked, a "43047" entry.
Config ussdConfig(bool bFirst, bool bSecond, bool bSecondInMenu = false)
{
    Config config;
    if (bFirst) {
        config.listItems.append(button(kFirst, QStringLiteral("IDS_XFRAME_USSD")));
    }
    if (bSecond) {
        config.listItems.append(button(kSecond, QStringLiteral("IDS_XFRAME_USSD_POSTPAID")));
    }
    config.listItems.append(button(kUssdUi, QStringLiteral("IDS_USSD_COMMON")));
    config.listItems.append(testsupport::ussdDropDown());
    config.listMenuEntries.append(
        {QStringLiteral("43070"), QStringLiteral("IDS_USSD_BALANCE"), QStringLiteral("b.png")});
    // Gives the menu an entry with the same command id as the 43047 button but with another text
    // id, so that a test can tell whether a change meant for the button also reaches the menu.
    if (bSecondInMenu) {
        config.listMenuEntries.append(
            {kSecond, QStringLiteral("IDS_USSD_TOPUP"), QStringLiteral("t.png")});
    }
    return config;
}

// Flattens each recorded call into two numbers, the value passed in and then the mode, so that a
// whole history fits one QCOMPARE. One call with value 7 and mode 1 gives {7, 1}, two such calls
// give {7, 1, 7, 1}, and no call gives an empty list.
QList<qint32> statusCallsAsList(const sim::FakeUssdPlugin& ussd)
{
    QList<qint32> list;
    const QList<sim::FakeUssdPlugin::StatusCall> listCalls = ussd.statusCalls();
    for (const auto& call : listCalls) {
        list << call.nValueIn << call.nMode;
    }
    return list;
}

} // namespace

// Qt Test runs the private slots as tests, once for each row of the matching _data slot where
// there is one. initTestCase, init and cleanup are the framework's hooks, so renaming them would
// silently turn them into ordinary tests.
class TestUssdToolItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void ussdStateSwitchesTheButtons_data();
    void ussdStateSwitchesTheButtons();
    void simFlagsGovernTheButtons_data();
    void simFlagsGovernTheButtons();
    void lostUssdUiPluginGivesWayToTheDefault();
    void ussdButtonsStartTheirMode_data();
    void ussdButtonsStartTheirMode();
    void mode5FetchesTheInterfaceOnce_data();
    void mode5FetchesTheInterfaceOnce();
    void refreshAsksTheUssdPlugin_data();
    void refreshAsksTheUssdPlugin();
    void dynamicMatchSkipsTheQueryWithCommand();
    void twoRequestsMakeOneTimer();
    void timerOnlyTicksUntilQueriesAreReady();
    void readyTimerQueriesOnceAndStops();

private:
    void reportUssdState(bool bFlag1, bool bFlag2, quint32 nState, bool bFlag3) const;

    // Owned by the test object and filled only between init and cleanup; the helper and the tests
    // dereference it without a check.
    std::unique_ptr<ToolBarHarness> m_pHarness;
};

void TestUssdToolItems::initTestCase()
{
    MTB_VERIFY_DIR(ToolBarHarness::translationsDir());
}

void TestUssdToolItems::init()
{
    // Runs before every data row as well as every plain test, so no row inherits button states or
    // fake settings held by the previous harness.
    m_pHarness = std::make_unique<ToolBarHarness>();
}

void TestUssdToolItems::cleanup()
{
    // Destroys the old harness before init constructs the next one. Left to the assignment in
    // init, the new harness would be built while the old one still existed.
    m_pHarness.reset();
}

// Sends one USSD state report the way the host does, as a notification with a pointer to a record.
// The record lives on the stack, so the pointer is valid only until this helper returns.
void TestUssdToolItems::reportUssdState(bool bFlag1, bool bFlag2, quint32 nState, bool bFlag3) const
{
    // Zeroes the whole record first, so that any field not set below has a known value.
    UssdStateRecord record{};
    record.bFlag1 = bFlag1 ? 1 : 0;
    record.bFlag2 = bFlag2 ? 1 : 0;
    record.nUssdState = nState;
    record.bFlag3 = bFlag3 ? 1 : 0;
    m_pHarness->notify(kNotifyUssdState, &record);
}

// The rows spell out a decision table. With the third flag clear, a report does nothing unless the
// first flag is set, and then it disables a USSD button only if that button stands alone on the
// bar. With the third flag set, the first flag no longer matters: the state picks the buttons and
// the second flag becomes the launch parameter, 1 when set and 0 when clear.
void TestUssdToolItems::ussdStateSwitchesTheButtons_data()
{
    QTest::addColumn<bool>("hasFirst");
    QTest::addColumn<bool>("hasSecond");
    QTest::addColumn<bool>("secondInMenu");
    QTest::addColumn<bool>("firstBefore");
    QTest::addColumn<bool>("secondBefore");
    QTest::addColumn<int>("paramBefore");
    QTest::addColumn<bool>("flag1");
    QTest::addColumn<bool>("flag2");
    QTest::addColumn<quint32>("state");
    QTest::addColumn<bool>("flag3");
    QTest::addColumn<bool>("firstAfter");
    QTest::addColumn<bool>("secondAfter");
    QTest::addColumn<int>("paramAfter");
    QTest::addColumn<bool>("exitLine");

    // hasFirst hasSecond inMenu | before: first second param | report | after | exit
    QTest::newRow("no third flag, no first flag: nothing")
        << true << true << false << false << true << 1 << false << true << 3u << false << false
        << true << 1 << false;
    // Starts with one button on and one off, so that a report touching either of them, in
    // whichever direction, could be noticed.
    QTest::newRow("no third flag, both buttons: nothing")
        << true << true << false << true << false << 0 << true << false << 0u << false << true
        << false << 0 << true;
    // The value for the absent 43047 button is only a filler: the test compares a button's state
    // only when the row puts that button on the bar.
    QTest::newRow("no third flag, only 43035: disabled")
        << true << false << false << true << true << 0 << true << false << 0u << false << false
        << true << 0 << true;
    QTest::newRow("no third flag, only 43047: disabled")
        << false << true << false << true << true << 0 << true << false << 0u << false << true
        << false << 0 << true;
    // A 43047 entry in the menu does not count as a second button, so 43035 still stands alone and
    // is disabled.
    QTest::newRow("no third flag, 43047 only in the menu: 43035 disabled")
        << true << false << true << true << true << 0 << true << false << 0u << false << false
        << true << 0 << true;
    QTest::newRow("state 0, both flags: 43035 disabled")
        << true << true << false << true << true << 0 << true << true << 0u << true << false << true
        << 1 << true;
    QTest::newRow("state 1, both flags: 43035 disabled")
        << true << true << false << true << true << 0 << true << true << 1u << true << false << true
        << 1 << true;
    QTest::newRow("state 2, both flags: 43047 disabled")
        << true << true << false << true << true << 0 << true << true << 2u << true << true << false
        << 1 << true;
    // Both buttons start disabled, so the row passes only if the report really enables them. The
    // clear second flag also moves the launch parameter from 1 to 0.
    QTest::newRow("state 3, second flag clear: both enabled")
        << true << true << false << false << false << 1 << true << false << 3u << true << true
        << true << 0 << true;
    // Shows that a clear first flag stops the report only when the third flag is clear too; here
    // the buttons are enabled and the parameter goes from 0 to 1.
    QTest::newRow("state 4, first flag clear: both enabled")
        << true << true << false << false << false << 0 << false << true << 4u << true << true
        << true << 1 << true;
    QTest::newRow("state 5, both flags: both disabled")
        << true << true << false << true << true << 0 << true << true << 5u << true << false
        << false << 1 << true;
    QTest::newRow("state 6: both enabled") << true << true << false << false << false << 0 << true
                                           << true << 6u << true << true << true << 1 << true;
    QTest::newRow("state 7: both enabled") << true << true << false << false << false << 0 << true
                                           << true << 7u << true << true << true << 1 << true;
    QTest::newRow("state 9: both enabled") << true << true << false << false << false << 0 << true
                                           << true << 9u << true << true << true << 1 << true;
    // Read as a signed 32-bit number this state would be negative, and a comparison such as "at
    // most 1" would then take it for a low state and disable 43035. The row holds the state to
    // unsigned handling.
    QTest::newRow("state with the top bit: both enabled")
        << true << true << false << false << false << 0 << true << true << 0x80000000u << true
        << true << true << 1 << true;
}

void TestUssdToolItems::ussdStateSwitchesTheButtons()
{
    QFETCH(bool, hasFirst);
    QFETCH(bool, hasSecond);
    QFETCH(bool, secondInMenu);
    QFETCH(bool, firstBefore);
    QFETCH(bool, secondBefore);
    QFETCH(int, paramBefore);
    QFETCH(bool, flag1);
    QFETCH(bool, flag2);
    QFETCH(quint32, state);
    QFETCH(bool, flag3);
    QFETCH(bool, firstAfter);
    QFETCH(bool, secondAfter);
    QFETCH(int, paramAfter);
    QFETCH(bool, exitLine);
    QVERIFY(m_pHarness->start(ussdConfig(hasFirst, hasSecond, secondInMenu)));
    MainToolBar* pToolBar = m_pHarness->toolBar();
    // A report that enables both and sets the launch parameter, then the starting state.
    reportUssdState(false, paramBefore == 1, 9, true);
    // Proves the starting point: a report with the third flag set copies its second flag into the
    // launch parameter, and a wrong start would make the final comparison meaningless.
    QCOMPARE(pToolBar->ussdLaunchParam(), paramBefore);
    pToolBar->enableToolItem(kFirst, firstBefore);
    pToolBar->enableToolItem(kSecond, secondBefore);
    // The preparing report writes the same log lines as the one under test, so without this the
    // count of 1 below would come out as 2.
    m_pHarness->log().clear();

    reportUssdState(flag1, flag2, state, flag3);

    if (hasFirst) {
        QCOMPARE(m_pHarness->configButton(kFirst)->isEnabled(), firstAfter);
    }
    if (hasSecond) {
        QCOMPARE(m_pHarness->configButton(kSecond)->isEnabled(), secondAfter);
    }
    // The entry shares its command id with the button, yet reports must leave it enabled.
    if (secondInMenu) {
        QVERIFY(m_pHarness->menuEntry(kSecond)->isEnabled());
    }
    QCOMPARE(pToolBar->ussdLaunchParam(), paramAfter);
    QCOMPARE(m_pHarness->log().count(timedLine(
                 QStringLiteral(": src/VeveDivAdeZodiza/MainToolBar: RefeshUssdTooItem: called"))),
             1);
    // The exit line is missing only where the report is dropped early, with the first and third
    // flags both clear. It therefore tells "ignored" apart from "handled without a visible
    // change".
    QCOMPARE(m_pHarness->log().count(timedLine(
                 QStringLiteral(": src/VeveDivAdeZodiza/MainToolBar: RefeshUssdTooItem: exit"))),
             exitLine ? 1 : 0);
}

// Each of the four low bits governs one action. 0xA sets bits 1 and 3 and shows 43047 and the
// USSDUIPlugin button; 0x5 sets bits 0 and 2 and shows 43035 and 43057.
void TestUssdToolItems::simFlagsGovernTheButtons_data()
{
    QTest::addColumn<bool>("dynamicMatch");
    QTest::addColumn<bool>("flagsResult");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("ussdUi");
    QTest::addColumn<bool>("ussdUiButton");

    QTest::newRow("flags 0xA") << true << true << 0xA << false << true << false << true;
    QTest::newRow("flags 0x5") << true << true << 0x5 << true << false << true << false;
    QTest::newRow("flags 0xF") << true << true << 0xF << true << true << true << true;
    // 0x30 sets bits 4 and 5 only, so a non-zero value alone must not show anything.
    QTest::newRow("only bits beyond 3") << true << true << 0x30 << false << false << false << false;
    // All four bits are set but the read reports failure, and the failure wins: everything stays
    // hidden.
    QTest::newRow("flags not read") << true << false << 0xF << false << false << false << false;
    // Without dynamic matching the flags are not consulted, so even 0x0 leaves all four actions
    // visible.
    QTest::newRow("fixed SIM") << false << true << 0x0 << true << true << true << true;
}

void TestUssdToolItems::simFlagsGovernTheButtons()
{
    QFETCH(bool, dynamicMatch);
    QFETCH(bool, flagsResult);
    QFETCH(int, flags);
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(bool, ussdUi);
    QFETCH(bool, ussdUiButton);
    // Set before the start because the build already depends on it: with dynamic matching on, the
    // buttons are created hidden.
    m_pHarness->env().ussd.setDynamicMatch(dynamicMatch);
    m_pHarness->env().ussd.setDynamicFlags(flagsResult, flags);
    QVERIFY(m_pHarness->start(ussdConfig(true, true)));
    QAction* pUssdUiButton = m_pHarness->uiPluginButton(QStringLiteral("USSDUIPlugin"));
    QVERIFY(pUssdUiButton);
    if (dynamicMatch) {
        // Built hidden and disabled until the SIM's flags are read.
        QCOMPARE(m_pHarness->toolBar()->ussdPluginAction(), pUssdUiButton);
        QVERIFY(!pUssdUiButton->isVisible());
        QVERIFY(!m_pHarness->configButton(kFirst)->isVisible());
    }
    m_pHarness->log().clear();

    m_pHarness->notify(kNotifyUssdAvailable);

    const QList<QPair<QString, bool>> listExpected = {
        {kFirst, first}, {kSecond, second}, {kUssdUi, ussdUi}};
    for (const auto& expected : listExpected) {
        QAction* pAction = m_pHarness->configButton(expected.first);
        // The command id goes into the failure message, since the line number alone would not tell
        // which pass of the loop failed.
        QVERIFY2(pAction->isEnabled() == expected.second, qPrintable(expected.first));
        QVERIFY2(pAction->isVisible() == expected.second, qPrintable(expected.first));
    }
    // Only visibility is compared for the plug-in's own button, while the configured buttons must
    // agree in both enabled state and visibility.
    QCOMPARE(pUssdUiButton->isVisible(), ussdUiButton);
    // The exit line also shows that with a fixed SIM the notification never gets to the end of the
    // status update.
    QCOMPARE(m_pHarness->log().count(QRegularExpression::escape(QStringLiteral(
                 "src/VeveDivAdeZodiza/MainToolBar: updateUSSDToolbarStatus: exit"))),
             dynamicMatch ? 1 : 0);
}

// Puts the USSD plug-in's page in front, reports USSD as unavailable, and expects Home to take
// over in the layout, the main menu and the checked button alike. If one of the three lagged
// behind, the window would show one page and mark another.
void TestUssdToolItems::lostUssdUiPluginGivesWayToTheDefault()
{
    m_pHarness->env().ussd.setDynamicMatch(true);
    // All four bits are set so that the USSDUIPlugin button becomes visible and can be clicked.
    m_pHarness->env().ussd.setDynamicFlags(true, 0xF);
    QVERIFY(m_pHarness->start(ussdConfig(true, true)));
    m_pHarness->notify(kNotifyUssdAvailable);
    QAction* pUssdUiButton = m_pHarness->uiPluginButton(QStringLiteral("USSDUIPlugin"));
    QAction* pHomeButton = m_pHarness->uiPluginButton(QStringLiteral("Home"));
    // The click and the two checks after it establish that the USSD page really is in front;
    // otherwise Home might simply have been there from the start.
    QVERIFY(m_pHarness->click(pUssdUiButton));
    QVERIFY(pUssdUiButton->isChecked());
    QCOMPARE(m_pHarness->env().layout.shownPlugin(), QStringLiteral("USSDUIPlugin"));

    m_pHarness->notify(kNotifyUssdUnavailable);

    QCOMPARE(m_pHarness->env().layout.shownPlugin(), QStringLiteral("Home"));
    QCOMPARE(m_pHarness->env().mainMenu.currentPlugin(), QStringLiteral("Home"));
    QVERIFY(pHomeButton->isChecked());
    QVERIFY(!pUssdUiButton->isChecked());
    QVERIFY(!pUssdUiButton->isVisible());
}

// With both buttons on the bar the mode is fixed, 0 for 43035 and 1 for 43047, and the launch
// parameter is neither used nor changed. A lone 43035 starts in the mode the parameter holds. A
// lone 43047 does the same while USSD is busy, but when idle it starts mode 1.
void TestUssdToolItems::ussdButtonsStartTheirMode_data()
{
    QTest::addColumn<bool>("hasFirst");
    QTest::addColumn<bool>("hasSecond");
    QTest::addColumn<bool>("ussdStatus");
    QTest::addColumn<int>("param");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("paramAfter");

    QTest::newRow("both, 43035 whatever the parameter")
        << true << true << false << 1 << kFirst << 0 << 1;
    QTest::newRow("both, 43047 whatever the parameter")
        << true << true << true << 0 << kSecond << 1 << 0;
    QTest::newRow("only 43035, parameter 1") << true << false << false << 1 << kFirst << 1 << 1;
    QTest::newRow("only 43035, parameter 0") << true << false << true << 0 << kFirst << 0 << 0;
    // The one case in which the click itself changes the parameter: it goes from 0 to 1, together
    // with mode 1.
    QTest::newRow("only 43047, USSD idle") << false << true << false << 0 << kSecond << 1 << 1;
    QTest::newRow("only 43047, USSD busy, parameter 0")
        << false << true << true << 0 << kSecond << 0 << 0;
    QTest::newRow("only 43047, USSD busy, parameter 1")
        << false << true << true << 1 << kSecond << 1 << 1;
}

void TestUssdToolItems::ussdButtonsStartTheirMode()
{
    QFETCH(bool, hasFirst);
    QFETCH(bool, hasSecond);
    QFETCH(bool, ussdStatus);
    QFETCH(int, param);
    QFETCH(QString, clicked);
    QFETCH(int, mode);
    QFETCH(int, paramAfter);
    // Has to come before the start, because the tool bar's status is compared right after the
    // build.
    m_pHarness->env().ussd.setStatus(ussdStatus, false);
    QVERIFY(m_pHarness->start(ussdConfig(hasFirst, hasSecond)));
    MainToolBar* pToolBar = m_pHarness->toolBar();
    QCOMPARE(pToolBar->ussdStatus(), ussdStatus);
    // A busy USSD service disables a single USSD button at the build.
    QCOMPARE(m_pHarness->configButton(clicked)->isEnabled(),
             !(ussdStatus && hasFirst != hasSecond));
    // State 9 with the third flag set enables both buttons, which undoes the disabling of a lone
    // button by a busy service, and loads the row's launch parameter. Without it the busy rows
    // with one button would click a disabled action.
    reportUssdState(false, param == 1, 9, true);
    m_pHarness->env().ussd.clearRecords();

    QVERIFY(m_pHarness->click(m_pHarness->configButton(clicked)));

    // Comparing the whole list also rules out a second start from the same click.
    QCOMPARE(m_pHarness->env().ussd.startedModes(), QList<qint32>{mode});
    QCOMPARE(pToolBar->ussdLaunchParam(), paramAfter);
    QCOMPARE(pToolBar->ussdStatus(), ussdStatus);
}

void TestUssdToolItems::mode5FetchesTheInterfaceOnce_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<int>("secondFetches");
    QTest::addColumn<QList<qint32>>("modes");

    // A found interface is kept, so the second press needs no fetch and mode 5 is started twice.
    QTest::newRow("interface found") << true << 0 << QList<qint32>{5, 5};
    // A failed fetch is not remembered: the second press tries again, and neither press starts a
    // mode.
    QTest::newRow("interface missing") << false << 1 << QList<qint32>();
}

void TestUssdToolItems::mode5FetchesTheInterfaceOnce()
{
    QFETCH(bool, available);
    QFETCH(int, secondFetches);
    QFETCH(QList<qint32>, modes);
    sim::SimPluginContainer* pContainer = sim::SimHost::container();
    // Built without the interface, so that the first press has to fetch it.
    pContainer->setPluginObject(QLatin1String(peerplugins::kUssdPluginId), peerplugins::kUssdObject,
                                nullptr);
    QVERIFY(m_pHarness->start(ussdConfig(true, true)));
    if (available) {
        pContainer->setPluginObject(QLatin1String(peerplugins::kUssdPluginId),
                                    peerplugins::kUssdObject, &m_pHarness->env().ussd);
    }
    QAction* pEntry = m_pHarness->menuEntry(QStringLiteral("43070"));
    QVERIFY(pEntry);
    sim::SimHost::clearJournal();

    pEntry->trigger();
    QCOMPARE(sim::SimHost::count(kUssdFetch), 1);
    sim::SimHost::clearJournal();
    pEntry->trigger();
    QCOMPARE(sim::SimHost::count(kUssdFetch), secondFetches);

    QCOMPARE(m_pHarness->env().ussd.startedModes(), modes);
}

// {0, 0} stands for a single status call with value 0 and mode 0. Without the dial-up plug-in the
// refresh still logs its called and exit lines but neither fetches nor asks. When no refresh is
// wanted, not even the lines appear.
void TestUssdToolItems::refreshAsksTheUssdPlugin_data()
{
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("dialupLoaded");
    QTest::addColumn<QList<qint32>>("statusCalls");
    QTest::addColumn<int>("fetches");
    QTest::addColumn<int>("lines");

    QTest::newRow("dial-up loaded") << true << true << QList<qint32>{0, 0} << 1 << 1;
    QTest::newRow("dial-up not loaded") << true << false << QList<qint32>() << 0 << 1;
    QTest::newRow("no refresh asked") << false << true << QList<qint32>() << 0 << 0;
}

void TestUssdToolItems::refreshAsksTheUssdPlugin()
{
    QFETCH(bool, refresh);
    QFETCH(bool, dialupLoaded);
    QFETCH(QList<qint32>, statusCalls);
    QFETCH(int, fetches);
    QFETCH(int, lines);
    QVERIFY(m_pHarness->start(ussdConfig(true, true)));
    sim::SimHost::container()->setLoaded(QLatin1String(peerplugins::kDialupPluginId), dialupLoaded);
    m_pHarness->env().ussd.clearRecords();
    sim::SimHost::clearJournal();
    m_pHarness->log().clear();

    m_pHarness->window()->refreshUssd(refresh);

    QCOMPARE(statusCallsAsList(m_pHarness->env().ussd), statusCalls);
    QCOMPARE(sim::SimHost::count(kUssdFetch), fetches);
    QCOMPARE(m_pHarness->log().count(timedLine(
                 QStringLiteral(": src/VeveDivAdeZodiza/MainToolBar: RefreshUssdTool: called"))),
             lines);
    QCOMPARE(m_pHarness->log().count(timedLine(
                 QStringLiteral(": src/VeveDivAdeZodiza/MainToolBar: RefreshUssdTool: exit"))),
             lines);
}

// Calls the tool bar directly with both arguments on the same instance, so the argument alone
// decides whether the plug-in is asked.
void TestUssdToolItems::dynamicMatchSkipsTheQueryWithCommand()
{
    m_pHarness->env().ussd.setDynamicMatch(true);
    QVERIFY(m_pHarness->start(ussdConfig(true, true)));
    m_pHarness->env().ussd.clearRecords();
    m_pHarness->log().clear();

    m_pHarness->toolBar()->RefreshUssdTool(true);
    QVERIFY(m_pHarness->env().ussd.statusCalls().isEmpty());
    // The empty log shows that the call returns before its first line, unlike the case of a
    // missing dial-up plug-in, which logs and then skips the query.
    QVERIFY(m_pHarness->log().texts().isEmpty());

    m_pHarness->toolBar()->RefreshUssdTool(false);
    // The outer parentheses keep the preprocessor from splitting the braced list at its comma into
    // an extra macro argument.
    QCOMPARE(statusCallsAsList(m_pHarness->env().ussd), (QList<qint32>{0, 0}));
}

void TestUssdToolItems::twoRequestsMakeOneTimer()
{
    QVERIFY(m_pHarness->start(ussdConfig(true, true)));
    CustomToolBar* pWindow = m_pHarness->window();
    // A request with false must not create the timer, so the pointer is still null here.
    pWindow->refreshUssdWithUssdCmd(false);
    QVERIFY(!pWindow->queryUssdTimer());

    pWindow->refreshUssdWithUssdCmd(true);
    QTimer* pTimer = pWindow->queryUssdTimer();
    QVERIFY(pTimer);
    // Attached before the event loop runs again, so no tick can pass uncounted.
    QSignalSpy spyTimeout(pTimer, &QTimer::timeout);
    pWindow->refreshUssdWithUssdCmd(true);

    QCOMPARE(pWindow->queryUssdTimer(), pTimer);
    QVERIFY(pTimer->isActive());
    QCOMPARE(pTimer->interval(), 1000);
    QVERIFY(!pTimer->isSingleShot());
    QCOMPARE(pTimer->thread(), QThread::currentThread());
    // No QObject parent will delete this timer, so its lifetime has to be managed by whoever holds
    // the pointer.
    QVERIFY(!pTimer->parent());
    // The limit is three intervals, which leaves a slow machine room for the first tick.
    QTRY_VERIFY_WITH_TIMEOUT(!spyTimeout.isEmpty(), 3000);
    // One query per tick: the timer's slot is connected once.
    QCOMPARE(m_pHarness->log().count(kQueryStart), int(spyTimeout.count()));
}

void TestUssdToolItems::timerOnlyTicksUntilQueriesAreReady()
{
    QVERIFY(m_pHarness->start(ussdConfig(true, true)));
    CustomToolBar* pWindow = m_pHarness->window();
    // The test is only meaningful while queries are not ready, so that state is checked rather
    // than assumed.
    QVERIFY(!pWindow->ussdQueryReady());
    m_pHarness->env().ussd.clearRecords();
    m_pHarness->log().clear();

    pWindow->refreshUssdWithUssdCmd(true);
    QSignalSpy spyTimeout(pWindow->queryUssdTimer(), &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!spyTimeout.isEmpty(), 3000);

    QVERIFY(pWindow->queryUssdTimer()->isActive());
    QVERIFY(m_pHarness->env().ussd.statusCalls().isEmpty());
    // Compared with the number of ticks rather than with 1, because more than one tick may pass on
    // a loaded machine.
    QCOMPARE(m_pHarness->log().count(kQueryStart), int(spyTimeout.count()));
    // Start lines without end lines show that each tick enters the query and leaves it early,
    // before the plug-in is asked.
    QCOMPARE(m_pHarness->log().count(kQueryEnd), 0);
}

void TestUssdToolItems::readyTimerQueriesOnceAndStops()
{
    QVERIFY(m_pHarness->start(ussdConfig(true, true)));
    CustomToolBar* pWindow = m_pHarness->window();
    pWindow->refreshUssdWithUssdCmd(true);
    QTimer* pTimer = pWindow->queryUssdTimer();
    // Set before the notification, whose handling depends on this status.
    sim::SimDeviceService::setSrvStatus(2);
    m_pHarness->env().ussd.clearRecords();
    m_pHarness->log().clear();

    // With status 2 the notification asks for the timer, which already runs.
    m_pHarness->notify(kNotifyUssdQueryReady);
    QVERIFY(pWindow->ussdQueryReady());
    // The notification only marks queries as ready; the status call is left to the timer's next
    // tick.
    QVERIFY(m_pHarness->env().ussd.statusCalls().isEmpty());
    // The timer stopping is the sign that the query has been made, so the comparisons below wait
    // for it.
    QTRY_VERIFY_WITH_TIMEOUT(!pTimer->isActive(), 3000);

    QCOMPARE(statusCallsAsList(m_pHarness->env().ussd), (QList<qint32>{7, 1}));
    QCOMPARE(m_pHarness->log().count(kQueryStart), 1);
    QCOMPARE(m_pHarness->log().count(kQueryEnd), 1);

    // Once ready, every later start leads to exactly one query.
    pWindow->refreshUssdWithUssdCmd(true);
    // The stopped timer is started again, not replaced, so a pointer taken earlier remains usable.
    QCOMPARE(pWindow->queryUssdTimer(), pTimer);
    QVERIFY(pTimer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!pTimer->isActive(), 3000);
    // The records were not cleared in between, so the list holds both queries, each with value 7
    // and mode 1.
    QCOMPARE(statusCallsAsList(m_pHarness->env().ussd), (QList<qint32>{7, 1, 7, 1}));
}

// Creates the QApplication that the widgets need. The moc output is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestUssdToolItems)
#include "tst_ussdtoolitems.moc"
