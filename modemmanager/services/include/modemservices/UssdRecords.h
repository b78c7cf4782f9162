// SPDX-License-Identifier: BSD-3-Clause
// What the toolbar hears of a USSD session: ModemManager's session state as the
// record of notification 0x180, and as the flags GetUssdStatus answers with.
#pragma once

#include "ModemServicesExport.h"

#include <HostRecords.h>

namespace mm {

// A full report (third flag set): idle enables both USSD buttons; a session in progress
// (active, or waiting for the user's answer) disables both, since ModemManager refuses
// a second session meanwhile. So does a service that is not available (no modem, or
// one below MM_MODEM_STATE_ENABLED, which ModemManager refuses USSD on), whatever the
// session's state.
MM_SERVICES_EXPORT UssdStateRecord ussdStateRecord(unsigned int nSessionState, bool bAvailable);

struct UssdStatusFlags
{
    bool bBusy;           // first flag: a session is in progress
    bool bAwaitingAnswer; // second flag: the network waits for the user's answer
};

// An unavailable service reads as busy.
MM_SERVICES_EXPORT UssdStatusFlags ussdStatusFlags(unsigned int nSessionState, bool bAvailable);

} // namespace mm
