// SPDX-License-Identifier: BSD-3-Clause
// What the host's callbacks hear when the modem changes: the device and network events
// of DeviceService.h that lead from one snapshot of the modem to the next.
#pragma once

#include <modemmanager/ModemSnapshot.h>

#include <QList>

#include <cstdint>

namespace mm {

struct ServiceEvent
{
    enum Target { DeviceInit, DeviceManager, Network };
    Target target;
    int32_t nEvent;
    // Network events: the status their data points to.
    int32_t nStatus = 0;

    bool operator==(const ServiceEvent& other) const
    {
        return target == other.target && nEvent == other.nEvent && nStatus == other.nStatus;
    }
};

// VELT_SRV_STATUS_FULL once registered where circuit-switched service is offered (home,
// roaming, and their "CSFB not preferred" forms); VELT_SRV_STATUS_LIMITED while enabled
// otherwise; VELT_SRV_STATUS_NONE without an enabled modem.
int32_t serviceStatus(const ModemSnapshot& snapshot);
// Enabled or further on (MM_MODEM_STATE_ENABLED and above).
bool isReady(const ModemSnapshot& snapshot);

// In order: the old modem's removal, the new one's arrival, a SIM change, readiness,
// a new service status.
QList<ServiceEvent> eventsBetween(const ModemSnapshot& before, const ModemSnapshot& after);

} // namespace mm
