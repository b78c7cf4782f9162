// SPDX-License-Identifier: BSD-3-Clause
// The buttons of the tool bar: configured command buttons, inserted buttons, the
// drop-down USSD menu, one button per embedded UI plug-in with its checked state,
// and the USSD buttons' enabled and visible states.
#include <CustomToolBar.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <PluginInterfaces.h>
#include <TestDirs.h>
#include <ToolBarHarness.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPair>
#include <QTest>
#include <QToolButton>

#include <memory>

using sim::SimEnvironment;
using sim::SimHost;
using testsupport::configXml;
using testsupport::texts;
using testsupport::ToolBarHarness;

namespace {

// These object names are how the tests tell the kinds of action apart: one for UI plug-in buttons,
// one shared by plain, inserted and drop-down buttons from the configuration, and one for the
// entries of the drop-down menu. They are compared with objectName() letter for letter, so a
// renamed object in the tool bar has to be renamed here too.
const QString kUiName = QStringLiteral("MainToolBar_ActionToolBar");
const QString kConfigName = QStringLiteral("MainToolBar_ActionConfigToolbar");
const QString kMenuItemName = QStringLiteral("MainToolBar_MenuItem");

// One button of each kind and three "ussdmenu" entries; icons under the suffix "n.png".
const QByteArray kEveryKindItems = QByteArrayLiteral(
    "<item module=\"DialupPlugin\" icon=\"conn\" id=\"IDS_CONNECT\">43016</item>"
    "<item module=\"XFramePlugin\" infixpos=\"Home\" icon=\"shop\" id=\"IDS_XFRAME_SHOP\">43102"
    "</item>"
    "<item type=\"DROPDOWNWHOLE\" module=\"XFramePlugin\" icon=\"ussd\" id=\"IDS_XFRAME_USSDMENU\""
    " menu=\"ussdmenu\">43099</item>");
// The order and the command ids both matter to the tests: dropDownButton expects Balance, Top up
// and Bundles in this order and takes the third entry, 43070, to start USSD mode 5. The icon names
// are complete file names, unlike the icon stems of the buttons above.
const QByteArray kMenuEntries = QByteArrayLiteral(
    "<item action=\"add\" type=\"x\" id=\"IDS_USSD_BALANCE\" icon=\"balance.png\">43035</item>"
    "<item action=\"add\" type=\"x\" id=\"IDS_USSD_TOPUP\" icon=\"topup.png\">43047</item>"
    "<item action=\"add\" type=\"x\" id=\"IDS_USSD_BUNDLES\" icon=\"bundles.png\">43070</item>");

// Lists the actions in the order of the tool bar's records, which can differ from the order on
// screen that pToolBar->actions() gives. Only pointers are copied, so the result must not be used
// after the tool bar has rebuilt its buttons.
QList<QAction*> recordActions(const MainToolBar* pToolBar)
{
    QList<QAction*> list;
    const QList<ActionInfo*>& listRecords = pToolBar->actionList();
    for (const ActionInfo* pInfo : listRecords) {
        list.append(pInfo->pAction);
    }
    return list;
}

// Counts in the records and not in pToolBar->actions(), because menu entries have records but are
// not placed on the bar itself.
int countRecords(const MainToolBar* pToolBar, const QString& strObjectName)
{
    int nCount = 0;
    const QList<ActionInfo*>& listRecords = pToolBar->actionList();
    for (const ActionInfo* pInfo : listRecords) {
        nCount += pInfo->pAction->objectName() == strObjectName ? 1 : 0;
    }
    return nCount;
}

// Both conditions are needed. A menu entry may carry the same command id as a button, and the
// object name keeps it out; a drop-down button is left out because its record has an empty command
// id. With the configuration of enableToolItem, 43035 stands on two plain buttons, a drop-down
// button and the Balance entry, and the result holds just the two plain buttons.
QList<QAction*> configuredWithCommand(const MainToolBar* pToolBar, const QString& strCommandId)
{
    QList<QAction*> list;
    const QList<ActionInfo*>& listRecords = pToolBar->actionList();
    for (const ActionInfo* pInfo : listRecords) {
        if (pInfo->strCommandId == strCommandId && pInfo->pAction->objectName() == kConfigName) {
            list.append(pInfo->pAction);
        }
    }
    return list;
}

} // namespace

// Each test prepares the simulated host and the configuration first, then calls build() on the
// harness, and then checks the tool bar through its actions, its records and the calls the fakes
// have noted. That order matters, since the buttons are made from whatever settings, loaded
// plug-ins and configuration exist at build time. The _data slots supply the rows for the test of
// the same name, and init() and cleanup() give every row a harness of its own.
class ToolItemsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void screenAndRegistryOrder();
    void recordFields_data();
    void recordFields();
    void dropDownButton();
    void dropDownVariants_data();
    void dropDownVariants();
    void iconPath_data();
    void iconPath();
    void ussdButtons_data();
    void ussdButtons();
    void commandMapUrls();
    void unloadedModuleSkipped();
    void noContainerNoButtons();

    void uiPluginButtons();
    void defaultPlugin_data();
    void defaultPlugin();
    void pressShowsPlugin();
    void showWithoutRecord();
    void focusUnknownName();
    void configuredButtonNeverChecked();
    void ussdUiButton_data();
    void ussdUiButton();
    void focusThroughService();

    void enableToolItem_data();
    void enableToolItem();
    void initUssdToolState_data();
    void initUssdToolState();
    void ussdToolbarStatus_data();
    void ussdToolbarStatus();
    void ussdToolbarStatusLeavesCheckedUssd();
    void ussdToolbarStatusReadsTheImsi_data();
    void ussdToolbarStatusReadsTheImsi();
    void bothUssdInstances_data();
    void bothUssdInstances();

private:
    // Returns false as soon as one file cannot be written, so callers wrap it in QVERIFY before
    // they build.
    bool writeEveryKind();

    // Set only between init() and cleanup(). It owns the harness, so pointers to the tool bar, its
    // actions and its records must not be kept beyond one test row.
    std::unique_ptr<ToolBarHarness> m_pFx;
};

// Qt Test runs this once before the first test, and when a check in here fails it runs none of the
// test functions. A missing translation is thus reported once and not as a wrong button text in
// test after test.
void ToolItemsTest::initTestCase()
{
    MTB_VERIFY_DIR(ToolBarHarness::translationsDir());
    // The texts checked below come from the real English translation file.
    QVERIFY(QFileInfo::exists(ToolBarHarness::translationsDir() + QStringLiteral("/en.qm")));
}

// Qt Test calls this before every test function and again before every data row, so no row sees
// the buttons of the row before it.
void ToolItemsTest::init()
{
    m_pFx = std::make_unique<ToolBarHarness>();
}

void ToolItemsTest::cleanup()
{
    // Destroying the harness here keeps two of them from existing at the same time: the assignment
    // in init() would otherwise construct the new one before it deletes the old one.
    m_pFx.reset();
}

