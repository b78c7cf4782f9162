// SPDX-License-Identifier: BSD-3-Clause
// Device and network events: the callbacks registered with the device service only
// emit the window's signals, which Qt queues to the GUI thread.
#include "CustomToolBar.h"
#include "LogLine.h"

#include <DeviceService.h>

#include <cstring>

using mtb::kSrcMainToolBar;

namespace {

const int32_t kDeviceInitialised = 0x19c9;
const int32_t kServiceStatusUssdReady = 2;

// The registrations belong to the process, not to one window: a window built after
// the host deleted the last one, or after a Destroy, must not register a second time,
// or every event would run twice and one registration would outlive the plug-in.
// Touched on the GUI thread only.
struct Registrations
{
    bool bDevInit = false;
    bool bDevMgr = false;
    bool bNet = false;
};

Registrations& registrations()
{
    static Registrations s_registrations;
    return s_registrations;
}

} // namespace

void CustomToolBar::RegisterCallBack()
{
    // A failed step leaves the earlier registrations in place; the toolbar then keeps
    // working from host notifications alone.
    Registrations& live = registrations();
    if (live.bDevInit) {
        qCDebug(lcToolBar,
                "%s : %s : %s : VELT_DevSrv_RegisterDevInitEventCallback already registered",
                MTB_TIME, kSrcMainToolBar, __func__);
    } else {
        qCDebug(lcToolBar, "%s : %s : %s : VELT_DevSrv_RegisterDevInitEventCallbackcalled",
                MTB_TIME, kSrcMainToolBar, __func__);
        if (VELT_DevSrv_RegisterDevInitEventCallback(OnDevMgrInitEventCB) != 0) {
            qCWarning(lcToolBar,
                      "%s : %s : %s : VELT_DevSrv_RegisterDevInitEventCallbackreturned error",
                      MTB_TIME, kSrcMainToolBar, __func__);
            return;
        }
        live.bDevInit = true;
        qCDebug(lcToolBar,
                "%s : %s : %s : VELT_DevSrv_RegisterDevInitEventCallbackreturned success", MTB_TIME,
                kSrcMainToolBar, __func__);
    }

    if (live.bDevMgr) {
        qCDebug(lcToolBar, "%s : %s : %s : VELT_DevSrv_RegisterDevMgrCallback already registered",
                MTB_TIME, kSrcMainToolBar, __func__);
    } else {
        qCDebug(lcToolBar, "%s : %s : %s : VELT_DevSrv_RegisterDevMgrCallback called", MTB_TIME,
                kSrcMainToolBar, __func__);
        if (VELT_DevSrv_RegisterDevMgrCallback(OnDevMgrInitEventCB) != 0) {
            qCWarning(lcToolBar, "%s : %s : %s : VELT_DevSrv_RegisterDevMgrCallback returned error",
                      MTB_TIME, kSrcMainToolBar, __func__);
            return;
        }
        live.bDevMgr = true;
        qCDebug(lcToolBar, "%s : %s : %s : VELT_DevSrv_RegisterDevMgrCallback returned success",
                MTB_TIME, kSrcMainToolBar, __func__);
    }

    if (live.bNet) {
        qCDebug(lcToolBar, "%s : %s : %s : VELT_NetSrv_RegisterNetSrvEvent already registered",
                MTB_TIME, kSrcMainToolBar, __func__);
        return;
    }
    qCDebug(lcToolBar, "%s : %s : %s : VELT_NetSrv_RegisterNetSrvEventcalled", MTB_TIME,
            kSrcMainToolBar, __func__);
    if (VELT_NetSrv_RegisterNetSrvEvent(OnNetSrvEventCB) != 0) {
        qCWarning(lcToolBar, "%s : %s : %s : VELT_NetSrv_RegisterNetSrvEventreturned error",
                  MTB_TIME, kSrcMainToolBar, __func__);
    } else {
        live.bNet = true;
        qCDebug(lcToolBar, "%s : %s : %s : VELT_NetSrv_RegisterNetSrvEventreturned success",
                MTB_TIME, kSrcMainToolBar, __func__);
    }
}

void CustomToolBar::unSDKRegisterEvent()
{
    qCDebug(lcToolBar, "%s: %s called", kSrcMainToolBar, __func__);
    // No exception may leave the plug-in into the host.
    try {
        VELT_DevSrv_UnRegisterDevInitEventCallback(OnDevMgrInitEventCB);
        VELT_DevSrv_UnRegisterDevMgrCallback(OnDevMgrInitEventCB);
        VELT_NetSrv_UnRegisterNetSrvEvent(OnNetSrvEventCB);
    } catch (...) {
    }
    // The service's answers are not examined: a registration counts as gone.
    registrations() = Registrations();
    qCDebug(lcToolBar, "%s: %s exit", kSrcMainToolBar, __func__);
}

void CustomToolBar::unregisterLeftoverCallbacks()
{
    Registrations& live = registrations();
    if (!live.bDevInit && !live.bDevMgr && !live.bNet) {
        return;
    }
    qCWarning(lcToolBar, "%s: %s: callbacks still registered at teardown: unregistered",
              kSrcMainToolBar, __func__);
    try {
        if (live.bDevInit) {
            VELT_DevSrv_UnRegisterDevInitEventCallback(OnDevMgrInitEventCB);
        }
        if (live.bDevMgr) {
            VELT_DevSrv_UnRegisterDevMgrCallback(OnDevMgrInitEventCB);
        }
        if (live.bNet) {
            VELT_NetSrv_UnRegisterNetSrvEvent(OnNetSrvEventCB);
        }
    } catch (...) {
    }
    live = Registrations();
}

bool OnDevMgrInitEventCB(int32_t nEvent, void*)
{
    qCDebug(lcToolBar, "%s : %s : %s : Entered, Event = %d", MTB_TIME, kSrcMainToolBar, __func__,
            int(nEvent));
    if (nEvent == kDeviceInitialised) {
        CustomToolBar::emitRefeshUssd();
    }
    return true;
}

bool OnNetSrvEventCB(uint32_t nEvent, void* pData)
{
    qCDebug(lcToolBar, "%s : %s : %s : Entered", MTB_TIME, kSrcMainToolBar, __func__);
    switch (nEvent) {
    case 0:
    case 8:
    case 9:
        CustomToolBar::emitRefeshUssd();
        break;
    case 4:
    case 10: {
        // Without data there is no status to read; it counts as "not ready".
        int32_t nStatus = 0;
        if (pData) {
            std::memcpy(&nStatus, pData, sizeof(nStatus));
        }
        if (pData && nStatus == kServiceStatusUssdReady) {
            CustomToolBar::emitRefreshUssdWithUssdCmd();
        } else {
            CustomToolBar::emitRefeshUssd();
        }
        break;
    }
    default:
        qCDebug(lcToolBar, "%s : %s : %s : event ignored", MTB_TIME, kSrcMainToolBar, __func__);
        break;
    }
    return true;
}
