// SPDX-License-Identifier: BSD-3-Clause
// The connect button: the press toggles the dial-up connection, the host's connection
// notification switches the button; and the enabling of buttons by command id.
#include <LogCapture.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <TestDirs.h>
#include <ToolBarHarness.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>

#include <QAction>
#include <QtTest>

using testsupport::button;
using testsupport::Config;
using testsupport::iconImage;
using testsupport::LogCapture;
using testsupport::ToolBarHarness;

namespace {

// Runs a toolbar against a simulated host and compares its buttons with the state that host
// reports. Tests typically write icon files, describe the buttons in a Config, start the harness,
// and then send a notification, a click or a direct call. The notifications sent here carry no
// data, so the simulated dial-up state has to be set before them. A Face holds what a connection
// change replaces on a button: faceOf reads the actual one, connectionFace builds the expected
// one. Icons are recognised by the colour of sampled pixels.
const QString kSuffix = QStringLiteral("01.png");
// One pixel is enough to tell which of the two files was drawn: mostly blue for netconn, mostly
// red for disconn.
const QColor kNetconnColour(0x20, 0x40, 0xe0);
const QColor kDisconnColour(0xe0, 0x20, 0x20);

// The resource id and icon path come from the button's record, the caption from its action, so a
// comparison also notices when the two fall out of step.
struct Face
{
    QString strResId;
    QString strIconPath;
    QString strText;
};

} // namespace

class TestConnectionButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs a slot once for each row that the slot of the same name ending in _data adds.
    void connectionStateSwitchesConnectButtons_data();
    void connectionStateSwitchesConnectButtons();
    void emptySuffixEndsThePathInAnUnderscore();
    void connectedIconFollowsTheLayoutDirection();
    void connectReachesTheDialupPlugin_data();
    void connectReachesTheDialupPlugin();
    void enableToolItemSwitchesConfiguredButtonsOnly_data();
    void enableToolItemSwitchesConfiguredButtonsOnly();
    void roadOfOnePress();
    void rebuildShowsTheCurrentConnection_data();
    void rebuildShowsTheCurrentConnection();

private:
    // Icons of both states for a plug-in directory.
    bool writeConnectionIcons(const QString& strModule, const QString& strSuffix) const;
    Face faceOf(const QAction* pAction) const;
    Face connectionFace(const QString& strModule, bool bConnected) const;

    // Replaced for each data row, so actions and records obtained from it must not be kept between
    // rows.
    std::unique_ptr<ToolBarHarness> m_pHarness;
};

void TestConnectionButton::initTestCase()
{
    MTB_VERIFY_DIR(ToolBarHarness::translationsDir());
}

void TestConnectionButton::init()
{
    // Qt Test calls this before every row, so connection state, journal and buttons do not carry
    // over through the harness.
    m_pHarness = std::make_unique<ToolBarHarness>();
    // The suffix follows "netconn_" or "disconn_", which gives for example "disconn_01.png". It is
    // set before any test calls start.
    sim::SimHost::setSetting(QStringLiteral("xframe"), QStringLiteral("iconsuffix"), kSuffix);
}

void TestConnectionButton::cleanup()
{
    // Qt Test also calls cleanup after a failed check has left a test early, so the window goes in
    // that case too.
    m_pHarness.reset();
}

bool TestConnectionButton::writeConnectionIcons(const QString& strModule,
                                                const QString& strSuffix) const
{
    const QString strDir = QStringLiteral("plugins/") + strModule + QLatin1Char('/');
    // True only when both files are written. An empty suffix gives the bare names "netconn_" and
    // "disconn_", still with PNG content.
    return m_pHarness->root().writePng(strDir + QStringLiteral("netconn_") + strSuffix, 16, 16,
                                       kNetconnColour) &&
           m_pHarness->root().writePng(strDir + QStringLiteral("disconn_") + strSuffix, 16, 16,
                                       kDisconnColour);
}

Face TestConnectionButton::faceOf(const QAction* pAction) const
{
    const ActionInfo* pInfo = m_pHarness->record(pAction);
    if (!pInfo) {
        // The empty face makes the comparison that follows fail with readable values, where a null
        // record would crash the test.
        return Face();
    }
    return Face{pInfo->strResId, pInfo->strIconPath, pAction->text()};
}