// Prepares a configuration with a plain, an inserted and a drop-down button plus three menu
// entries, and writes an icon file for each of them and for Home. It has to run before build(),
// and it replaces the list of embedded plug-ins.
bool ToolItemsTest::writeEveryKind()
{
    const testsupport::FixtureRoot& root = m_pFx->root();
    // The suffix is joined to the icon name of a button with an underscore, so icon "conn" of
    // DialupPlugin becomes plugins/DialupPlugin/conn_n.png. Menu entries do not take part in this:
    // "balance.png" is looked up under that very name.
    SimHost::setSetting(QStringLiteral("xframe"), QStringLiteral("iconsuffix"),
                        QStringLiteral("n.png"));
    // Home must be embedded, because the Shop item names it as its insertion point and would
    // otherwise get no button.
    m_pFx->setEmbedded({QStringLiteral("Home")});
    return root.writeConfig(configXml(kEveryKindItems, QByteArray(), QByteArray(), kMenuEntries)) &&
           m_pFx->writeUiPluginIcon(QStringLiteral("Home")) &&
           root.writePng(QStringLiteral("plugins/DialupPlugin/conn_n.png"), 16, 16) &&
           root.writePng(QStringLiteral("plugins/XFramePlugin/shop_n.png"), 16, 16) &&
           root.writePng(QStringLiteral("plugins/XFramePlugin/ussd_n.png"), 16, 16) &&
           root.writePng(QStringLiteral("plugins/XFramePlugin/balance.png"), 16, 16) &&
           root.writePng(QStringLiteral("plugins/XFramePlugin/topup.png"), 16, 16) &&
           root.writePng(QStringLiteral("plugins/XFramePlugin/bundles.png"), 16, 16);
}

// Shows that the screen order and the record order are two different things, using four items that
// get a button and two whose insertion point is not usable.
void ToolItemsTest::screenAndRegistryOrder()
{
    m_pFx->setEmbedded({QStringLiteral("Home"), QStringLiteral("Statistics")});
    // Insertion points are UI-plug-in buttons only: neither an unknown name nor the
    // owner of configured buttons places an item.
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_HELP\">43101</item>"
        "<item module=\"XFramePlugin\" infixpos=\"Home\" icon=\"b\" id=\"IDS_XFRAME_SHOP\">43102"
        "</item>"
        "<item module=\"XFramePlugin\" icon=\"c\" id=\"IDS_XFRAME_SPEEDTEST\">43103</item>"
        "<item module=\"XFramePlugin\" infixpos=\"Home\" icon=\"d\" id=\"IDS_XFRAME_EMAIL\">43104"
        "</item>"
        "<item module=\"XFramePlugin\" infixpos=\"Nowhere\" icon=\"e\" id=\"IDS_XFRAME_FREEUNITS\">"
        "43105</item>"
        "<item module=\"XFramePlugin\" infixpos=\"XFramePlugin\" icon=\"f\""
        " id=\"IDS_XFRAME_SETTINGS\">43106</item>")));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();

    // Shop and E-mail go in front of Home in the order of the configuration, while Help and Speed
    // test follow after the last UI plug-in button. The items with infixpos "Nowhere" and
    // "XFramePlugin" are dropped and not moved to the end, so six buttons remain out of two
    // plug-ins and six items.
    QCOMPARE(texts(pToolBar->actions()),
             QStringList({"Shop", "E-mail", "Home", "Statistics", "Help", "Speed test"}));
    // The records ignore the insertion points: first the UI plug-ins, then the configured items
    // 43101, 43102, 43103 and 43104 as they were written.
    QCOMPARE(texts(recordActions(pToolBar)),
             QStringList({"Home", "Statistics", "Help", "Shop", "Speed test", "E-mail"}));
    QStringList listOwners;
    const QList<ActionInfo*>& listRecords = pToolBar->actionList();
    for (const ActionInfo* pInfo : listRecords) {
        listOwners.append(pInfo->strPluginName);
    }
    // An inserted button is recorded under the module from its item, not under the plug-in it
    // stands next to. Shop therefore belongs to XFramePlugin although it is placed before Home.
    QCOMPARE(listOwners, QStringList({"Home", "Statistics", "XFramePlugin", "XFramePlugin",
                                      "XFramePlugin", "XFramePlugin"}));
}

// One row for each kind of action that writeEveryKind() leads to. The expected icon files are
// relative to the fixture root, and recordFields turns them into full paths.
void ToolItemsTest::recordFields_data()
{
    QTest::addColumn<QString>("resId");
    QTest::addColumn<QString>("pluginName");
    QTest::addColumn<QString>("commandId");
    QTest::addColumn<QString>("iconFile");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("iconInMenu");

    // The icon of a UI plug-in is found by the plug-in's own name, as in Home/Home_001, without
    // the icon suffix that the configured buttons use.
    QTest::newRow("ui plug-in") << "IDS_PLUGIN_NAME"
                                << "Home"
                                << ""
                                << "plugins/Home/Home_001" << kUiName << "Home" << false;
    QTest::newRow("plain") << "IDS_CONNECT"
                           << "DialupPlugin"
                           << "43016"
                           << "plugins/DialupPlugin/conn_n.png" << kConfigName << "Connect"
                           << false;
    QTest::newRow("inserted") << "IDS_XFRAME_SHOP"
                              << "XFramePlugin"
                              << "43102"
                              << "plugins/XFramePlugin/shop_n.png" << kConfigName << "Shop"
                              << false;
    // The item is written with command 43099, but the record of a drop-down button does not keep
    // it, because pressing the button opens a menu and runs nothing.
    QTest::newRow("drop-down") << "IDS_XFRAME_USSDMENU"
                               << "XFramePlugin"
                               << ""
                               << "plugins/XFramePlugin/ussd_n.png" << kConfigName << "Services"
                               << false;
    // The entry names no module in the configuration, yet its record belongs to XFramePlugin and
    // its icon comes from that plug-in's directory. It is also the one kind whose icon is shown in
    // menus.
    QTest::newRow("menu entry") << "IDS_USSD_BALANCE"
                                << "XFramePlugin"
                                << "43035"
                                << "plugins/XFramePlugin/balance.png" << kMenuItemName << "Balance"
                                << true;
}

// Checks the record and its action right after the build, before any plug-in has been given the
// focus.
void ToolItemsTest::recordFields()
{
    QFETCH(QString, resId);
    QFETCH(QString, pluginName);
    QFETCH(QString, commandId);
    QFETCH(QString, iconFile);
    QFETCH(QString, objectName);
    QFETCH(QString, text);
    QFETCH(bool, iconInMenu);
    QVERIFY(writeEveryKind());
    QVERIFY(m_pFx->build());

    const ActionInfo* pInfo = m_pFx->record(resId);
    // QVERIFY leaves the test function when it fails, so the lines below can use the pointer
    // without a further check.
    QVERIFY(pInfo);
    QCOMPARE(pInfo->strPluginName, pluginName);
    QCOMPARE(pInfo->strCommandId, commandId);
    QCOMPARE(pInfo->strIconPath, m_pFx->root().filePath(iconFile));
    QAction* pAction = pInfo->pAction;
    QCOMPARE(pAction->objectName(), objectName);
    QCOMPARE(pAction->text(), text);
    // Menu entries keep their own text only; every button shows it as icon text too.
    if (objectName != kMenuItemName) {
        QCOMPARE(pAction->iconText(), text);
    }
    QVERIFY(!pAction->icon().isNull());
    QCOMPARE(pAction->isIconVisibleInMenu(), iconInMenu);
    // Buttons start out as not checkable, plug-in buttons included. A button becomes checkable and
    // checked only when its plug-in is shown, as pressShowsPlugin demonstrates.
    QVERIFY(!pAction->isCheckable());
    QVERIFY(!pAction->isChecked());
    QVERIFY(pAction->isVisible());
}

