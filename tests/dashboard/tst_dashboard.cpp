// SPDX-License-Identifier: BSD-3-Clause
// The dashboard host on the sample root: the plug-in comes in through its library,
// every configured button and menu entry does what the sample configures, device
// and language switches keep the window whole, and the exit path shuts the plug-in
// down in order. Also the program's command line.
#include "DashboardFixture.h"

#include <BidiText.h>
#include <DashboardLog.h>
#include <DashboardTranslator.h>
#include <LogPane.h>
#include <MainFrame.h>
#include <ModemHomePage.h>
#include <NotifyScript.h>
#include <PluginLibrary.h>
#include <PluginPages.h>
#include <RootCheck.h>
#include <SimulatorPanel.h>
#include <TestDirs.h>

#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <Change.h>
#include <ModemManager.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <Sanitizers.h>

#include <limits>

using dashboard::DashboardWindow;
using namespace testsupport;

namespace {

// Runs the whole dashboard window under Qt Test: a slot typically starts a window of its own, acts
// on the toolbar, the simulator or a script, and compares texts, icons, journal entries and opened
// addresses with what the sample configures. The host's journal is read through static calls and
// outlives a window, which is why startDashboard clears it. Helpers above the class read the
// window by object name into maps that can be compared whole. The command-line and setting tests
// instead start the built program in a process of its own, with an environment that keeps the
// machine's own setup out.
const QString kPluginAction = QStringLiteral("MainToolBar_ActionToolBar");
// The number the simulator's number field holds from the start. The expected addresses that end in
// msisdn= are built from it, so it has to stay equal to the simulator's default.
const QString kNumber = QStringLiteral("+4915112345678");

// The thirteen buttons the three sample sections share, in screen order; a section's own buttons
// follow them. "Connect" is right just while there is no connection, so a test that has connected
// must disconnect before it compares with this list.
QStringList commonButtons()
{
    return {QStringLiteral("Home"),          QStringLiteral("Statistics"),
            QStringLiteral("Speed test"),    QStringLiteral("SMS"),
            QStringLiteral("Contacts"),      QStringLiteral("USSD"),
            QStringLiteral("Settings"),      QStringLiteral("Connect"),
            QStringLiteral("Prepaid USSD"),  QStringLiteral("Postpaid USSD"),
            QStringLiteral("USSD services"), QStringLiteral("Services"),
            QStringLiteral("Help")};
}

// QImage's comparison treats images of different formats as different even when their pixels look
// the same, so both sides of an icon check are brought to one format first.
QImage rgba(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage iconImage(QAction* pAction)
{
    // An icon made of pixmaps is scaled down to the size asked for but not up, so a picture of at
    // most 84 x 84 comes back in its own size and can be compared pixel by pixel with its file.
    return rgba(pAction->icon().pixmap(QSize(84, 84)).toImage());
}

// A sample image as the plug-in's icon holds it: through a pixmap, mirrored or not.
QImage sampleImage(const QString& strRelative, bool bMirrored = false)
{
    // mirrored(true, false) swaps left and right and leaves top and bottom alone. Going through
    // QPixmap gives this side the same conversion the icon's picture went through.
    const QImage image(QStringLiteral(MTB_SAMPLE_ROOT "/") + strRelative);
    return rgba(QPixmap::fromImage(bMirrored ? image.mirrored(true, false) : image).toImage());
}

QPixmap labelPixmap(const QLabel* pLabel)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return pLabel->pixmap();
#else
    // In Qt 5 the plain pixmap() returns a pointer; this overload returns the pixmap by value, as
    // Qt 6 does, so callers need not care about the version.
    return pLabel->pixmap(Qt::ReturnByValue);
#endif
}

// The journal entries of one fake plug-in, e.g. "Dialup::".
QStringList journalOf(const QString& strPrefix)
{
    // Entries keep the journal's order, so a test can compare the result with a whole sequence of
    // calls and not just look for one of them.
    QStringList listEntries;
    const QStringList listJournal = sim::SimHost::journal();
    for (const QString& strEntry : listJournal) {
        if (strEntry.startsWith(strPrefix)) {
            listEntries.append(strEntry);
        }
    }
    return listEntries;
}

// Texts by the name of what shows them.
using TextMap = QMap<QString, QString>;

// Runs a --notify step on the window, as the script after start-up does.
void runScript(DashboardWindow& window, const QString& strList)
{
    QList<dashboard::ScriptStep> listSteps;
    QString strError;
    // On a bad list the macro leaves this helper and not the test that called it: the test is
    // marked as failed but goes on with no step having run.
    QVERIFY2(dashboard::parseScript(strList, &listSteps, &strError), qPrintable(strError));
    for (const dashboard::ScriptStep& step : std::as_const(listSteps)) {
        dashboard::runStep(step, window);
    }
    // One settle serves the whole list. The steps run back to back, and what they left queued is
    // delivered here before the caller reads the window.
    settle();
}

// The window's own texts that the language tests read, by name: menus, simulator, log
// pane, status bar, a page. Found by object name.
QMap<QString, QString> windowTexts(DashboardWindow& window)
{
    // The panel is created on demand. Without this call the simulator's names would not be found
    // and their entries would read "<no ...>".
    window.simulatorPanel();
    // The order of the lookups matters. Menus, group boxes, buttons and labels are QWidgets as
    // well, so the general widget lookup has to come last: tried earlier, it would return the
    // empty window title of "deviceGroup" instead of the group's title. The two docks,
    // "simulatorPanel" and "logPane", are the names that fall through to it.
    const auto text = [&window](const char* pszName) {
        const QString strName = QLatin1String(pszName);
        if (auto* pMenu = window.findChild<QMenu*>(strName)) {
            return pMenu->title();
        }
        if (auto* pAction = window.findChild<QAction*>(strName)) {
            return pAction->text();
        }
        if (auto* pGroup = window.findChild<QGroupBox*>(strName)) {
            return pGroup->title();
        }
        if (auto* pButton = window.findChild<QAbstractButton*>(strName)) {
            return pButton->text();
        }
        if (auto* pLabel = window.findChild<QLabel*>(strName)) {
            return pLabel->text();
        }
        if (auto* pWidget = window.findChild<QWidget*>(strName)) {
            return pWidget->windowTitle();
        }
        // A name that matches nothing gives a text of its own, so the comparison fails with the
        // name in its message instead of the lookup crashing on null.
        return QStringLiteral("<no %1>").arg(strName);
    };
    QMap<QString, QString> map;
    for (const char* pszName :
         {"fileMenu", "quitAction", "viewMenu", "helpMenu", "aboutAction", "simulatorPanel",
          "deviceGroup", "languageRowLabel", "toggleConnectionButton", "logPane",
          "openedUrlHeading", "logClearButton", "viewAddressesAction", "connectionLabel",
          "languageLabel", "pageDescription_Home"}) {
        map.insert(QLatin1String(pszName), text(pszName));
    }
    // The title belongs to the window itself, which is not among its own children, so it is added
    // by hand under the key "window".
    map.insert(QStringLiteral("window"), window.windowTitle());
    return map;
}

// The texts that differ, for a failed comparison.
QString textDiff(const QMap<QString, QString>& mapActual, const QMap<QString, QString>& mapExpected)
{
    QStringList listLines;
    // Walks the expected texts. A key the actual map lacks is reported with an empty text, since
    // value() gives an empty string for it.
    for (auto it = mapExpected.cbegin(); it != mapExpected.cend(); ++it) {
        if (mapActual.value(it.key()) != it.value()) {
            // The form of arg() with three texts fills the places in one go, so a "%1" inside a
            // shown text is not taken for a place. A line reads, for example, fileMenu: "&File",
            // expected "&Datei".
            listLines.append(QStringLiteral("%1: \"%2\", expected \"%3\"")
                                 .arg(it.key(), mapActual.value(it.key()), it.value()));
        }
    }
    return listLines.join(QLatin1Char('\n'));
}

// A macro and not a function, so that a failure returns from the test itself and is reported at
// the test's own line. Both arguments are stored first because they are used twice and
// windowTexts() should run once; the do/while makes it a single statement.
#define COMPARE_TEXTS(actual, expected)                                                            \
    do {                                                                                           \
        const QMap<QString, QString> mapActual_ = (actual);                                        \
        const QMap<QString, QString> mapExpected_ = (expected);                                    \
        QVERIFY2(mapActual_ == mapExpected_, qPrintable(textDiff(mapActual_, mapExpected_)));      \
    } while (false)

// Holds the same 17 keys windowTexts() collects, because COMPARE_TEXTS asks for equal maps: a name
// added there needs its text here. The values are those of a window on the section "common" with
// no connection.
QMap<QString, QString> englishTexts()
{
    return {{"fileMenu", "&File"},
            {"quitAction", "&Quit"},
            {"viewMenu", "&View"},
            {"helpMenu", "&Help"},
            {"aboutAction", "&About maintoolbar-dashboard"},
            {"simulatorPanel", "Simulator"},
            {"deviceGroup", "Device"},
            {"languageRowLabel", "Language"},
            {"toggleConnectionButton", "Toggle connection"},
            {"logPane", "Plug-in log"},
            {"openedUrlHeading", "Addresses the plug-in opened"},
            {"logClearButton", "Clear"},
            {"viewAddressesAction", "&Addresses the plug-in opened"},
            {"connectionLabel", "Not connected"},
            {"languageLabel", "Language: en"},
            {"pageDescription_Home", "Connection overview: network, signal and the data session."},
            {"window", "Main toolbar dashboard (common)"}};
}

// Names and not texts, so that a check of a menu's entries and their order does not depend on the
// language or on mnemonics.
QStringList actionNames(const QMenu* pMenu)
{
    QStringList listNames;
    const QList<QAction*> listActions = pMenu->actions();
    for (QAction* pAction : listActions) {
        listNames.append(pAction->objectName());
    }
    return listNames;
}

// Whether the character at nIndex is the first one from the left in a line of the
// direction, as a label draws its text: the one after it starts right beside it.
bool showsLeftmost(const QString& strText, int nIndex, Qt::LayoutDirection direction,
                   const QFont& font)
{
    // The text is laid out here the same way a label would do it, because the order on screen
    // comes from Qt's bidirectional layout and cannot be read from the string.
    QTextLayout layout(strText, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the text on one line. The option's default left alignment puts the
    // line's left edge at x 0 in either direction, which the comparison below relies on.
    line.setLineWidth(100000);
    layout.endLayout();
    const qreal rAdvance = QFontMetricsF(font).horizontalAdvance(strText.at(nIndex));
    // In a left-to-right run the cursor behind the leftmost character stands one character width
    // from the left edge. If "+" is 10 wide, 10 passes; were the sign drawn behind the digits of
    // the number, the cursor position would be far off. Half a pixel is allowed for rounding.
    return qAbs(line.cursorToX(nIndex + 1) - rAdvance) < 0.5;
}

} // namespace

// Qt Test runs the private slots in the order of this declaration, not in that of the bodies
// further down. A slot whose name ends in _data is not a test: it fills the rows for the slot of
// the same name without the ending. Windows are created inside the slots, so the shared state is
// the settings folder, the process environment, the application's font and the simulator host.
class tst_Dashboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

private:
    // Whatever reads the dashboard's settings in here finds them in this folder.
    QTemporaryDir m_config;

private Q_SLOTS:

    // The toolbar as the sample configures it.
    void sampleToolbar_data();
    void sampleToolbar();
    void configuredButton_data();
    void configuredButton();
    void menuEntry_data();
    void menuEntry();
    void logoLink_data();
    void logoLink();
    void connectButtonFollowsTheConnection();

    // Host events.
    void deviceSwitchRebuildsTheSameButtons();
    void languageSwitch_data();
    void languageSwitch();
    void windowFollowsTheLanguage_data();
    void windowFollowsTheLanguage();
    void missingDashboardTranslationKeepsEnglish();
    void modemHomePageFollowsTheLanguage_data();
    void modemHomePageFollowsTheLanguage();
    void modemHomePageShowsSignalInPerCent_data();
    void modemHomePageShowsSignalInPerCent();
    void leftToRightRunsInArabic();
    void sampleButtonTextsAreDistinct_data();
    void sampleButtonTextsAreDistinct();
    void ussdControls();
    void dynamicMatchFollowsTheFlags();
    void deviceEvents_data();
    void deviceEvents();
    void logPaneShowsAndFilters();
    void logPaneKeepsQtNotesOut();
    void exitUnregistersThenDestroys();
    void opensARootOfItsOwn();
    void checksTheSampleRootClean();

