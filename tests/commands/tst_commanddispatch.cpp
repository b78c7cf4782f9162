// SPDX-License-Identifier: BSD-3-Clause
// What a press on a configured button or a drop-down menu entry runs.
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <TestDirs.h>
#include <ToolBarHarness.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>

#include <QAction>
#include <QMenu>
#include <QtTest>

using testsupport::button;
using testsupport::Config;
using testsupport::ToolBarHarness;
using testsupport::ussdDropDown;

namespace {

// Together with kExit this frames one run of the slot in the log. One entry of each means the slot
// ran to its end, while kEntered without kExit means it returned early. The log is searched with
// regular expressions, so the tests escape both texts first.
const QString kEntered =
    QStringLiteral("src/VeveDivAdeZodiza/MainToolBar: onTriggeredConfigItems: entered");
const QString kExit =
    QStringLiteral("src/VeveDivAdeZodiza/MainToolBar: onTriggeredConfigItems: exit");

// Every command of the dispatch table on a button of its own, an unknown and an empty
// id, and the drop-down button whose menu holds a "43070" entry.
Config everyCommandConfig()
{
    Config config;
    // 43035 and 43047 are both configured, so the modes expected below are those with the two side
    // by side. The button with the empty id stands before the drop-down, which has an empty id
    // too. configButton with an empty id and its default nNth of 0 therefore finds the button that
    // runs a command and not the one that opens the menu.
    config.listItems = {button(QStringLiteral("43016"), QStringLiteral("IDS_CONNECT")),
                        button(QStringLiteral("43022"), QStringLiteral("IDS_XFRAME_EMAIL")),
                        button(QStringLiteral("43023"), QStringLiteral("IDS_XFRAME_FREEUNITS")),
                        button(QStringLiteral("43035"), QStringLiteral("IDS_XFRAME_USSD")),
                        button(QStringLiteral("43047"), QStringLiteral("IDS_XFRAME_USSD_POSTPAID")),
                        button(QStringLiteral("43057"), QStringLiteral("IDS_USSD_COMMON")),
                        button(QStringLiteral("43070"), QStringLiteral("IDS_XFRAME_SMSUSSD")),
                        button(QStringLiteral("99999"), QStringLiteral("IDS_XFRAME_HELP")),
                        button(QString(), QStringLiteral("IDS_XFRAME_SHOP")),
                        ussdDropDown()};
    // The entry shares 43070 with a button on the bar, so a test has to say which one it means,
    // through menuEntry or configButton.
    config.listMenuEntries = {
        {QStringLiteral("43070"), QStringLiteral("IDS_USSD_BALANCE"), QStringLiteral("b.png")}};
    return config;
}

} // namespace

// The tests share one course: configure and start the harness, clear the journal and the log,
// press, then compare the journal's effects with the slot's log lines. The clearing comes after
// the start, so that only what the press caused is counted. Qt Test runs init and cleanup around
// each data row, which gives every row its own harness.
class TestCommandDispatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void buttonRunsItsCommand_data();
    void buttonRunsItsCommand();
    void unknownCommandIdOnlyLogs_data();
    void unknownCommandIdOnlyLogs();
    void ussdCommandsNeedTheUssdUiPlugin_data();
    void ussdCommandsNeedTheUssdUiPlugin();
    void webAddressWinsOverTheCommand_data();
    void webAddressWinsOverTheCommand();
    void actionWithoutRecordIsRefused();

private:
    // Created in init and released in cleanup, so a row that returns early from a failed check
    // still gives up its window and host.
    std::unique_ptr<ToolBarHarness> m_pHarness;
};

void TestCommandDispatch::initTestCase()
{
    // Qt Test runs no test function when initTestCase fails, so a failed check here is reported
    // once instead of in every row.
    MTB_VERIFY_DIR(ToolBarHarness::translationsDir());
}

void TestCommandDispatch::init()
{
    m_pHarness = std::make_unique<ToolBarHarness>();
}

void TestCommandDispatch::cleanup()
{
    // The old harness has to go before init makes the next one. Assigning the new one in init
    // would build it while the old one was still alive, and two simulated hosts would overlap.
    m_pHarness.reset();
}