// Follows the drop-down button from its widget to its menu, from there to the records, and finally
// to the commands that its entries run.
void ToolItemsTest::dropDownButton()
{
    QVERIFY(writeEveryKind());
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    QAction* pButton = m_pFx->action(QStringLiteral("IDS_XFRAME_USSDMENU"));
    QVERIFY(pButton);

    auto* pToolButton = qobject_cast<QToolButton*>(pToolBar->widgetForAction(pButton));
    QVERIFY(pToolButton);
    // With InstantPopup a press opens the menu at once and does not trigger the button's own
    // action, which fits a button without a command.
    QCOMPARE(pToolButton->popupMode(), QToolButton::InstantPopup);
    int nWithMenu = 0;
    const QList<QAction*> listActions = pToolBar->actions();
    for (const QAction* pAction : listActions) {
        nWithMenu += pAction->menu() ? 1 : 0;
    }
    QCOMPARE(nWithMenu, 1);

    QMenu* pMenu = pButton->menu();
    QVERIFY(pMenu);
    // The tool bar hands out the very menu that hangs on the button, not a second one with the
    // same entries.
    QCOMPARE(pToolBar->ussdMenu(), pMenu);
    const QList<QAction*> listEntries = pMenu->actions();
    QCOMPARE(texts(listEntries), QStringList({"Balance", "Top up", "Bundles"}));
    for (QAction* pEntry : listEntries) {
        QCOMPARE(pEntry->objectName(), kMenuItemName);
        // Entries live only in the menu. An entry that was also added to the bar would appear
        // there as an extra button.
        QVERIFY(!listActions.contains(pEntry));
    }

    // The button's record first, then its entries in menu order.
    const int nButton = pToolBar->getActionIndex(pButton);
    QVERIFY(nButton >= 0);
    // The button and its three entries are the last four records. If the button has index 4, say,
    // the entries have 5, 6 and 7 and the list has 8 records.
    QCOMPARE(pToolBar->actionList().size(), nButton + 4);
    QVERIFY(pToolBar->actionList().at(nButton)->strCommandId.isEmpty());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pToolBar->actionList().at(nButton + 1 + i)->pAction, listEntries.at(i));
    }

    // The button itself must run nothing and the third entry, 43070, must start mode 5. Since the
    // list of started modes is compared as a whole, a mode started by the button would show up in
    // it as well.
    QVERIFY(!m_pFx->dispatches(pButton));
    QVERIFY(m_pFx->dispatches(listEntries.at(2)));
    QCOMPARE(m_pFx->env().ussd.startedModes(), QList<qint32>({5}));
}

// Each row changes one thing about a drop-down item that would otherwise be complete, and the
// columns tell whether it still becomes a drop-down button.
void ToolItemsTest::dropDownVariants_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<bool>("hasMenu");
    QTest::addColumn<QString>("commandId");
    QTest::addColumn<bool>("firstOnScreen");

    // An insertion point takes precedence over the type: the item becomes an ordinary button with
    // command 43099 and is placed in front of Home.
    QTest::newRow("with infixpos")
        << QByteArray("type=\"DROPDOWNWHOLE\" infixpos=\"Home\" menu=\"ussdmenu\"") << false
        << "43099" << true;
    // The type is compared with regard to case, so "dropdownwhole" makes an ordinary command
    // button.
    QTest::newRow("lower case") << QByteArray("type=\"dropdownwhole\" menu=\"ussdmenu\"") << false
                                << "43099" << false;
    // The button does become a drop-down here and loses its command, but only the name "ussdmenu"
    // gets the configured entries, so its menu stays empty.
    QTest::newRow("menu other than ussdmenu")
        << QByteArray("type=\"DROPDOWNWHOLE\" menu=\"othermenu\"") << true << "" << false;
}

// Runs one variant against a configuration that always contains the three menu entries, so a menu
// without entries is due to the item and not to missing data.
void ToolItemsTest::dropDownVariants()
{
    QFETCH(QByteArray, attributes);
    QFETCH(bool, hasMenu);
    QFETCH(QString, commandId);
    QFETCH(bool, firstOnScreen);
    m_pFx->setEmbedded({QStringLiteral("Home")});
    QVERIFY(m_pFx->root().writeConfig(
        configXml("<item " + attributes +
                      " module=\"XFramePlugin\" icon=\"m\" id=\"IDS_XFRAME_USSDMENU\">43099</item>",
                  QByteArray(), QByteArray(), kMenuEntries)));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    QAction* pAction = m_pFx->action(QStringLiteral("IDS_XFRAME_USSDMENU"));
    QVERIFY(pAction);

    QCOMPARE(pAction->menu() != nullptr, hasMenu);
    if (hasMenu) {
        QVERIFY(pAction->menu()->actions().isEmpty());
    }
    // No row may leave records for menu entries behind, not even the one with a menu, because that
    // menu was not filled.
    QCOMPARE(countRecords(pToolBar, kMenuItemName), 0);
    auto* pToolButton = qobject_cast<QToolButton*>(pToolBar->widgetForAction(pAction));
    QVERIFY(pToolButton);
    // Comparing the two truth values checks both directions: a menu requires InstantPopup, and an
    // ordinary button must not have it.
    QCOMPARE(pToolButton->popupMode() == QToolButton::InstantPopup, hasMenu);
    QCOMPARE(m_pFx->record(QStringLiteral("IDS_XFRAME_USSDMENU"))->strCommandId, commandId);
    // Home is the only plug-in button, so being first means standing in front of it. Just the row
    // with the insertion point gets there.
    QCOMPARE(pToolBar->actions().first() == pAction, firstOnScreen);
    // Only command buttons run a command; a drop-down button only opens its menu.
    QCOMPARE(m_pFx->dispatches(pAction), !hasMenu);
}

// The extra bool is needed to tell a setting that is present from one that was never made; the
// text of the suffix alone could not express that.
void ToolItemsTest::iconPath_data()
{
    QTest::addColumn<bool>("setSuffix");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("suffix") << true << "n.png";
    QTest::newRow("empty suffix") << true << "";
    QTest::newRow("no suffix setting") << false << "";
}

void ToolItemsTest::iconPath()
{
    QFETCH(bool, setSuffix);
    QFETCH(QString, suffix);
    if (setSuffix) {
        // The setting must be in place before build(), since the icon paths are put together while
        // the buttons are made.
        SimHost::setSetting(QStringLiteral("xframe"), QStringLiteral("iconsuffix"), suffix);
    }
    // The underscore belongs to the path and not to the suffix, so it is there in every row. With
    // the suffix "n.png" the file is help_n.png.
    const QString strFile = QStringLiteral("plugins/DialupPlugin/help_") + suffix;
    QVERIFY(m_pFx->root().writePng(strFile, 16, 16));
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"DialupPlugin\" icon=\"help\" id=\"IDS_XFRAME_HELP\">43101</item>")));
    QVERIFY(m_pFx->build());

    const ActionInfo* pInfo = m_pFx->record(QStringLiteral("IDS_XFRAME_HELP"));
    QVERIFY(pInfo);
    QCOMPARE(pInfo->strIconPath, m_pFx->root().filePath(strFile));
    QVERIFY(!pInfo->pAction->icon().isNull());
    QCOMPARE(m_pFx->toolBar()->iconSuffix(), suffix);
}