// The button offers the opposite of the current state. For "XFramePlugin" and true the result is
// IDS_DISCONNECT, "<root>/plugins/XFramePlugin/disconn_01.png" and "Disconnect". The caption is
// English and the suffix is kSuffix, so tests with another language or suffix adjust the
// expectation themselves.
Face TestConnectionButton::connectionFace(const QString& strModule, bool bConnected) const
{
    return Face{bConnected ? QStringLiteral("IDS_DISCONNECT") : QStringLiteral("IDS_CONNECT"),
                m_pHarness->root().path() + QStringLiteral("/plugins/") + strModule +
                    (bConnected ? QStringLiteral("/disconn_") : QStringLiteral("/netconn_")) +
                    kSuffix,
                bConnected ? QStringLiteral("Disconnect") : QStringLiteral("Connect")};
}

// QCOMPARE returns from the function it stands in. As a macro this ends the test itself at the
// first difference; in a helper function it would end only the helper and the test would run on.
// Each argument is evaluated once, and the do-while makes the whole a single statement.
#define COMPARE_FACE(actual, expected)                                                             \
    do {                                                                                           \
        const Face faceActual = (actual);                                                          \
        const Face faceExpected = (expected);                                                      \
        QCOMPARE(faceActual.strResId, faceExpected.strResId);                                      \
        QCOMPARE(faceActual.strIconPath, faceExpected.strIconPath);                                \
        QCOMPARE(faceActual.strText, faceExpected.strText);                                        \
    } while (false)

void TestConnectionButton::connectionStateSwitchesConnectButtons_data()
{
    // Each list is a series of connection reports sent in order; the last one decides the expected
    // face.
    QTest::addColumn<QList<bool>>("states");

    QTest::newRow("connected") << QList<bool>{true};
    QTest::newRow("not connected") << QList<bool>{false};
    QTest::newRow("connected, then not") << QList<bool>{true, false};
    // A repeated report must leave the same face, which a button that merely flipped at each
    // report would not.
    QTest::newRow("connected twice") << QList<bool>{true, true};
    QTest::newRow("connected, not, connected") << QList<bool>{true, false, true};
}

void TestConnectionButton::connectionStateSwitchesConnectButtons()
{
    QFETCH(QList<bool>, states);
    QVERIFY(writeConnectionIcons(QStringLiteral("XFramePlugin"), kSuffix));
    QVERIFY(writeConnectionIcons(QStringLiteral("Home"), kSuffix));
    Config config;
    auto homeConnect =
        button(QStringLiteral("43016"), QStringLiteral("IDS_CONNECT"), QStringLiteral("netconn"));
    // The icon is then expected under plugins/Home, which shows that each button's path follows
    // its own module.
    homeConnect.strModule = QStringLiteral("Home");
    // All of these share command 43016, so the command id alone cannot pick the buttons to switch.
    // The two connect buttons must change; the help button has another resource id and must not.
    config.listItems = {
        button(QStringLiteral("43016"), QStringLiteral("IDS_CONNECT"), QStringLiteral("netconn")),
        homeConnect,
        button(QStringLiteral("43016"), QStringLiteral("IDS_XFRAME_HELP"), QStringLiteral("help")),
        testsupport::ussdDropDown()};
    config.listMenuEntries = {
        {QStringLiteral("43016"), QStringLiteral("IDS_CONNECT"), QStringLiteral("menuconn.png")}};
    QVERIFY(m_pHarness->start(config));
    // The index counts the configured buttons with this command id in their order above: 0 is
    // XFramePlugin's, 1 is Home's, 2 is the help button. Menu entries are not counted.
    QAction* pConnect = m_pHarness->configButton(QStringLiteral("43016"), 0);
    QAction* pHomeConnect = m_pHarness->configButton(QStringLiteral("43016"), 1);
    QAction* pHelp = m_pHarness->configButton(QStringLiteral("43016"), 2);
    QAction* pMenuEntry = m_pHarness->menuEntry(QStringLiteral("43016"));
    QVERIFY(pConnect && pHomeConnect && pHelp && pMenuEntry);
    // Taken before the first report, as the reference for the two items that must stay as they
    // are.
    const Face faceHelp = faceOf(pHelp);
    const Face faceMenuEntry = faceOf(pMenuEntry);

    for (const bool bConnected : std::as_const(states)) {
        // The state goes first: the notification only says that something changed.
        m_pHarness->env().dialup.setConnected(bConnected);
        m_pHarness->notify(kNotifyConnectionChanged);
    }

    const bool bConnected = states.last();
    COMPARE_FACE(faceOf(pConnect), connectionFace(QStringLiteral("XFramePlugin"), bConnected));
    COMPARE_FACE(faceOf(pHomeConnect), connectionFace(QStringLiteral("Home"), bConnected));
    // An action keeps an icon text that was set explicitly when only its text changes, so both
    // have to be updated.
    QCOMPARE(pConnect->iconText(), pConnect->text());
    const QColor colourExpected = bConnected ? kDisconnColour : kNetconnColour;
    // Pixel (8, 8) lies in the middle of the 16 x 16 icon, away from its edges.
    QCOMPARE(QColor(iconImage(pConnect).pixel(8, 8)), colourExpected);
    QCOMPARE(QColor(iconImage(pHomeConnect).pixel(8, 8)), colourExpected);
    COMPARE_FACE(faceOf(pHelp), faceHelp);
    COMPARE_FACE(faceOf(pMenuEntry), faceMenuEntry);
    // Confirms that the menu entry carries the connect id as well, so it was left alone for being
    // a menu entry and not for its id.
    QCOMPARE(faceMenuEntry.strResId, QStringLiteral("IDS_CONNECT"));
}