    // The window's own menus, icon, About box and layout.
    void menusAndIcon();
    void quitClosesTheWindow();
    void languageMenuSwitchesAtOnce();
    void everySimulatorControlHasATip_data();
    void everySimulatorControlHasATip();
    void viewAction_data();
    void viewAction();
    void aboutBoxShowsTheVersionsAndThePlugin();
    void layoutComesBackAfterAClose();
    void defaultSizeShowsEverySimulatorControl_data();
    void defaultSizeShowsEverySimulatorControl();

    // Pieces of the host.
    void verificationData_data();
    void verificationData();
    void script_data();
    void script();
    // Rows and test are matched by name, so it does no harm that the modemSetting pair stands
    // between these two declarations.
    void commandLine_data();
    void modemSetting_data();
    void modemSetting();
    void commandLine();
};

// Qt Test calls this once before the first test, and a failed check here keeps the others from
// running. A plug-in that was not built is therefore reported once, with its path, and not by a
// failed start in each test.
void tst_Dashboard::initTestCase()
{
    // Set before a window exists, so that every window of the run is laid out and measured in this
    // font.
    useLayoutFont();
    QVERIFY(m_config.isValid());
    // Has to come before the first window, which may read its settings on creation. The folder's
    // validity is checked first, as an invalid one has no usable path. encodeName turns the path
    // into the bytes the file system uses.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    MTB_VERIFY_DIR(QStringLiteral(MTB_PLUGIN_DIR));
    MTB_VERIFY_DIR(QStringLiteral(MTB_TRANSLATIONS_DIR));
    const QString strLibrary =
        QStringLiteral(MTB_PLUGIN_DIR "/") + dashboard::PluginLibrary::fileName();
    QVERIFY2(QFileInfo::exists(strLibrary), qPrintable(strLibrary));
}

void tst_Dashboard::sampleToolbar_data()
{
    QTest::addColumn<QString>("customize");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("menu");

    QTest::newRow("common") << QStringLiteral("common")
                            << commonButtons() + QStringList{QStringLiteral("Shop")}
                            << QStringList{QStringLiteral("Balance"), QStringLiteral("Top up")};
    // The rows differ in more than names: this section has no "Shop" and its menu has three
    // entries, while Brasko keeps "Shop" and puts "Bundles" in front of "Balance". The lists are
    // compared in order, so a section's buttons have to follow the common ones just as written.
    QTest::newRow("Quillnet_C54") << QStringLiteral("Quillnet_C54")
                                  << commonButtons() + QStringList{QStringLiteral("E-mail"),
                                                                   QStringLiteral("Free units")}
                                  << QStringList{QStringLiteral("Balance"),
                                                 QStringLiteral("Top up"),
                                                 QStringLiteral("Bundles")};
    QTest::newRow("Brasko_C123") << QStringLiteral("Brasko_C123")
                                 << commonButtons() + QStringList{QStringLiteral("Shop"),
                                                                  QStringLiteral("Free units")}
                                 << QStringList{QStringLiteral("Bundles"),
                                                QStringLiteral("Balance")};
}

void tst_Dashboard::sampleToolbar()
{
    QFETCH(QString, customize);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, menu);

    const auto pWindow = startDashboard(sampleOptions(customize));
    QVERIFY(pWindow);
    QCOMPARE(visibleButtonTexts(*pWindow), buttons);

    // Every button and entry has its icon in the sample root, and fits on screen.
    QToolBar* pToolBar = toolBar(*pWindow);
    const QList<QAction*> listActions = pToolBar->actions();
    for (QAction* pAction : listActions) {
        QVERIFY2(!pAction->icon().isNull(), qPrintable(pAction->text()));
        // An action can count as visible while its button sits behind the toolbar's extension
        // arrow. Asking the widget finds that, and it is why sampleOptions makes the window so
        // wide.
        QVERIFY2(pToolBar->widgetForAction(pAction)->isVisible(), qPrintable(pAction->text()));
    }
    QAction* pDropDown = dropDownButton(*pWindow);
    QVERIFY(pDropDown);
    QStringList listEntries;
    const QList<QAction*> listEntryActions = pDropDown->menu()->actions();
    for (QAction* pEntry : listEntryActions) {
        QVERIFY2(!pEntry->icon().isNull(), qPrintable(pEntry->text()));
        listEntries.append(pEntry->text());
    }
    // Compared after the loop and as a whole, so a surplus entry, a missing one and a wrong order
    // all fail.
    QCOMPARE(listEntries, menu);

    // The logo at the right, scaled to the toolbar; the toolbar across the frame's top.
    auto* pLogo = pWindow->toolbarWindow()->findChild<QLabel*>(
        QStringLiteral("MainToolBarUIPlugin_HyperLinkLabel"));
    QVERIFY(pLogo);
    QCOMPARE(labelPixmap(pLogo).height(), 47);
    QCOMPARE(pWindow->toolbarWindow()->geometry(), pWindow->mainFrame()->toolbarRect());
    // The page shown and the checked button are kept in two places, the pages and the toolbar, so
    // both are checked to agree on the main interface.
    QCOMPARE(pWindow->pages()->currentPlugin(), QStringLiteral("Home"));
    QVERIFY(findAction(*pWindow, kPluginAction, QStringLiteral("Home"))->isChecked());
}

void tst_Dashboard::configuredButton_data()
{
    QTest::addColumn<QString>("customize");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("url");

    // A null string stands for "none" and means different things in the two columns: without a
    // journal text the journal is not looked at, while without an address the test demands that no
    // address was opened.
    const QString strNone;
    QTest::newRow("prepaid USSD starts mode 0 beside the postpaid button")
        << "common"
        << "Prepaid USSD"
        << "Ussd::StartUssd(0)" << strNone;
    QTest::newRow("postpaid USSD starts mode 1") << "common"
                                                 << "Postpaid USSD"
                                                 << "Ussd::StartUssd(1)" << strNone;
    QTest::newRow("USSD services opens the USSD window") << "common"
                                                         << "USSD services"
                                                         << "UssdUI::Launch()" << strNone;
    QTest::newRow("help") << "common"
                          << "Help" << strNone << "https://help.example.com/modem";
    QTest::newRow("shop") << "common"
                          << "Shop" << strNone << "https://shop.example.com/";
    // On the toolbar this button stands between "Statistics" and "SMS", yet it is a configured
    // one: its action has the object name configButton() searches for.
    QTest::newRow("speed test, in front of SMS")
        << "common"
        << "Speed test" << strNone << "https://speedtest.example.com/";
    // The number is expected exactly as the simulator holds it, with its leading "+" as a plain
    // character and not percent-encoded.
    QTest::newRow("Quillnet e-mail")
        << "Quillnet_C54"
        << "E-mail" << strNone << "https://selfcare.quillnet.example/toemail?msisdn=" + kNumber;
    QTest::newRow("Quillnet free units")
        << "Quillnet_C54"
        << "Free units" << strNone
        << "https://selfcare.quillnet.example/tofreeunits?msisdn=" + kNumber;
    QTest::newRow("Brasko free units")
        << "Brasko_C123"
        << "Free units" << strNone
        << "https://billing.brasko.example/mobileinternet/?msisdn=" + kNumber;
    QTest::newRow("Brasko help desk")
        << "Brasko_C123"
        << "Help" << strNone << "https://support.brasko.example/modem";
}

void tst_Dashboard::configuredButton()
{
    QFETCH(QString, customize);
    QFETCH(QString, button);
    QFETCH(QString, journal);
    QFETCH(QString, url);

    const auto pWindow = startDashboard(sampleOptions(customize));
    QVERIFY(pWindow);
    // When the text matches no button, configButton() gives null and clickButton() answers false,
    // so the row fails here instead of crashing.
    QVERIFY(clickButton(*pWindow, configButton(*pWindow, button)));
    if (!journal.isEmpty()) {
        // Searches for the entry because a click may leave other entries too; on failure the whole
        // journal is printed to show what came instead.
        QVERIFY2(sim::SimHost::journal().contains(journal),
                 qPrintable(sim::SimHost::journal().join(QLatin1Char('\n'))));
    }
    const QStringList listUrls = url.isEmpty() ? QStringList() : QStringList{url};
    // Compared as a whole list: exactly the one address, or none. The host and the log pane keep
    // lists of their own, and the pane has to show what the host opened.
    QCOMPARE(sim::SimHost::openedUrls(), listUrls);
    QCOMPARE(pWindow->logPane()->openedUrls(), listUrls);
}

void tst_Dashboard::menuEntry_data()
{
    QTest::addColumn<QString>("customize");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("url");

    QTest::newRow("balance") << "common"
                             << "Balance"
                             << "Ussd::StartUssd(5)" << QString();
    QTest::newRow("top up") << "common"
                            << "Top up"
                            << "UssdUI::Launch()" << QString();
    // "Bundles" leads to the same address as the section's "Free units" button in
    // configuredButton_data, and the Brasko row below does the same.
    QTest::newRow("Quillnet bundles")
        << "Quillnet_C54"
        << "Bundles" << QString()
        << "https://selfcare.quillnet.example/tofreeunits?msisdn=" + kNumber;
    QTest::newRow("Brasko bundles")
        << "Brasko_C123"
        << "Bundles" << QString()
        << "https://billing.brasko.example/mobileinternet/?msisdn=" + kNumber;
}

void tst_Dashboard::menuEntry()
{
    QFETCH(QString, customize);
    QFETCH(QString, entry);
    QFETCH(QString, journal);
    QFETCH(QString, url);

    const auto pWindow = startDashboard(sampleOptions(customize));
    QVERIFY(pWindow);
    // The entry sits in the drop-down's menu and not on the bar. It is found because findAction()
    // searches all levels below the toolbar, and the next check makes sure it really belongs to
    // that menu.
    QAction* pEntry = findAction(*pWindow, QStringLiteral("MainToolBar_MenuItem"), entry);
    QVERIFY(pEntry);
    QVERIFY(dropDownButton(*pWindow)->menu()->actions().contains(pEntry));
    // Triggered directly, so no menu has to pop up: an open popup would take over the mouse and
    // keyboard.
    pEntry->trigger();
    settle();
    if (!journal.isEmpty()) {
        // Checked just for rows that name a journal entry; the address check that follows runs for
        // every row and also proves that a USSD entry opens nothing.
        QVERIFY(sim::SimHost::journal().contains(journal));
    }
    QCOMPARE(sim::SimHost::openedUrls(), url.isEmpty() ? QStringList() : QStringList{url});
}

void tst_Dashboard::logoLink_data()
{
    QTest::addColumn<QString>("customize");
    QTest::addColumn<QString>("url");
    QTest::newRow("common") << "common"
                            << "https://www.example.com/modem";
    QTest::newRow("Quillnet_C54") << "Quillnet_C54"
                                  << "https://www.quillnet.example/";
}