// A button is hidden only if three things come together: its text id is one of the four USSD ids,
// the USSD plug-in is not loaded, and the item has no insertion point. The last three rows each
// take away one of these conditions and expect a visible button.
void ToolItemsTest::ussdButtons_data()
{
    QTest::addColumn<QString>("resId");
    QTest::addColumn<QByteArray>("infixPos");
    QTest::addColumn<bool>("ussdLoaded");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("IDS_XFRAME_USSD") << "IDS_XFRAME_USSD" << QByteArray() << false << true;
    QTest::newRow("IDS_XFRAME_USSD_POSTPAID")
        << "IDS_XFRAME_USSD_POSTPAID" << QByteArray() << false << true;
    QTest::newRow("IDS_USSD_COMMON") << "IDS_USSD_COMMON" << QByteArray() << false << true;
    QTest::newRow("IDS_XFRAME_SMSUSSD") << "IDS_XFRAME_SMSUSSD" << QByteArray() << false << true;
    QTest::newRow("USSD plug-in loaded") << "IDS_USSD_COMMON" << QByteArray() << true << false;
    QTest::newRow("other text") << "IDS_XFRAME_HELP" << QByteArray() << false << false;
    QTest::newRow("inserted") << "IDS_USSD_COMMON" << QByteArray("infixpos=\"Home\"") << false
                              << false;
}

// Builds a bar with the one item of the row and checks that the button's visibility and its effect
// agree.
void ToolItemsTest::ussdButtons()
{
    QFETCH(QString, resId);
    QFETCH(QByteArray, infixPos);
    QFETCH(bool, ussdLoaded);
    QFETCH(bool, hidden);
    // Has to be done before the build, because it is then that the buttons are hidden or shown.
    SimHost::container()->setLoaded(QLatin1String(peerplugins::kUssdPluginId), ussdLoaded);
    QVERIFY(m_pFx->root().writeConfig(configXml("<item " + infixPos +
                                                " module=\"XFramePlugin\" icon=\"u\" id=\"" +
                                                resId.toLatin1() + "\">43035</item>")));
    QVERIFY(m_pFx->build());

    QAction* pAction = m_pFx->action(resId);
    QVERIFY(pAction);
    // A hidden button still has its record, so it is hidden and not left out.
    QVERIFY(m_pFx->toolBar()->getActionIndex(pAction) >= 0);
    QCOMPARE(pAction->isVisible(), !hidden);
    // The build may have left entries in the journal. Clearing it makes the check below speak of
    // the press alone.
    SimHost::clearJournal();
    // All rows use command 43035, so the difference comes from the visibility: a hidden button
    // passes nothing on and leaves the journal empty, a visible one does both.
    QCOMPARE(m_pFx->dispatches(pAction), !hidden);
    QCOMPARE(SimHost::journal().isEmpty(), hidden);
}

// Checks the table that links actions to addresses, which is filled from the third argument of
// configXml by command id.
void ToolItemsTest::commandMapUrls()
{
    m_pFx->setEmbedded({QStringLiteral("Home")});
    // Plain and inserted buttons of mapped commands get the address, an empty one
    // too; unmapped commands, drop-down buttons and menu entries get none.
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_HELP\">43090</item>"
        "<item module=\"DialupPlugin\" icon=\"b\" id=\"IDS_XFRAME_SHOP\">43090</item>"
        "<item module=\"XFramePlugin\" infixpos=\"Home\" icon=\"c\" id=\"IDS_XFRAME_EMAIL\">43090"
        "</item>"
        "<item module=\"XFramePlugin\" icon=\"d\" id=\"IDS_XFRAME_FREEUNITS\">43091</item>"
        "<item module=\"XFramePlugin\" icon=\"e\" id=\"IDS_XFRAME_SPEEDTEST\">43092</item>"
        "<item type=\"DROPDOWNWHOLE\" module=\"XFramePlugin\" icon=\"f\" id=\"IDS_XFRAME_USSDMENU\""
        " menu=\"ussdmenu\">43090</item>",
        QByteArray(),
        "<item id=\"43090\" url=\"http://portal.example/a\"/><item id=\"43091\" url=\"\"/>",
        "<item action=\"add\" id=\"IDS_USSD_BALANCE\" icon=\"g\">43090</item>")));
    QVERIFY(m_pFx->build());

    // Command 43090 is used five times, but only Help, Shop and E-mail are expected with its
    // address: the drop-down button and the Balance entry have the same number and stay out. Free
    // units is in because 43091 is listed in the map, and Speed test is out because 43092 is not.
    QHash<QAction*, QString> hashExpected;
    hashExpected.insert(m_pFx->action(QStringLiteral("IDS_XFRAME_HELP")),
                        QStringLiteral("http://portal.example/a"));
    hashExpected.insert(m_pFx->action(QStringLiteral("IDS_XFRAME_SHOP")),
                        QStringLiteral("http://portal.example/a"));
    hashExpected.insert(m_pFx->action(QStringLiteral("IDS_XFRAME_EMAIL")),
                        QStringLiteral("http://portal.example/a"));
    hashExpected.insert(m_pFx->action(QStringLiteral("IDS_XFRAME_FREEUNITS")), QString());
    // A button that was not found would have put a null key into the table. Checking this first
    // gives a clear failure instead of a mismatch between two tables.
    QVERIFY(!hashExpected.contains(nullptr));
    // The whole tables are compared, so an address too many fails the test just like a missing
    // one.
    QCOMPARE(m_pFx->toolBar()->actionUrls(), hashExpected);
}

// An item is used only if its module is loaded, whichever kind of item it is.
void ToolItemsTest::unloadedModuleSkipped()
{
    m_pFx->setEmbedded({QStringLiteral("Home")});
    // The plug-in is unloaded, not unknown. The item of NoSuchPlugin covers the other case, a
    // module the container does not know.
    SimHost::container()->setLoaded(QLatin1String(peerplugins::kDialupPluginId), false);
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"DialupPlugin\" icon=\"a\" id=\"IDS_CONNECT\">43016</item>"
        "<item module=\"DialupPlugin\" infixpos=\"Home\" icon=\"b\" id=\"IDS_XFRAME_SHOP\">43102"
        "</item>"
        "<item type=\"DROPDOWNWHOLE\" module=\"DialupPlugin\" icon=\"c\" id=\"IDS_XFRAME_USSDMENU\""
        " menu=\"ussdmenu\">43099</item>"
        "<item module=\"NoSuchPlugin\" icon=\"d\" id=\"IDS_XFRAME_EMAIL\">43104</item>"
        "<item module=\"XFramePlugin\" icon=\"e\" id=\"IDS_XFRAME_HELP\">43101</item>",
        QByteArray(), QByteArray(), kMenuEntries)));
    QVERIFY(m_pFx->build());

    // Of the six items only Help is left. The three items of DialupPlugin, which are a plain, an
    // inserted and a drop-down one, are skipped without stopping the loop, since Help is written
    // last and still appears.
    QCOMPARE(texts(m_pFx->toolBar()->actions()), QStringList({"Home", "Help"}));
    QCOMPARE(texts(recordActions(m_pFx->toolBar())), QStringList({"Home", "Help"}));
    // No menu is made for a drop-down button that was skipped, even though entries for it are
    // configured.
    QVERIFY(!m_pFx->toolBar()->ussdMenu());
}

