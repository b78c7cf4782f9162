// SPDX-License-Identifier: BSD-3-Clause
#include "ToolBarHarness.h"

#include <CustomToolBar.h>
#include <HostIds.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <sim/SimHost.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamWriter>

namespace testsupport {

// The pieces go in unescaped, so each must already be XML text, and a test can pass broken markup
// on purpose. The function and commandmap elements are written even when their piece is empty,
// whereas Config::toXml() leaves out an unused function element.
QByteArray configXml(const QByteArray& baItems, const QByteArray& baFunction,
                     const QByteArray& baCommandMap, const QByteArray& baMenuEntries)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config>\n<function>") +
           baFunction + QByteArrayLiteral("</function>\n<toolbar name=\"xframe\">") + baItems +
           QByteArrayLiteral("</toolbar>\n<commandmap>") + baCommandMap +
           QByteArrayLiteral("</commandmap>\n<customize name=\"common\"><menu name=\"xframe\">"
                             "<popupmenu parent=\"ussdmenu\">") +
           baMenuEntries + QByteArrayLiteral("</popupmenu></menu></customize>\n</config>\n");
}

// Type and menu stay null here, and toXml() writes them as empty attributes.
ToolItem button(const QString& strCommandId, const QString& strResId, const QString& strIcon)
{
    ToolItem item;
    item.strCommandId = strCommandId;
    item.strResId = strResId;
    item.strIcon = strIcon;
    return item;
}

// The item has no command id of its own. Its menu name equals the popupmenu parent that toXml()
// writes, which ties the button to the entries in listMenuEntries.
ToolItem ussdDropDown()
{
    ToolItem item;
    item.strResId = QStringLiteral("IDS_XFRAME_USSDMENU");
    item.strIcon = QStringLiteral("menu");
    item.strType = QStringLiteral("DROPDOWNWHOLE");
    item.strMenu = QStringLiteral("ussdmenu");
    return item;
}

QByteArray Config::toXml() const
{
    QByteArray baXml;
    QXmlStreamWriter writer(&baXml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("config"));
    // The test is for null, not for empty: an empty but non-null link still writes its element,
    // without text, so both cases can be tested. With both null the whole function element is left
    // out.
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
    // Only the section's name varies. A name other than the one the device reports produces a file
    // whose menu entries belong to another customisation.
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
    // Also closes the elements still open at this point: popupmenu, menu, customize and config.
    writer.writeEndDocument();
    return baXml;
}

QStringList texts(const QList<QAction*>& listActions)
{
    QStringList list;
    for (const QAction* pAction : listActions) {
        list.append(pAction->text());
    }
    return list;
}

QColor topLeftColour(const QIcon& icon)
{
    // Asks for the size the icons are written at, so that a test icon is not scaled and its
    // colours stay unblended.
    const QImage image = icon.pixmap(QSize(kIconSide, kIconSide)).toImage();
    if (image.isNull()) {
        return QColor();
    }
    // Pixel (1, 1) lies in the left half (columns 0 to 7) and above the bottom band (rows 12 to
    // 15). An upside-down icon therefore gives kBottom here, and a mirrored one kRight.
    return image.pixelColor(1, 1);
}

QImage iconImage(const QAction* pAction)
{
    // An action without an icon gives a null image. The action itself must not be null.
    return pAction->icon().pixmap(QSize(42, 42)).toImage();
}

// The log is the first member, so it already records while the environment is set up, and it is
// the last to be destroyed.
ToolBarHarness::ToolBarHarness(const QStringList& listUiPlugins)
    : m_env(listUiPlugins)
{
    // Translated, every UI plug-in button shows a name of its own.
    setLanguage(QStringLiteral("en"));
}

ToolBarHarness::~ToolBarHarness()
{
    // The destructor's body runs before any member is destroyed, so the frame, the root and the
    // environment still exist during the release.
    CMainToolBarUIService::ReleaseInstance();
}

// Tests use plug-in names but the host's list holds ids, so each name is converted in turn. An
// empty list is passed on as an empty list.
void ToolBarHarness::setEmbedded(const QStringList& listNames)
{
    QStringList listIds;
    for (const QString& strName : listNames) {
        listIds.append(sim::SimEnvironment::uiPluginId(strName));
    }
    sim::SimHost::setUIEmbedPluginList(listIds);
}

bool ToolBarHarness::writeIcon(const QString& strRelative) const
{
    QImage image(kIconSide, kIconSide, QImage::Format_ARGB32);
    // The order of painting matters: the right colour fills everything, the left covers columns 0
    // to 7, and the band comes last so that it crosses both halves in rows 12 to 15.
    image.fill(kRight);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.fillRect(0, 0, kIconSide / 2, kIconSide, kLeft);
        painter.fillRect(0, kIconSide * 3 / 4, kIconSide, kIconSide / 4, kBottom);
    }
    const QString strPath = m_root.filePath(strRelative);
    // The format is named because the path may have no extension to tell it from. Missing parent
    // folders are created first, since saving does not create them.
    return QDir().mkpath(QFileInfo(strPath).absolutePath()) && image.save(strPath, "PNG");
}

bool ToolBarHarness::writeUiPluginIcon(const QString& strName) const
{
    // Both placeholders take the same name: "Abc" gives plugins/Abc/Abc_001, with no extension.
    return writeIcon(QStringLiteral("plugins/%1/%1_001").arg(strName));
}