void tst_Dashboard::logoLink()
{
    QFETCH(QString, customize);
    QFETCH(QString, url);

    const auto pWindow = startDashboard(sampleOptions(customize));
    QVERIFY(pWindow);
    auto* pLogo = pWindow->toolbarWindow()->findChild<QLabel*>(
        QStringLiteral("MainToolBarUIPlugin_HyperLinkLabel"));
    QVERIFY(pLogo);
    QCOMPARE(pLogo->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(pLogo, Qt::LeftButton);
    // No settle stands between the click and this check, so the address has to be opened while the
    // click is being handled.
    QCOMPARE(sim::SimHost::openedUrls(), QStringList{url});
}

void tst_Dashboard::connectButtonFollowsTheConnection()
{
    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    // control() creates the simulator panel first, although this label belongs to the status bar.
    // The pointer is kept for the whole test: the label is updated in place when the connection
    // changes.
    auto* pState = control<QLabel>(*pWindow, QStringLiteral("connectionLabel"));
    QCOMPARE(pState->text(), QStringLiteral("Not connected"));

    QVERIFY(clickButton(*pWindow, configButton(*pWindow, QStringLiteral("Connect"))));
    // The host answered the toggle with 0x211, and the plug-in asked the state.
    QCOMPARE(journalOf(QStringLiteral("Dialup::")),
             (QStringList{QStringLiteral("Dialup::ToggleConnection()"),
                          QStringLiteral("Dialup::IsConnected()")}));
    QAction* pDisconnect = configButton(*pWindow, QStringLiteral("Disconnect"));
    QVERIFY(pDisconnect);
    // The texts alone would not show a stale picture, so the icon is compared pixel by pixel with
    // the file for the connected state.
    QCOMPARE(iconImage(pDisconnect),
             sampleImage(QStringLiteral("plugins/XFramePlugin/disconn_32.png")));
    QCOMPARE(pState->text(), QStringLiteral("Connected"));

    // The simulator's toggle goes the same way back.
    QVERIFY(clickControl(*pWindow, QStringLiteral("toggleConnectionButton")));
    QVERIFY(configButton(*pWindow, QStringLiteral("Connect")));
    QCOMPARE(pState->text(), QStringLiteral("Not connected"));
    // The whole row is compared once more, which shows that going to "Disconnect" and back neither
    // moved nor doubled a button.
    QCOMPARE(visibleButtonTexts(*pWindow), commonButtons() + QStringList{QStringLiteral("Shop")});
}

void tst_Dashboard::deviceSwitchRebuildsTheSameButtons()
{
    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    // Leaves the start page on purpose. Were Home still shown, its return after the rebuild could
    // not be told from nothing having happened.
    QVERIFY(clickButton(*pWindow, findAction(*pWindow, kPluginAction, QStringLiteral("SMS"))));
    QCOMPARE(pWindow->pages()->currentPlugin(), QStringLiteral("SMS"));
    // A QPointer turns null when its object is deleted. The rebuilt button has the same text, so
    // this is what tells a new action from the old one.
    QPointer<QAction> pOldHelp = configButton(*pWindow, QStringLiteral("Help"));

    // The device now reports another customisation; the model was read at start-up.
    control<QComboBox>(*pWindow, QStringLiteral("customizeCombo"))
        ->setCurrentText(QStringLiteral("Quillnet_C54"));
    // Cleared after the combo box has changed, so that the ShowPlugin entry looked for below can
    // come from the rebuild alone.
    sim::SimHost::clearJournal();
    QVERIFY(clickControl(*pWindow, QStringLiteral("notify249Button")));

    QVERIFY(pOldHelp.isNull());
    // Still the buttons of "common": with the section now chosen in the combo box, "E-mail" and
    // "Free units" would stand here and the menu would have three entries and not two.
    QCOMPARE(visibleButtonTexts(*pWindow), commonButtons() + QStringList{QStringLiteral("Shop")});
    QCOMPARE(dropDownButton(*pWindow)->menu()->actions().size(), 2);
    // The rebuild shows the main interface of the configuration.
    QVERIFY(sim::SimHost::journal().contains(QStringLiteral("Layout::ShowPlugin(Home)")));
    QCOMPARE(pWindow->pages()->currentPlugin(), QStringLiteral("Home"));
    QVERIFY(findAction(*pWindow, kPluginAction, QStringLiteral("Home"))->isChecked());
    QCOMPARE(control<QLabel>(*pWindow, QStringLiteral("currentPluginLabel"))->text(),
             QStringLiteral("Current plug-in: Home"));

    // The command map is still the one read at start-up.
    QVERIFY(clickButton(*pWindow, configButton(*pWindow, QStringLiteral("Help"))));
    // The address is the one "common" configures, so the rebuilt button kept both its text and its
    // command.
    QCOMPARE(sim::SimHost::openedUrls(),
             QStringList{QStringLiteral("https://help.example.com/modem")});
}

void tst_Dashboard::languageSwitch_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QString>("help");
    QTest::addColumn<bool>("rightToLeft");

    QTest::newRow("de") << "de"
                        << "Startseite"
                        << "Verbinden"
                        << "Hilfe" << false;
    // The Arabic row is the right-to-left one; its last value also decides whether the icons are
    // expected mirrored.
    QTest::newRow("ar") << "ar" << QString::fromUtf8("الرئيسية") << QString::fromUtf8("اتصال")
                        << QString::fromUtf8("مساعدة") << true;
}

void tst_Dashboard::languageSwitch()
{
    QFETCH(QString, language);
    QFETCH(QString, home);
    QFETCH(QString, connect);
    QFETCH(QString, help);
    QFETCH(bool, rightToLeft);

    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    // Taken before the switch because the texts will change: afterwards the number of visible
    // buttons is what can still be compared.
    const int nButtons = visibleButtonTexts(*pWindow).size();
    auto* pLanguages = control<QComboBox>(*pWindow, QStringLiteral("languageCombo"));
    // Looked up by the language code stored with the entry and not by the text shown. Choosing it
    // here just sets the value; the button pressed next sends the event.
    pLanguages->setCurrentIndex(pLanguages->findData(language));
    QVERIFY(clickControl(*pWindow, QStringLiteral("notify140Button")));

    QCOMPARE(visibleButtonTexts(*pWindow).size(), nButtons);
    QAction* pHome = findAction(*pWindow, kPluginAction, home);
    QVERIFY(pHome);
    // A switch of language must not lose the checked state: the main button is still the current
    // one under its new name.
    QVERIFY(pHome->isChecked());
    QVERIFY(configButton(*pWindow, connect));
    QVERIFY(configButton(*pWindow, help));
    QCOMPARE(pWindow->pages()->pageTitle(QStringLiteral("Home")), home);
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    // The direction is checked at three levels, the application, the toolbar window and the
    // dashboard window, because each could keep the old one by itself.
    QCOMPARE(QGuiApplication::layoutDirection(), direction);
    QCOMPARE(pWindow->toolbarWindow()->layoutDirection(), direction);
    QCOMPARE(pWindow->layoutDirection(), direction);
    const QString strHome = QStringLiteral("plugins/Home/Home_001");
    const QImage home001 = sampleImage(strHome);
    QCOMPARE(iconImage(pHome), sampleImage(strHome, rightToLeft));
    // Guards the comparison above it: if the picture were symmetrical, its mirrored form would
    // equal the original and the check would pass without proving anything.
    QVERIFY(home001 != sampleImage(strHome, true));

    // And back: English, left to right, icons as drawn.
    pLanguages->setCurrentIndex(pLanguages->findData(QStringLiteral("en")));
    QVERIFY(clickControl(*pWindow, QStringLiteral("notify140Button")));
    QCOMPARE(visibleButtonTexts(*pWindow), commonButtons() + QStringList{QStringLiteral("Shop")});
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // The action is looked up again by its English text, and its icon must equal the picture as
    // drawn: mirroring may not be applied to an already mirrored image.
    QCOMPARE(iconImage(findAction(*pWindow, kPluginAction, QStringLiteral("Home"))), home001);
}

void tst_Dashboard::windowFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    // "start": --language; "notify": the --notify step 0x140:LANG after start-up.
    QTest::addColumn<QString>("how");
    // The texts windowTexts() reads that differ from English.
    QTest::addColumn<TextMap>("texts");
    QTest::addColumn<bool>("rightToLeft");

    // Holds just what differs from English. "simulatorPanel" is left out because the panel's title
    // reads "Simulator" in both languages; the test lays this map over englishTexts(), which
    // supplies it.
    const QMap<QString, QString> mapGerman{
        {"fileMenu", "&Datei"},
        {"quitAction", "&Beenden"},
        {"viewMenu", "&Ansicht"},
        {"helpMenu", "&Hilfe"},
        {"aboutAction", "Ü&ber maintoolbar-dashboard"},
        {"deviceGroup", "Gerät"},
        {"languageRowLabel", "Sprache"},
        {"toggleConnectionButton", "Verbindung umschalten"},
        {"logPane", "Plug-in-Protokoll"},
        {"openedUrlHeading", "Vom Plug-in geöffnete Adressen"},
        {"logClearButton", "Leeren"},
        {"viewAddressesAction", "Vom Plug-in geöffnete &Adressen"},
        {"connectionLabel", "Nicht verbunden"},
        {"languageLabel", "Sprache: de"},
        {"pageDescription_Home", "Verbindungsübersicht: Netz, Signal und die Datensitzung."},
        {"window", "Dashboard der Hauptsymbolleiste (common)"}};
    // Replaces all 17 English texts, so any text left untranslated in Arabic shows up as a
    // difference.
    const QMap<QString, QString> mapArabic{
        {"fileMenu", QString::fromUtf8("&ملف")},
        {"quitAction", QString::fromUtf8("&إنهاء")},
        {"viewMenu", QString::fromUtf8("&عرض")},
        {"helpMenu", QString::fromUtf8("&مساعدة")},
        {"aboutAction", QString::fromUtf8("&حول maintoolbar-dashboard")},
        {"simulatorPanel", QString::fromUtf8("المحاكي")},
        {"deviceGroup", QString::fromUtf8("الجهاز")},
        {"languageRowLabel", QString::fromUtf8("اللغة")},
        {"toggleConnectionButton", QString::fromUtf8("تبديل الاتصال")},
        {"logPane", QString::fromUtf8("سجل الإضافة")},
        {"openedUrlHeading", QString::fromUtf8("العناوين التي فتحتها الإضافة")},
        {"logClearButton", QString::fromUtf8("مسح")},
        {"viewAddressesAction", QString::fromUtf8("&العناوين التي فتحتها الإضافة")},
        {"connectionLabel", QString::fromUtf8("غير متصل")},
        {"languageLabel", QString::fromUtf8("اللغة: ar")},
        {"pageDescription_Home",
         QString::fromUtf8("نظرة عامة على الاتصال: الشبكة والإشارة وجلسة البيانات.")},
        {"window", QString::fromUtf8("لوحة شريط الأدوات الرئيسي (common)")}};

    // With no differing texts this row expects plain English: it shows that naming the default
    // language on start-up changes nothing.
    QTest::newRow("en at start-up") << "en"
                                    << "start" << TextMap() << false;
    QTest::newRow("de at start-up") << "de"
                                    << "start" << mapGerman << false;
    QTest::newRow("ar at start-up") << "ar"
                                    << "start" << mapArabic << true;
    QTest::newRow("de by 0x140") << "de"
                                 << "notify" << mapGerman << false;
    QTest::newRow("ar by 0x140") << "ar"
                                 << "notify" << mapArabic << true;
}

