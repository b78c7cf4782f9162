// SPDX-License-Identifier: BSD-3-Clause
// The toolbar window: its widget tree, margins and logo; the rebuild after a device
// switch; the re-translation and mirroring after a language switch; the teardown.
#include <CustomToolBar.h>
#include <HyperLinkLabel.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <MainToolbarConfigParse.h>
#include <TestDirs.h>
#include <ToolBarHarness.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <sys/stat.h>

using sim::SimHost;
using testsupport::configXml;
using testsupport::kLeft;
using testsupport::kRight;
using testsupport::texts;
using testsupport::ToolBarHarness;
using testsupport::topLeftColour;

namespace {

// entryMenus() tells drop-down entries from the other actions under the tool bar by this object
// name, so it has to match the name the tool bar gives those entries.
const QString kMenuItemName = QStringLiteral("MainToolBar_MenuItem");

// Its menu attribute names "ussdmenu", the section that kMenuEntries fills. Pass both to
// configXml(), or the button has no entries to show.
const QByteArray kDropDownItem = QByteArrayLiteral(
    "<item type=\"DROPDOWNWHOLE\" module=\"XFramePlugin\" icon=\"drop\" id=\"IDS_XFRAME_USSDMENU\""
    " menu=\"ussdmenu\">43099</item>");
// In English these read Balance, Top up and Bundles, in this order. Together with the drop-down
// button they add four records to the tool bar's action list, which the tests count on: one for
// the button and three for the entries.
const QByteArray kMenuEntries = QByteArrayLiteral(
    "<item action=\"add\" type=\"x\" id=\"IDS_USSD_BALANCE\" icon=\"e1\">43035</item>"
    "<item action=\"add\" type=\"x\" id=\"IDS_USSD_TOPUP\" icon=\"e2\">43047</item>"
    "<item action=\"add\" type=\"x\" id=\"IDS_USSD_BUNDLES\" icon=\"e3\">43070</item>");

// Returns the picture by value under both Qt versions. In Qt 5 a plain pixmap() gives a pointer,
// and the overload taking ReturnByValue exists only from 5.15 on. A label without a picture gives
// a null pixmap, which the tests check with isNull().
QPixmap logoPixmap(const HyperLinkLabel* pLabel)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return pLabel->pixmap();
#else
    return pLabel->pixmap(Qt::ReturnByValue);
#endif
}

// Qt itself gives this object name to the button that opens the overflow of a QToolBar. It is an
// internal name and not part of the public interface, so the result can be null and the caller
// checks it.
QToolButton* extensionButton(const MainToolBar* pToolBar)
{
    return pToolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
}

// Both settings are needed: the rows of logo() show that either one at "0" leaves the label empty.
// The tests call this before build(), which creates the label.
void enableLogo()
{
    SimHost::setSetting(QStringLiteral("system"), QStringLiteral("logoconfig"),
                        QStringLiteral("1"));
    SimHost::setSetting(QStringLiteral("system"), QStringLiteral("supportpnglogo"),
                        QStringLiteral("1"));
}

// Menus of the tool bar that hold drop-down entries.
QList<QMenu*> entryMenus(const MainToolBar* pToolBar)
{
    QList<QMenu*> list;
    // The search is recursive and also finds menus that have nothing to do with the drop-down, so
    // each one is judged by its actions. An entry menu left over from an earlier build would be
    // found too, which is what rebuildKeepsOneDropDown() relies on.
    const QList<QMenu*> listMenus = pToolBar->findChildren<QMenu*>();
    for (QMenu* pMenu : listMenus) {
        const QList<QAction*> listActions = pMenu->actions();
        for (const QAction* pAction : listActions) {
            if (pAction->objectName() == kMenuItemName) {
                list.append(pMenu);
                // One matching entry is enough. Without the break a menu with three entries would
                // be listed three times, and the check for a single menu would fail.
                break;
            }
        }
    }
    return list;
}

// The part of an action that a language switch must leave alone. Text and icon are left out
// because they are meant to change.
struct ActionState
{
    bool bChecked;
    bool bCheckable;
    bool bVisible;
    bool bEnabled;

    // Comparing two QList<ActionState> needs this operator; languageSwitch() compares whole
    // snapshots with it.
    bool operator==(const ActionState& other) const
    {
        return bChecked == other.bChecked && bCheckable == other.bCheckable &&
               bVisible == other.bVisible && bEnabled == other.bEnabled;
    }
};

// Copies the flags in the order of the records, so that a snapshot stays valid while the actions
// change. Two snapshots are equal only when the number and order of the records match as well.
// Each record must have a live action, since pAction is used without a check.
QList<ActionState> states(const MainToolBar* pToolBar)
{
    QList<ActionState> list;
    const QList<ActionInfo*>& listRecords = pToolBar->actionList();
    for (const ActionInfo* pInfo : listRecords) {
        const QAction* pAction = pInfo->pAction;
        list.append(ActionState{pAction->isChecked(), pAction->isCheckable(), pAction->isVisible(),
                                pAction->isEnabled()});
    }
    return list;
}

// Sends a notification without payload through the service, as the host would, and takes a return
// value of 0 as success. The tests look at the result as soon as it returns, without running the
// event loop, so the work must be done inside the call.
bool notify(quint32 nCode)
{
    return CMainToolBarUIService::GetInstance()->Notify(nCode, nullptr, 0) == 0;
}

} // namespace

