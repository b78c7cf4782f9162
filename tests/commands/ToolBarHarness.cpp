/*
 * Runs the main tool bar inside a simulated host, so that a test can press its buttons and read
 * what they started. A test describes its set-up in a Config; start() writes that out as XML,
 * initialises the tool bar service and shows the tool bar in a frame. The lookups then search the
 * tool bar's action records, click() presses what they found, and effects() picks the resulting
 * calls out of the simulator's journal. The tool bar is fetched from the service on each call, so
 * lookups give null while there is none.
 */
#include "ToolBarHarness.h"

#include <CustomToolBar.h>
#include <HostIds.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <sim/SimHost.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamWriter>

namespace cmdtest {

// Type, module and menu keep the defaults of ToolItem.
ToolItem button(const QString& strCommandId, const QString& strResId, const QString& strIcon)
{
    ToolItem item;
    item.strCommandId = strCommandId;
    item.strResId = strResId;
    item.strIcon = strIcon;
    return item;
}

// The menu name ties this item to its entries: Config::toXml writes listMenuEntries under a
// popupmenu whose parent is the same "ussdmenu". The item has no command id of its own.
ToolItem ussdDropDown()
{
    ToolItem item;
    item.strResId = QStringLiteral("IDS_XFRAME_USSDMENU");
    item.strIcon = QStringLiteral("menu");
    item.strType = QStringLiteral("DROPDOWNWHOLE");
    item.strMenu = QStringLiteral("ussdmenu");
    return item;
}

// Writes the configuration in the form the tool bar reads: optional logo settings, the tool bar's
// items, the command map, and the operator section with its additions to the USSD menu.
QByteArray Config::toXml() const
{
    QByteArray baXml;
    QXmlStreamWriter writer(&baXml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("config"));
    // Null and empty differ here: a null string leaves its element out, an empty one writes an
    // empty element, so a test can set up either case.
    if (!strLogoLink.isNull() || !strLogoUrl.isNull()) {
        writer.writeStartElement(QStringLiteral("function"));
        if (!strLogoLink.isNull()) {
            writer.writeTextElement(QStringLiteral("logolink"), strLogoLink);
        }
        if (!strLogoUrl.isNull()) {
            writer.writeTextElement(QStringLiteral("logourl"), strLogoUrl);
        }
        writer.writeEndElement();
    }
    writer.writeStartElement(QStringLiteral("toolbar"));
    writer.writeAttribute(QStringLiteral("name"), QStringLiteral("xframe"));
    for (const ToolItem& item : listItems) {
        writer.writeStartElement(QStringLiteral("item"));
        writer.writeAttribute(QStringLiteral("type"), item.strType);
        writer.writeAttribute(QStringLiteral("module"), item.strModule);
        writer.writeAttribute(QStringLiteral("icon"), item.strIcon);
        writer.writeAttribute(QStringLiteral("id"), item.strResId);
        writer.writeAttribute(QStringLiteral("menu"), item.strMenu);
        writer.writeCharacters(item.strCommandId);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("commandmap"));
    for (const auto& mapping : listCommandMap) {
        writer.writeStartElement(QStringLiteral("item"));
        writer.writeAttribute(QStringLiteral("id"), mapping.first);
        writer.writeAttribute(QStringLiteral("url"), mapping.second);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("customize"));
    writer.writeAttribute(QStringLiteral("name"), strSection);
    writer.writeStartElement(QStringLiteral("menu"));
    writer.writeAttribute(QStringLiteral("name"), QStringLiteral("xframe"));
    writer.writeStartElement(QStringLiteral("popupmenu"));
    writer.writeAttribute(QStringLiteral("parent"), QStringLiteral("ussdmenu"));
    for (const MenuEntry& entry : listMenuEntries) {
        writer.writeStartElement(QStringLiteral("item"));
        writer.writeAttribute(QStringLiteral("action"), QStringLiteral("add"));
        writer.writeAttribute(QStringLiteral("id"), entry.strResId);
        writer.writeAttribute(QStringLiteral("icon"), entry.strIcon);
        writer.writeCharacters(entry.strCommandId);
        writer.writeEndElement();
    }
    // Also closes the elements still open: popupmenu, menu, customize and config.
    writer.writeEndDocument();
    return baXml;
}

Harness::Harness(const QStringList& listUiPlugins)
    : m_pEnv(std::make_unique<sim::SimEnvironment>(listUiPlugins))
    // After the environment: its reset would clear the plug-in library path.
    , m_pRoot(std::make_unique<testsupport::FixtureRoot>())
{
    // Translated, every UI plug-in button shows a name of its own.
    setLanguage(QStringLiteral("en"));
}

Harness::~Harness()
{
    // The tool bar goes first, while the frame, the files and the simulated plug-ins it may use
    // still exist; the rest follows in reverse order of creation.
    stop();
    m_pFrame.reset();
    m_pRoot.reset();
    m_pEnv.reset();
}

// Stops at the first step that fails and returns false. The configuration has to be on disk before
// the service is initialised and the window built, or the tool bar would come up without the
// test's buttons.
bool Harness::start(const Config& config)
{
    if (!m_pRoot->isValid() || !m_pRoot->writeConfig(config.toXml())) {
        return false;
    }
    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    if (!pService || !pService->Init()) {
        return false;
    }
    m_pFrame = std::make_unique<QWidget>();
    // Wide enough for many buttons in one row: a button pushed into the tool bar's extension is
    // not visible, and click() refuses it.
    const QRect rectToolBar(0, 0, 3000, 60);
    m_pFrame->resize(rectToolBar.size());
    if (!pService->ShowWindow(m_pFrame.get(), rectToolBar)) {
        return false;
    }
    m_pFrame->show();
    // Layout and visibility are settled only once the window is exposed; the wait gives false when
    // it times out.
    return QTest::qWaitForWindowExposed(m_pFrame.get()) && toolBar();
}

void Harness::stop()
{
    CMainToolBarUIService::ReleaseInstance();
}

CustomToolBar* Harness::window() const
{
    return CMainToolBarUIService::registeredWindow();
}

MainToolBar* Harness::toolBar() const
{
    CustomToolBar* pWindow = window();
    return pWindow ? pWindow->mainToolBar() : nullptr;
}

namespace {

// The first record of the tool bar that the predicate accepts, in the tool bar's order.
template <typename Predicate>
const ActionInfo* findRecord(const MainToolBar* pToolBar, Predicate accepts)
{
    if (!pToolBar) {
        return nullptr;
    }
    for (const ActionInfo* pInfo : pToolBar->actionList()) {
        if (accepts(pInfo)) {
            return pInfo;
        }
    }
    return nullptr;
}

QAction* actionOf(const ActionInfo* pInfo)
{
    return pInfo ? pInfo->pAction : nullptr;
}

} // namespace

// Finds a configured button by its command id; nNth counts from 0 among buttons with the same id.
QAction* Harness::configButton(const QString& strCommandId, int nNth) const
{
    // The countdown stands last in the condition, so only matching records lower it. With nNth 1
    // the first match compares 1 with 0 and is passed over, and the second compares 0 and is
    // returned.
    return actionOf(findRecord(toolBar(), [&](const ActionInfo* pInfo) {
        return pInfo->pAction->objectName() == mtb::kConfigActionName &&
               pInfo->strCommandId == strCommandId && nNth-- == 0;
    }));
}

QAction* Harness::menuEntry(const QString& strCommandId) const
{
    return actionOf(findRecord(toolBar(), [&](const ActionInfo* pInfo) {
        return pInfo->pAction->objectName() == mtb::kMenuItemName &&
               pInfo->strCommandId == strCommandId;
    }));
}

// Searches by plug-in name, not by the text on the button, so the language does not matter.
QAction* Harness::uiPluginButton(const QString& strName) const
{
    return actionOf(findRecord(toolBar(), [&](const ActionInfo* pInfo) {
        return pInfo->pAction->objectName() == mtb::kUiPluginActionName &&
               pInfo->strPluginName == strName;
    }));
}

const ActionInfo* Harness::record(const QAction* pAction) const
{
    return findRecord(toolBar(),
                      [pAction](const ActionInfo* pInfo) { return pInfo->pAction == pAction; });
}

// Sends a real mouse click to the action's button. An action without a visible button on the tool
// bar, such as a drop-down menu entry, gives false. True means that the click was sent, not that
// it had an effect: a disabled button gives true as well.
bool Harness::click(QAction* pAction) const
{
    if (!toolBar() || !pAction) {
        return false;
    }
    auto* pButton = qobject_cast<QToolButton*>(toolBar()->widgetForAction(pAction));
    if (!pButton || !pButton->isVisible()) {
        return false;
    }
    QTest::mouseClick(pButton, Qt::LeftButton);
    return true;
}

int Harness::notify(quint32 nCode, void* pData) const
{
    return CMainToolBarUIService::GetInstance()->Notify(nCode, pData, 0);
}

// Returns the journal entries of the calls a button can start, in the order they were made. The
// opening bracket in each prefix keeps out methods whose names merely begin alike, and no entry
// can match two prefixes, so none is listed twice.
QStringList Harness::effects()
{
    static const QStringList listPrefixes = {
        QStringLiteral("Dialup::ToggleConnection("), QStringLiteral("Ussd::StartUssd("),
        QStringLiteral("UssdUI::Launch("), QStringLiteral("CommonUtils::OpenUrl(")};
    QStringList listEffects;
    const QStringList listJournal = sim::SimHost::journal();
    for (const QString& strEntry : listJournal) {
        for (const QString& strPrefix : listPrefixes) {
            if (strEntry.startsWith(strPrefix)) {
                listEffects.append(strEntry);
            }
        }
    }
    return listEffects;
}

bool Harness::setLanguage(const QString& strLanguage)
{
    return sim::SimHost::setLanguage(strLanguage, QStringLiteral(MTB_TRANSLATIONS_DIR));
}

// Renders the icon at one fixed size, so that two icons can be compared pixel by pixel. The action
// must not be null.
QImage iconImage(const QAction* pAction)
{
    return pAction->icon().pixmap(QSize(42, 42)).toImage();
}

} // namespace cmdtest