// Covers a host that offers no plug-in container at all, where even the UI plug-in buttons are
// missing.
void ToolItemsTest::noContainerNoButtons()
{
    SimHost::setContainerAvailable(false);
    // The full configuration is written on purpose: the empty bar then follows from the missing
    // container and not from a lack of items.
    QVERIFY(writeEveryKind());
    QVERIFY(m_pFx->build());

    QVERIFY(m_pFx->toolBar()->actions().isEmpty());
    QVERIFY(m_pFx->toolBar()->actionList().isEmpty());
    QVERIFY(!m_pFx->toolBar()->ussdMenu());
    // The item loop stops at once: no exit line, no initial USSD state.
    QVERIFY(!m_pFx->log().contains(
        QStringLiteral("src/VeveDivAdeZodiza/MainToolBar: generateConfigToolItems: exit")));
    // Elsewhere a build refreshes the device manager once while it sets the first USSD state. Zero
    // shows that this step was not reached.
    QCOMPARE(m_pFx->env().deviceMgr.refreshCount(), 0);
}

// Checks which embedded plug-ins get a button and where its text, icon path and object name come
// from.
void ToolItemsTest::uiPluginButtons()
{
    const QStringList listNames = {QStringLiteral("Home"), QStringLiteral("Statistics"),
                                   QStringLiteral("USSDUIPlugin")};
    m_pFx->setEmbedded(listNames);
    // Statistics stays in the list of embedded plug-ins but is not loaded, so it must get no
    // button.
    SimHost::container()->setLoaded(SimEnvironment::uiPluginId(QStringLiteral("Statistics")),
                                    false);
    // Statistics gets an icon as well, so its missing button cannot be put down to a missing file.
    for (const QString& strName : listNames) {
        QVERIFY(m_pFx->writeUiPluginIcon(strName));
    }
    QVERIFY(m_pFx->root().writeConfig(configXml(QByteArray())));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();

    // Each display name comes from the plug-in's own context, not from its name.
    QCOMPARE(texts(pToolBar->actions()), QStringList({"Home", "USSD"}));
    QCOMPARE(texts(recordActions(pToolBar)), QStringList({"Home", "USSD"}));
    QAction* pUssd = m_pFx->uiPluginButton(QStringLiteral("USSDUIPlugin"));
    QVERIFY(pUssd);
    QCOMPARE(pUssd->iconText(), QStringLiteral("USSD"));
    QCOMPARE(pUssd->objectName(), kUiName);
    // Home and USSDUIPlugin have records with the same text id, so the plug-in name is needed to
    // pick the right one.
    QCOMPARE(m_pFx->record(QStringLiteral("IDS_PLUGIN_NAME"), QStringLiteral("USSDUIPlugin"))
                 ->strIconPath,
             m_pFx->root().filePath(QStringLiteral("plugins/USSDUIPlugin/USSDUIPlugin_001")));
    QCOMPARE(testsupport::topLeftColour(pUssd->icon()), testsupport::kLeft);
    QVERIFY(!pUssd->isIconVisibleInMenu());
}

// The main interface is given as a plug-in id such as "UI-SMS", while the expected value is a
// plug-in name. An id without a matching UI plug-in button falls back to the first such button,
// here Home.
void ToolItemsTest::defaultPlugin_data()
{
    QTest::addColumn<QByteArray>("mainInterface");
    QTest::addColumn<QStringList>("embedded");
    QTest::addColumn<QString>("expected");

    const QStringList listThree = {"Home", "Statistics", "SMS"};
    QTest::newRow("named") << QByteArray("UI-SMS") << listThree << "SMS";
    QTest::newRow("empty") << QByteArray() << listThree << "Home";
    QTest::newRow("no such id") << QByteArray("UI-NOPE") << listThree << "Home";
    // This id belongs to XFramePlugin, which owns the Help button. A configured button does not
    // count as a UI plug-in button, so the choice again falls back to Home.
    QTest::newRow("owner of configured buttons only")
        << QByteArray("XFRAME-PLUGIN-ID") << listThree << "Home";
    // With no plug-in embedded there is nothing to fall back to. The Help button is on the bar,
    // but it must not be chosen.
    QTest::newRow("no UI plug-in button") << QByteArray("UI-SMS") << QStringList() << "";
}

void ToolItemsTest::defaultPlugin()
{
    QFETCH(QByteArray, mainInterface);
    QFETCH(QStringList, embedded);
    QFETCH(QString, expected);
    m_pFx->setEmbedded(embedded);
    QVERIFY(m_pFx->root().writeConfig(
        configXml("<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_HELP\">43101</item>",
                  "<maininterface>" + mainInterface + "</maininterface>")));
    QVERIFY(m_pFx->build());

    // Emptied so that the message looked for below can only come from the call that follows, not
    // from the build.
    m_pFx->log().clear();
    QAction* pDefault = m_pFx->toolBar()->getDefaultUIPlugin();
    const bool bMissingLogged = m_pFx->log().contains(testsupport::LogCapture::timed(
        QStringLiteral(": src/VeveDivAdeZodiza/MainToolBar: getDefaultUIPlugin: exit cannot find "
                       "UIPlugin!")));
    // The message must appear exactly when no button is found; a fallback to the first button is
    // not reported in this way.
    QCOMPARE(bMissingLogged, expected.isEmpty());
    if (expected.isEmpty()) {
        QVERIFY(!pDefault);
        return;
    }
    QVERIFY(pDefault);
    QCOMPARE(pDefault, m_pFx->uiPluginButton(expected));
}

// Presses the real button widget, so the way from the click to the layout, the main menu and the
// checked state is tested as a whole.
void ToolItemsTest::pressShowsPlugin()
{
    m_pFx->setEmbedded(
        {QStringLiteral("Home"), QStringLiteral("Statistics"), QStringLiteral("SMS")});
    QVERIFY(m_pFx->root().writeConfig(
        configXml("<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_HELP\">43101</item>")));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    QAction* pStatistics = m_pFx->uiPluginButton(QStringLiteral("Statistics"));
    QVERIFY(pStatistics);
    auto* pButton = qobject_cast<QToolButton*>(pToolBar->widgetForAction(pStatistics));
    QVERIFY(pButton);

    // A second press leaves the button checked: the press toggles it, the show re-checks.
    QStringList listShown;
    for (int nPress = 0; nPress < 2; ++nPress) {
        QTest::mouseClick(pButton, Qt::LeftButton);
        // The list grows by one with each press, so after the second one two calls are expected:
        // showing a plug-in that is already shown still reaches the layout.
        listShown.append(QStringLiteral("Statistics"));
        QCOMPARE(m_pFx->env().layout.calls(), listShown);
        QCOMPARE(m_pFx->env().mainMenu.currentPlugin(), QStringLiteral("Statistics"));
        const QList<QAction*> listActions = pToolBar->actions();
        for (const QAction* pAction : listActions) {
            // After each press the checked button is also the only checkable one. The Help button
            // and the other plug-in buttons must have neither property.
            QCOMPARE(pAction->isChecked(), pAction == pStatistics);
            QCOMPARE(pAction->isCheckable(), pAction == pStatistics);
        }
    }
}

