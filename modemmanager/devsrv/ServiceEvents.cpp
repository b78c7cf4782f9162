// SPDX-License-Identifier: BSD-3-Clause
#include "ServiceEvents.h"

#include <DeviceService.h>
#include <ModemManager.h>

namespace mm {

// Translates the step from one modem snapshot to the next into the host's events. eventsBetween
// compares the two and applies isReady and serviceStatus to each side; nothing is remembered
// between calls, so the caller supplies the earlier snapshot. The comparisons rely on the numeric
// order of ModemManager's states.
bool isReady(const ModemSnapshot& snapshot)
{
    return snapshot.bPresent && snapshot.nState >= MM_MODEM_STATE_ENABLED;
}

int32_t serviceStatus(const ModemSnapshot& snapshot)
{
    if (!isReady(snapshot)) {
        return VELT_SRV_STATUS_NONE;
    }
    // Enabled or searching: the registration state is not consulted yet, so a leftover HOME cannot
    // give FULL.
    if (snapshot.nState < MM_MODEM_STATE_REGISTERED) {
        return VELT_SRV_STATUS_LIMITED;
    }
    switch (snapshot.nRegistrationState) {
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME:
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING:
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME_CSFB_NOT_PREFERRED:
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING_CSFB_NOT_PREFERRED:
        return VELT_SRV_STATUS_FULL;
    default:
        // SMS-only, emergency-only and packet-only attachments carry no USSD.
        return VELT_SRV_STATUS_LIMITED;
    }
}

QList<ServiceEvent> eventsBetween(const ModemSnapshot& before, const ModemSnapshot& after)
{
    QList<ServiceEvent> listEvents;
    // The object path identifies the modem: one that comes back under another path counts as
    // removed and arrived. Also false when both snapshots are without a modem.
    const bool bSameModem =
        before.bPresent && after.bPresent && before.strModemPath == after.strModemPath;
    if (before.bPresent && !bSameModem) {
        listEvents.append({ServiceEvent::DeviceManager, VELT_DEV_EVENT_REMOVED});
    }
    if (after.bPresent && !bSameModem) {
        listEvents.append({ServiceEvent::DeviceManager, VELT_DEV_EVENT_ARRIVED});
    }
    // The SIM's data, and the operator id that the customisation follows: the SIM's,
    // else the network's.
    if (bSameModem && (before.strSimPath != after.strSimPath || before.strImsi != after.strImsi ||
                       before.strSimOperatorId != after.strSimOperatorId ||
                       before.operatorId() != after.operatorId())) {
        listEvents.append({ServiceEvent::DeviceManager, VELT_DEV_EVENT_SIM_CHANGED});
    }
    // A new modem that is already enabled gets READY right after ARRIVED; a known one gets it each
    // time it climbs from below ENABLED.
    if (isReady(after) && (!bSameModem || !isReady(before))) {
        listEvents.append({ServiceEvent::DeviceInit, VELT_DEV_EVENT_READY});
    }
    const int32_t nStatus = serviceStatus(after);
    // A new modem's status is sent even when equal to the old one's: going from one modem at FULL
    // to another at FULL reports FULL again.
    if (nStatus != serviceStatus(before) || (!bSameModem && after.bPresent)) {
        listEvents.append({ServiceEvent::Network, int32_t(VELT_NET_EVENT_SERVICE_STATUS), nStatus});
    }
    return listEvents;
}

} // namespace mm