void TestConnectionButton::emptySuffixEndsThePathInAnUnderscore()
{
    // Takes back what init has set, before the toolbar starts.
    sim::SimHost::removeSetting(QStringLiteral("xframe"), QStringLiteral("iconsuffix"));
    QVERIFY(writeConnectionIcons(QStringLiteral("XFramePlugin"), QString()));
    Config config;
    config.listItems = {
        button(QStringLiteral("43016"), QStringLiteral("IDS_CONNECT"), QStringLiteral("netconn"))};
    QVERIFY(m_pHarness->start(config));
    m_pHarness->env().dialup.setConnected(true);

    m_pHarness->notify(kNotifyConnectionChanged);

    QAction* pConnect = m_pHarness->configButton(QStringLiteral("43016"));
    // The underscore stays even with nothing behind it. connectionFace cannot supply this path,
    // because it appends kSuffix.
    QCOMPARE(m_pHarness->record(pConnect)->strIconPath,
             m_pHarness->root().path() + QStringLiteral("/plugins/XFramePlugin/disconn_"));
    QCOMPARE(QColor(iconImage(pConnect).pixel(8, 8)), kDisconnColour);
}

void TestConnectionButton::connectedIconFollowsTheLayoutDirection()
{
    // Switched before start, so the buttons are already built in a right-to-left layout.
    QVERIFY(ToolBarHarness::setLanguage(QStringLiteral("ar")));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    QVERIFY(m_pHarness->root().writeTwoTonePng(QStringLiteral("plugins/XFramePlugin/disconn_") +
                                                   kSuffix,
                                               16, 16, kDisconnColour, kNetconnColour));
    Config config;
    config.listItems = {
        button(QStringLiteral("43016"), QStringLiteral("IDS_CONNECT"), QStringLiteral("netconn"))};
    QVERIFY(m_pHarness->start(config));
    m_pHarness->env().dialup.setConnected(true);

    m_pHarness->notify(kNotifyConnectionChanged);

    const QImage image = iconImage(m_pHarness->configButton(QStringLiteral("43016")));
    // Mirroring 16 columns moves column x to 15 - x, so column 1 shows what the file has in column
    // 14, and column 14 what it has in column 1.
    QCOMPARE(QColor(image.pixel(1, 8)), kNetconnColour);
    QCOMPARE(QColor(image.pixel(14, 8)), kDisconnColour);
}

void TestConnectionButton::connectReachesTheDialupPlugin_data()
{
    // The first two columns set the scene; the other three are what one press must then cause.
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("object");
    QTest::addColumn<int>("toggles");
    QTest::addColumn<bool>("exitLine");
    QTest::addColumn<int>("dialupFetches");

    QTest::newRow("dial-up plug-in there") << true << true << 1 << true << 1;
    // The plug-in is asked for once and yields nothing to toggle, yet onConnect still runs to its
    // exit line.
    QTest::newRow("dial-up object missing") << true << false << 0 << true << 1;
    // An unloaded plug-in ends onConnect early: the object is never fetched, although it exists,
    // and no exit line is logged.
    QTest::newRow("dial-up plug-in not loaded") << false << true << 0 << false << 0;
}