// Passes an action the tool bar has no record of. The call must warn and change nothing.
void ToolItemsTest::showWithoutRecord()
{
    QVERIFY(m_pFx->root().writeConfig(configXml(QByteArray())));
    QVERIFY(m_pFx->build());
    // Made without a parent and on the stack, so it belongs to this test and is gone when the test
    // ends.
    QAction foreign(QStringLiteral("Foreign"), nullptr);

    m_pFx->log().clear();
    m_pFx->toolBar()->showUIPlugin(&foreign);
    QCOMPARE(m_pFx->log().warnings(),
             QStringList({"src/VeveDivAdeZodiza/MainToolBar: showUIPlugin: \"Foreign\" no action "
                          "info in m_pActionList! "}));
    // Without a record there is no plug-in name to pass on, so neither the layout nor the main
    // menu may be called.
    QVERIFY(m_pFx->env().layout.calls().isEmpty());
    QVERIFY(m_pFx->env().mainMenu.calls().isEmpty());
    const QList<QAction*> listActions = m_pFx->toolBar()->actions();
    for (const QAction* pAction : listActions) {
        QVERIFY(!pAction->isChecked());
    }
}

// Giving the focus to a name without a button takes the check mark away from the button that had
// it.
void ToolItemsTest::focusUnknownName()
{
    QVERIFY(m_pFx->root().writeConfig(
        configXml("<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_HELP\">43101</item>")));
    QVERIFY(m_pFx->build());
    // First gives Home a check mark. Without it the loop below would pass even if an unknown name
    // were simply ignored.
    m_pFx->window()->SetFocusPlugin(QStringLiteral("Home"));
    QVERIFY(m_pFx->uiPluginButton(QStringLiteral("Home"))->isChecked());

    m_pFx->toolBar()->SetFocusPlugin(QStringLiteral("Nope"));
    const QList<QAction*> listActions = m_pFx->toolBar()->actions();
    // Makes sure that the loop looks at both kinds of button and does not pass on an empty bar.
    QVERIFY(listActions.size() > 1);
    for (const QAction* pAction : listActions) {
        QVERIFY(!pAction->isChecked());
        QVERIFY(!pAction->isCheckable());
    }
}

// Three buttons show the same text, Settings, but only the one that belongs to the UI plug-in may
// react to the focus.
void ToolItemsTest::configuredButtonNeverChecked()
{
    SimHost::container()->registerPlugin(SimEnvironment::uiPluginId(QStringLiteral("Settings")),
                                         QStringLiteral("Settings"));
    m_pFx->setEmbedded({QStringLiteral("Home"), QStringLiteral("Settings")});
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_SETTINGS\">43106</item>"
        "<item module=\"DialupPlugin\" infixpos=\"Home\" icon=\"b\" id=\"IDS_XFRAME_SETTINGS\">"
        "43106</item>")));
    QVERIFY(m_pFx->build());
    QAction* pPlugin = m_pFx->uiPluginButton(QStringLiteral("Settings"));
    // The plain and the inserted button share their text id, so they are told apart by the module
    // they belong to.
    QAction* pPlain =
        m_pFx->action(QStringLiteral("IDS_XFRAME_SETTINGS"), QStringLiteral("XFramePlugin"));
    QAction* pInserted =
        m_pFx->action(QStringLiteral("IDS_XFRAME_SETTINGS"), QStringLiteral("DialupPlugin"));
    QVERIFY(pPlugin && pPlain && pInserted);
    // These two checks are the premise of the test: as the texts are equal, a tool bar that looked
    // for the button by its text could check the wrong one.
    QCOMPARE(pPlain->iconText(), pPlugin->iconText());
    QCOMPARE(pInserted->iconText(), pPlugin->iconText());

    m_pFx->toolBar()->SetFocusPlugin(QStringLiteral("Settings"));
    QVERIFY(pPlugin->isChecked());
    for (const QAction* pAction : {pPlain, pInserted}) {
        QVERIFY(!pAction->isChecked());
        QVERIFY(!pAction->isCheckable());
    }
}

// Dynamic match decides whether the visibility of the USSD plug-in button is left to a later
// status update.
void ToolItemsTest::ussdUiButton_data()
{
    QTest::addColumn<bool>("dynamicMatch");
    QTest::newRow("dynamic match") << true;
    QTest::newRow("no dynamic match") << false;
}

// With dynamic match the USSD button is on the bar but hidden, and ussdPluginAction() returns it.
// Without it the button is visible like the others and ussdPluginAction() is null.
void ToolItemsTest::ussdUiButton()
{
    QFETCH(bool, dynamicMatch);
    m_pFx->env().ussd.setDynamicMatch(dynamicMatch);
    QVERIFY(m_pFx->root().writeConfig(configXml(QByteArray())));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    QCOMPARE(pToolBar->imsiDynamicMatch(), dynamicMatch);

    QAction* pUssd = m_pFx->uiPluginButton(QStringLiteral("USSDUIPlugin"));
    QVERIFY(pUssd);
    QVERIFY(pToolBar->actions().contains(pUssd));
    QCOMPARE(pToolBar->ussdPluginAction(), dynamicMatch ? pUssd : nullptr);
    const QList<QAction*> listActions = pToolBar->actions();
    for (const QAction* pAction : listActions) {
        // Read it as: everything is visible except the USSD button under dynamic match.
        QCOMPARE(pAction->isVisible(), pAction != pUssd || !dynamicMatch);
    }

    // A rebuild without a following status update starts the new button hidden too.
    m_pFx->window()->UpdateItem();
    // The rebuild makes a new button, so it is looked up again and pUssd is not used from here on.
    // The pointer kept by the tool bar has to follow to the new button, or later updates would go
    // to the old one.
    QAction* pRebuilt = m_pFx->uiPluginButton(QStringLiteral("USSDUIPlugin"));
    QVERIFY(pRebuilt);
    QCOMPARE(pToolBar->ussdPluginAction(), dynamicMatch ? pRebuilt : nullptr);
    QCOMPARE(pRebuilt->isVisible(), !dynamicMatch);
}

// Reaches the tool bar through the service object and its IMainToolbar interface instead of the
// pointer from the harness, the way another plug-in would set the focus.
void ToolItemsTest::focusThroughService()
{
    QVERIFY(m_pFx->root().writeConfig(configXml(QByteArray())));
    QVERIFY(m_pFx->build());
    auto* pToolbarFace = qobject_cast<IMainToolbar*>(CMainToolBarUIService::GetInstance());
    QVERIFY(pToolbarFace);

    pToolbarFace->SetFocusPlugin(QStringLiteral("SMS"));
    const QList<QAction*> listActions = m_pFx->toolBar()->actions();
    for (const QAction* pAction : listActions) {
        QCOMPARE(pAction->isChecked(), pAction == m_pFx->uiPluginButton(QStringLiteral("SMS")));
    }
}

// The two rows differ in what switching off does: with dynamic match a button is disabled and
// hidden, without it only disabled.
void ToolItemsTest::enableToolItem_data()
{
    QTest::addColumn<bool>("dynamicMatch");
    QTest::newRow("dynamic match") << true;
    QTest::newRow("no dynamic match") << false;
}

