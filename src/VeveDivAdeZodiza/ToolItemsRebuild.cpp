// SPDX-License-Identifier: BSD-3-Clause
// Rebuild of every button after a device switch, and re-translation after a change
// of language or layout direction.
#include "HostIds.h"
#include "IconStore.h"
#include "LogLine.h"
#include "MainToolBar.h"

#include <Change.h>
#include <CommonUtils.h>

#include <QMenu>

#include <utility>

using mtb::kSrcMainToolBar;

void MainToolBar::UpdateItem()
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    deleteToolItems();
    const QStringList listIds = CommonUtils::GetUIEmbedPlugibList();
    for (const QString& strId : listIds) {
        generateUIPluginsToolItems(strId);
    }
    generateConfigToolItems();
    if (QAction* pDefault = getDefaultUIPlugin()) {
        showUIPlugin(pDefault);
    }
    relayout();
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}

void MainToolBar::deleteToolItems()
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    for (ActionInfo* pInfo : std::as_const(m_pActionList)) {
        if (pInfo->pAction) {
            // The tool bar deletes a removed action's button only once the event loop
            // runs again: every new button of the rebuild would then come at a new
            // address, and Qt's tables keyed by widget (its list of all widgets, the
            // accessibility cache) would grow their storage a little at every rebuild.
            // The button goes now, and the next one takes its place.
            QWidget* pButton = widgetForAction(pInfo->pAction);
            removeAction(pInfo->pAction);
            // A drop-down menu entry leaves its menu here.
            delete pInfo->pAction;
            delete pButton;
        }
        delete pInfo;
    }
    m_pActionList.clear();
    m_hashActionUrl.clear();
    qDeleteAll(m_listDropDownMenus);
    m_listDropDownMenus.clear();
    m_pUssdMenu = nullptr;
    m_pUssdPluginAction = nullptr;
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}

void MainToolBar::SetLanguage()
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    setExtensionButtonIcon();
    // Each record's current resource id and icon path are used, so the connect button
    // keeps the face of the last connection state.
    for (const ActionInfo* pInfo : std::as_const(m_pActionList)) {
        if (!pInfo->pAction) {
            continue;
        }
        const QString strContext = pInfo->pAction->objectName() == mtb::kConfigActionName
                                       ? m_strXFramePlugin
                                       : pInfo->strPluginName;
        const QString strText = Change::tr(pInfo->strResId, strContext);
        pInfo->pAction->setIconText(strText);
        pInfo->pAction->setText(strText);
        pInfo->pAction->setIcon(m_iconStore.mirrored(pInfo->strIconPath));
    }
    relayout();
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}
