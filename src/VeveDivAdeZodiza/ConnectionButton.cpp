// SPDX-License-Identifier: BSD-3-Clause
// The connect button and the enabling of configured buttons by command id.
#include "HostIds.h"
#include "IconStore.h"
#include "LogLine.h"
#include "MainToolBar.h"

#include <Change.h>
#include <IPluginContainer.h>
#include <PeerPlugins.h>

#include <utility>

using mtb::kSrcMainToolBar;

// Asks the dial-up plug-in to toggle the connection. Without a container, the plug-in or its
// service object, a press does nothing.
void MainToolBar::onConnect()
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    if (m_pPluginContainer) {
        if (!m_pPluginContainer->IsPluginLoaded(mtb::kDialupPluginId)) {
            return;
        }
        auto* pDialup = qobject_cast<IDialupUIService*>(
            m_pPluginContainer->GetPlugin(mtb::kDialupPluginId, mtb::kDialupObject));
        // The button changes only when the host reports the new state (0x211).
        if (pDialup) {
            pDialup->ToggleConnection();
        }
    }
    qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
}

// The button shows what a press will do, not the current state: while connected (true) it takes
// the "disconn" icon and the IDS_DISCONNECT text. Each matching record is updated, not just the
// first.
void MainToolBar::UpdateConnectIcon(bool bConnect)
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    qCDebug(lcToolBar, "%s: %s: %s: bConnect is %d", MTB_TIME, kSrcMainToolBar, __func__,
            bConnect ? 1 : 0);
    const QString strStem = bConnect ? QStringLiteral("disconn") : QStringLiteral("netconn");
    const QString strResId =
        bConnect ? QStringLiteral("IDS_DISCONNECT") : QStringLiteral("IDS_CONNECT");
    for (ActionInfo* pInfo : std::as_const(m_pActionList)) {
        // Both ids must match because strResId is rewritten below. After a switch to
        // IDS_DISCONNECT, a test for IDS_CONNECT alone would not find the button again.
        if (!pInfo->pAction || pInfo->pAction->objectName() != mtb::kConfigActionName ||
            (pInfo->strResId != QLatin1String("IDS_CONNECT") &&
             pInfo->strResId != QLatin1String("IDS_DISCONNECT"))) {
            continue;
        }
        qCDebug(lcToolBar, "%s: %s: %s: strResId == IDS_CONNECT or IDS_DISCONNECT", MTB_TIME,
                kSrcMainToolBar, __func__);
        // The stem replaces the configured icon name: plug-in "Dial", suffix "blue" and bConnect
        // true give <plugin path>/plugins/Dial/disconn_blue.
        const QString strIconPath = m_strPluginPath + QStringLiteral("/plugins/") +
                                    pInfo->strPluginName + QLatin1Char('/') + strStem +
                                    QLatin1Char('_') + m_strIconSuffix;
        const QString strText = Change::tr(strResId, m_strXFramePlugin);
        pInfo->pAction->setIconText(strText);
        pInfo->pAction->setText(strText);
        pInfo->pAction->setIcon(m_iconStore.mirrored(strIconPath));
        // Kept in the record so that a language switch shows the same state.
        pInfo->strResId = strResId;
        pInfo->strIconPath = strIconPath;
    }
    qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
}

// Applies to every configured button with this command id, as several may share one. Menu entries
// and UI-plug-in buttons are passed over by the object name test, even when their id matches.
void MainToolBar::enableToolItem(QString strCommandId, bool bEnable)
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    for (const ActionInfo* pInfo : std::as_const(m_pActionList)) {
        if (pInfo->strCommandId != strCommandId || !pInfo->pAction ||
            pInfo->pAction->objectName() != mtb::kConfigActionName) {
            continue;
        }
        pInfo->pAction->setEnabled(bEnable);
        // With a dynamically matched SIM, a button it does not offer is not shown at all.
        if (m_bImsiDynamicMatch) {
            // Works both ways: a later call with true shows the button again. Without a dynamic
            // match, visibility is not touched and a disabled button stays in place, greyed.
            pInfo->pAction->setVisible(bEnable);
        }
    }
    qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
}