void TestCommandDispatch::buttonRunsItsCommand_data()
{
    QTest::addColumn<QString>("commandId");
    QTest::addColumn<QString>("effect");

    QTest::newRow("43016 toggles the connection")
        << QStringLiteral("43016") << QStringLiteral("Dialup::ToggleConnection()");
    QTest::newRow("43022 opens the e-mail page")
        << QStringLiteral("43022")
        << QStringLiteral(
               "CommonUtils::OpenUrl(https://selfcare.quillnet.com/toemail?msisdn=+4915112345678)");
    // The call is still made, with an empty address, so one journal entry is expected and not an
    // empty list.
    QTest::newRow("43023 without an operator opens nothing")
        << QStringLiteral("43023") << QStringLiteral("CommonUtils::OpenUrl()");
    // This row and those for 43047 and 43070 end in the same call, and only its argument tells
    // them apart: 0, 1 and 5.
    QTest::newRow("43035 beside 43047 starts mode 0")
        << QStringLiteral("43035") << QStringLiteral("Ussd::StartUssd(0)");
    QTest::newRow("43047 beside 43035 starts mode 1")
        << QStringLiteral("43047") << QStringLiteral("Ussd::StartUssd(1)");
    QTest::newRow("43057 launches the USSD UI")
        << QStringLiteral("43057") << QStringLiteral("UssdUI::Launch()");
    QTest::newRow("43070 starts mode 5")
        << QStringLiteral("43070") << QStringLiteral("Ussd::StartUssd(5)");
}

void TestCommandDispatch::buttonRunsItsCommand()
{
    QFETCH(QString, commandId);
    QFETCH(QString, effect);
    QVERIFY(m_pHarness->start(everyCommandConfig()));
    sim::SimHost::clearJournal();
    m_pHarness->log().clear();

    // The click goes through the visible tool button, so a hidden button fails here and is not
    // mistaken for a command without effect.
    QVERIFY(m_pHarness->click(m_pHarness->configButton(commandId)));

    // The whole list is compared, so a second effect fails the row as well as a wrong one. The
    // counts of 1 below likewise catch a slot that is connected twice.
    QCOMPARE(ToolBarHarness::effects(), QStringList{effect});
    QCOMPARE(m_pHarness->log().count(QRegularExpression::escape(kEntered)), 1);
    QCOMPARE(m_pHarness->log().count(QRegularExpression::escape(kExit)), 1);
}

void TestCommandDispatch::unknownCommandIdOnlyLogs_data()
{
    QTest::addColumn<QString>("commandId");
    QTest::addColumn<QString>("line");

    // The quotes and the blank at the end belong to the expected line. The id is simply appended,
    // so for the empty id the text ends after the colon and one blank.
    QTest::newRow("unknown id")
        << QStringLiteral("99999")
        << QStringLiteral("\"src/VeveDivAdeZodiza/MainToolBar: onTriggeredConfigItems: No case is "
                          "matched for the plugin name: 99999\" ");
    // The drop-down button also has an empty id, but it only opens its menu.
    QTest::newRow("empty id")
        << QString()
        << QStringLiteral("\"src/VeveDivAdeZodiza/MainToolBar: onTriggeredConfigItems: No case is "
                          "matched for the plugin name: \" ");
}

void TestCommandDispatch::unknownCommandIdOnlyLogs()
{
    QFETCH(QString, commandId);
    QFETCH(QString, line);
    QVERIFY(m_pHarness->start(everyCommandConfig()));
    sim::SimHost::clearJournal();
    m_pHarness->log().clear();

    QVERIFY(m_pHarness->click(m_pHarness->configButton(commandId)));

    QVERIFY(ToolBarHarness::effects().isEmpty());
    QVERIFY2(m_pHarness->log().containsExactly(line),
             qPrintable(m_pHarness->log().texts().join(QLatin1Char('\n'))));
    const int nEntered = m_pHarness->log().indexOf(QRegularExpression::escape(kEntered));
    const int nLine = m_pHarness->log().indexOf(QRegularExpression::escape(line));
    const int nExit = m_pHarness->log().indexOf(QRegularExpression::escape(kExit));
    // Only nEntered needs the check against 0. The chain then forces the other two above it, so a
    // negative index for either of them fails as well.
    QVERIFY(nEntered >= 0 && nEntered < nLine && nLine < nExit);
}