// Qt Test runs init() and cleanup() around every test function, and around every row of a function
// that has a _data partner. A test writes its images and Config.xml first, then calls build(),
// then sends notifications and checks the widgets. Files needed for the first display must
// therefore be in place before build().
class ToolBarWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void windowTree();
    void blankSize_data();
    void blankSize();
    void logo_data();
    void logo();
    void logoAtItsPathOnly_data();
    void logoAtItsPathOnly();
    void logoCursor_data();
    void logoCursor();
    void imagesNotRead_data();
    void imagesNotRead();
    void iconDecodedAtShownSize();

    void rebuildAfterListShrinks();
    void rebuildKeepsOneDropDown();
    void rebuildReplacesRegistry();

    void languageSwitch();
    void rightToLeftMirrorsIcons_data();
    void rightToLeftMirrorsIcons();
    void languageSwitchesReuseIcons_data();
    void languageSwitchesReuseIcons();
    void iconsKeptBeyondThePixmapCache_data();
    void iconsKeptBeyondThePixmapCache();

    void teardown();

private:
    // Null outside a running test. It is built anew for each data row, so configuration files and
    // the window are not carried from one row to the next.
    std::unique_ptr<ToolBarHarness> m_pFx;
};

// When a check fails here, Qt Test runs none of the tests. A missing translation file is then
// reported once by itself and not as a wrong text in many tests.
void ToolBarWindowTest::initTestCase()
{
    MTB_VERIFY_DIR(ToolBarHarness::translationsDir());
    // Every test reads its texts through the real English, German and Arabic files.
    for (const char* pszLanguage : {"en", "de", "ar"}) {
        QVERIFY(QFileInfo::exists(ToolBarHarness::translationsDir() + QLatin1Char('/') +
                                  QLatin1String(pszLanguage) + QStringLiteral(".qm")));
    }
}

void ToolBarWindowTest::init()
{
    m_pFx = std::make_unique<ToolBarHarness>();
}

void ToolBarWindowTest::cleanup()
{
    // This runs even when a failed check has made the test return early, so the harness is taken
    // down in that case too.
    m_pFx.reset();
}

