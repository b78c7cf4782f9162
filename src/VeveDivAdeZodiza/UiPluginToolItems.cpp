// SPDX-License-Identifier: BSD-3-Clause
// One button per embedded UI plug-in; pressing it brings the plug-in to the front
// and makes its button the checked one.
#include "HostIds.h"
#include "IconStore.h"
#include "LogLine.h"
#include "MainToolBar.h"
#include "MainToolbarConfigParse.h"

#include <Change.h>
#include <CommonUtils.h>
#include <IPluginContainer.h>
#include <PeerPlugins.h>

#include <utility>

using mtb::kSrcMainToolBar;

// Appends the button and the record of one plug-in, or neither when the plug-in is not loaded.
// UpdateItem calls this for each embedded id in turn, after the old buttons are deleted and before
// the configured ones are made, so the order of the ids is the order of the buttons.
void MainToolBar::generateUIPluginsToolItems(QString id)
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    if (!m_pPluginContainer) {
        return;
    }
    const bool bLoaded = m_pPluginContainer->IsPluginLoaded(id);
    const QString strName = m_pPluginContainer->GetPluginName(id);
    if (!bLoaded) {
        qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
        return;
    }
    // Folder and file share the plug-in's name: "Abc" gives "<plug-in path>/plugins/Abc/Abc_001".
    // SetLanguage reads the path back from the record when it sets the icon again.
    const QString strIconPath = m_strPluginPath + QStringLiteral("/plugins/") + strName +
                                QLatin1Char('/') + strName + QStringLiteral("_001");
    // Every plug-in supplies its own display name in its own context.
    const QString strText = Change::tr(QStringLiteral("IDS_PLUGIN_NAME"), strName);
    qCDebug(lcToolBar, "%s: %s: %s !!!!!!!!", kSrcMainToolBar, __func__,
            qUtf8Printable(strIconPath));
    qCDebug(lcToolBar, "%s: %s: %s entered", kSrcMainToolBar, __func__, qUtf8Printable(strText));
    QAction* pAction = addAction(strText);
    if (!pAction) {
        return;
    }
    // The object name marks the kind of button: getDefaultUIPlugin looks for this one, and
    // SetFocusPlugin refuses the check mark to configured buttons by theirs.
    pAction->setObjectName(mtb::kUiPluginActionName);
    pAction->setIconText(strText);
    pAction->setIcon(m_iconStore.mirrored(strIconPath));
    pAction->setIconVisibleInMenu(false);
    // In the dynamic-SIM mode the USSD UI plug-in's button follows the SIM's flags.
    if (m_bImsiDynamicMatch &&
        Change::tr(QStringLiteral("IDS_PLUGIN_NAME"), mtb::kUssdUiPluginName) == strText) {
        // Hidden until updateUSSDToolbarStatus has read the flags; deleteToolItems resets the
        // pointer along with the action it points to.
        m_pUssdPluginAction = pAction;
        pAction->setVisible(false);
    }
    addActionToList(strName, QString(), QStringLiteral("IDS_PLUGIN_NAME"), strIconPath, pAction);
    connect(pAction, &QAction::triggered, this, &MainToolBar::onTriggeraction);
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}

// Returns the button of the configured main interface, else the first plug-in button, else null.
// With buttons A, B and C, a main interface of B gives B, and one without a button gives A.
QAction* MainToolBar::getDefaultUIPlugin()
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    QString strDefault;
    MainToolbarConfigParse* pConfig = MainToolbarConfigParse::getInstance();
    if (pConfig && m_pPluginContainer) {
        // The configuration names the main interface by id while the records hold plug-in names,
        // so the id is translated before the search.
        strDefault = m_pPluginContainer->GetPluginName(pConfig->m_strMainInterface);
    }
    QAction* pFallback = nullptr;
    for (const ActionInfo* pInfo : std::as_const(m_pActionList)) {
        if (pInfo->pAction->objectName() != mtb::kUiPluginActionName) {
            continue;
        }
        if (!pFallback) {
            pFallback = pInfo->pAction;
        }
        if (pInfo->strPluginName == strDefault) {
            return pInfo->pAction;
        }
    }
    if (!pFallback) {
        qCDebug(lcToolBar, "%s: %s: %s: exit cannot find UIPlugin!", MTB_TIME, kSrcMainToolBar,
                __func__);
    }
    return pFallback;
}

// Brings the plug-in of a button to the front, moves the check mark to that button and tells the
// main menu. The record supplies the plug-in's name, so an action without one only leaves a
// warning in the log.
void MainToolBar::showUIPlugin(QAction* action)
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    const int nIndex = getActionIndex(action);
    if (nIndex < 0) {
        qCWarning(lcToolBar, "%s: %s: \"%s\" no action info in m_pActionList! ", kSrcMainToolBar,
                  __func__, action ? action->iconText().toLocal8Bit().constData() : "");
        return;
    }
    const QString strName = m_pActionList.at(nIndex)->strPluginName;
    if (ILayoutPlugin* pLayout = CommonUtils::GetLayoutPlugin()) {
        pLayout->ShowPlugin(strName);
    }
    SetFocusPlugin(strName);
    if (m_pPluginContainer) {
        auto* pMainMenu = qobject_cast<IMainMenuUI*>(
            m_pPluginContainer->GetPlugin(mtb::kMainMenuPluginId, mtb::kMainMenuObject));
        if (pMainMenu) {
            pMainMenu->SetCurrentPlugin(strName);
        }
    }
    qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
}

void MainToolBar::SetFocusPlugin(QString name)
{
    // Matched on the display text, so every non-configured button showing the same
    // text ends up checked; configured buttons are never checked.
    const QString strTarget = Change::tr(QStringLiteral("IDS_PLUGIN_NAME"), name);
    const QList<QAction*> listActions = actions();
    for (QAction* pAction : listActions) {
        qCDebug(lcToolBar).noquote().nospace()
            << "MainToolBar::SetFocusPlugin() Enum actions: " << ' '
            << mtb::streamed(pAction->iconText());
        // Clears the mark of the previous plug-in. Pressing the button that is already checked
        // toggles it off before the slot runs, and this pass through SetFocusPlugin checks it
        // again.
        pAction->setChecked(false);
        pAction->setCheckable(false);
        if (pAction->iconText() == strTarget) {
            qCDebug(lcToolBar).noquote().nospace()
                << "MainToolBar::SetFocusPlugin() Found action: " << ' '
                << mtb::streamed(pAction->iconText());
            if (pAction->objectName() != mtb::kConfigActionName) {
                // Has to come before setChecked: an action that is not checkable cannot show as
                // checked.
                pAction->setCheckable(true);
                pAction->setChecked(true);
            }
        }
    }
    repaint();
}

void MainToolBar::onTriggeraction()
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    // sender() is set only while a signal is being delivered, so this slot works from a button's
    // triggered signal and not from a direct call.
    showUIPlugin(qobject_cast<QAction*>(sender()));
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}
