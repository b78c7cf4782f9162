// SPDX-License-Identifier: BSD-3-Clause
// What the toolbar hears of a USSD session: ModemManager's session state as the
// record of notification 0x180, and as the flags GetUssdStatus answers with.
#pragma once

#include "ModemServicesExport.h"

#include <HostRecords.h>

namespace mm {

// A full report (third flag set): idle enables both USSD buttons; a session in progress
// (active, or waiting for the user's answer) disables both, since ModemManager refuses
// a second session meanwhile.
MM_SERVICES_EXPORT UssdStateRecord ussdStateRecord(unsigned int nSessionState);

struct UssdStatusFlags
{
    bool bBusy;           // first flag: a session is in progress
    bool bAwaitingAnswer; // second flag: the network waits for the user's answer
};

MM_SERVICES_EXPORT UssdStatusFlags ussdStatusFlags(unsigned int nSessionState);

} // namespace mm