void ToolBarWindowTest::windowTree()
{
    QVERIFY(m_pFx->root().writeConfig(
        configXml("<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_HELP\">43101</item>")));
    QVERIFY(m_pFx->build());
    CustomToolBar* pWindow = m_pFx->window();
    MainToolBar* pToolBar = m_pFx->toolBar();
    HyperLinkLabel* pLabel = pWindow->logoLabel();
    QHBoxLayout* pLayout = pWindow->toolBarLayout();
    QVERIFY(pLabel && pLayout);

    QCOMPARE(pWindow->objectName(), QStringLiteral("MainToolBarUIPlugin_CustomToolBar"));
    QCOMPARE(pToolBar->objectName(), QStringLiteral("MainToolBarUIPlugin_MainToolBar"));
    QCOMPARE(pLayout->objectName(), QStringLiteral("MainToolBarUIPlugin_pHLayoutToolBar"));
    QCOMPARE(pLabel->objectName(), QStringLiteral("MainToolBarUIPlugin_HyperLinkLabel"));
    QCOMPARE(pWindow->layout(), pLayout);
    QCOMPARE(pToolBar->parentWidget(), pWindow);
    QCOMPARE(pLabel->parentWidget(), pWindow);

    // The tool bar has no alignment and fills its cell, while the logo keeps to the right edge of
    // its own. Position matters too: other tests find the logo at index 1.
    QCOMPARE(pLayout->count(), 2);
    QCOMPARE(pLayout->itemAt(0)->widget(), pToolBar);
    QCOMPARE(pLayout->itemAt(0)->alignment(), Qt::Alignment());
    QCOMPARE(pLayout->stretch(0), 0);
    QCOMPARE(pLayout->itemAt(1)->widget(), pLabel);
    QCOMPARE(pLayout->itemAt(1)->alignment(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(pLayout->stretch(1), 0);

    QCOMPARE(pToolBar->styleSheet(), QStringLiteral("QToolBar {Border:Opx none black;}"));
    QCOMPARE(pToolBar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // iconDecodedAtShownSize() derives its expected sizes from this 42 x 42.
    QCOMPARE(pToolBar->iconSize(), QSize(42, 42));
}

void ToolBarWindowTest::blankSize_data()
{
    // When false, no Config.xml is written at all. The blankSize column is then only the value
    // expected from the window: a single space, which is no number and so gives a margin of 0.
    QTest::addColumn<bool>("withConfig");
    QTest::addColumn<QByteArray>("blankSize");
    QTest::addColumn<int>("rightMargin");

    QTest::newRow("number") << true << QByteArray("12") << 12;
    QTest::newRow("letters") << true << QByteArray("abc") << 0;
    // Qt would take a negative margin for the style's default one.
    QTest::newRow("negative") << true << QByteArray("-3") << 0;
    QTest::newRow("missing file") << false << QByteArray(" ") << 0;
}

void ToolBarWindowTest::blankSize()
{
    QFETCH(bool, withConfig);
    QFETCH(QByteArray, blankSize);
    QFETCH(int, rightMargin);
    if (withConfig) {
        QVERIFY(m_pFx->root().writeConfig(
            configXml(QByteArray(), "<toolbarblanksize>" + blankSize + "</toolbarblanksize>")));
    }
    QVERIFY(m_pFx->build());

    // The window keeps the text as it was read, even "abc" or "-3". Only the margin worked out
    // from it falls back to 0, while "12" gives a right margin of 12.
    QCOMPARE(m_pFx->window()->toolbarBlankSize(), QString::fromLatin1(blankSize));
    QCOMPARE(m_pFx->window()->toolBarLayout()->contentsMargins(), QMargins(0, 0, rightMargin, 0));
}

void ToolBarWindowTest::logo_data()
{
    QTest::addColumn<QString>("logoConfig");
    QTest::addColumn<QString>("pngLogo");
    // Raw bytes for logo.png, used only when imageSize is invalid. A default QSize() is invalid:
    // in imageSize it means that no PNG is written, in shown that the label must stay empty.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("shown");

    // The logo is scaled to a height of 47 with its proportions kept: 200 * 47 / 100 = 94. In the
    // next row 150 * 47 / 100 = 70.5, and the expected width is 70, with the fraction dropped.
    QTest::newRow("200 x 100") << "1"
                               << "1" << QByteArray() << QSize(200, 100) << QSize(94, 47);
    QTest::newRow("150 x 100") << "1"
                               << "1" << QByteArray() << QSize(150, 100) << QSize(70, 47);
    QTest::newRow("png logo off") << "1"
                                  << "0" << QByteArray() << QSize(200, 100) << QSize();
    QTest::newRow("logo off") << "0"
                              << "1" << QByteArray() << QSize(200, 100) << QSize();
    QTest::newRow("no file") << "1"
                             << "1" << QByteArray() << QSize() << QSize();
    QTest::newRow("garbage file") << "1"
                                  << "1" << QByteArray("not a picture") << QSize() << QSize();
}

void ToolBarWindowTest::logo()
{
    QFETCH(QString, logoConfig);
    QFETCH(QString, pngLogo);
    QFETCH(QByteArray, file);
    QFETCH(QSize, imageSize);
    QFETCH(QSize, shown);
    SimHost::setSetting(QStringLiteral("system"), QStringLiteral("logoconfig"), logoConfig);
    SimHost::setSetting(QStringLiteral("system"), QStringLiteral("supportpnglogo"), pngLogo);
    // A valid size takes precedence over the raw bytes. With neither, as in the "no file" row,
    // logo.png does not exist.
    if (imageSize.isValid()) {
        QVERIFY(m_pFx->root().writePng(QStringLiteral("logo.png"), imageSize.width(),
                                       imageSize.height()));
    } else if (!file.isEmpty()) {
        QVERIFY(m_pFx->root().writeFile(QStringLiteral("logo.png"), file));
    }
    QVERIFY(m_pFx->root().writeConfig(configXml(QByteArray())));
    QVERIFY(m_pFx->build());

    HyperLinkLabel* pLabel = m_pFx->window()->logoLabel();
    QVERIFY(pLabel);
    const QPixmap pixLogo = logoPixmap(pLabel);
    QCOMPARE(pixLogo.isNull(), !shown.isValid());
    if (shown.isValid()) {
        QCOMPARE(pixLogo.size(), shown);
    }
    // The label keeps its place in the layout even when it has no picture, so the layout has the
    // same items with and without a logo.
    QCOMPARE(m_pFx->window()->toolBarLayout()->itemAt(1)->widget(), pLabel);
}

void ToolBarWindowTest::logoAtItsPathOnly_data()
{
    QTest::addColumn<QString>("file");

    // The names Qt's image reader would try for a "logo.png" it cannot find.
    QTest::newRow("png suffix added") << "logo.png.png";
    QTest::newRow("jpg suffix added") << "logo.png.jpg";
}

void ToolBarWindowTest::logoAtItsPathOnly()
{
    QFETCH(QString, file);
    SimHost::setSetting(QStringLiteral("system"), QStringLiteral("logoconfig"),
                        QStringLiteral("1"));
    SimHost::setSetting(QStringLiteral("system"), QStringLiteral("supportpnglogo"),
                        QStringLiteral("1"));
    // Only the name with the added suffix exists, and both logo settings are on. A picture in the
    // label could therefore come only from the reader's search for other names.
    QVERIFY(m_pFx->root().writePng(file, 200, 100));
    QVERIFY(m_pFx->root().writeConfig(configXml(QByteArray())));
    QVERIFY(m_pFx->build());

    QVERIFY(logoPixmap(m_pFx->window()->logoLabel()).isNull());
}

void ToolBarWindowTest::logoCursor_data()
{
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<int>("cursor");

    // The value is compared with its case: "true" gives the hand, while "TRUE" counts as not set
    // and leaves the arrow.
    QTest::newRow("true") << QByteArray("<logolink>true</logolink>") << int(Qt::PointingHandCursor);
    QTest::newRow("TRUE") << QByteArray("<logolink>TRUE</logolink>") << int(Qt::ArrowCursor);
    QTest::newRow("not set") << QByteArray() << int(Qt::ArrowCursor);
}

void ToolBarWindowTest::logoCursor()
{
    QFETCH(QByteArray, function);
    QFETCH(int, cursor);
    QVERIFY(m_pFx->root().writeConfig(configXml(QByteArray(), function)));
    QVERIFY(m_pFx->build());

    QCOMPARE(int(m_pFx->window()->logoLabel()->cursor().shape()), cursor);
}

void ToolBarWindowTest::imagesNotRead_data()
{
    QTest::addColumn<bool>("logo");
    // Empty for a FIFO, else the size of a PNG written there.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("warning");

    const QString strFifo = QStringLiteral("Image file %1 is not a regular file: not read");
    const QString strLarge = QStringLiteral("Image file %1 declares %2 pixels, above the bound "
                                            "of 8192x8192 and 16777216 pixels: not read");
    // A FIFO would hold the GUI thread until a writer comes.
    QTest::newRow("logo, FIFO") << true << QSize() << strFifo;
    QTest::newRow("icon, FIFO") << false << QSize() << strFifo;
    // The two-argument arg() fills both places in one pass and puts a literal "%1" back in the
    // first. The path, known only in the test, can then be filled in there. An image of 8193 x 1
    // has just 8193 pixels, far below 16777216, so it is the limit of 8192 on one side that stops
    // it.
    QTest::newRow("logo, too wide")
        << true << QSize(8193, 1) << strLarge.arg(QStringLiteral("%1"), QStringLiteral("8193x1"));
    QTest::newRow("icon, too wide")
        << false << QSize(8193, 1) << strLarge.arg(QStringLiteral("%1"), QStringLiteral("8193x1"));
    QTest::newRow("icon, too high")
        << false << QSize(1, 8193) << strLarge.arg(QStringLiteral("%1"), QStringLiteral("1x8193"));
}

void ToolBarWindowTest::imagesNotRead()
{
    QFETCH(bool, logo);
    QFETCH(QSize, size);
    QFETCH(QString, warning);
    enableLogo();
    // The tool bar builds an icon path from the module, the icon name and an underscore, so
    // icon="big" of XFramePlugin is read from "plugins/XFramePlugin/big_".
    const QString strRelative =
        logo ? QStringLiteral("logo.png") : QStringLiteral("plugins/XFramePlugin/big_");
    const QString strPath = m_pFx->root().filePath(strRelative);
    if (size.isValid()) {
        QVERIFY(m_pFx->root().writePng(strRelative, size.width(), size.height()));
    } else {
        // mkfifo() creates no parent directories, so the plug-in's directory has to be made first.
        QVERIFY(QFileInfo(strPath).dir().mkpath(QStringLiteral(".")));
        QCOMPARE(::mkfifo(QFile::encodeName(strPath).constData(), 0600), 0);
    }
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"big\" id=\"IDS_XFRAME_HELP\">43101</item>")));
    // The list of warnings is compared as a whole below, so only what build() logs may be in it.
    m_pFx->log().clear();
    QVERIFY(m_pFx->build());

    QVERIFY(logoPixmap(m_pFx->window()->logoLabel()).isNull());
    QAction* pAction = m_pFx->action(QStringLiteral("IDS_XFRAME_HELP"));
    QVERIFY(pAction);
    QVERIFY(pAction->icon().isNull());
    // Exactly one warning is expected. In the logo rows the configured icon file does not exist,
    // and in the icon rows there is no logo.png, so this also checks that a merely missing image
    // is not warned about.
    QCOMPARE(m_pFx->log().warnings(), QStringList{warning.arg(strPath)});
}