void TestCommandDispatch::ussdCommandsNeedTheUssdUiPlugin_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QString>("commandId");
    QTest::addColumn<bool>("ussdUiLoaded");
    QTest::addColumn<QStringList>("effects");

    // The control for the next row: the same entry and id, with only the plug-in's loaded state
    // changed, so the missing effect there can come from nothing else.
    QTest::newRow("menu 43070, USSD UI loaded")
        << true << QStringLiteral("43070") << true
        << QStringList{QStringLiteral("Ussd::StartUssd(5)")};
    QTest::newRow("menu 43070, USSD UI not loaded")
        << true << QStringLiteral("43070") << false << QStringList();
    QTest::newRow("button 43035, USSD UI not loaded")
        << false << QStringLiteral("43035") << false << QStringList();
    QTest::newRow("button 43057, USSD UI not loaded")
        << false << QStringLiteral("43057") << false << QStringList();
}

void TestCommandDispatch::ussdCommandsNeedTheUssdUiPlugin()
{
    QFETCH(bool, menu);
    QFETCH(QString, commandId);
    QFETCH(bool, ussdUiLoaded);
    QFETCH(QStringList, effects);
    // Set before start, so that the tool bar is already built with the plug-in in this state.
    sim::SimHost::container()->setLoaded(
        sim::SimEnvironment::uiPluginId(QStringLiteral("USSDUIPlugin")), ussdUiLoaded);
    QVERIFY(m_pHarness->start(everyCommandConfig()));
    sim::SimHost::clearJournal();
    m_pHarness->log().clear();

    if (menu) {
        QAction* pEntry = m_pHarness->menuEntry(commandId);
        QVERIFY(pEntry);
        // A button on the bar has the same id, so the parent shows that the action found is the
        // one in the USSD menu.
        QCOMPARE(pEntry->parent(), m_pHarness->toolBar()->ussdMenu());
        // Triggered directly, because click needs a visible tool button on the bar and this entry
        // is in the menu.
        pEntry->trigger();
    } else {
        // The click must succeed even in the rows without the plug-in: the button stays visible,
        // and it is the command that does nothing.
        QVERIFY(m_pHarness->click(m_pHarness->configButton(commandId)));
    }

    QCOMPARE(ToolBarHarness::effects(), effects);
    // The exit line is expected with and without an effect, so a missing plug-in does not end the
    // slot early.
    QCOMPARE(m_pHarness->log().count(QRegularExpression::escape(kExit)), 1);
}

void TestCommandDispatch::webAddressWinsOverTheCommand_data()
{
    QTest::addColumn<QString>("url");
    // A null string here stands for an address that must be refused. The test asks isNull, so an
    // empty string that is not null would be taken for an address to be opened.
    QTest::addColumn<QString>("opened");

    // An entry with no address still takes the place of the command: a blank page opens and the
    // connection is not toggled.
    QTest::newRow("empty") << QString() << QStringLiteral("about:blank");
    QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("about:blank");
    QTest::newRow("about:blank") << QStringLiteral("about:blank") << QStringLiteral("about:blank");
    QTest::newRow("bare host and path") << QStringLiteral("www.example.com/connect")
                                        << QStringLiteral("http://www.example.com/connect");
    QTest::newRow("blanks around a bare host")
        << QStringLiteral(" www.example.com/a ") << QStringLiteral("http://www.example.com/a");
    QTest::newRow("http alone") << QStringLiteral("http") << QStringLiteral("http://http");
    QTest::newRow("http") << QStringLiteral("http://www.example.com/a?b=c")
                          << QStringLiteral("http://www.example.com/a?b=c");
    QTest::newRow("https") << QStringLiteral("https://secure.example.com/Path?q=1")
                           << QStringLiteral("https://secure.example.com/Path?q=1");
    // Of the addresses with a scheme in these rows, the http and https ones stay as they are,
    // while this one is prefixed like a bare host.
    QTest::newRow("ftp") << QStringLiteral("ftp://files.example.com/f.txt")
                         << QStringLiteral("http://ftp://files.example.com/f.txt");
    // What XML gives for a url attribute wrapped onto the next line.
    QTest::newRow("line break and tab before the scheme")
        << QStringLiteral("\n\t  https://www.example.com/a")
        << QStringLiteral("https://www.example.com/a");
    QTest::newRow("line break after the address")
        << QStringLiteral("www.example.com/a\r\n") << QStringLiteral("http://www.example.com/a");
    // No control character reaches the browser, C0 or C1.
    QTest::newRow("line feed inside") << QStringLiteral("https://www.example.com/a\nb")
                                      << QStringLiteral("https://www.example.com/a%0Ab");
    // The place of the control character decides. In the path it is percent-encoded, as in the row
    // before, but in the host it makes the whole address invalid.
    QTest::newRow("tab in the host") << QStringLiteral("https://www.ex\tample.com/") << QString();
    QTest::newRow("unclosed bracket") << QStringLiteral("  http://[::1/a") << QString();
    // The bytes c2 85 are the UTF-8 form of U+0085. The literal is split before the b because b is
    // a hexadecimal digit and would otherwise be read as part of the escape.
    QTest::newRow("C1 control inside") << QString::fromUtf8("https://www.example.com/a\xc2\x85"
                                                            "b")
                                       << QStringLiteral("https://www.example.com/a%C2%85b");
}