// The whole window, not the toolbar only, speaks the host's language and reads in its
// direction; back in English it is as it was.
void tst_Dashboard::windowFollowsTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, how);
    QFETCH(TextMap, texts);
    QFETCH(bool, rightToLeft);

    dashboard::DashboardOptions options = sampleOptions();
    if (how == QLatin1String("start")) {
        options.strLanguage = language;
    }
    const auto pWindow = startDashboard(options);
    QVERIFY(pWindow);
    // The docks otherwise join after the first frame. They are added now, and the About box is
    // opened before the switch, so that the test covers widgets that already exist when the
    // language changes.
    pWindow->showDocks();
    pWindow->showAbout();
    settle();
    const QMap<QString, QString> mapEnglish = englishTexts();
    if (how == QLatin1String("notify")) {
        // Checks English first, so that what the script is seen to change was not there before.
        // For "de" the script is "0x140:de".
        COMPARE_TEXTS(windowTexts(*pWindow), mapEnglish);
        runScript(*pWindow, QStringLiteral("0x140:") + language);
    }

    // Starts from English and overwrites what the row names. With "fileMenu" given as "&Datei",
    // for example, that text is replaced, while "simulatorPanel" stays as it was in the German
    // row.
    QMap<QString, QString> mapExpected = mapEnglish;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        mapExpected.insert(it.key(), it.value());
    }
    COMPARE_TEXTS(windowTexts(*pWindow), mapExpected);
    // The View menu names the docks by their titles.
    QCOMPARE(pWindow->findChild<QAction*>(QStringLiteral("viewSimulatorAction"))->text(),
             mapExpected.value(QStringLiteral("simulatorPanel")));
    // The View menu's action and the dock's title are separate texts on screen; both are held
    // against the same expected value, so they cannot drift apart.
    QCOMPARE(pWindow->findChild<QAction*>(QStringLiteral("viewLogAction"))->text(),
             mapExpected.value(QStringLiteral("logPane")));
    // The box's title is the menu entry without its mnemonic sign: "Ü&ber maintoolbar-dashboard"
    // becomes "Über maintoolbar-dashboard". The text is copied first because remove() changes the
    // string it is called on.
    QCOMPARE(pWindow->aboutBox()->windowTitle(),
             QString(mapExpected.value(QStringLiteral("aboutAction"))).remove(QLatin1Char('&')));
    // Qt's own words too.
    const QMap<QString, QString> mapClose{{"en", "Close"}, {"de", "Schließen"}, {"ar", "أغلق"}};
    // The button's word comes from Qt's own translation and not from the dashboard's, so this
    // fails when Qt's file for the language was not loaded as well.
    QCOMPARE(pWindow->aboutBox()->button(QMessageBox::Close)->text(), mapClose.value(language));
    // The toolbar, through the host's own translation.
    QCOMPARE(pWindow->pages()->pageTitle(QStringLiteral("Home")),
             Change::tr(QStringLiteral("IDS_PLUGIN_NAME"), QStringLiteral("Home")));

    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    dashboard::SimulatorPanel* pSimulator = pWindow->simulatorPanel();
    dashboard::LogPane* pLog = pWindow->logPane();
    // Each part is asked by itself, because a widget that had a direction set explicitly would no
    // longer follow the window.
    QCOMPARE(pWindow->layoutDirection(), direction);
    QCOMPARE(pSimulator->layoutDirection(), direction);
    QCOMPARE(pLog->layoutDirection(), direction);
    QCOMPARE(pWindow->menuBar()->layoutDirection(), direction);
    QCOMPARE(pWindow->statusBar()->layoutDirection(), direction);
    QCOMPARE(pWindow->pages()->layoutDirection(), direction);
    // The log's lines and the addresses are fixed ASCII texts: left to right always.
    QCOMPARE(pWindow->findChild<QWidget*>(QStringLiteral("logView"))->layoutDirection(),
             Qt::LeftToRight);
    QCOMPARE(pWindow->findChild<QWidget*>(QStringLiteral("openedUrlList"))->layoutDirection(),
             Qt::LeftToRight);
    // Docked in reading order when the window opens in the language: the simulator first.
    if (how == QLatin1String("start")) {
        // In Arabic the simulator stands at the right and has the larger x; in English and German
        // it stands at the left. Switched windows are not checked for this here;
        // defaultSizeShowsEverySimulatorControl covers them.
        QCOMPARE(pSimulator->x() > pLog->x(), rightToLeft);
    }

    // And back: English, left to right.
    runScript(*pWindow, QStringLiteral("0x140:en"));
    // The whole map is compared again, not just a sample, so a text that was translated but cannot
    // find its way back to English is caught.
    COMPARE_TEXTS(windowTexts(*pWindow), mapEnglish);
    QCOMPARE(pWindow->aboutBox()->windowTitle(), QStringLiteral("About maintoolbar-dashboard"));
    QCOMPARE(pWindow->aboutBox()->button(QMessageBox::Close)->text(), QStringLiteral("Close"));
    QCOMPARE(pSimulator->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(pLog->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(pWindow->menuBar()->layoutDirection(), Qt::LeftToRight);
}

// Without the dashboard's own translation the window says so and stays English; the
// host's translation still turns the toolbar.
void tst_Dashboard::missingDashboardTranslationKeepsEnglish()
{
    // The folder gets the host's de.qm and nothing else, so the dashboard's own
    // dashboard/dashboard_de.qm is absent while the toolbar can still be translated.
    QTemporaryDir translations;
    QVERIFY(translations.isValid());
    QVERIFY(QFile::copy(QStringLiteral(MTB_TRANSLATIONS_DIR "/de.qm"),
                        translations.filePath(QStringLiteral("de.qm"))));
    dashboard::DashboardOptions options = sampleOptions();
    options.strTranslations = translations.path();
    options.strLanguage = QStringLiteral("de");
    const auto pWindow = startDashboard(options);
    QVERIFY(pWindow);
    pWindow->showDocks();
    settle();

    QMap<QString, QString> mapExpected = englishTexts();
    // The one text that differs from plain English: the label names the host's language, which did
    // change to German although the window's words did not.
    mapExpected.insert(QStringLiteral("languageLabel"), QStringLiteral("Language: de"));
    COMPARE_TEXTS(windowTexts(*pWindow), mapExpected);
    // Shows that the host's own file was loaded from the same folder: a problem with the
    // dashboard's translation does not stop the toolbar's.
    QVERIFY(configButton(*pWindow, QStringLiteral("Verbinden")));
    // German reads left to right in any case; the missing translation must not upset the window's
    // direction.
    QCOMPARE(pWindow->layoutDirection(), Qt::LeftToRight);
    const QString strWarning =
        QStringLiteral("W maintoolbar-dashboard: no translation \"%1\" of the dashboard; its "
                       "texts stay in English")
            .arg(translations.filePath(QStringLiteral("dashboard/dashboard_de.qm")));
    // Compared as a complete line: the level letter, the program's name and the full path searched
    // for. The list form also demands that the warning came once.
    QCOMPARE(pWindow->logPane()->visibleLines().filter(QStringLiteral("of the dashboard")),
             QStringList{strWarning});

    // A switch says it again, and English needs no file.
    runScript(*pWindow, QStringLiteral("0x140:ar,0x140:en"));
    // Two lines: one from the start in German and one from the switch to Arabic. The step back to
    // English adds none, as English needs no file.
    QCOMPARE(pWindow->logPane()->visibleLines().filter(QStringLiteral("of the dashboard")).size(),
             2);
    COMPARE_TEXTS(windowTexts(*pWindow), englishTexts());
}

void tst_Dashboard::modemHomePageFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("registration");
    QTest::addColumn<QString>("connection");

    QTest::newRow("en") << "en"
                        << "Manufacturer:"
                        << "roaming"
                        << "connected";
    QTest::newRow("de") << "de"
                        << "Hersteller:"
                        << "Roaming"
                        << "verbunden";
    QTest::newRow("ar") << "ar" << QString::fromUtf8("الشركة المصنّعة:")
                        << QString::fromUtf8("تجوال") << QString::fromUtf8("متصل");
}

// The page of a real modem: its labels and the words for the modem's values.
void tst_Dashboard::modemHomePageFollowsTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, manufacturer);
    QFETCH(QString, registration);
    QFETCH(QString, connection);

    // Filled in by hand, so the page can be tested with neither a modem nor ModemManager, and
    // without a dashboard window.
    mm::ModemSnapshot modem;
    modem.service = mm::ModemSnapshot::Service::Present;
    modem.bPresent = true;
    modem.nState = MM_MODEM_STATE_CONNECTED;
    modem.nRegistrationState = MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING;
    // Created before the translator below, so the page has to change texts it has already shown,
    // and not merely read the right ones when it is built.
    dashboard::ModemHomePage page;
    page.showModem(modem);
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("modemLabel_manufacturer"))->text(),
             QStringLiteral("Manufacturer:"));

    dashboard::DashboardTranslator translator(QStringLiteral(MTB_TRANSLATIONS_DIR), language);
    // For English the translator reports an empty string and not "en", unlike the code that was
    // passed in.
    QCOMPARE(translator.language(), language == QLatin1String("en") ? QString() : language);
    // When a translator is installed, Qt posts the language change to top-level widgets, so the
    // page has its new texts after the events have run.
    settle();
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("modemLabel_manufacturer"))->text(),
             manufacturer);
    // The words for states are made from the snapshot's values, so the page has to work them out
    // again on a switch; translating its labels is not enough.
    QCOMPARE(page.field(QStringLiteral("registration")), registration);
    QCOMPARE(page.field(QStringLiteral("connection")), connection);

    // Leads the page back and also leaves the application in English for the tests that follow.
    QVERIFY(translator.setLanguage(QStringLiteral("en")));
    settle();
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("modemLabel_manufacturer"))->text(),
             QStringLiteral("Manufacturer:"));
    QCOMPARE(page.field(QStringLiteral("registration")), QStringLiteral("roaming"));
}

// Numbers, codes and paths read left to right inside Arabic: the own number's "+" before
// its digits, the plug-in's path with its "/" first.
void tst_Dashboard::leftToRightRunsInArabic()
{
    dashboard::DashboardOptions options = sampleOptions();
    options.strLanguage = QStringLiteral("ar");
    const auto pWindow = startDashboard(options);
    QVERIFY(pWindow);
    QCOMPARE(pWindow->layoutDirection(), Qt::RightToLeft);
    // The canonical path, with symbolic links resolved, is the form the About text shows; the
    // unresolved build path might not be found in it.
    const QString strLibrary =
        QFileInfo(QStringLiteral(MTB_PLUGIN_DIR "/") + dashboard::PluginLibrary::fileName())
            .canonicalFilePath();
    const QStringList listLines = pWindow->aboutText().split(QLatin1Char('\n'));
    const QStringList listPathLines = listLines.filter(strLibrary);
    // Exactly one line may hold the path. With none, taking the first one below would fail; with
    // several, the wrong one might be measured.
    QCOMPARE(listPathLines.size(), 1);
    const QString& strPathLine = listPathLines.constFirst();
    // The path ends the line: it is leftmost, its "/" first.
    QVERIFY2(showsLeftmost(strPathLine, int(strPathLine.indexOf(strLibrary)), Qt::RightToLeft,
                           pWindow->font()),
             qPrintable(strPathLine));

    auto* pNumber = control<QLineEdit>(*pWindow, QStringLiteral("numberEdit"));
    QVERIFY(pNumber);
    QCOMPARE(pNumber->text(), kNumber);
    // Measured in the field's own direction and not in the window's: a line edit for a number may
    // be set to left-to-right by itself.
    QVERIFY(showsLeftmost(pNumber->text(), 0, pNumber->layoutDirection(), pNumber->font()));

    mm::ModemSnapshot modem;
    modem.service = mm::ModemSnapshot::Service::Present;
    modem.bPresent = true;
    modem.nState = MM_MODEM_STATE_CONNECTED;
    modem.listOwnNumbers = QStringList{kNumber};
    dashboard::ModemHomePage page;
    page.showModem(modem);
    // The page has no parent to inherit from, so it takes its direction from the application,
    // which the Arabic start has turned.
    QCOMPARE(page.layoutDirection(), Qt::RightToLeft);
    auto* pField = page.findChild<QLabel*>(QStringLiteral("modemField_number"));
    QVERIFY(pField);
    // field() gives the bare number, while the label's text may carry further characters. The
    // check below therefore searches for the "+" and does not assume that it stands first.
    QCOMPARE(page.field(QStringLiteral("number")), kNumber);
    // However the label lays the line out, right to left at the most.
    QVERIFY(showsLeftmost(pField->text(), int(pField->text().indexOf(QLatin1Char('+'))),
                          Qt::RightToLeft, pField->font()));
}

void tst_Dashboard::modemHomePageShowsSignalInPerCent_data()
{
    QTest::addColumn<uint>("quality");
    QTest::addColumn<QString>("shown");

    QTest::newRow("none") << 0u << "0 %";
    QTest::newRow("some") << 72u << "72 %";
    QTest::newRow("full") << 100u << "100 %";
    QTest::newRow("above full") << 150u << "100 %";
    // The largest value is 4294967295, which would turn into -1 when squeezed into an int. The row
    // makes sure the limit of 100 is applied before a narrowing could spoil it.
    QTest::newRow("largest") << std::numeric_limits<uint>::max() << "100 %";
}

// ModemManager gives per cent; a modem that sends more shows full signal.
void tst_Dashboard::modemHomePageShowsSignalInPerCent()
{
    QFETCH(uint, quality);
    QFETCH(QString, shown);

    mm::ModemSnapshot modem;
    modem.service = mm::ModemSnapshot::Service::Present;
    modem.bPresent = true;
    // A registered modem is enough for the signal field; no data session is needed.
    modem.nState = MM_MODEM_STATE_REGISTERED;
    modem.nSignalQuality = quality;
    dashboard::ModemHomePage page;
    page.showModem(modem);
    QCOMPARE(page.field(QStringLiteral("signal")), shown);
}

