// SPDX-License-Identifier: BSD-3-Clause
// Configured buttons: plain, inserted in front of a UI-plug-in button, and drop-down
// buttons with the USSD menu; the IMSI dynamic-match query of the USSD plug-in.
#include "HostIds.h"
#include "IconStore.h"
#include "LogLine.h"
#include "MainToolBar.h"
#include "MainToolbarConfigParse.h"
#include "ToolItemKind.h"

#include <Change.h>
#include <CommonUtils.h>
#include <DeviceService.h>
#include <IPluginContainer.h>
#include <PeerPlugins.h>
#include <Startup.h>

#include <QMenu>
#include <QToolButton>

#include <cstring>
#include <new>
#include <utility>

using mtb::kSrcMainToolBar;

// Turns the parsed configuration into tool bar buttons and answers IMSI queries through the USSD
// plug-in. Each configured item whose module is loaded becomes a plain button, a button inserted
// before a UI plug-in's one, or a drop-down. The buttons and menu entries are entered in
// m_pActionList, where onTriggeredConfigItems finds the command of a pressed action;
// m_hashActionUrl adds web addresses, which win over commands. The UI plug-in buttons must already
// be in the list when insertion runs.
QString MainToolBar::getIconSuffix()
{
    return CommonUtils::GetSettings(QStringLiteral("xframe"), QStringLiteral("iconsuffix"));
}

// Call it with the item's command id, not its address: the command map translates one into the
// other. An id missing from the map leaves the action to run its command.
void MainToolBar::mapActionUrl(QAction* pAction, const QString& strCommandId)
{
    // A mapped command id makes the button a web-address button, even with an empty URL.
    const auto itUrl = m_pConfigParse->m_hashCommandMap.constFind(strCommandId);
    if (itUrl != m_pConfigParse->m_hashCommandMap.constEnd()) {
        m_hashActionUrl.insert(pAction, itUrl.value());
    }
}

void MainToolBar::generateConfigToolItems()
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    // Read before the loop because every configured button's icon path ends in it.
    m_strIconSuffix = getIconSuffix();
    qCDebug(lcToolBar, "Maintoolbar suffix value: %s", qUtf8Printable(m_strIconSuffix));
    m_pConfigParse = MainToolbarConfigParse::getInstance();
    if (!m_pConfigParse) {
        return;
    }
    if (!m_pConfigParse->m_pMapConfigDataFromXml) {
        qCDebug(lcToolBar, "%s: %s: m_pMapConfigDataFromXml is NULL", kSrcMainToolBar, __func__);
        return;
    }
    // The local copy keeps the loop independent of later changes to the parser's list.
    const QVector<ToolInfo> vecItems = *m_pConfigParse->m_pMapConfigDataFromXml;
    for (const ToolInfo& item : vecItems) {
        if (!m_pPluginContainer) {
            return;
        }
        // The configuration names modules by plug-in name, while the container checks by id, hence
        // the two steps. An item of a module that isn't loaded is left out and the rest still
        // follow.
        if (!m_pPluginContainer->IsPluginLoaded(m_pPluginContainer->GetPluginId(item.strModule))) {
            continue;
        }
        // With module "M", icon "i" and suffix "s.png" the path is m_strPluginPath followed by
        // "/plugins/M/i_s.png".
        const QString strIconPath = m_strPluginPath + QStringLiteral("/plugins/") + item.strModule +
                                    QLatin1Char('/') + item.strIcon + QLatin1Char('_') +
                                    m_strIconSuffix;
        const mtb::ToolItemKind kind =
            mtb::toolItemKind(item.strType, item.strInfixPos, item.strResId);
        // Inserted and drop-down items are finished by their own methods, which also add them to
        // the list, so the loop must not go on to append a plain button for them.
        if (kind == mtb::ToolItemKind::Inserted) {
            getInfixPos(item.strInfixPos, item.strResId, strIconPath, item.strModule,
                        item.strCommandId);
            continue;
        }
        if (kind == mtb::ToolItemKind::DropDown) {
            createDropDownMenu(item.strModule, item.strResId, strIconPath, item.strMenu);
            continue;
        }
        const QString strText = Change::tr(item.strResId, m_strXFramePlugin);
        qCDebug(lcToolBar, "%s: %s: %s entered", kSrcMainToolBar, __func__,
                qUtf8Printable(strText));
        QAction* pAction = addAction(strText);
        if (!pAction) {
            return;
        }
        pAction->setObjectName(mtb::kConfigActionName);
        pAction->setIconText(strText);
        pAction->setIcon(m_iconStore.mirrored(strIconPath));
        pAction->setIconVisibleInMenu(false);
        mapActionUrl(pAction, item.strCommandId);
        // Without this entry a press would find no index in onTriggeredConfigItems and end there
        // with a warning.
        addActionToList(item.strModule, item.strCommandId, item.strResId, strIconPath, pAction);
        // A USSD button without the USSD plug-in exists hidden and unconnected.
        if (kind == mtb::ToolItemKind::Ussd &&
            !m_pPluginContainer->IsPluginLoaded(mtb::kUssdPluginId)) {
            pAction->setVisible(false);
        } else {
            connect(pAction, &QAction::triggered, this, &MainToolBar::onTriggeredConfigItems);
        }
    }
    // Runs after the loop so that all the configured buttons exist by then; the early returns
    // above skip it.
    initUssdToolState();
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}