void ToolBarWindowTest::iconDecodedAtShownSize()
{
    // Shown at 42 x 42, kept at twice that for 2x screens, never more.
    QVERIFY(m_pFx->root().writePng(QStringLiteral("plugins/XFramePlugin/big_"), 400, 200));
    QVERIFY(m_pFx->root().writePng(QStringLiteral("plugins/XFramePlugin/small_"), 30, 20));
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"big\" id=\"IDS_XFRAME_HELP\">43101</item>"
        "<item module=\"XFramePlugin\" icon=\"small\" id=\"IDS_XFRAME_SHOP\">43102</item>")));
    QVERIFY(m_pFx->build());
    // The box is 2 * 42 = 84 on each side. A file of 400 x 200 is fitted into it with its
    // proportions kept, giving 84 x 42. The second file, 30 x 20, is already smaller than the box
    // and is not enlarged.
    QCOMPARE(m_pFx->action(QStringLiteral("IDS_XFRAME_HELP"))->icon().availableSizes(),
             QList<QSize>{QSize(84, 42)});
    QCOMPARE(m_pFx->action(QStringLiteral("IDS_XFRAME_SHOP"))->icon().availableSizes(),
             QList<QSize>{QSize(30, 20)});
}

void ToolBarWindowTest::rebuildAfterListShrinks()
{
    m_pFx->setEmbedded(
        {QStringLiteral("Home"), QStringLiteral("Statistics"), QStringLiteral("SMS")});
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_HELP\">43101</item>"
        "<item module=\"XFramePlugin\" infixpos=\"SMS\" icon=\"b\" id=\"IDS_XFRAME_SHOP\">43102"
        "</item>",
        "<maininterface>UI-SMS</maininterface>")));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    // The embedded plug-ins come first, in the order of their list. The item with infixpos="SMS"
    // goes directly before the SMS button, and the item without a position goes to the end.
    QCOMPARE(texts(pToolBar->actions()),
             QStringList({"Home", "Statistics", "Shop", "SMS", "Help"}));
    // The first build brings no plug-in to the front.
    QVERIFY(m_pFx->env().layout.calls().isEmpty());

    m_pFx->setEmbedded({QStringLiteral("Home"), QStringLiteral("SMS")});
    // The device switch makes the window build its items again from the shortened list. The tool
    // bar itself stays the same object, so pToolBar remains valid, but actions fetched earlier do
    // not.
    QVERIFY(notify(kNotifyDeviceSwitched));

    QCOMPARE(texts(pToolBar->actions()), QStringList({"Home", "Shop", "SMS", "Help"}));
    QVERIFY(!m_pFx->uiPluginButton(QStringLiteral("Statistics")));
    // After a rebuild the plug-in named by maininterface is brought to the front, once. "UI-SMS"
    // in the configuration appears here under the plug-in name "SMS".
    QCOMPARE(m_pFx->env().layout.calls(), QStringList({"SMS"}));
    QCOMPARE(m_pFx->env().mainMenu.currentPlugin(), QStringLiteral("SMS"));
    QAction* pSms = m_pFx->uiPluginButton(QStringLiteral("SMS"));
    const QList<QAction*> listActions = pToolBar->actions();
    // Exactly the button of the plug-in in front is checked; no other button may keep a check mark
    // from before.
    for (const QAction* pAction : listActions) {
        QCOMPARE(pAction->isChecked(), pAction == pSms);
    }
}