// Switches command 43035 off and on again and checks every record each time, so that side effects
// on other buttons are noticed.
void ToolItemsTest::enableToolItem()
{
    QFETCH(bool, dynamicMatch);
    m_pFx->env().ussd.setDynamicMatch(dynamicMatch);
    m_pFx->setEmbedded({QStringLiteral("Home")});
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_USSD\">43035</item>"
        "<item module=\"DialupPlugin\" icon=\"b\" id=\"IDS_USSD_COMMON\">43035</item>"
        "<item module=\"XFramePlugin\" icon=\"c\" id=\"IDS_XFRAME_SMSUSSD\">43047</item>"
        "<item type=\"DROPDOWNWHOLE\" module=\"XFramePlugin\" icon=\"d\" id=\"IDS_XFRAME_USSDMENU\""
        " menu=\"ussdmenu\">43035</item>",
        QByteArray(), QByteArray(), kMenuEntries)));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    // Four items and entries in all carry 43035, but the drop-down button and the Balance entry
    // are not in this list. The loop below therefore expects them to stay enabled and visible.
    const QList<QAction*> listFirst = configuredWithCommand(pToolBar, QStringLiteral("43035"));
    QCOMPARE(listFirst.size(), 2);
    // The dynamic-match build starts with the USSD buttons off; turn them on first.
    pToolBar->enableToolItem(QStringLiteral("43035"), true);
    pToolBar->enableToolItem(QStringLiteral("43047"), true);

    pToolBar->enableToolItem(QStringLiteral("43035"), false);
    // This is a reference to the tool bar's own list, so both loops see the current state. It is
    // valid here because nothing rebuilds the bar in between.
    const QList<ActionInfo*>& listRecords = pToolBar->actionList();
    for (const ActionInfo* pInfo : listRecords) {
        const bool bSwitched = listFirst.contains(pInfo->pAction);
        QCOMPARE(pInfo->pAction->isEnabled(), !bSwitched);
        // A switched button is visible only without dynamic match; all other actions are visible
        // in both rows.
        QCOMPARE(pInfo->pAction->isVisible(), !bSwitched || !dynamicMatch);
    }

    // Switching on must undo both effects, whichever of them the row had.
    pToolBar->enableToolItem(QStringLiteral("43035"), true);
    for (const ActionInfo* pInfo : listRecords) {
        QVERIFY(pInfo->pAction->isEnabled());
        QVERIFY(pInfo->pAction->isVisible());
    }
}

// After the build a USSD button is disabled only if a device manager exists, the USSD status is
// busy, and just one of the commands 43035 and 43047 has a button.
void ToolItemsTest::initUssdToolState_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("deviceMgr");
    QTest::addColumn<bool>("enabled");

    const QByteArray baFirst("<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_USSD\">43035"
                             "</item>");
    const QByteArray baSecond("<item module=\"XFramePlugin\" icon=\"b\" "
                              "id=\"IDS_XFRAME_USSD_POSTPAID\">43047</item>");
    QTest::newRow("single first button, busy") << baFirst << true << true << false;
    QTest::newRow("single second button, busy") << baSecond << true << true << false;
    // With both buttons present they stay enabled although the status is busy.
    QTest::newRow("both buttons, busy") << baFirst + baSecond << true << true << true;
    QTest::newRow("single button, idle") << baFirst << false << true << true;
    // Without a device manager the status is not asked for, so the button stays enabled although
    // the fake would have answered busy.
    QTest::newRow("no device manager") << baFirst << true << false << true;
}

// Checks the first USSD state that build() sets by itself, without any later update call.
void ToolItemsTest::initUssdToolState()
{
    QFETCH(QByteArray, items);
    QFETCH(bool, busy);
    QFETCH(bool, deviceMgr);
    QFETCH(bool, enabled);
    // The status and the device manager must be set up before build(), since the build asks for
    // the state while it makes the buttons.
    m_pFx->env().ussd.setStatus(busy, false);
    if (!deviceMgr) {
        SimHost::setDeviceMgrPlugin(nullptr);
    }
    QVERIFY(m_pFx->root().writeConfig(configXml(items)));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();

    QCOMPARE(m_pFx->env().deviceMgr.refreshCount(), deviceMgr ? 1 : 0);
    const QList<sim::FakeUssdPlugin::StatusCall> listCalls = m_pFx->env().ussd.statusCalls();
    // The status query depends on the device manager: either both calls take place once or neither
    // does.
    QCOMPARE(listCalls.size(), deviceMgr ? 1 : 0);
    if (deviceMgr) {
        QCOMPARE(listCalls.first().nValueIn, 7);
        QCOMPARE(listCalls.first().nMode, 0);
        const QStringList listJournal = SimHost::journal();
        // The refresh has to come before the query, so that the status is asked of a device
        // manager that is up to date.
        QVERIFY(listJournal.indexOf(QStringLiteral("DeviceMgr::Refresh()")) <
                listJournal.indexOf(QStringLiteral("Ussd::GetUssdStatus(value=7,mode=0)")));
    }
    // Without a device manager the stored status stays false, even in the row where the fake is
    // set to busy.
    QCOMPARE(pToolBar->ussdStatus(), deviceMgr && busy);
    const QList<QAction*> listUssd = configuredWithCommand(pToolBar, QStringLiteral("43035")) +
                                     configuredWithCommand(pToolBar, QStringLiteral("43047"));
    // Guards the loop below, which would pass without checking anything if no button were found.
    QVERIFY(!listUssd.isEmpty());
    for (const QAction* pAction : listUssd) {
        QCOMPARE(pAction->isEnabled(), enabled);
        // Being busy disables a button but does not hide it; hiding belongs to dynamic match,
        // which is not used here.
        QVERIFY(pAction->isVisible());
    }
}

// The last four columns say which targets are on after the update: the buttons of 43035, 43047 and
// 43057, and the button of the USSD plug-in.
void ToolItemsTest::ussdToolbarStatus_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("launcher");
    QTest::addColumn<bool>("uiButton");

    // In binary 0xA is 1010 and 0x5 is 0101, so the two rows have no bit in common. Each of the
    // four targets is on in exactly one of them, which shows that none depends on the flags merely
    // being non-zero.
    QTest::newRow("0xA") << true << 0xA << false << true << false << true;
    QTest::newRow("0x5") << true << 0x5 << true << false << true << false;
    // All four bits are set, but the query reports failure. The flags must then be ignored and
    // everything stays off.
    QTest::newRow("query fails") << false << 0xF << false << false << false << false;
}