// Puts a configured button directly in front of the button of the UI plug-in named strInfixPos.
// When no such button is in the list, nothing is created. Items sharing a position keep their
// configured order: A and then B before button X give A, B, X.
void MainToolBar::getInfixPos(QString strInfixPos, QString strResId, QString strIconPath,
                              QString strModule, QString strCommandId)
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    // Only a UI-plug-in button can be an insertion point.
    QAction* pBefore = nullptr;
    // Both the object name and the plug-in name must match, since a configured button can carry
    // the same plug-in name. The first match wins.
    for (const ActionInfo* pInfo : std::as_const(m_pActionList)) {
        if (pInfo->pAction->objectName() == mtb::kUiPluginActionName &&
            pInfo->strPluginName == strInfixPos) {
            pBefore = pInfo->pAction;
            break;
        }
    }
    if (!pBefore) {
        qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
        return;
    }
    // The tool bar is the parent and so deletes the action; insertAction itself takes no
    // ownership.
    QAction* pAction = new (std::nothrow) QAction(this);
    if (!pAction) {
        qCDebug(lcToolBar, "%s: %s: new QAction failed!", kSrcMainToolBar, __func__);
        return;
    }
    const QString strText = Change::tr(strResId, m_strXFramePlugin);
    pAction->setObjectName(mtb::kConfigActionName);
    pAction->setIconText(strText);
    pAction->setText(strText);
    pAction->setIcon(m_iconStore.plain(strIconPath));
    pAction->setIconVisibleInMenu(false);
    insertAction(pBefore, pAction);
    connect(pAction, &QAction::triggered, this, &MainToolBar::onTriggeredConfigItems);
    addActionToList(strModule, strCommandId, strResId, strIconPath, pAction);
    mapActionUrl(pAction, strCommandId);
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}