void ToolBarWindowTest::rebuildKeepsOneDropDown()
{
    QVERIFY(m_pFx->root().writeConfig(
        configXml(kDropDownItem, QByteArray(), QByteArray(), kMenuEntries)));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();

    // The build has already made one drop-down. A button or menu that a rebuild failed to remove
    // would show up in the first round as a count of 2.
    for (int nRebuild = 0; nRebuild < 2; ++nRebuild) {
        m_pFx->window()->UpdateItem();
        int nDropDowns = 0;
        const QList<QAction*> listActions = pToolBar->actions();
        for (const QAction* pAction : listActions) {
            nDropDowns += pAction->menu() ? 1 : 0;
        }
        QCOMPARE(nDropDowns, 1);
        const QList<QMenu*> listMenus = entryMenus(pToolBar);
        QCOMPARE(listMenus.size(), 1);
        // The one menu left must also be the one the tool bar refers to; otherwise ussdMenu()
        // would point at a menu from an earlier build.
        QCOMPARE(listMenus.first(), pToolBar->ussdMenu());
        QCOMPARE(texts(listMenus.first()->actions()),
                 QStringList({"Balance", "Top up", "Bundles"}));
    }
}

void ToolBarWindowTest::rebuildReplacesRegistry()
{
    m_pFx->setEmbedded({QStringLiteral("Home")});
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_HELP\">43090</item>" +
            kDropDownItem,
        QByteArray(), "<item id=\"43090\" url=\"http://portal.example/help\"/>", kMenuEntries)));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    const int nRecords = pToolBar->actionList().size();
    // Home, Help, the drop-down button and its three entries: 1 + 1 + 1 + 3 = 6.
    QCOMPARE(nRecords, 6);
    // A QPointer becomes null when its object is destroyed. The old actions and buttons can thus
    // be checked after the rebuild without touching freed memory.
    QList<QPointer<QAction>> listOld;
    QList<QPointer<QWidget>> listOldButtons;
    for (const ActionInfo* pInfo : pToolBar->actionList()) {
        listOld.append(pInfo->pAction);
        // Entries of the drop-down are actions of its menu and not of the tool bar, so
        // widgetForAction() gives null for them and they are left out.
        if (QWidget* pButton = pToolBar->widgetForAction(pInfo->pAction)) {
            listOldButtons.append(pButton);
        }
    }
    // With an empty list the later loop over the buttons would pass without checking anything.
    QVERIFY(!listOldButtons.isEmpty());
    const QPointer<QMenu> pOldMenu = pToolBar->ussdMenu();

    QVERIFY(notify(kNotifyDeviceSwitched));

    for (const QPointer<QAction>& pOld : std::as_const(listOld)) {
        QVERIFY(pOld.isNull());
    }
    // The old buttons are gone before the event loop runs again, not only their actions.
    for (const QPointer<QWidget>& pOld : std::as_const(listOldButtons)) {
        QVERIFY(pOld.isNull());
    }
    QVERIFY(pOldMenu.isNull());
    // Every old action is gone, so whatever the registry holds now is of the new build.
    const QList<QAction*> listLive = pToolBar->findChildren<QAction*>();
    QCOMPARE(pToolBar->actionList().size(), nRecords);
    for (const ActionInfo* pInfo : pToolBar->actionList()) {
        // Only the pointers are compared, so a stale record makes the check fail without being
        // dereferenced.
        QVERIFY(listLive.contains(pInfo->pAction));
    }
    QAction* pHelp = m_pFx->action(QStringLiteral("IDS_XFRAME_HELP"));
    QVERIFY(pHelp);
    // The addresses are stored by action. A size of 1 shows that the entry of the deleted Help
    // action is gone, and the lookup shows that the new action has taken its place.
    QCOMPARE(pToolBar->actionUrls().size(), 1);
    QCOMPARE(pToolBar->actionUrls().value(pHelp), QStringLiteral("http://portal.example/help"));
}

