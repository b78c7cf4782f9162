// SPDX-License-Identifier: BSD-3-Clause
// The USSD buttons: what they start, and how they follow the USSD plug-in, the SIM
// and the network service.
#include "CommandIds.h"
#include "HostIds.h"
#include "LogLine.h"
#include "MainToolBar.h"

#include <CommonUtils.h>
#include <IPluginContainer.h>
#include <PeerPlugins.h>
#include <PluginInterfaces.h>
#include <Startup.h>

#include <utility>

using mtb::kSrcMainToolBar;

namespace {

// Bits of the value that getImsiDynamicFlags fills in, tested one by one in
// updateUSSDToolbarStatus. A value of 0x9, for instance, offers the "43035" buttons and the USSD
// UI plug-in's own button, and nothing else.
enum ImsiFlag : int {
    kFlagUssd1 = 0x1,       // "43035" buttons
    kFlagUssd2 = 0x2,       // "43047" buttons
    kFlagUssdUi = 0x4,      // "43057" buttons
    kFlagUssdUiButton = 0x8 // the USSD UI plug-in's own button
};

} // namespace

// Replaces m_pUssd on every call. It becomes null without a container or when the object found is
// not an IUSSD, so callers test it again afterwards.
void MainToolBar::fetchUssdInterface(IPluginContainer* pContainer)
{
    m_pUssd =
        pContainer
            ? qobject_cast<IUSSD*>(pContainer->GetPlugin(mtb::kUssdPluginId, mtb::kUssdObject))
            : nullptr;
}

// Runs the USSD command of a pressed button; an id that matches none of the four does nothing.
// With both USSD buttons configured, the first starts 0 and the second 1. With just one of them,
// m_nUssdLaunchParam takes part in the choice.
void MainToolBar::launchUssd(QString strCommandId)
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    if (!m_pPluginContainer) {
        return;
    }
    if (strCommandId == mtb::kCommandUssdUi) {
        auto* pUssdUi = qobject_cast<IUIPlugin*>(
            m_pPluginContainer->GetPlugin(mtb::kUssdPluginId, mtb::kUssdUiObject));
        if (pUssdUi) {
            pUssdUi->Launch();
        }
    } else if (strCommandId == mtb::kCommandUssd1) {
        const bool bBoth = IsBothUssdInstance();
        fetchUssdInterface(m_pPluginContainer);
        if (m_pUssd) {
            m_pUssd->StartUssd(bBoth ? 0 : m_nUssdLaunchParam);
        }
    } else if (strCommandId == mtb::kCommandUssd2) {
        const bool bBoth = IsBothUssdInstance();
        fetchUssdInterface(m_pPluginContainer);
        if (m_pUssd) {
            // Three cases for the second button. Beside the first one it stands for 1. Alone, with
            // m_bUssdStatus set, it starts the stored parameter, which may be 0. Alone without
            // that status it starts 1 and stores it, so that a later start from the stored
            // parameter uses 1 too.
            if (bBoth) {
                m_pUssd->StartUssd(1);
            } else if (m_bUssdStatus) {
                m_pUssd->StartUssd(m_nUssdLaunchParam);
            } else {
                m_nUssdLaunchParam = 1;
                m_pUssd->StartUssd(1);
            }
        }
    } else if (strCommandId == mtb::kCommandUssdMode5) {
        if (!m_pUssd) {
            fetchUssdInterface(m_pPluginContainer);
        }
        if (m_pUssd) {
            m_pUssd->StartUssd(5);
        }
    }
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}

// Tells whether the tool bar has a configured button for each of the two USSD commands. The
// records are scanned on each call, so the answer follows a rebuild; actions with another object
// name, such as drop-down menu entries, do not count.
bool MainToolBar::IsBothUssdInstance()
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    bool bFirst = false;
    bool bSecond = false;
    for (const ActionInfo* pInfo : std::as_const(m_pActionList)) {
        if (!pInfo->pAction || pInfo->pAction->objectName() != mtb::kConfigActionName) {
            continue;
        }
        bFirst = bFirst || pInfo->strCommandId == mtb::kCommandUssd1;
        bSecond = bSecond || pInfo->strCommandId == mtb::kCommandUssd2;
    }
    return bFirst && bSecond;
}

// Sets the first state of the USSD buttons from the plug-in's current status. The buttons must
// exist by then, since the action records decide whether there is one USSD button or two.
void MainToolBar::initUssdToolState()
{
    IPluginContainer* pContainer = Startup::GetPluginContainer();
    IDeviceMgrPlugin* pDeviceMgr = CommonUtils::GetDeviceMgrPlugin();
    if (!pContainer || !pDeviceMgr) {
        return;
    }
    pDeviceMgr->Refresh();
    qint32 nValue = 7;
    bool bFlag1 = false;
    bool bFlag2 = false;
    fetchUssdInterface(pContainer);
    if (m_pUssd) {
        // The flags start as false, so without a USSD interface no button is disabled and
        // m_bUssdStatus ends up false.
        m_pUssd->GetUssdStatus(&bFlag1, &bFlag2, &nValue, 0);
    }
    // With a single USSD button, a busy USSD service disables it until it reports again.
    if (!IsBothUssdInstance() && bFlag1) {
        enableToolItem(QString(mtb::kCommandUssd1), false);
        enableToolItem(QString(mtb::kCommandUssd2), false);
    }
    m_bUssdStatus = bFlag1;
}