bool ToolBarHarness::build()
{
    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    // Init comes before ShowWindow, and the configuration must already be in the root by now. A
    // failed step returns at once and leaves the service as it is; the destructor or rebuild()
    // releases it.
    if (!pService || !pService->Init()) {
        return false;
    }
    const QRect rectToolBar(0, 0, 3000, 60);
    m_frame.resize(rectToolBar.size());
    if (!pService->ShowWindow(&m_frame, rectToolBar)) {
        return false;
    }
    m_frame.show();
    // Waits until the window system really shows the frame, because click() needs visible buttons.
    // The wait ends with false after Qt's time limit.
    return QTest::qWaitForWindowExposed(&m_frame) && toolBar();
}

bool ToolBarHarness::rebuild()
{
    // The root and the environment stay, so changes made to them since the last build take effect.
    // Look up the window, actions and records again afterwards; earlier pointers belong to the
    // released window.
    CMainToolBarUIService::ReleaseInstance();
    return build();
}

bool ToolBarHarness::start(const Config& config)
{
    // Stops at the first failure, so nothing is built on a configuration that could not be
    // written.
    return m_root.isValid() && m_root.writeConfig(config.toXml()) && build();
}

CustomToolBar* ToolBarHarness::window() const
{
    // Asked of the service on each call and not kept, so the answer stays right across rebuild().
    return CMainToolBarUIService::registeredWindow();
}

MainToolBar* ToolBarHarness::toolBar() const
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
    // Calls the predicate once per record, in order, and stops at the first it accepts.
    // configButton() counts matches inside its predicate and relies on this.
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

const ActionInfo* ToolBarHarness::record(const QString& strResId,
                                         const QString& strPluginName) const
{
    // An empty plug-in name accepts the records of every plug-in, so give one where several
    // plug-ins share a resource id.
    return findRecord(toolBar(), [&](const ActionInfo* pInfo) {
        return pInfo->strResId == strResId &&
               (strPluginName.isEmpty() || pInfo->strPluginName == strPluginName);
    });
}

const ActionInfo* ToolBarHarness::record(const QAction* pAction) const
{
    return findRecord(toolBar(),
                      [pAction](const ActionInfo* pInfo) { return pInfo->pAction == pAction; });
}

QAction* ToolBarHarness::action(const QString& strResId, const QString& strPluginName) const
{
    return actionOf(record(strResId, strPluginName));
}

QAction* ToolBarHarness::configButton(const QString& strCommandId, int nNth) const
{
    return actionOf(findRecord(toolBar(), [&](const ActionInfo* pInfo) {
        // The countdown stands last, so only a button that passes both other tests lowers it. With
        // nNth 1, the first match compares 1 with 0 and leaves 0; the second compares 0 with 0 and
        // is taken. A negative nNth finds nothing.
        return pInfo->pAction->objectName() == mtb::kConfigActionName &&
               pInfo->strCommandId == strCommandId && nNth-- == 0;
    }));
}

QAction* ToolBarHarness::menuEntry(const QString& strCommandId) const
{
    return actionOf(findRecord(toolBar(), [&](const ActionInfo* pInfo) {
        // A button and a menu entry can carry the same command id; the object name tells them
        // apart.
        return pInfo->pAction->objectName() == mtb::kMenuItemName &&
               pInfo->strCommandId == strCommandId;
    }));
}

QAction* ToolBarHarness::uiPluginButton(const QString& strName) const
{
    return actionOf(findRecord(toolBar(), [&](const ActionInfo* pInfo) {
        return pInfo->pAction->objectName() == mtb::kUiPluginActionName &&
               pInfo->strPluginName == strName;
    }));
}

bool ToolBarHarness::click(QAction* pAction) const
{
    if (!toolBar() || !pAction) {
        return false;
    }
    // Null when the action is not placed on the tool bar itself.
    auto* pButton = qobject_cast<QToolButton*>(toolBar()->widgetForAction(pAction));
    if (!pButton || !pButton->isVisible()) {
        return false;
    }
    QTest::mouseClick(pButton, Qt::LeftButton);
    // True says that the click was sent, not that a command ran.
    return true;
}

bool ToolBarHarness::dispatches(QAction* pAction)
{
    // Clearing first keeps an earlier dispatch from counting. It also drops what the test has
    // logged so far, so read that before. Unlike click(), this needs a non-null action.
    m_log.clear();
    pAction->trigger();
    return m_log.contains(
        QStringLiteral("src/VeveDivAdeZodiza/MainToolBar: onTriggeredConfigItems: entered"));
}

int ToolBarHarness::notify(quint32 nCode, void* pData) const
{
    return CMainToolBarUIService::GetInstance()->Notify(nCode, pData, 0);
}

QStringList ToolBarHarness::effects()
{
    // Each prefix ends with the opening bracket, so a call whose name merely begins the same way
    // is not taken.
    static const QStringList listPrefixes = {
        QStringLiteral("Dialup::ToggleConnection("), QStringLiteral("Ussd::StartUssd("),
        QStringLiteral("UssdUI::Launch("), QStringLiteral("CommonUtils::OpenUrl(")};
    QStringList listEffects;
    // The journal is only read, not cleared, so calls made before the step under test are in the
    // result too.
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

QString ToolBarHarness::translationsDir()
{
    // The definition must be a string literal, as QStringLiteral works at compile time.
    return QStringLiteral(MTB_TRANSLATIONS_DIR);
}

bool ToolBarHarness::setLanguage(const QString& strLanguage)
{
    return sim::SimHost::setLanguage(strLanguage, translationsDir());
}

} // namespace testsupport