void ToolBarWindowTest::languageSwitch()
{
    m_pFx->setEmbedded(
        {QStringLiteral("Home"), QStringLiteral("Statistics"), QStringLiteral("Contacts")});
    // Without this plug-in the IDS_XFRAME_SMSUSSD button is hidden, as checked below, so the
    // snapshot also covers an invisible action. It must be set before build().
    SimHost::container()->setLoaded(QLatin1String(peerplugins::kUssdPluginId), false);
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"DialupPlugin\" icon=\"a\" id=\"IDS_XFRAME_HELP\">43101</item>"
        "<item module=\"DialupPlugin\" icon=\"b\" id=\"IDS_CONNECT\">43016</item>"
        "<item module=\"DialupPlugin\" infixpos=\"Statistics\" icon=\"c\""
        " id=\"IDS_XFRAME_SPEEDTEST\">43103</item>"
        "<item module=\"XFramePlugin\" icon=\"d\" id=\"IDS_XFRAME_SMSUSSD\">43035</item>" +
            kDropDownItem,
        QByteArray(), QByteArray(), kMenuEntries)));
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    // Statistics becomes the checked button and item 43101, the Help button, is disabled. With the
    // hidden button the snapshot then has actions that differ from their defaults, and a language
    // switch that reset them would be noticed.
    pToolBar->SetFocusPlugin(QStringLiteral("Statistics"));
    pToolBar->enableToolItem(QStringLiteral("43101"), false);
    // Connected as the host reports it: the switch asks the dial-up plug-in again.
    m_pFx->env().dialup.setConnected(true);
    m_pFx->window()->UpdateConnectIcon(true);
    // Taken after all the changes above, because both language switches are compared with it.
    const QList<ActionState> listStates = states(pToolBar);
    QVERIFY(!m_pFx->action(QStringLiteral("IDS_XFRAME_SMSUSSD"))->isVisible());

    QVERIFY(ToolBarHarness::setLanguage(QStringLiteral("de")));
    QVERIFY(notify(kNotifyLanguageChanged));

    // Configured texts in the context "XFramePlugin" whatever their owner, plug-in
    // names in their own; the connect button keeps the connected face.
    const QList<QPair<QString, QString>> listExpected = {
        {QStringLiteral("Home"), QStringLiteral("Startseite")},
        {QStringLiteral("Statistics"), QStringLiteral("Statistik")},
        {QStringLiteral("Contacts"), QStringLiteral("Kontakte")},
        {QStringLiteral("IDS_XFRAME_HELP"), QStringLiteral("Hilfe")},
        {QStringLiteral("IDS_DISCONNECT"), QStringLiteral("Trennen")},
        {QStringLiteral("IDS_XFRAME_SPEEDTEST"), QStringLiteral("Geschwindigkeitstest")},
        {QStringLiteral("IDS_XFRAME_SMSUSSD"), QStringLiteral("SMS-USSD")},
        {QStringLiteral("IDS_XFRAME_USSDMENU"), QStringLiteral("Dienste")},
        {QStringLiteral("IDS_USSD_BALANCE"), QStringLiteral("Guthaben")},
        {QStringLiteral("IDS_USSD_TOPUP"), QStringLiteral("Aufladen")},
        {QStringLiteral("IDS_USSD_BUNDLES"), QStringLiteral("Pakete")}};
    // Three plug-in buttons, five configured items and three menu entries make 11 records.
    QCOMPARE(pToolBar->actionList().size(), listExpected.size());
    for (const auto& expected : listExpected) {
        // The buttons of the UI plug-ins share one resource id, so they are looked up by plug-in
        // name first. The other expected names are resource ids.
        QAction* pAction = m_pFx->uiPluginButton(expected.first);
        if (!pAction) {
            pAction = m_pFx->action(expected.first);
        }
        QVERIFY2(pAction, qPrintable(expected.first));
        QCOMPARE(pAction->text(), expected.second);
        // A tool button shows the icon text. QAction derives it from the text only while it has
        // not been set itself, so it could keep the old language and is checked separately.
        QCOMPARE(pAction->iconText(), expected.second);
    }
    QVERIFY(m_pFx->record(QStringLiteral("IDS_DISCONNECT"))
                ->strIconPath.endsWith(QStringLiteral("/plugins/DialupPlugin/disconn_")));
    QVERIFY(states(pToolBar) == listStates);

    QVERIFY(ToolBarHarness::setLanguage(QStringLiteral("ar")));
    QVERIFY(notify(kNotifyLanguageChanged));
    // The second switch also turns the layout to right-to-left, and the flags must survive that as
    // well.
    QVERIFY(states(pToolBar) == listStates);
    QVERIFY(m_pFx->uiPluginButton(QStringLiteral("Statistics"))->isChecked());
}

void ToolBarWindowTest::rightToLeftMirrorsIcons_data()
{
    QTest::addColumn<bool>("builtRightToLeft");
    QTest::newRow("built left-to-right") << false;
    QTest::newRow("built right-to-left") << true;
}