void TestConnectionButton::connectReachesTheDialupPlugin()
{
    QFETCH(bool, loaded);
    QFETCH(bool, object);
    QFETCH(int, toggles);
    QFETCH(bool, exitLine);
    QFETCH(int, dialupFetches);
    sim::SimPluginContainer* pContainer = sim::SimHost::container();
    pContainer->setLoaded(QLatin1String(peerplugins::kDialupPluginId), loaded);
    if (!object) {
        pContainer->setPluginObject(QLatin1String(peerplugins::kDialupPluginId),
                                    peerplugins::kDialupObject, nullptr);
    }
    Config config;
    config.listItems = {
        button(QStringLiteral("43016"), QStringLiteral("IDS_CONNECT"), QStringLiteral("netconn"))};
    QVERIFY(m_pHarness->start(config));
    // Drops whatever start recorded, so that the counts below belong to the press alone.
    sim::SimHost::clearJournal();
    m_pHarness->log().clear();

    QVERIFY(m_pHarness->click(m_pHarness->configButton(QStringLiteral("43016"))));

    QCOMPARE(m_pHarness->env().dialup.toggleCount(), toggles);
    QCOMPARE(sim::SimHost::count(QStringLiteral("Container::GetPlugin(%1,")
                                     .arg(QLatin1String(peerplugins::kDialupPluginId))),
             dialupFetches);
    QCOMPARE(m_pHarness->log().count(LogCapture::timed(QRegularExpression::escape(
                 QStringLiteral(": src/VeveDivAdeZodiza/MainToolBar: onConnect: called")))),
             1);
    QCOMPARE(m_pHarness->log().count(LogCapture::timed(QRegularExpression::escape(
                 QStringLiteral(": src/VeveDivAdeZodiza/MainToolBar: onConnect: exit")))),
             exitLine ? 1 : 0);
}

void TestConnectionButton::enableToolItemSwitchesConfiguredButtonsOnly_data()
{
    QTest::addColumn<bool>("dynamicMatch");

    QTest::newRow("fixed SIM") << false;
    QTest::newRow("dynamically matched SIM") << true;
}

void TestConnectionButton::enableToolItemSwitchesConfiguredButtonsOnly()
{
    QFETCH(bool, dynamicMatch);
    m_pHarness->env().ussd.setDynamicMatch(dynamicMatch);
    Config config;
    // Two buttons share command 43035 under different resource ids and must switch together. The
    // 43047 button and the menu entry, which has the same command, must not follow.
    config.listItems = {button(QStringLiteral("43035"), QStringLiteral("IDS_XFRAME_USSD")),
                        button(QStringLiteral("43047"), QStringLiteral("IDS_XFRAME_USSD_POSTPAID")),
                        button(QStringLiteral("43035"), QStringLiteral("IDS_XFRAME_HELP")),
                        testsupport::ussdDropDown()};
    config.listMenuEntries = {
        {QStringLiteral("43035"), QStringLiteral("IDS_USSD_BALANCE"), QStringLiteral("b.png")}};
    QVERIFY(m_pHarness->start(config));
    MainToolBar* pToolBar = m_pHarness->toolBar();
    QCOMPARE(pToolBar->imsiDynamicMatch(), dynamicMatch);
    const QList<QAction*> listFirst = {m_pHarness->configButton(QStringLiteral("43035"), 0),
                                       m_pHarness->configButton(QStringLiteral("43035"), 1)};
    QAction* pSecond = m_pHarness->configButton(QStringLiteral("43047"));
    QAction* pMenuEntry = m_pHarness->menuEntry(QStringLiteral("43035"));
    QVERIFY(listFirst.at(0) && listFirst.at(1) && pSecond && pMenuEntry);
    // Remembered instead of assumed, so the check holds whatever state start gives this button.
    const bool bSecondEnabled = pSecond->isEnabled();
    const bool bSecondVisible = pSecond->isVisible();

    pToolBar->enableToolItem(QStringLiteral("43035"), false);
    for (const QAction* pAction : listFirst) {
        QVERIFY(!pAction->isEnabled());
        // With a fixed SIM a disabled button stays in view; with a dynamically matched one it is
        // hidden as well.
        QCOMPARE(pAction->isVisible(), !dynamicMatch);
    }
    QVERIFY(pMenuEntry->isEnabled() && pMenuEntry->isVisible());
    QCOMPARE(pSecond->isEnabled(), bSecondEnabled);
    QCOMPARE(pSecond->isVisible(), bSecondVisible);

    // Enabling has to undo both effects, the disabling and the hiding.
    pToolBar->enableToolItem(QStringLiteral("43035"), true);
    for (const QAction* pAction : listFirst) {
        QVERIFY(pAction->isEnabled());
        QVERIFY(pAction->isVisible());
    }
    QCOMPARE(pSecond->isEnabled(), bSecondEnabled);
}