void tst_Dashboard::ussdControls()
{
    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    // These pointers are used across the 0x180 events, which change the enabled state of existing
    // actions. After 0x249 the actions are looked up again, since a rebuild deletes them.
    QAction* pUssd = configButton(*pWindow, QStringLiteral("Prepaid USSD"));
    QAction* pPostpaid = configButton(*pWindow, QStringLiteral("Postpaid USSD"));

    // A USSD state of both flags with state 0 keeps only the postpaid button usable.
    control<QCheckBox>(*pWindow, QStringLiteral("ussdFlag1Check"))->setChecked(true);
    control<QCheckBox>(*pWindow, QStringLiteral("ussdFlag2Check"))->setChecked(true);
    control<QSpinBox>(*pWindow, QStringLiteral("ussdStateSpin"))->setValue(0);
    control<QCheckBox>(*pWindow, QStringLiteral("ussdFlag3Check"))->setChecked(true);
    // Setting the controls does nothing to the toolbar yet; this button sends them as one record.
    // In the script's notation the first one is 0x180:1:1:0:1 and the second one 0x180:1:1:7:1.
    QVERIFY(clickControl(*pWindow, QStringLiteral("notify180Button")));
    QVERIFY(!pUssd->isEnabled());
    QVERIFY(pPostpaid->isEnabled());

    // State 7 enables both again.
    control<QSpinBox>(*pWindow, QStringLiteral("ussdStateSpin"))->setValue(7);
    QVERIFY(clickControl(*pWindow, QStringLiteral("notify180Button")));
    QVERIFY(pUssd->isEnabled());

    // Without the USSD plug-in a rebuild hides the USSD command buttons.
    control<QCheckBox>(*pWindow, QStringLiteral("ussdLoadedCheck"))->setChecked(false);
    // The plug-in's presence is taken into account when the toolbar is built, so the change in the
    // check box has to be followed by a rebuild.
    QVERIFY(clickControl(*pWindow, QStringLiteral("notify249Button")));
    // A hidden button keeps its action: it is still found by its text, and what changes is its
    // visibility. "Help", which needs no USSD, is checked as the counterpart.
    QVERIFY(!configButton(*pWindow, QStringLiteral("Prepaid USSD"))->isVisible());
    QVERIFY(!configButton(*pWindow, QStringLiteral("Postpaid USSD"))->isVisible());
    QVERIFY(!configButton(*pWindow, QStringLiteral("USSD services"))->isVisible());
    QVERIFY(configButton(*pWindow, QStringLiteral("Help"))->isVisible());
}

void tst_Dashboard::dynamicMatchFollowsTheFlags()
{
    // The match is read while the tool bar is built: set before start-up.
    dashboard::DashboardWindow window(sampleOptions());
    // startDashboard() would start the window before the flags could be set, so the steps are done
    // by hand: create, set the controls, start, show, settle. control() can be used already, as it
    // creates the simulator panel itself.
    control<QCheckBox>(window, QStringLiteral("dynamicMatchCheck"))->setChecked(true);
    control<QCheckBox>(window, QStringLiteral("flagBit1Check"))->setChecked(false);
    control<QCheckBox>(window, QStringLiteral("flagBit2Check"))->setChecked(false);
    QString strError;
    QVERIFY2(window.start(&strError), qPrintable(strError));
    window.show();
    settle();
    const QStringList listHidden = visibleButtonTexts(window);
    QVERIFY(!listHidden.contains(QStringLiteral("Prepaid USSD")));
    // contains() on a list of strings compares whole texts, so "USSD" here means the button of
    // that name and is not matched by "Prepaid USSD".
    QVERIFY(!listHidden.contains(QStringLiteral("USSD")));
    QVERIFY(!listHidden.contains(QStringLiteral("Postpaid USSD")));

    // The first event brings back "Prepaid USSD" and "USSD" but neither of the other two USSD
    // buttons; the event 0x243 further down takes the same two away again.
    QVERIFY(clickControl(window, QStringLiteral("notify245Button")));
    // The last such entry is taken because start-up has left its own in the journal: this test
    // does not clear it, as startDashboard() would.
    QCOMPARE(sim::SimHost::journal().filter(QStringLiteral("GetImsiDynamicFlags")).last(),
             QStringLiteral("Ussd::GetImsiDynamicFlags(262011234567890)"));
    const QStringList listShown = visibleButtonTexts(window);
    QVERIFY(listShown.contains(QStringLiteral("Prepaid USSD"))); // 43035
    QVERIFY(listShown.contains(QStringLiteral("USSD")));         // the USSD window
    QVERIFY(!listShown.contains(QStringLiteral("Postpaid USSD")));
    QVERIFY(!listShown.contains(QStringLiteral("USSD services")));

    QVERIFY(clickControl(window, QStringLiteral("notify243Button")));
    // Read afresh after the event: listShown is a copy of the texts from before it and does not
    // change with the toolbar.
    QVERIFY(!visibleButtonTexts(window).contains(QStringLiteral("Prepaid USSD")));
    QVERIFY(!visibleButtonTexts(window).contains(QStringLiteral("USSD")));
}

void tst_Dashboard::deviceEvents_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("queries");

    // The last column is the number of USSD queries the event has to cause: 6601 asks once and
    // 6600 not at all. The status column has no effect on the rows of "devEventButton", whose
    // branch does not read it.
    QTest::newRow("device ready") << "devEventButton" << 6601 << 0 << 1;
    QTest::newRow("other device event") << "devEventButton" << 6600 << 0 << 0;
    QTest::newRow("network event 4, status 1") << "netEventButton" << 4 << 1 << 1;
    // Given with status -1, as is the ignored event 3 below it, so the difference between one
    // query and none comes from the event number alone.
    QTest::newRow("network event 0") << "netEventButton" << 0 << -1 << 1;
    QTest::newRow("network event 3 is ignored") << "netEventButton" << 3 << -1 << 0;
}

void tst_Dashboard::deviceEvents()
{
    QFETCH(QString, button);
    QFETCH(int, event);
    QFETCH(int, status);
    QFETCH(int, queries);

    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    // The two event buttons read different fields of the simulator: a device event has just a
    // number, a network event also has a status.
    if (button == QLatin1String("devEventButton")) {
        control<QSpinBox>(*pWindow, QStringLiteral("devEventSpin"))->setValue(event);
    } else {
        control<QSpinBox>(*pWindow, QStringLiteral("netEventSpin"))->setValue(event);
        control<QSpinBox>(*pWindow, QStringLiteral("netStatusSpin"))->setValue(status);
    }
    // Raised on a worker thread; the toolbar asks the USSD state on the GUI thread.
    QVERIFY(clickControl(*pWindow, button));
    // The exact count matters both ways: rows with 1 catch a lost and a doubled query, rows with 0
    // a query nobody asked for.
    QCOMPARE(sim::SimHost::count(QStringLiteral("Ussd::GetUssdStatus(value=0,mode=0)")), queries);
}

void tst_Dashboard::logPaneShowsAndFilters()
{
    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    dashboard::LogPane* pPane = pWindow->logPane();
    // Start-up alone has to leave lines in the pane, even though the options turn the echo to the
    // terminal off.
    QVERIFY(pPane->lineCount() > 0);

    QVERIFY(clickButton(*pWindow, configButton(*pWindow, QStringLiteral("Help"))));
    // Both actions are done before a filter is set, so the two filters below pick different lines
    // out of the same log.
    QVERIFY(clickControl(*pWindow, QStringLiteral("netEventButton")));
    control<QLineEdit>(*pWindow, QStringLiteral("logFilter"))
        ->setText(QStringLiteral("onTriggeredConfigItems: entered"));
    // The complete line is expected: the level letter, the place in the plug-in's sources and the
    // message. There is no settle after setText(), so the filter has to take effect at once.
    QCOMPARE(pPane->visibleLines(),
             QStringList{QStringLiteral(
                 "D src/VeveDivAdeZodiza/MainToolBar: onTriggeredConfigItems: entered")});
    // A line logged on the device service's worker thread.
    control<QLineEdit>(*pWindow, QStringLiteral("logFilter"))
        ->setText(QStringLiteral("OnNetSrvEventCB : Entered"));
    QCOMPARE(pPane->visibleLines().size(), 1);

    QVERIFY(clickControl(*pWindow, QStringLiteral("logClearButton")));
    // Clearing removes the stored lines and not just the ones the filter lets through, but it
    // leaves the list of opened addresses as it is.
    QCOMPARE(pPane->lineCount(), 0);
    QCOMPARE(pPane->openedUrls(), QStringList{QStringLiteral("https://help.example.com/modem")});
}

// The pane holds the plug-in's and the host's log and the dashboard's own lines; Qt's
// notes (the offscreen platform's among them) are not the plug-in's.
void tst_Dashboard::logPaneKeepsQtNotesOut()
{
    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    pWindow->showDocks();
    settle();
    // Categories made here under the names that Qt's platform plug-in and the toolbar use. What
    // reaches the pane is decided by the category of a message, so these stand for the real
    // senders.
    const QLoggingCategory platform("qt.qpa.offscreen");
    const QLoggingCategory toolbar("maintoolbar.toolbar");
    // A plain qWarning() goes to Qt's "default" category. Its text is one the offscreen platform
    // is known to print.
    qWarning("This plugin does not support propagateSizeHints()");
    qCWarning(platform, "a note of the platform");
    qCWarning(dashboard::lcDashboard, "maintoolbar-dashboard: a line of its own");
    qCDebug(toolbar, "a line of the plug-in");
    settle();
    // No filter has been set in this new window, so the visible lines are what the pane accepted.
    const QStringList listLines = pWindow->logPane()->visibleLines();
    const QString strAll = listLines.join(QLatin1Char('\n'));
    QVERIFY2(listLines.filter(QStringLiteral("propagateSizeHints")).isEmpty(), qPrintable(strAll));
    QVERIFY2(listLines.filter(QStringLiteral("a note of the platform")).isEmpty(),
             qPrintable(strAll));
    // The dashboard's own warning gets "W" and the plug-in's debug message "D" in front. Both are
    // expected, so a pane that simply dropped everything could not pass.
    QVERIFY2(listLines.contains(QStringLiteral("W maintoolbar-dashboard: a line of its own")),
             qPrintable(strAll));
    QVERIFY2(listLines.contains(QStringLiteral("D a line of the plug-in")), qPrintable(strAll));
}

void tst_Dashboard::exitUnregistersThenDestroys()
{
    auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    // QPointers, because the objects die with the window: plain pointers would dangle, while these
    // turn null and can be asked afterwards.
    QPointer<QWidget> pToolbarWindow = pWindow->toolbarWindow();
    QPointer<QObject> pService = pWindow->toolbarService();
    QPointer<QWidget> pFrame = pWindow->mainFrame();
    QVERIFY(pToolbarWindow);
    QVERIFY(pService);
    QCOMPARE(sim::SimDeviceService::registeredNetCallbacks(), 1);

    QStringList listCallsAtDestroy;
    bool bFrameAlive = false;
    // The signal comes from the toolbar window's destruction, so what is copied here is the state
    // at that very moment. The lambda refers to local variables, which is fine as it runs inside
    // the reset() below, while they still exist.
    connect(pToolbarWindow.data(), &QObject::destroyed, this, [&]() {
        listCallsAtDestroy = sim::SimDeviceService::calls();
        bFrameAlive = !pFrame.isNull();
    });
    pWindow.reset();

    // Destroy took the window down while the frame still stood, after the callbacks went.
    QVERIFY(bFrameAlive);
    // Just the last three calls count, in this order. With ten calls recorded, mid(7) gives those
    // at 7, 8 and 9. Had the toolbar window been destroyed before the callbacks were taken back,
    // they would not be in the copied list yet.
    QCOMPARE(listCallsAtDestroy.mid(listCallsAtDestroy.size() - 3),
             (QStringList{QStringLiteral("VELT_DevSrv_UnRegisterDevInitEventCallback"),
                          QStringLiteral("VELT_DevSrv_UnRegisterDevMgrCallback"),
                          QStringLiteral("VELT_NetSrv_UnRegisterNetSrvEvent")}));
    // By now nothing may be left: neither the toolbar window nor the service nor the frame
    // survives the dashboard window.
    QVERIFY(pToolbarWindow.isNull());
    QVERIFY(pService.isNull());
    QVERIFY(pFrame.isNull());
}