void ToolBarWindowTest::rightToLeftMirrorsIcons()
{
    QFETCH(bool, builtRightToLeft);
    const testsupport::FixtureRoot& root = m_pFx->root();
    m_pFx->setEmbedded({QStringLiteral("Home"), QStringLiteral("Statistics")});
    QVERIFY(m_pFx->writeUiPluginIcon(QStringLiteral("Home")));
    QVERIFY(m_pFx->writeUiPluginIcon(QStringLiteral("Statistics")));
    // Items take their icon name with an underscore added, while menu entries such as e1 use the
    // bare name. The last file is the picture of the overflow button.
    const QStringList listFiles = {"plugins/XFramePlugin/plain_",
                                   "plugins/XFramePlugin/ins_",
                                   "plugins/XFramePlugin/drop_",
                                   "plugins/XFramePlugin/e1",
                                   "plugins/XFramePlugin/e2",
                                   "plugins/XFramePlugin/e3",
                                   "skin/default/images/toolbar_arrow_normal.png"};
    for (const QString& strFile : listFiles) {
        QVERIFY(m_pFx->writeIcon(strFile));
    }
    enableLogo();
    QVERIFY(root.writeTwoTonePng(QStringLiteral("logo.png"), 200, 100, kLeft, kRight));
    QVERIFY(root.writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"plain\" id=\"IDS_XFRAME_HELP\">43101</item>"
        "<item module=\"XFramePlugin\" infixpos=\"Home\" icon=\"ins\" id=\"IDS_XFRAME_SHOP\">43102"
        "</item>" +
            kDropDownItem,
        QByteArray(), QByteArray(), kMenuEntries)));
    if (builtRightToLeft) {
        // Set before build(), so that the buttons are created while the direction is already
        // right-to-left.
        QVERIFY(ToolBarHarness::setLanguage(QStringLiteral("ar")));
    }
    QVERIFY(m_pFx->build());
    MainToolBar* pToolBar = m_pFx->toolBar();
    QToolButton* pArrow = extensionButton(pToolBar);
    QVERIFY(pArrow);
    const QList<ActionInfo*>& listRecords = pToolBar->actionList();
    // Two plug-in buttons, two configured items, the drop-down button and its three entries.
    QCOMPARE(listRecords.size(), 8);

    // Inserted and drop-down buttons and menu entries are made from the file as it is;
    // plain and UI-plug-in buttons follow the direction from the start.
    const QString strRtl = builtRightToLeft ? QStringLiteral("built rtl") : QStringLiteral("ltr");
    for (const ActionInfo* pInfo : listRecords) {
        // Built right-to-left, Home, Statistics and Help show kRight in the top-left corner, while
        // the inserted item, the drop-down and its entries show kLeft. Built left-to-right, all
        // eight show kLeft.
        const bool bFollows = pInfo->strResId == QLatin1String("IDS_PLUGIN_NAME") ||
                              pInfo->strResId == QLatin1String("IDS_XFRAME_HELP");
        QVERIFY2(topLeftColour(pInfo->pAction->icon()) ==
                     (builtRightToLeft && bFollows ? kRight : kLeft),
                 qPrintable(strRtl + QLatin1Char(' ') + pInfo->strResId));
    }
    QCOMPARE(topLeftColour(pArrow->icon()), builtRightToLeft ? kRight : kLeft);

    // In the second row the language is Arabic already, but the notification still has to do its
    // work. The five icons not yet mirrored are turned now, and the three mirrored ones must not
    // be turned back.
    QVERIFY(ToolBarHarness::setLanguage(QStringLiteral("ar")));
    QVERIFY(notify(kNotifyLanguageChanged));
    for (const ActionInfo* pInfo : listRecords) {
        QVERIFY2(topLeftColour(pInfo->pAction->icon()) == kRight, qPrintable(pInfo->strResId));
    }
    QCOMPARE(topLeftColour(pArrow->icon()), kRight);
    const QImage imageLogo = logoPixmap(m_pFx->window()->logoLabel()).toImage();
    QCOMPARE(imageLogo.size(), QSize(94, 47));
    // Column 1 lies in the left half of the 94 pixel wide logo. kLeft there shows that the logo is
    // scaled but, unlike the icons, not mirrored.
    QCOMPARE(imageLogo.pixelColor(1, 20), kLeft);
}

void ToolBarWindowTest::languageSwitchesReuseIcons_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("left-to-right") << QStringLiteral("en") << false;
    QTest::newRow("right-to-left") << QStringLiteral("ar") << true;
}

void ToolBarWindowTest::languageSwitchesReuseIcons()
{
    QFETCH(QString, language);
    QFETCH(bool, mirrored);
    const QString strIcon = QStringLiteral("plugins/XFramePlugin/plain_");
    QVERIFY(m_pFx->writeIcon(strIcon));
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"plain\" id=\"IDS_XFRAME_HELP\">43101</item>")));
    QVERIFY(ToolBarHarness::setLanguage(language));
    QVERIFY(m_pFx->build());
    // The size asked for is that of the file itself, so QIcon has no need to make a scaled copy,
    // which would have a cache key of its own.
    const QSize sizeIcon(testsupport::kIconSide, testsupport::kIconSide);
    const qint64 nFirstKey =
        m_pFx->action(QStringLiteral("IDS_XFRAME_HELP"))->icon().pixmap(sizeIcon).cacheKey();

    // A second switch shows the same pixmap, not a fresh copy of the file.
    QVERIFY(notify(kNotifyLanguageChanged));
    const QIcon iconAgain = m_pFx->action(QStringLiteral("IDS_XFRAME_HELP"))->icon();
    // Equal cache keys mean the same pixmap data. The language has not changed since build(), so
    // the notification alone must not lead to a new decoding or a new mirrored copy.
    QCOMPARE(iconAgain.pixmap(sizeIcon).cacheKey(), nFirstKey);
    QCOMPARE(topLeftColour(iconAgain), mirrored ? kRight : kLeft);

    // An edited file is read again.
    QVERIFY(m_pFx->root().writeTwoTonePng(strIcon, testsupport::kIconSide, testsupport::kIconSide,
                                          kRight, kLeft));
    QFile file(m_pFx->root().filePath(strIcon));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The new picture has the same dimensions, and two writes in quick succession may get the same
    // time stamp. A time 60 seconds ahead makes sure the modification time differs.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                             QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(notify(kNotifyLanguageChanged));
    // The file's colours are now swapped, so the expectation is too: unmirrored, kRight is at the
    // top left; mirrored, kLeft is.
    QCOMPARE(topLeftColour(m_pFx->action(QStringLiteral("IDS_XFRAME_HELP"))->icon()),
             mirrored ? kLeft : kRight);
}

