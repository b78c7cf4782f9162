// SPDX-License-Identifier: BSD-3-Clause
// Control and recording API of the simulated device service (VELT_* functions).
// Thread-safe: tests fire events from worker threads while the GUI thread calls in.
#pragma once

#include "SimExport.h"

#include <DeviceService.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sim {

enum class DevFn {
    RegisterDevInitEventCallback,
    RegisterDevMgrCallback,
    UnRegisterDevInitEventCallback,
    UnRegisterDevMgrCallback,
    RegisterNetSrvEvent,
    UnRegisterNetSrvEvent,
    GetSrvStatus,
    GetImsiInfo,
    GetCustomizeName,
    GetUserNumMemAbility,
    ReadUserNumItem
};

class SIM_DEVSRV_EXPORT SimDeviceService
{
public:
    // Every status 0, nothing registered, no calls, customisation name "common",
    // IMSI "262011234567890", number memory (0, 1, 1, 0, 0) with record 1 "+4915112345678".
    static void reset();

    // Status the function returns from now on. Without one, every function returns 0,
    // except ReadUserNumItem, which returns 1 (no such record) for an index without
    // a number. Outputs are written only when the status is 0. A register function
    // stores a non-null callback only then; an unregister function removes one
    // registration of the callback whatever it returns.
    static void setResult(DevFn fn, int32_t nStatus);
    // The function throws std::runtime_error instead of returning (any function),
    // after recording the call.
    static void setThrows(DevFn fn, bool bThrows);

    static void setSrvStatus(int32_t nStatus);
    // Raw bytes written to the caller's buffer, at most the buffer's size; a value of
    // that size or longer is written without a NUL.
    static void setCustomizeName(const QByteArray& baRaw);
    static void setImsi(const QByteArray& baRaw);
    static void setUserNumMemAbility(int32_t n1, int32_t n2, int32_t n3, int32_t n4, int32_t n5);
    // Raw bytes of the 128-byte number field of record nIndex (no NUL added when 128 long).
    static void setUserNumber(int32_t nIndex, const QByteArray& baRaw);

    // Function names in call order, e.g. "VELT_DevSrv_GetCustomizeName"; like the read
    // indexes, the latest BoundedRecord::kLimit only. The counts count every call.
    static QStringList calls();
    static int callCount(DevFn fn);
    static QList<int32_t> readUserNumIndexes();
    static void clearCalls();

    static int registeredDevInitCallbacks();
    static int registeredDevMgrCallbacks();
    static int registeredNetCallbacks();

    // Calls the registered callbacks on the calling thread; returns how many ran.
    static int deliverDevInitEvent(int32_t nEvent);
    static int deliverDevMgrEvent(int32_t nEvent);
    // With a status, pData points to it; without, pData is null.
    static int deliverNetEvent(uint32_t nEvent, std::optional<int32_t> status = std::nullopt);

    // The same on a new worker thread, joined before returning.
    static int fireDevInitEvent(int32_t nEvent);
    static int fireDevMgrEvent(int32_t nEvent);
    static int fireNetEvent(uint32_t nEvent, std::optional<int32_t> status = std::nullopt);

    static QString name(DevFn fn);
};

} // namespace sim