void tst_Dashboard::verificationData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("accepted");

    // The rows are made from the version of Qt the test runs with, so they hold for any version.
    // On 5.15, for example, 5.15.99 has to be accepted and 5.16.0 refused: the patch number may
    // differ, the minor may not.
    const QVersionNumber qt = QVersionNumber::fromString(QLatin1String(qVersion()));
    const QByteArray baPattern("pattern=QT_PLUGIN_VERIFICATION_DATA\n");
    const QByteArray baSame =
        QByteArray::number(qt.majorVersion()) + '.' + QByteArray::number(qt.minorVersion());
    QTest::newRow("this Qt, another patch")
        << baPattern + "version=" + baSame + ".99\ndebug=false\nbuildkey=x" << true;
    QTest::newRow("another minor")
        << baPattern + "version=" + QByteArray::number(qt.majorVersion()) + '.' +
               QByteArray::number(qt.minorVersion() + 1) + ".0\n"
        << false;
    QTest::newRow("another major") << baPattern + "version=4.6.2\n" << false;
    QTest::newRow("no version line") << baPattern + "debug=false\n" << false;
    // Holds the right version and the right pattern, but in the wrong order: the pattern has to
    // come first for the data to count.
    QTest::newRow("pattern not first") << "version=" + baSame + ".0\n" + baPattern << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_Dashboard::verificationData()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, accepted);

    QString strError;
    QCOMPARE(dashboard::PluginLibrary::verify(data, &strError), accepted);
    // The error text has to be there exactly when the data is refused, so a caller can show it and
    // need not ask for the reason separately.
    QCOMPARE(strError.isEmpty(), accepted);
}

void tst_Dashboard::script_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("kinds");
    // What a bad step's message says was expected.
    QTest::addColumn<QString>("expected");

    using Step = dashboard::ScriptStep;
    // The kinds column lists what each step has to be parsed as. An empty list marks a row that
    // has to be refused, and then the last column holds a part of the message.
    QTest::newRow("the usual start")
        << "0x211,0x140:ar,0x249" << QList<int>{Step::Notify, Step::Language, Step::Notify}
        << QString();
    // The blank after the first comma is there on purpose and has to be tolerated. 0x249 with a
    // name is a device switch, while the row above has it alone as a plain notification. A network
    // event may come with a status, as in 4:2, or without one.
    QTest::newRow("every kind") << "0x102:2, 0x180:1:0:7:1,0x249:Brasko_C123,connect,event:4:2,"
                                   "event:8,devevent:6601"
                                << QList<int>{Step::NetworkStatus, Step::UssdState,
                                              Step::DeviceSwitch,  Step::Connect,
                                              Step::NetEvent,      Step::NetEvent,
                                              Step::DevEvent}
                                << QString();
    QTest::newRow("unknown language") << "0x140:fr" << QList<int>() << "LANG one of en, de or ar";
    // 529 is 0x211 written in decimal, and still refused: a code has to be given in hexadecimal
    // with its 0x.
    QTest::newRow("decimal code") << "529" << QList<int>() << "one of 0xNNN, 0x102:STATUS";
    // Nothing between two commas is an error and is not skipped, although the steps around it are
    // good.
    QTest::newRow("empty step") << "0x211,,0x249" << QList<int>() << "one of 0xNNN";
    QTest::newRow("short USSD record")
        << "0x180:1:1" << QList<int>() << "0x180:F1:F2:STATE:F3, each flag 0 or 1";
    QTest::newRow("flag not 0 or 1") << "0x180:2:0:7:1" << QList<int>() << "each flag 0 or 1";
    QTest::newRow("event without number")
        << "event:" << QList<int>() << "event:N[:STATUS], N a network event number";
    QTest::newRow("device event without number")
        << "devevent:x" << QList<int>() << "devevent:N, N a device event number";
    // Codes that take no argument refuse one, so that a slip like this is not silently sent as a
    // plain 0x211.
    QTest::newRow("argument to a plain code")
        << "0x211:1" << QList<int>() << "0x211 alone: only 0x102, 0x140, 0x180 and 0x249";
    QTest::newRow("status not a number") << "0x102:two" << QList<int>() << "STATUS a whole number";
    QTest::newRow("empty name") << "0x249:" << QList<int>() << "NAME a customisation name";
}

void tst_Dashboard::script()
{
    QFETCH(QString, list);
    QFETCH(QList<int>, kinds);
    QFETCH(QString, expected);

    QList<dashboard::ScriptStep> listSteps;
    QString strError;
    QCOMPARE(dashboard::parseScript(list, &listSteps, &strError), !kinds.isEmpty());
    QList<int> listKinds;
    for (const dashboard::ScriptStep& step : listSteps) {
        listKinds.append(step.kind);
    }
    // A refused list gives no steps at all: in "0x211,,0x249" the first step is good, yet the list
    // has to come back empty, so that half a script is not run.
    QCOMPARE(listKinds, kinds.isEmpty() ? QList<int>() : kinds);
    QCOMPARE(strError.isEmpty(), !kinds.isEmpty());
    // The message has to say what was expected and contain the row's text; for good lists, whose
    // text is empty, the check passes by its first part.
    QVERIFY2(expected.isEmpty() ||
                 (strError.contains(QStringLiteral(": expected ")) && strError.contains(expected)),
             qPrintable(strError));
}

void tst_Dashboard::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QSize>("screenshot");
    // DISPLAY for the run; empty: none.
    QTest::addColumn<QString>("x11");

    // Serves twice: an empty size means that --screenshot is not passed, and it is also the size
    // of the null image read from a file that was not written.
    const QSize none(0, 0);
    QTest::newRow("help") << QStringList{"--help"} << false << 0 << "--screenshot <FILE>" << none
                          << QString();
    QTest::newRow("help names the echo")
        << QStringList{"--help"} << false << 0 << "--verbose" << none << QString();
    QTest::newRow("version") << QStringList{"--version"} << false << 0
                             << "maintoolbar-dashboard " MTB_VERSION "\nQt " << none << QString();
    // From here on the exit codes tell the cases apart: 2 for arguments the program refuses, 1
    // when there is no usable display, 0 for a run that did its work. The refused rows have a
    // display, so the failure cannot be put down to that.
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << true << 2 << "bogus" << none << QString();
    QTest::newRow("bad size") << QStringList{"--size", "12"} << true << 2 << "--size" << none
                              << QString();
    QTest::newRow("bad language") << QStringList{"--language", "fr"} << true << 2 << "--language"
                                  << none << QString();
    // The script's first step is good; the message has to quote the second one, which is the one
    // at fault.
    QTest::newRow("bad script") << QStringList{"--notify", "0x211,hop"} << true << 2 << "\"hop\""
                                << none << QString();
    QTest::newRow("missing root") << QStringList{"--root", "/nonexistent/root"} << true << 2
                                  << "--root" << none << QString();
    QTest::newRow("bad modem") << QStringList{"--modem", "usb"} << true << 2 << "--modem" << none
                               << QString();
    QTest::newRow("missing settings file") << QStringList{"--settings", "/nonexistent/modem.ini"}
                                           << true << 2 << "--settings" << none << QString();
    QTest::newRow("no display") << QStringList() << false << 1 << "--screenshot FILE" << none
                                << QString();
    // The null output text means that the run must print nothing whatever. It also shows that a
    // screenshot needs no display.
    QTest::newRow("screenshot without a display") << QStringList{"--size", "900x700"} << false << 0
                                                  << QString() << QSize(900, 700) << QString();
    QTest::newRow("screenshot, the plug-in's log echoed")
        << QStringList{"--verbose", "--size", "900x700"} << true << 0
        << "src/VeveDivAdeZodiza/MainToolBar" << QSize(900, 700) << QString();
    QTest::newRow("verbose and quiet") << QStringList{"--verbose", "--quiet"} << true << 2
                                       << "exclude each other" << none << QString();
    // No --size is given, so the picture has to come out in the size the options have by default.
    QTest::newRow("screenshot after a script")
        << QStringList{"--notify", "connect,0x140:ar,0x249,event:4:2"} << true << 0 << QString()
        << dashboard::DashboardOptions().size << QString();
    // The bus below cannot be reached: no ModemManager, said on the terminal.
    QTest::newRow("modemmanager without its bus")
        << QStringList{"--modem", "modemmanager"} << true << 0
        << "ModemManager (org.freedesktop.ModemManager1) is not on the system bus; waiting for it"
        << dashboard::DashboardOptions().size << QString();
    // The default kind: without ModemManager on the bus, the simulated modem, and it says so.
    QTest::newRow("auto without ModemManager")
        << QStringList{"--verbose"} << true << 0
        << "ModemManager is not on the system bus: the modem is simulated"
        << dashboard::DashboardOptions().size << QString();
    // A display that names no server: one line, not Qt's abort; a screenshot goes offscreen.
    QTest::newRow("display without a server")
        << QStringList() << false << 1 << "no X server answers on DISPLAY=:97" << none << ":97";
    QTest::newRow("screenshot on a display without a server")
        << QStringList{"--size", "900x700"} << false << 0 << QString() << QSize(900, 700) << ":97";
}

void tst_Dashboard::commandLine()
{
    if (kThreadSanitizer) {
        QSKIP("starts a program, which ThreadSanitizer cannot follow from a threaded process");
    }
    QFETCH(QStringList, args);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QSize, screenshot);
    QFETCH(QString, x11);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strShot = dir.filePath(QStringLiteral("shot.png"));
    // Added just for rows that expect a picture; the others must run, and fail, as the user typed
    // them.
    if (!screenshot.isEmpty()) {
        args << QStringLiteral("--screenshot") << strShot;
    }
    // Starts from the real environment, because the program may need its search paths to load Qt,
    // and takes out just what would reveal a desktop session.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // As from a shell outside a desktop session too.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Never the machine's own system bus, nor a dashboard setting of the user's.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));
    // Points into the temporary folder, where no settings exist, so the row's arguments and the
    // defaults decide.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    if (display) {
        // Qt's offscreen platform plays the display here. Rows with display set to false get no
        // platform name, so the program has to sort that out by itself.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    if (!x11.isEmpty()) {
        environment.insert(QStringLiteral("DISPLAY"), x11);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MTB_DASHBOARD_BINARY), args);
    // False both when the program could not be started and when it is still running after a
    // minute.
    QVERIFY(process.waitForFinished(60000));
    const QString strOutput =
        QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    // Checked ahead of the exit code, which says nothing useful when the program crashed.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == exitCode, qPrintable(strOutput));
    // Nothing expected: nothing at all, neither the plug-in's log nor Qt's notes.
    QVERIFY2(output.isNull() ? strOutput.isEmpty() : strOutput.contains(output),
             qPrintable(strOutput));
    // Qt prints this before it aborts for want of a display; the program has to notice the state
    // earlier and answer in its own words.
    QVERIFY2(!strOutput.contains(QStringLiteral("could not connect to display")),
             qPrintable(strOutput));
    // Also proves that a run without a screenshot wrote none: reading a file that is not there
    // gives an image of size 0 x 0.
    QCOMPARE(QImage(strShot).size(), screenshot);
}

void tst_Dashboard::sampleButtonTextsAreDistinct_data()
{
    QTest::addColumn<QString>("customize");
    QTest::addColumn<QString>("language");
    // Three sections by three languages give nine rows, named for example "common, de".
    for (const char* pszCustomize : {"common", "Quillnet_C54", "Brasko_C123"}) {
        for (const char* pszLanguage : {"en", "de", "ar"}) {
            QTest::addRow("%s, %s", pszCustomize, pszLanguage)
                << QString::fromLatin1(pszCustomize) << QString::fromLatin1(pszLanguage);
        }
    }
}

// A user tells the sample's buttons apart by their texts, in every language.
void tst_Dashboard::sampleButtonTextsAreDistinct()
{
    QFETCH(QString, customize);
    QFETCH(QString, language);
    dashboard::DashboardOptions options = sampleOptions(customize);
    options.strLanguage = language;
    std::unique_ptr<dashboard::DashboardWindow> pWindow = startDashboard(options);
    QVERIFY(pWindow);
    QStringList listTexts;
    // Asks the toolbar for its actions directly, so hidden buttons take part too: one that appears
    // later must not share a text with another.
    const QList<QAction*> listActions = toolBar(*pWindow)->actions();
    for (QAction* pAction : listActions) {
        // Actions without a text, such as separators, would look like duplicates of one another.
        if (!pAction->text().isEmpty()) {
            listTexts.append(pAction->text());
        }
    }
    // Guards against an empty pass: with few or no texts the comparison below would succeed
    // without having checked anything.
    QVERIFY(listTexts.size() > 10);
    QStringList listUnique = listTexts;
    // Leaves the first of equal texts, so the list gets shorter exactly when two buttons read the
    // same.
    listUnique.removeDuplicates();
    QVERIFY2(listUnique.size() == listTexts.size(),
             qPrintable(listTexts.join(QStringLiteral(" | "))));
}