void TestCommandDispatch::webAddressWinsOverTheCommand()
{
    QFETCH(QString, url);
    QFETCH(QString, opened);
    Config config;
    config.listItems = {button(QStringLiteral("43016"), QStringLiteral("IDS_CONNECT"))};
    // The map names the id of the button itself. Without this entry 43016 toggles the connection,
    // so the toggle count of 0 below shows that the address replaced the command.
    config.listCommandMap = {{QStringLiteral("43016"), url}};
    QVERIFY(m_pHarness->start(config));
    sim::SimHost::clearJournal();
    m_pHarness->log().clear();

    QVERIFY(m_pHarness->click(m_pHarness->configButton(QStringLiteral("43016"))));

    QCOMPARE(m_pHarness->env().dialup.toggleCount(), 0);
    QCOMPARE(m_pHarness->log().count(QRegularExpression::escape(kExit)), 1);
    if (opened.isNull()) {
        // No address even without its blanks: nothing is opened, and the text is named.
        QCOMPARE(ToolBarHarness::effects(), QStringList());
        // The warning quotes the address as configured, so the row with the unclosed bracket
        // expects its two leading blanks in the text.
        QCOMPARE(
            m_pHarness->log().warnings(),
            QStringList{
                QStringLiteral("Address \"%1\" is not a valid address: nothing opened").arg(url)});
        return;
    }
    QCOMPARE(sim::SimHost::openedUrls(), QStringList{opened});
    QCOMPARE(ToolBarHarness::effects(),
             QStringList{QStringLiteral("CommonUtils::OpenUrl(%1)").arg(opened)});
}

void TestCommandDispatch::actionWithoutRecordIsRefused()
{
    QVERIFY(m_pHarness->start(everyCommandConfig()));
    // The action belongs to the test and was never configured, so the tool bar holds no record of
    // it. It is a local object, and its connection ends with it when the test returns.
    QAction stray(QStringLiteral("Stray"));
    // The slot is private; the old-style connection reaches it as the host's actions do.
    QVERIFY(connect(&stray, SIGNAL(triggered()), m_pHarness->toolBar(),
                    SLOT(onTriggeredConfigItems())));
    sim::SimHost::clearJournal();
    m_pHarness->log().clear();

    stray.trigger();

    QCOMPARE(m_pHarness->log().warnings(),
             QStringList{QStringLiteral("src/VeveDivAdeZodiza/MainToolBar: onTriggeredConfigItems: "
                                        "\"Stray\" no action info in m_pActionList! ")});
    QCOMPARE(m_pHarness->log().count(QRegularExpression::escape(kEntered)), 1);
    // Unlike an unknown command id, a missing record makes the slot return before its exit line.
    QCOMPARE(m_pHarness->log().count(QRegularExpression::escape(kExit)), 0);
    QVERIFY(ToolBarHarness::effects().isEmpty());
}

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestCommandDispatch)
#include "tst_commanddispatch.moc"
