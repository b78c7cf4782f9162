// SPDX-License-Identifier: BSD-3-Clause
// A device service other than the simulation behind the host's VELT_* functions, such
// as the one on ModemManager. While one is installed every VELT_* function answers from
// it, and the simulation's control API no longer reaches the plug-in. Install it before
// the plug-in loads and remove it after the plug-in has unregistered its callbacks.
#pragma once

#include "SimExport.h"

#include <DeviceService.h>

namespace sim {

class DeviceBackend
{
public:
    virtual ~DeviceBackend() = default;

    virtual int32_t registerDevInitCallback(VELT_DevEventCallback pCallback) = 0;
    virtual int32_t registerDevMgrCallback(VELT_DevEventCallback pCallback) = 0;
    virtual int32_t unregisterDevInitCallback(VELT_DevEventCallback pCallback) = 0;
    virtual int32_t unregisterDevMgrCallback(VELT_DevEventCallback pCallback) = 0;
    virtual int32_t registerNetCallback(VELT_NetEventCallback pCallback) = 0;
    virtual int32_t unregisterNetCallback(VELT_NetEventCallback pCallback) = 0;

    virtual int32_t srvStatus(int32_t* pStatus) = 0;
    virtual int32_t imsi(char* pBuffer) = 0;
    virtual int32_t customizeName(char* pBuffer) = 0;
    virtual int32_t userNumMemAbility(int32_t* pValue1, int32_t* pValue2, int32_t* pValue3,
                                      int32_t* pValue4, int32_t* pValue5) = 0;
    virtual int32_t readUserNumItem(int32_t nIndex, UserNumItem* pItem) = 0;
};

// Null puts the simulation back. The caller keeps the backend alive while installed.
SIM_DEVSRV_EXPORT void installDeviceBackend(DeviceBackend* pBackend);
SIM_DEVSRV_EXPORT DeviceBackend* installedDeviceBackend();

} // namespace sim