// Appends a button that opens a menu, filled from the parsed pop-up entries when strMenu lists the
// USSD menu. Otherwise the menu is still attached, but empty.
void MainToolBar::createDropDownMenu(QString strModule, QString strResId, QString strIconPath,
                                     QString strMenu)
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    const QString strText = Change::tr(strResId, m_strXFramePlugin);
    QAction* pAction = addAction(strText);
    if (!pAction) {
        return;
    }
    pAction->setIconVisibleInMenu(false);
    // Any press opens the menu; the button itself runs no command.
    if (auto* pButton = qobject_cast<QToolButton*>(widgetForAction(pAction))) {
        pButton->setPopupMode(QToolButton::InstantPopup);
    }
    pAction->setObjectName(mtb::kConfigActionName);
    pAction->setIconText(strText);
    pAction->setIcon(m_iconStore.plain(strIconPath));
    // The empty command id records that the button has no command of its own; its entries carry
    // theirs.
    addActionToList(strModule, QString(), strResId, strIconPath, pAction);

    // m_pUssdMenu points to the menu built last, while m_listDropDownMenus keeps each one. The
    // tool bar owns them as parent.
    m_pUssdMenu = new QMenu(this);
    m_listDropDownMenus.append(m_pUssdMenu);
    if (!m_pConfigParse) {
        return;
    }
    const QVector<PopupMenuInfo> vecEntries = *m_pConfigParse->m_pPopupMenuList;
    for (const PopupMenuInfo& entry : vecEntries) {
        // strMenu is the same on every pass, so either all entries are added or none.
        if (mtb::listsUssdMenu(strMenu)) {
            QAction* pEntry = m_pUssdMenu->addAction(Change::tr(entry.strResId, m_strXFramePlugin));
            if (!pEntry) {
                return;
            }
            // Unlike the button icons, an entry's icon name is used as configured, without the
            // suffix.
            const QString strEntryIcon = m_strPluginPath + QStringLiteral("/plugins/") +
                                         entry.strPluginName + QLatin1Char('/') + entry.strIcon;
            pEntry->setObjectName(mtb::kMenuItemName);
            pEntry->setIcon(m_iconStore.plain(strEntryIcon));
            // Entries share the list with the buttons, so the one slot connected below can look up
            // their command the same way.
            addActionToList(entry.strPluginName, entry.strCommandId, entry.strResId, strEntryIcon,
                            pEntry);
            connect(pEntry, &QAction::triggered, this, &MainToolBar::onTriggeredConfigItems);
        }
        qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
    }
    pAction->setMenu(m_pUssdMenu);
}

// Leaves m_pUssd null when the container is missing, the plug-in isn't loaded or its object
// doesn't implement IUSSD. The next call then tries again, so a plug-in loaded later is still
// found.
void MainToolBar::initUssdInterface()
{
    // Only fills an empty interface; the USSD operations fetch it afresh themselves.
    if (m_pUssd) {
        return;
    }
    IPluginContainer* pContainer = Startup::GetPluginContainer();
    if (pContainer && pContainer->IsPluginLoaded(mtb::kUssdPluginId)) {
        m_pUssd = qobject_cast<IUSSD*>(pContainer->GetPlugin(mtb::kUssdPluginId, mtb::kUssdObject));
    }
}

// Answers false when the USSD interface can't be had, so a caller can't tell that from a plug-in
// that reports no match.
bool MainToolBar::isImsiDynamicMatch()
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    initUssdInterface();
    if (!m_pUssd) {
        qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
        return false;
    }
    return m_pUssd->IsImsiDynamicMatch();
}

// The caller must pass a valid pointer, as it is written before anything else. The flags are 0
// when the IMSI can't be read or there is no USSD interface; otherwise the plug-in decides both
// the flags and the result.
bool MainToolBar::getImsiDynamicFlags(int* flags)
{
    *flags = 0;
    char szImsi[VELT_IMSI_BUFFER_SIZE];
    std::memset(szImsi, 0, sizeof(szImsi));
    // Zero means success here; any other result ends the query before the plug-in is asked.
    if (VELT_DevSrv_GetImsiInfo(szImsi) != 0) {
        return false;
    }
    // The service may fill the whole buffer without a NUL: never read past it.
    const QString strImsi = QString::fromLatin1(szImsi, int(qstrnlen(szImsi, sizeof(szImsi))));
    initUssdInterface();
    if (!m_pUssd) {
        return false;
    }
    return m_pUssd->GetImsiDynamicFlags(strImsi, flags);
}