// Any root, as its engineer previews it: its UI plug-ins, its sections, its findings.
void tst_Dashboard::opensARootOfItsOwn()
{
    if (kThreadSanitizer) {
        QSKIP("starts a program, which ThreadSanitizer cannot follow from a threaded process");
    }
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // "Maps" and "Home" become pages and the folder with the configuration does not, which is why
    // two pages are expected below.
    for (const char* pszFolder : {"plugins/XFramePlugin", "plugins/Maps", "plugins/Home"}) {
        QVERIFY(QDir().mkpath(root.filePath(QLatin1String(pszFolder))));
    }
    QFile config(root.filePath(QStringLiteral("plugins/XFramePlugin/Config.xml")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("<config>\n"
                 "  <toolbar name=\"xframe\">\n"
                 "    <item type=\"BUTTON\" module=\"XFramePlugin\" icon=\"missing\" "
                 "id=\"IDS_XFRAME_HELP\">43080</item>\n"
                 "  </toolbar>\n"
                 "  <customize name=\"Alpha\"/>\n"
                 "  <customize name=\"Beta\"/>\n"
                 "  <customize name=\"Alpha\"/>\n"
                 "</config>\n");
    config.close();

    dashboard::DashboardOptions options = sampleOptions();
    options.strRoot = root.path();
    options.bCheckRoot = true;
    std::unique_ptr<dashboard::DashboardWindow> pWindow = startDashboard(options);
    QVERIFY(pWindow);
    QCOMPARE(pWindow->pages()->count(), 2);
    // "Home" is shown first although "Maps" was created earlier and also precedes "Alpha" to
    // "Home" in none of the expected lists; what counts is the main page, not the order of
    // folders.
    QCOMPARE(pWindow->pages()->currentPlugin(), QStringLiteral("Home"));
    pWindow->pages()->showPlugin(QStringLiteral("Maps"));
    QCOMPARE(pWindow->pages()->currentPlugin(), QStringLiteral("Maps"));
    auto* pCustomize = control<QComboBox>(*pWindow, QStringLiteral("customizeCombo"));
    QVERIFY(pCustomize);
    QStringList listNames;
    for (int i = 0; i < pCustomize->count(); ++i) {
        listNames.append(pCustomize->itemText(i));
    }
    // The combo box offers "common" first, then the sections in the order of the file, with the
    // second "Alpha" left out.
    QCOMPARE(listNames, (QStringList{"common", "Alpha", "Beta"}));

    QVERIFY(pWindow->rootCheck());
    // The check goes on while the window is already usable. The macro keeps events running until
    // it has finished and gives up after 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(pWindow->rootCheck()->isFinished(), 30000);
    // The end of the check and its last lines in the log may arrive separately, so what is queued
    // is let in before the lines are read.
    settle();
    const QStringList listFindings =
        pWindow->logPane()->visibleLines().filter(QStringLiteral("maintoolbar-config: "));
    // Among them the button's missing icon (with the host's suffix) and its unknown
    // command, at the item's place, each with its code; the count comes last.
    const QString strAll = listFindings.join(QLatin1Char('\n'));
    // Exactly one finding for the icon, and its name has the suffix: the file says "missing", the
    // host looks for "missing_32.png".
    QVERIFY2(listFindings.filter(QStringLiteral("Config.xml:3:5: warning: MTB012: ")).size() == 1 &&
                 listFindings.filter(QStringLiteral("missing_32.png")).size() == 1,
             qPrintable(strAll));
    QVERIFY2(listFindings.filter(QStringLiteral("Config.xml:3:5: warning: MTB010: ")).size() == 1,
             qPrintable(strAll));
    // The summary is itself one of the filtered lines, so it has to name one less than there are:
    // five lines mean "4 finding(s)".
    QVERIFY2(
        listFindings.constLast().endsWith(
            QStringLiteral("%1 finding(s) for %2").arg(listFindings.size() - 1).arg(root.path())),
        qPrintable(strAll));
}

void tst_Dashboard::checksTheSampleRootClean()
{
    if (kThreadSanitizer) {
        QSKIP("starts a program, which ThreadSanitizer cannot follow from a threaded process");
    }
    dashboard::DashboardOptions options = sampleOptions(QStringLiteral("Quillnet_C54"));
    options.bCheckRoot = true;
    std::unique_ptr<dashboard::DashboardWindow> pWindow = startDashboard(options);
    // The check object exists because bCheckRoot was set; sampleOptions() turns it off, and the
    // other tests run without it.
    QVERIFY(pWindow && pWindow->rootCheck());
    QTRY_VERIFY_WITH_TIMEOUT(pWindow->rootCheck()->isFinished(), 30000);
    settle();
    const QStringList listFindings =
        pWindow->logPane()->visibleLines().filter(QStringLiteral("maintoolbar-config: "));
    // A clean root leaves the summary alone. The size matters as much as the text, since "0
    // finding(s)" is also part of "10 finding(s)".
    QVERIFY2(listFindings.size() == 1 &&
                 listFindings.constFirst().contains(QStringLiteral("0 finding(s) for ")),
             qPrintable(listFindings.join(QLatin1Char('\n'))));
}

void tst_Dashboard::menusAndIcon()
{
    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    QVERIFY(!pWindow->windowIcon().isNull());
    QStringList listTitles;
    const QList<QAction*> listMenus = pWindow->menuBar()->actions();
    for (QAction* pMenu : listMenus) {
        listTitles.append(pMenu->text());
    }
    // The menu titles are read with their mnemonic signs, as text() returns them.
    QCOMPARE(listTitles, (QStringList{"&File", "&View", "&Help"}));
    auto* pQuit = pWindow->findChild<QAction*>(QStringLiteral("quitAction"));
    QVERIFY(pQuit);
    QCOMPARE(pQuit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(actionNames(pWindow->findChild<QMenu*>(QStringLiteral("helpMenu"))),
             QStringList{QStringLiteral("aboutAction")});
    // The docks join after the first frame, and the View menu with them.
    pWindow->showDocks();
    QCOMPARE(actionNames(pWindow->findChild<QMenu*>(QStringLiteral("viewMenu"))),
             (QStringList{"viewSimulatorAction", "viewLogAction", "viewAddressesAction",
                          "languageMenuAction"}));
}

void tst_Dashboard::quitClosesTheWindow()
{
    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    QVERIFY(pWindow->isVisible());
    // Sent as a key press and not by trigger(), so the shortcut itself is tested. It reaches the
    // action through the window, which has to be shown for that.
    QTest::keyClick(pWindow.get(), Qt::Key_Q, Qt::ControlModifier);
    settle();
    // Closing hides the window but does not delete it here: the test still owns it and can go on
    // asking it.
    QVERIFY(!pWindow->isVisible());
}

// View > Language: each language by its own name, applied at once; the one shown is
// checked, also after a switch from elsewhere.
void tst_Dashboard::languageMenuSwitchesAtOnce()
{
    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    // Found by name and kept for the whole test: the menu and its actions are retranslated in
    // place and not built anew.
    auto* pMenu = pWindow->findChild<QMenu*>(QStringLiteral("languageMenu"));
    QVERIFY(pMenu);
    QCOMPARE(pMenu->title(), QStringLiteral("&Language"));
    QStringList listNames;
    const QList<QAction*> listActions = pMenu->actions();
    for (QAction* pAction : listActions) {
        listNames.append(pAction->text());
    }
    // Each name stands in its own language, so a user who cannot read the current one still finds
    // theirs.
    QCOMPARE(listNames, (QStringList{"English", "Deutsch", QString::fromUtf8("العربية")}));
    auto* pGerman = pMenu->findChild<QAction*>(QStringLiteral("languageAction_de"));
    auto* pEnglish = pMenu->findChild<QAction*>(QStringLiteral("languageAction_en"));
    QVERIFY(pGerman && pEnglish);
    QVERIFY(pEnglish->isChecked() && !pGerman->isChecked());

    // Unlike the simulator's combo box, the menu needs no further button: choosing the entry
    // already switches the window and the toolbar.
    pGerman->trigger();
    settle();
    QVERIFY(pGerman->isChecked() && !pEnglish->isChecked());
    QVERIFY(configButton(*pWindow, QStringLiteral("Verbinden")));
    QCOMPARE(pWindow->findChild<QMenu*>(QStringLiteral("fileMenu"))->title(),
             QStringLiteral("&Datei"));
    QCOMPARE(pMenu->title(), QStringLiteral("&Sprache"));
    // The combo box has to follow the menu, or its next use would start from a language that is no
    // longer shown. Its code is compared, as the text beside it may differ.
    QCOMPARE(control<QComboBox>(*pWindow, QStringLiteral("languageCombo"))->currentData(),
             QVariant(QStringLiteral("de")));

    // The switch comes from the host this time and not from the menu, which still has to move its
    // check mark.
    runScript(*pWindow, QStringLiteral("0x140:ar"));
    QVERIFY(pMenu->findChild<QAction*>(QStringLiteral("languageAction_ar"))->isChecked());
    QCOMPARE(pWindow->layoutDirection(), Qt::RightToLeft);
}

void tst_Dashboard::everySimulatorControlHasATip_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("de") << "de";
    QTest::newRow("ar") << "ar";
}

// Each control says what it sends and what the code means, in the window's language.
void tst_Dashboard::everySimulatorControlHasATip()
{
    QFETCH(QString, language);
    // English tips by object name, read from a first window. The inner block ends that window
    // before the second one starts, so the two do not share the host.
    QMap<QString, QString> mapEnglish;
    {
        const auto pWindow = startDashboard(sampleOptions());
        QVERIFY(pWindow);
        const QList<QWidget*> listWidgets = pWindow->simulatorPanel()->findChildren<QWidget*>();
        for (QWidget* pWidget : listWidgets) {
            mapEnglish.insert(pWidget->objectName(), pWidget->toolTip());
        }
    }
    dashboard::DashboardOptions options = sampleOptions();
    options.strLanguage = language;
    const auto pWindow = startDashboard(options);
    QVERIFY(pWindow);
    QStringList listWithout;
    int nControls = 0;
    const QList<QWidget*> listWidgets = pWindow->simulatorPanel()->findChildren<QWidget*>();
    for (QWidget* pWidget : listWidgets) {
        // Things a user can press, choose or type in. Labels and containers need no tip and are
        // passed over.
        const bool bControl =
            qobject_cast<QAbstractButton*>(pWidget) || qobject_cast<QComboBox*>(pWidget) ||
            qobject_cast<QAbstractSpinBox*>(pWidget) || qobject_cast<QLineEdit*>(pWidget);
        // Names that begin with "qt_" belong to parts Qt builds into its own widgets, such as the
        // line edit inside a spin box.
        if (!bControl || pWidget->objectName().isEmpty() ||
            pWidget->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        ++nControls;
        const QString strTip = pWidget->toolTip();
        // Outside English a tip equal to the English one counts as lacking, since it was evidently
        // not translated; for English just an empty tip does.
        if (strTip.isEmpty() || (language != QLatin1String("en") &&
                                 strTip == mapEnglish.value(pWidget->objectName()))) {
            listWithout.append(pWidget->objectName() + QStringLiteral(": \"") + strTip +
                               QLatin1Char('"'));
        }
    }
    // Makes sure that the loop really looked at the controls. Were the names or the panel's
    // structure changed, an empty list of faults would otherwise pass.
    QVERIFY(nControls >= 25);
    QVERIFY2(listWithout.isEmpty(), qPrintable(listWithout.join(QLatin1Char('\n'))));
}

void tst_Dashboard::viewAction_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("widget");

    QTest::newRow("simulator") << "viewSimulatorAction"
                               << "simulatorPanel";
    QTest::newRow("log") << "viewLogAction"
                         << "logPane";
    // This action governs a part of the log pane, the column of addresses, and not a dock of its
    // own.
    QTest::newRow("addresses") << "viewAddressesAction"
                               << "openedUrlColumn";
}

void tst_Dashboard::viewAction()
{
    QFETCH(QString, action);
    QFETCH(QString, widget);

    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    // The actions for the docks are created along with the docks, so they cannot be found before
    // this call.
    pWindow->showDocks();
    settle();
    auto* pAction = pWindow->findChild<QAction*>(action);
    auto* pWidget = pWindow->findChild<QWidget*>(widget);
    QVERIFY(pAction && pWidget);
    QVERIFY(pAction->isCheckable() && pAction->isChecked());
    QVERIFY(pWidget->isVisible());
    // The first trigger hides the widget and the second one shows it again. Visibility and check
    // mark are compared each time, because either could change without the other.
    pAction->trigger();
    settle();
    QVERIFY(!pWidget->isVisible());
    QVERIFY(!pAction->isChecked());
    pAction->trigger();
    settle();
    QVERIFY(pWidget->isVisible());
    QVERIFY(pAction->isChecked());
}

void tst_Dashboard::aboutBoxShowsTheVersionsAndThePlugin()
{
    const auto pWindow = startDashboard(sampleOptions());
    QVERIFY(pWindow);
    const QString strText = pWindow->aboutText();
    const QString strLibrary =
        QFileInfo(QStringLiteral(MTB_PLUGIN_DIR "/") + dashboard::PluginLibrary::fileName())
            .canonicalFilePath();
    // The first three characters fit any version: "6.4.2" gives "6.4", and "5.15.2" gives "5.1",
    // which is still the beginning of the line "version=5.15".
    const QByteArray baVersionLine = "version=" + QByteArray(qVersion()).left(3);
    for (const QString& strPart :
         {QStringLiteral("maintoolbar-dashboard " MTB_VERSION "\n"),
          QStringLiteral("Qt ") + QLatin1String(qVersion()), QStringLiteral("BSD-3-Clause"),
          QStringLiteral("Modem: simulated\n"),
          QStringLiteral("Plug-in: ") + dashboard::leftToRight(strLibrary),
          QStringLiteral("pattern=QT_PLUGIN_VERIFICATION_DATA"),
          QString::fromLatin1(baVersionLine)}) {
        QVERIFY2(strText.contains(strPart),
                 qPrintable(strPart + QStringLiteral(" in:\n") + strText));
    }

    // Shown without a loop of its own: the call comes back with the box on screen.
    auto* pAbout = pWindow->findChild<QAction*>(QStringLiteral("aboutAction"));
    QVERIFY(pAbout);
    pAbout->trigger();
    // The box deletes itself once closed, so it is watched through a QPointer and not held by a
    // plain pointer.
    QPointer<QMessageBox> pBox = pWindow->aboutBox();
    QVERIFY(pBox);
    QVERIFY(pBox->isVisible());
    QVERIFY(!pBox->isModal());
    QCOMPARE(pBox->text(), strText);
    pBox->close();
    // The deletion is put off to the event loop, so the check is repeated until the pointer has
    // turned null.
    QTRY_VERIFY(pBox.isNull());
}

void tst_Dashboard::layoutComesBackAfterAClose()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The settings are passed in and live in the temporary folder, so the layout saved here meets
    // no other window's.
    QSettings settings(dir.filePath(QStringLiteral("dashboard.conf")), QSettings::IniFormat);
    // Differs from the size in sampleOptions(), so the second window can have it from the saved
    // layout alone.
    const QSize size(1100, 650);
    {
        const auto pWindow = startDashboard(sampleOptions());
        QVERIFY(pWindow);
        pWindow->showDocks();
        pWindow->resize(size);
        // The log is shown at first, so one trigger hides it; together with the size this is the
        // state that has to come back.
        pWindow->findChild<QAction*>(QStringLiteral("viewLogAction"))->trigger();
        settle();
        pWindow->saveLayout(settings);
    }
    // startDashboard() shows the window at once, whereas a saved layout has to be restored between
    // start and show. That is why the steps are written out.
    const auto pWindow = std::make_unique<DashboardWindow>(sampleOptions());
    QString strError;
    QVERIFY2(pWindow->start(&strError), qPrintable(strError));
    pWindow->restoreLayout(settings);
    pWindow->show();
    // The docks join after the layout was restored, and the log still has to come back hidden: the
    // restored state must reach docks that were not there yet.
    pWindow->showDocks();
    settle();
    QCOMPARE(pWindow->size(), size);
    QVERIFY(!pWindow->logPane()->isVisible());
    QVERIFY(pWindow->simulatorPanel()->isVisible());
}

namespace {

// What of the window a user cannot read whole: a simulator control, a log-pane control or
// the page squeezed below what it needs, a scroll bar shown on the simulator, a log narrower
// than 60 characters. Empty when all of it shows.
QStringList clippedParts(DashboardWindow& window)
{
    QStringList listClipped;
    // Adds a line just when something is wrong. A button 40 wide that needs 52 reads
    // "logClearButton 40x20 < 52x20"; a hidden one is reported as hidden, as its size then means
    // nothing.
    const auto check = [&listClipped](const QWidget* pWidget, const QString& strName) {
        const QSize minimum = pWidget->minimumSizeHint();
        if (!pWidget->isVisible()) {
            listClipped.append(strName + QStringLiteral(" hidden"));
        } else if (pWidget->width() < minimum.width() || pWidget->height() < minimum.height()) {
            listClipped.append(QStringLiteral("%1 %2x%3 < %4x%5")
                                   .arg(strName)
                                   .arg(pWidget->width())
                                   .arg(pWidget->height())
                                   .arg(minimum.width())
                                   .arg(minimum.height()));
        }
    };
    const QList<QWidget*> listDocks{window.simulatorPanel(), window.logPane()};
    for (QWidget* pDock : listDocks) {
        const QList<QWidget*> listControls = pDock->findChildren<QWidget*>();
        for (QWidget* pControl : listControls) {
            const bool bControl =
                qobject_cast<QAbstractButton*>(pControl) || qobject_cast<QComboBox*>(pControl) ||
                qobject_cast<QAbstractSpinBox*>(pControl) || qobject_cast<QLineEdit*>(pControl) ||
                qobject_cast<QGroupBox*>(pControl);
            // The buttons of the dock's own title bar and of the line edits are not its.
            if (bControl && !pControl->objectName().isEmpty() &&
                !pControl->objectName().startsWith(QLatin1String("qt_"))) {
                check(pControl, pControl->objectName());
            }
        }
    }
    auto* pScroll = window.findChild<QScrollArea*>(QStringLiteral("simulatorScroll"));
    // The scroll area would hide a panel that is too large behind scroll bars without squeezing a
    // control, so the bars themselves are the sign that it does not fit.
    if (!pScroll || pScroll->horizontalScrollBar()->isVisible() ||
        pScroll->verticalScrollBar()->isVisible()) {
        listClipped.append(QStringLiteral("simulator scroll bar"));
    }
    QWidget* pPage = window.pages()->currentWidget();
    // The page is measured by its height, which is what docks placed above or below it would take
    // away.
    if (window.pages()->height() < pPage->minimumSizeHint().height()) {
        listClipped.append(QStringLiteral("page %1 high < %2")
                               .arg(window.pages()->height())
                               .arg(pPage->minimumSizeHint().height()));
    }
    auto* pLog = window.findChild<QWidget*>(QStringLiteral("logView"));
    // The width of 60 letters "x" in the log's own font: at 7 pixels a letter the view has to be
    // 420 wide.
    const int nSixty = 60 * QFontMetrics(pLog->font()).horizontalAdvance(QLatin1Char('x'));
    if (pLog->width() < nSixty) {
        listClipped.append(QStringLiteral("log %1 wide < %2").arg(pLog->width()).arg(nSixty));
    }
    return listClipped;
}

} // namespace

void tst_Dashboard::defaultSizeShowsEverySimulatorControl_data()
{
    QTest::addColumn<QString>("language");
    // "start": --language; "switch": the host's switch after start-up.
    QTest::addColumn<QString>("how");
    // Three languages by two ways of getting there give six rows, named for example "ar, switch".
    for (const char* pszLanguage : {"en", "de", "ar"}) {
        for (const char* pszHow : {"start", "switch"}) {
            QTest::addRow("%s, %s", pszLanguage, pszHow)
                << QString::fromLatin1(pszLanguage) << QString::fromLatin1(pszHow);
        }
    }
}

// The default window on a 1366x768 screen, in every language, whether it opened in it or
// switched to it: the whole simulator in sight, the page readable, the log wide enough.
void tst_Dashboard::defaultSizeShowsEverySimulatorControl()
{
    QFETCH(QString, language);
    QFETCH(QString, how);
    // Room on a 1366x768 screen for a desktop panel and the window's frame.
    const QSize size = dashboard::DashboardOptions().size;
    // Leaves 40 pixels in each direction, so the default size may be at most 1326 x 728.
    QVERIFY(size.width() <= 1366 - 40 && size.height() <= 768 - 40);

    dashboard::DashboardOptions options = sampleOptions();
    // Replaces the very wide window of sampleOptions(), in which nothing would ever be squeezed.
    options.size = size;
    if (how == QLatin1String("start")) {
        options.strLanguage = language;
    } else {
        // From another direction than the one switched to.
        options.strLanguage =
            language == QLatin1String("ar") ? QStringLiteral("de") : QStringLiteral("ar");
    }
    const auto pWindow = startDashboard(options);
    QVERIFY(pWindow);
    pWindow->showDocks();
    settle();
    if (how == QLatin1String("switch")) {
        runScript(*pWindow, QStringLiteral("0x140:") + language);
    }
    QCoreApplication::processEvents();
    // Controls that need more room than there is would make the window grow. An unchanged size
    // shows that it really fits and was not stretched to do so.
    QCOMPARE(pWindow->size(), size);
    const QStringList listClipped = clippedParts(*pWindow);
    QVERIFY2(listClipped.isEmpty(), qPrintable(listClipped.join(QLatin1Char('\n'))));
    // In reading order, as a start in the language lays them out.
    QCOMPARE(pWindow->simulatorPanel()->x() > pWindow->logPane()->x(),
             language == QLatin1String("ar"));
}

// The default modem comes from the dashboard's own setting.
void tst_Dashboard::modemSetting_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    QTest::newRow("modemmanager") << QByteArray("modem=modemmanager\n") << 0
                                  << "is not on the system bus; waiting for it";
    // A bad value in the file ends the program like a bad argument, with code 2, and the message
    // names the setting so the user knows where to look.
    QTest::newRow("bad value") << QByteArray("modem=usb\n") << 2
                               << "the setting \"modem\" must be simulated, modemmanager or auto";
    QTest::newRow("auto") << QByteArray("modem=auto\n") << 0
                          << "ModemManager is not on the system bus: the modem is simulated";
}