// Applies a status report to the two USSD buttons. Without bFlag3 it can only disable, and does so
// just when bFlag1 is set and the buttons are not both present. With bFlag3 it stores the launch
// parameter, enables both and then lets nUssdState pick which to disable: with bFlag1 and bFlag2
// set and state 2, the parameter becomes 1 and only the second button is disabled.
void MainToolBar::RefeshUssdTooItem(bool bFlag1, bool bFlag2, unsigned int nUssdState, bool bFlag3)
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    const QString strFirst = QString(mtb::kCommandUssd1);
    const QString strSecond = QString(mtb::kCommandUssd2);
    if (!bFlag3) {
        if (!bFlag1) {
            return;
        }
        if (!IsBothUssdInstance()) {
            enableToolItem(strFirst, false);
            enableToolItem(strSecond, false);
        }
    } else {
        m_nUssdLaunchParam = bFlag2 ? 1 : 0;
        enableToolItem(strFirst, true);
        enableToolItem(strSecond, true);
        // False only when both flags are set, so with one flag missing every state leaves both
        // buttons enabled.
        const bool bEnable = !(bFlag1 && bFlag2);
        switch (nUssdState) {
        case 0:
        case 1:
            enableToolItem(strFirst, bEnable);
            break;
        case 2:
        case 3:
            enableToolItem(strSecond, bEnable);
            break;
        case 4:
        case 5:
            enableToolItem(strFirst, bEnable);
            enableToolItem(strSecond, bEnable);
            break;
        case 6:
            enableToolItem(strFirst, true);
            break;
        case 7:
            enableToolItem(strFirst, true);
            enableToolItem(strSecond, true);
            break;
        default:
            break;
        }
    }
    qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
}

// Does nothing outside the dynamic-SIM mode. With bRefresh false the SIM is not asked at all,
// which counts as no flag set: the USSD commands are disabled and the plug-in's button is hidden.
void MainToolBar::updateUSSDToolbarStatus(bool bRefresh)
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    if (!m_bImsiDynamicMatch) {
        return;
    }
    int nFlags = 0;
    bool bOk = false;
    if (bRefresh) {
        bOk = getImsiDynamicFlags(&nFlags);
    }
    // A failed read must not leave buttons enabled on stale or partial flags, hence bOk in each
    // condition.
    enableToolItem(QString(mtb::kCommandUssd1), bOk && (nFlags & kFlagUssd1));
    enableToolItem(QString(mtb::kCommandUssd2), bOk && (nFlags & kFlagUssd2));
    enableToolItem(QString(mtb::kCommandUssdUi), bOk && (nFlags & kFlagUssdUi));
    if (m_pUssdPluginAction) {
        // Another plug-in is brought forward before the button is hidden, because showUIPlugin
        // also moves the check mark away from it.
        if (m_pUssdPluginAction->isChecked() && !bOk) {
            // The USSD UI plug-in is in front but the SIM no longer offers it.
            if (QAction* pDefault = getDefaultUIPlugin()) {
                showUIPlugin(pDefault);
            }
            m_pUssdPluginAction->setVisible(false);
        } else {
            m_pUssdPluginAction->setVisible(bOk && (nFlags & kFlagUssdUiButton));
        }
    }
    relayout();
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}

// Asks the USSD plug-in for a status report, provided the dial-up plug-in is loaded. A request
// with bWithUssdCmd is dropped in the dynamic-SIM mode, where updateUSSDToolbarStatus sets the
// buttons from the SIM's flags.
void MainToolBar::RefreshUssdTool(bool bWithUssdCmd)
{
    if (bWithUssdCmd && m_bImsiDynamicMatch) {
        return;
    }
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    IPluginContainer* pContainer = Startup::GetPluginContainer();
    if (pContainer && pContainer->IsPluginLoaded(mtb::kDialupPluginId)) {
        fetchUssdInterface(pContainer);
        if (m_pUssd) {
            // Only asks the plug-in to report; its answer arrives as notification 0x180.
            bool bFlag1 = false;
            bool bFlag2 = false;
            qint32 nValue = bWithUssdCmd ? 7 : 0;
            m_pUssd->GetUssdStatus(&bFlag1, &bFlag2, &nValue, bWithUssdCmd ? 1 : 0);
        }
    }
    qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
}