void ToolBarWindowTest::iconsKeptBeyondThePixmapCache_data()
{
    QTest::addColumn<quint32>("code");
    QTest::newRow("language switch") << quint32(kNotifyLanguageChanged);
    QTest::newRow("device switch") << quint32(kNotifyDeviceSwitched);
}

void ToolBarWindowTest::iconsKeptBeyondThePixmapCache()
{
    QFETCH(quint32, code);
    // Icons beyond what Qt's pixmap cache holds are still decoded once.
    const int nCacheLimit = QPixmapCache::cacheLimit();
    // With a limit of 0 QPixmapCache keeps nothing, so an unchanged key can only come from pixmaps
    // held elsewhere.
    QPixmapCache::setCacheLimit(0);
    QPixmapCache::clear();
    const QString strIcon = QStringLiteral("plugins/XFramePlugin/plain_");
    QVERIFY(m_pFx->writeIcon(strIcon));
    QVERIFY(m_pFx->root().writeConfig(configXml(
        "<item module=\"XFramePlugin\" icon=\"plain\" id=\"IDS_XFRAME_HELP\">43101</item>")));
    // A failed QVERIFY returns at once and would leave the limit at 0 for the tests that follow.
    // The results are therefore only stored here and checked once the limit has been restored.
    const bool bBuilt = m_pFx->build();
    const QSize sizeIcon(testsupport::kIconSide, testsupport::kIconSide);
    // Looks the action up on each call, because a device switch replaces the actions and a pointer
    // kept from before would dangle. It uses the action unchecked, so it runs only after a
    // successful step.
    const auto cacheKey = [&] {
        return m_pFx->action(QStringLiteral("IDS_XFRAME_HELP"))->icon().pixmap(sizeIcon).cacheKey();
    };
    const qint64 nFirstKey = bBuilt ? cacheKey() : 0;
    const bool bNotified = notify(code);
    const qint64 nAfterKey = bNotified ? cacheKey() : -1;
    QPixmapCache::setCacheLimit(nCacheLimit);
    QVERIFY(bBuilt);
    QVERIFY(bNotified);
    QCOMPARE(nAfterKey, nFirstKey);
}

void ToolBarWindowTest::teardown()
{
    QVERIFY(m_pFx->root().writeConfig(
        configXml("<item module=\"XFramePlugin\" icon=\"a\" id=\"IDS_XFRAME_HELP\">43101</item>" +
                      kDropDownItem,
                  QByteArray(), QByteArray(), kMenuEntries)));
    QVERIFY(m_pFx->build());
    CustomToolBar* pWindow = m_pFx->window();
    QList<QPointer<QObject>> listObjects = {pWindow, m_pFx->toolBar(), pWindow->logoLabel(),
                                            pWindow->toolBarLayout(), m_pFx->toolBar()->ussdMenu()};
    for (const ActionInfo* pInfo : m_pFx->toolBar()->actionList()) {
        listObjects.append(pInfo->pAction);
    }
    // All of them must be alive first; a pointer that was null from the start would pass the check
    // after the release without proving anything.
    for (const QPointer<QObject>& pObject : std::as_const(listObjects)) {
        QVERIFY(pObject);
    }

    CMainToolBarUIService::ReleaseInstance();

    QVERIFY(!CMainToolBarUIService::registeredWindow());
    // No event loop runs between the release and this check, so the objects must be destroyed
    // within ReleaseInstance() and not by a deferred delete. From here on pWindow must not be
    // used.
    for (const QPointer<QObject>& pObject : std::as_const(listObjects)) {
        QVERIFY(pObject.isNull());
    }
    // The shared model went with the tool bar: the next access reads anew.
    QVERIFY(m_pFx->root().writeConfig(
        configXml(QByteArray(), "<toolbarblanksize>33</toolbarblanksize>")));
    // Resets the counter so that the calls made by build() are not included. The single
    // GetCustomizeName call checked below then shows that the model was read again.
    sim::SimDeviceService::clearCalls();
    // destroyInstance serves as the deleter, so the shared model is removed when the test ends,
    // even through a failed check, and does not reach the next test.
    const std::unique_ptr<MainToolbarConfigParse, void (*)(MainToolbarConfigParse*)> pModel(
        MainToolbarConfigParse::getInstance(), &MainToolbarConfigParse::destroyInstance);
    QVERIFY(pModel);
    QCOMPARE(sim::SimDeviceService::callCount(sim::DevFn::GetCustomizeName), 1);
    QCOMPARE(pModel->m_strBlankSize, QStringLiteral("33"));
    // The new configuration has no items. A model that had survived would still hold the Help and
    // drop-down items here.
    QVERIFY(pModel->m_pMapConfigDataFromXml->isEmpty());
}

// Creates the QApplication that the widgets need and runs the slots. The class is declared in a
// source file, so the moc output has to be included after it.
QTEST_MAIN(ToolBarWindowTest)
#include "tst_toolbarwindow.moc"