void tst_Dashboard::modemSetting()
{
    if (kThreadSanitizer) {
        QSKIP("starts a program, which ThreadSanitizer cannot follow from a threaded process");
    }
    QFETCH(QByteArray, setting);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder and file below are where the program looks under XDG_CONFIG_HOME; the variable
    // set further down makes this temporary copy the one it reads.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("config/maintoolbar"))));
    QFile file(dir.filePath(QStringLiteral("config/maintoolbar/maintoolbar-dashboard.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(setting) == setting.size());
    // Closed before the program starts, as text still held in the buffer would not be seen by
    // another process.
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Names a socket that does not exist, so a ModemManager running on the machine cannot change
    // the outcome.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    QProcess process;
    process.setProcessEnvironment(environment);
    // No --modem is passed, so that the file decides. --screenshot lets the program end by itself,
    // with no user to close the window.
    process.start(QStringLiteral(MTB_DASHBOARD_BINARY),
                  {QStringLiteral("--verbose"), QStringLiteral("--screenshot"),
                   dir.filePath(QStringLiteral("shot.png"))});
    QVERIFY(process.waitForFinished(60000));
    const QString strOutput =
        QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    // The code is compared first, with all output as the message: when the program refuses its
    // settings, its own words tell why.
    QVERIFY2(process.exitCode() == exitCode, qPrintable(strOutput));
    QVERIFY2(strOutput.contains(output), qPrintable(strOutput));
}

// Supplies main() with a QApplication, which widgets need. The include after it is required
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_Dashboard)
#include "tst_dashboard.moc"