// Checks the state before the first update, in which all USSD buttons are off, and then the state
// that the flags ask for.
void ToolItemsTest::ussdToolbarStatus()
{
    QFETCH(bool, answered);
    QFETCH(int, flags);
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(bool, launcher);
    QFETCH(bool, uiButton);
    // Dynamic match has to be set before the build, because that is when the buttons are given
    // their hidden starting state.
    m_pFx->env().ussd.setDynamicMatch(true);
    m_pFx->env().ussd.setDynamicFlags(answered, flags);
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_USSD\">43035</item>"
        "<item module=\"XFramePlugin\" icon=\"b\" id=\"IDS_XFRAME_USSD_POSTPAID\">43047</item>"
        "<item module=\"XFramePlugin\" icon=\"c\" id=\"IDS_XFRAME_SMSUSSD\">43057</item>")));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    QVERIFY(pToolBar->ussdPluginAction());
    // Until the SIM's flags are asked, every USSD button is off.
    QVERIFY(!pToolBar->ussdPluginAction()->isVisible());
    for (const char* pszCommandId : {"43035", "43047", "43057"}) {
        const QList<QAction*> listButtons = configuredWithCommand(pToolBar, pszCommandId);
        QCOMPARE(listButtons.size(), 1);
        QVERIFY(!listButtons.first()->isEnabled());
        QVERIFY(!listButtons.first()->isVisible());
    }

    m_pFx->window()->updateUSSDToolbarStatus(true);
    // Comparing the full list shows two things: the flags are asked for with the number of the
    // simulated SIM, and they are asked for just once, with no query during the build.
    QCOMPARE(m_pFx->env().ussd.dynamicFlagImsis(), QStringList({"262011234567890"}));
    const QList<QPair<QString, bool>> listExpected = {{QStringLiteral("43035"), first},
                                                      {QStringLiteral("43047"), second},
                                                      {QStringLiteral("43057"), launcher}};
    for (const auto& expected : listExpected) {
        const QList<QAction*> listButtons = configuredWithCommand(pToolBar, expected.first);
        QCOMPARE(listButtons.size(), 1);
        QCOMPARE(listButtons.first()->isEnabled(), expected.second);
        // Under dynamic match enabled and visible change together, so one expected value serves
        // for both.
        QCOMPARE(listButtons.first()->isVisible(), expected.second);
    }
    QCOMPARE(pToolBar->ussdPluginAction()->isVisible(), uiButton);
}

// The last column lists the numbers with which the flags must have been asked for; an empty list
// means that no query may take place.
void ToolItemsTest::ussdToolbarStatusReadsTheImsi_data()
{
    QTest::addColumn<QByteArray>("imsi");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("asked");

    QTest::newRow("fifteen digits")
        << QByteArray("262011234567890") << 0 << QStringList({"262011234567890"});
    // Thirty-two digits fill the buffer, so there is no terminating zero to stop at. The reader
    // must stop after 32 characters, neither dropping any nor reading on.
    QTest::newRow("buffer filled, no NUL")
        << QByteArray(32, '9') << 0 << QStringList({QString(32, QLatin1Char('9'))});
    // The number itself is set, but the status of the call is 1 and not 0, so the content must not
    // be used.
    QTest::newRow("not read") << QByteArray("262011234567890") << 1 << QStringList();
}

void ToolItemsTest::ussdToolbarStatusReadsTheImsi()
{
    QFETCH(QByteArray, imsi);
    QFETCH(int, status);
    QFETCH(QStringList, asked);
    m_pFx->env().ussd.setDynamicMatch(true);
    // The query would succeed with every flag set, so a hidden button can only come from the
    // number not having been read.
    m_pFx->env().ussd.setDynamicFlags(true, 0xF);
    sim::SimDeviceService::setImsi(imsi);
    sim::SimDeviceService::setResult(sim::DevFn::GetImsiInfo, status);
    QVERIFY(m_pFx->root().writeConfig(
        configXml("<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_USSD\">43035</item>")));
    QVERIFY(m_pFx->build());

    m_pFx->window()->updateUSSDToolbarStatus(true);

    QCOMPARE(m_pFx->env().ussd.dynamicFlagImsis(), asked);
    // Unread flags leave the USSD button off.
    QCOMPARE(m_pFx->toolBar()->ussdPluginAction()->isVisible(), !asked.isEmpty());
}

// When the USSD button is hidden while its plug-in is the one shown, the tool bar has to move on
// to the default plug-in. Otherwise the user would be left on a page whose button is gone.
void ToolItemsTest::ussdToolbarStatusLeavesCheckedUssd()
{
    m_pFx->env().ussd.setDynamicMatch(true);
    m_pFx->env().ussd.setDynamicFlags(true, 0x8);
    QVERIFY(m_pFx->root().writeConfig(
        configXml(QByteArray(), "<maininterface>UI-SMS</maininterface>")));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    QAction* pUssd = pToolBar->ussdPluginAction();
    QVERIFY(pUssd);
    // The button has to be visible and checked before it is hidden again; these steps create that
    // state, and the checks in between confirm it.
    pToolBar->updateUSSDToolbarStatus(true);
    QVERIFY(pUssd->isVisible());
    pToolBar->SetFocusPlugin(QStringLiteral("USSDUIPlugin"));
    QVERIFY(pUssd->isChecked());

    // Passing false hides the button whatever the flags say. They are still set to 0x8, which made
    // it visible a moment ago.
    pToolBar->updateUSSDToolbarStatus(false);
    // The change must reach the layout, the main menu and the checked button alike, so that all
    // three agree on SMS.
    QCOMPARE(m_pFx->env().layout.shownPlugin(), QStringLiteral("SMS"));
    QCOMPARE(m_pFx->env().mainMenu.currentPlugin(), QStringLiteral("SMS"));
    QVERIFY(m_pFx->uiPluginButton(QStringLiteral("SMS"))->isChecked());
    QVERIFY(!pUssd->isChecked());
    QVERIFY(!pUssd->isVisible());
}

// The result is true only if both 43035 and 43047 have a button on the bar. Plain and inserted
// buttons count, menu entries do not.
void ToolItemsTest::bothUssdInstances_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<bool>("both");

    const QByteArray baFirst("<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_USSD\">43035"
                             "</item>");
    // The text id is deliberately not a USSD one, which shows that the command id decides and not
    // the text.
    const QByteArray baSecond(
        "<item module=\"XFramePlugin\" icon=\"b\" id=\"IDS_XFRAME_HELP\">43047"
        "</item>");
    const QByteArray baDropDown(
        "<item type=\"DROPDOWNWHOLE\" module=\"XFramePlugin\" icon=\"c\" id=\"IDS_XFRAME_USSDMENU\""
        " menu=\"ussdmenu\">43099</item>");
    const QByteArray baFirstEntry("<item action=\"add\" id=\"IDS_USSD_BALANCE\" icon=\"d\">43035"
                                  "</item>");
    const QByteArray baSecondEntry("<item action=\"add\" id=\"IDS_USSD_TOPUP\" icon=\"e\">43047"
                                   "</item>");

    QTest::newRow("both buttons") << baFirst + baSecond << QByteArray() << true;
    QTest::newRow("first only") << baFirst << QByteArray() << false;
    // Both commands are reachable for the user here, but 43047 only through the menu, so the
    // answer is false.
    QTest::newRow("second as menu entry") << baFirst + baDropDown << baSecondEntry << false;
    QTest::newRow("both as menu entries") << baDropDown << baFirstEntry + baSecondEntry << false;
    QTest::newRow("second inserted")
        << baFirst +
               "<item module=\"XFramePlugin\" infixpos=\"Home\" icon=\"f\" id=\"IDS_XFRAME_SHOP\">"
               "43047</item>"
        << QByteArray() << true;
}

// Builds the bar from the items and menu entries of the row and asks it once; no device or status
// setting takes part.
void ToolItemsTest::bothUssdInstances()
{
    QFETCH(QByteArray, items);
    QFETCH(QByteArray, entries);
    QFETCH(bool, both);
    QVERIFY(m_pFx->root().writeConfig(configXml(items, QByteArray(), QByteArray(), entries)));
    QVERIFY(m_pFx->build());

    QCOMPARE(m_pFx->toolBar()->IsBothUssdInstance(), both);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ToolItemsTest)
#include "tst_toolitems.moc"
