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

} // namespace

void CustomToolBar::RegisterCallBack()
{
    // A failed step leaves the earlier registrations in place; the toolbar then keeps
    // working from host notifications alone.
    qCDebug(lcToolBar, "%s : %s : %s : VELT_DevSrv_RegisterDevInitEventCallbackcalled", MTB_TIME,
            kSrcMainToolBar, __func__);
    if (VELT_DevSrv_RegisterDevInitEventCallback(OnDevMgrInitEventCB) != 0) {
        qCWarning(lcToolBar,
                  "%s : %s : %s : VELT_DevSrv_RegisterDevInitEventCallbackreturned error", MTB_TIME,
                  kSrcMainToolBar, __func__);
        return;
    }
    qCDebug(lcToolBar, "%s : %s : %s : VELT_DevSrv_RegisterDevInitEventCallbackreturned success",
            MTB_TIME, kSrcMainToolBar, __func__);

    qCDebug(lcToolBar, "%s : %s : %s : VELT_DevSrv_RegisterDevMgrCallback called", MTB_TIME,
            kSrcMainToolBar, __func__);
    if (VELT_DevSrv_RegisterDevMgrCallback(OnDevMgrInitEventCB) != 0) {
        qCWarning(lcToolBar, "%s : %s : %s : VELT_DevSrv_RegisterDevMgrCallback returned error",
                  MTB_TIME, kSrcMainToolBar, __func__);
        return;
    }
    qCDebug(lcToolBar, "%s : %s : %s : VELT_DevSrv_RegisterDevMgrCallback returned success",
            MTB_TIME, kSrcMainToolBar, __func__);

    qCDebug(lcToolBar, "%s : %s : %s : VELT_NetSrv_RegisterNetSrvEventcalled", MTB_TIME,
            kSrcMainToolBar, __func__);
    if (VELT_NetSrv_RegisterNetSrvEvent(OnNetSrvEventCB) != 0) {
        qCWarning(lcToolBar, "%s : %s : %s : VELT_NetSrv_RegisterNetSrvEventreturned error",
                  MTB_TIME, kSrcMainToolBar, __func__);
    } else {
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
    qCDebug(lcToolBar, "%s: %s exit", kSrcMainToolBar, __func__);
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
