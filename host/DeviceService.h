// SPDX-License-Identifier: BSD-3-Clause
// Device-service library of the host. Every function returns 0 on success.
// Callbacks may be called on threads of the service.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(VELT_DEVSRV_LIBRARY)
#define VELT_API __attribute__((visibility("default")))
#else
#define VELT_API
#endif

// Buffer sizes the service writes into. A caller reads no further than these, also
// when the service wrote no NUL.
enum : std::size_t {
    VELT_CUSTOMIZE_NAME_BUFFER_SIZE = 129, // up to 128 characters and a NUL
    VELT_IMSI_BUFFER_SIZE = 32,
    VELT_USER_NUMBER_FIELD_SIZE = 128
};

// Statuses a function returns. Outputs are written only with VELT_OK.
enum : int32_t {
    VELT_OK = 0,
    VELT_ERROR_NO_RECORD = 1,       // the own-number memory has no record at that index
    VELT_ERROR_NOT_AVAILABLE = 2,   // no device, no SIM, or the value is not known
    VELT_ERROR_INVALID_ARGUMENT = 3 // a null pointer where the function writes
};

// Network service statuses (VELT_NetSrv_GetSrvStatus, network event data).
enum : int32_t {
    VELT_SRV_STATUS_NONE = 0,    // no device, or the device is not enabled
    VELT_SRV_STATUS_LIMITED = 1, // enabled, but no network service the toolbar can use
    VELT_SRV_STATUS_FULL = 2     // registered with circuit-switched service: USSD works
};

// Device events. VELT_DEV_EVENT_READY goes to the device-initialisation callbacks, the
// others to the device-manager callbacks.
enum : int32_t {
    VELT_DEV_EVENT_READY = 0x19c9,   // the device finished initialising and is enabled
    VELT_DEV_EVENT_ARRIVED = 0x19ca, // a device is now the host's device
    VELT_DEV_EVENT_REMOVED = 0x19cb, // the host's device is gone
    VELT_DEV_EVENT_SIM_CHANGED = 0x19cc
};

// Network events. The data of VELT_NET_EVENT_SERVICE_STATUS points to the new status.
enum : uint32_t { VELT_NET_EVENT_SERVICE_STATUS = 4 };

// One record of the SIM's own-number memory.
struct UserNumItem
{
    char szReserved[260];
    char szNumber[VELT_USER_NUMBER_FIELD_SIZE];
};

static_assert(sizeof(UserNumItem) == 388, "UserNumItem is 388 bytes");
static_assert(offsetof(UserNumItem, szNumber) == 260, "number field at 260");

extern "C" {

typedef bool (*VELT_DevEventCallback)(int32_t nEvent, void* pData);
typedef bool (*VELT_NetEventCallback)(uint32_t nEvent, void* pData);

VELT_API int32_t VELT_DevSrv_RegisterDevInitEventCallback(VELT_DevEventCallback pCallback);
VELT_API int32_t VELT_DevSrv_RegisterDevMgrCallback(VELT_DevEventCallback pCallback);
VELT_API int32_t VELT_DevSrv_UnRegisterDevInitEventCallback(VELT_DevEventCallback pCallback);
VELT_API int32_t VELT_DevSrv_UnRegisterDevMgrCallback(VELT_DevEventCallback pCallback);
VELT_API int32_t VELT_NetSrv_RegisterNetSrvEvent(VELT_NetEventCallback pCallback);
VELT_API int32_t VELT_NetSrv_UnRegisterNetSrvEvent(VELT_NetEventCallback pCallback);

VELT_API int32_t VELT_NetSrv_GetSrvStatus(int32_t* pStatus);
// pBuffer holds VELT_IMSI_BUFFER_SIZE bytes.
VELT_API int32_t VELT_DevSrv_GetImsiInfo(char* pBuffer);
// pBuffer holds VELT_CUSTOMIZE_NAME_BUFFER_SIZE bytes.
VELT_API int32_t VELT_DevSrv_GetCustomizeName(char* pBuffer);
VELT_API int32_t VELT_DevSrv_GetUserNumMemAbility(int32_t* pValue1, int32_t* pValue2,
                                                  int32_t* pValue3, int32_t* pValue4,
                                                  int32_t* pValue5);
VELT_API int32_t VELT_DevSrv_ReadUserNumItem(int32_t nIndex, UserNumItem* pItem);
}