void TestConnectionButton::roadOfOnePress()
{
    QVERIFY(writeConnectionIcons(QStringLiteral("XFramePlugin"), kSuffix));
    Config config;
    config.listItems = {
        button(QStringLiteral("43016"), QStringLiteral("IDS_CONNECT"), QStringLiteral("netconn"))};
    QVERIFY(m_pHarness->start(config));
    QAction* pConnect = m_pHarness->configButton(QStringLiteral("43016"));
    sim::SimHost::clearJournal();

    QVERIFY(m_pHarness->click(pConnect));
    // The whole list is compared, so a second toggle or an opened address would fail here too.
    QCOMPARE(ToolBarHarness::effects(), QStringList{QStringLiteral("Dialup::ToggleConnection()")});
    QVERIFY(m_pHarness->env().dialup.IsConnected());
    // The press alone leaves the button as it was: only the host's report switches it.
    QCOMPARE(m_pHarness->record(pConnect)->strResId, QStringLiteral("IDS_CONNECT"));

    m_pHarness->notify(kNotifyConnectionChanged);
    COMPARE_FACE(faceOf(pConnect), connectionFace(QStringLiteral("XFramePlugin"), true));

    // This changes the translations; the notification after it is what makes the toolbar apply
    // them.
    QVERIFY(ToolBarHarness::setLanguage(QStringLiteral("de")));
    m_pHarness->notify(kNotifyLanguageChanged);
    // Resource id and icon path do not depend on the language, so only the caption of the expected
    // face is replaced.
    Face faceGerman = connectionFace(QStringLiteral("XFramePlugin"), true);
    faceGerman.strText = QStringLiteral("Trennen");
    COMPARE_FACE(faceOf(pConnect), faceGerman);
    QCOMPARE(pConnect->iconText(), QStringLiteral("Trennen"));
    QCOMPARE(QColor(iconImage(pConnect).pixel(8, 8)), kDisconnColour);
}

void TestConnectionButton::rebuildShowsTheCurrentConnection_data()
{
    // Both notifications go through the same test, since each must bring the button up to date
    // without a connection report.
    QTest::addColumn<quint32>("code");
    QTest::addColumn<bool>("connected");
    QTest::newRow("device switch, connected") << quint32(kNotifyDeviceSwitched) << true;
    QTest::newRow("device switch, not connected") << quint32(kNotifyDeviceSwitched) << false;
    QTest::newRow("language switch, connected") << quint32(kNotifyLanguageChanged) << true;
    // Disconnected outside the dashboard without a report: the switch still tells.
    QTest::newRow("language switch, not connected") << quint32(kNotifyLanguageChanged) << false;
}

void TestConnectionButton::rebuildShowsTheCurrentConnection()
{
    QFETCH(quint32, code);
    QFETCH(bool, connected);
    QVERIFY(writeConnectionIcons(QStringLiteral("XFramePlugin"), kSuffix));
    Config config;
    config.listItems = {
        button(QStringLiteral("43016"), QStringLiteral("IDS_CONNECT"), QStringLiteral("netconn"))};
    QVERIFY(m_pHarness->start(config));
    // The last report said the opposite of what the dial-up plug-in says now.
    m_pHarness->env().dialup.setConnected(!connected);
    m_pHarness->notify(kNotifyConnectionChanged);
    // No notification follows, so the button is now out of date. In a connected row the last
    // report said not connected while the plug-in already says connected.
    m_pHarness->env().dialup.setConnected(connected);
    sim::SimHost::clearJournal();
    m_pHarness->log().clear();

    m_pHarness->notify(code);

    // Looked up only now: a device switch deletes every action and builds new ones, so a pointer
    // taken before it would dangle.
    QAction* pConnect = m_pHarness->configButton(QStringLiteral("43016"));
    QVERIFY(pConnect);
    COMPARE_FACE(faceOf(pConnect), connectionFace(QStringLiteral("XFramePlugin"), connected));
    QCOMPARE(QColor(iconImage(pConnect).pixel(8, 8)), connected ? kDisconnColour : kNetconnColour);
    // Exactly one query: none would mean a stale face, more would mean the state is asked for
    // repeatedly.
    QCOMPARE(sim::SimHost::count(QStringLiteral("Dialup::IsConnected()")), 1);
    // Asked the way a connection report asks.
    QCOMPARE(m_pHarness->log().count(QRegularExpression::escape(QStringLiteral(
                 "src/VeveDivAdeZodiza/MainToolBarService: updateUIOnConnection: called"))),
             1);
    // The log line gives the state as a number, 1 for connected and 0 for not.
    QCOMPARE(
        m_pHarness->log().count(LogCapture::timed(QRegularExpression::escape(
            QStringLiteral(": src/VeveDivAdeZodiza/MainToolBar: UpdateConnectIcon: bConnect is ") +
            QString::number(connected ? 1 : 0)))),
        1);
}

// The class with Q_OBJECT is declared in this source file, so its generated meta-object code has
// to be included below; without it the program would not link.
QTEST_MAIN(TestConnectionButton)
#include "tst_connectionbutton.moc"
