// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/UssdRecords.h>

#include <ModemManager.h>

namespace mm {
namespace {

// Record values (see UssdStateRecord): 7 enables both buttons; 4 with the first and
// second flag set disables both.
constexpr uint32_t kBothEnabled = 7;
constexpr uint32_t kBothByFlags = 4;

bool inSession(unsigned int nSessionState)
{
    return nSessionState == MM_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE ||
           nSessionState == MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE;
}

} // namespace

UssdStateRecord ussdStateRecord(unsigned int nSessionState, bool bAvailable)
{
    UssdStateRecord record{};
    const bool bBusy = !bAvailable || inSession(nSessionState);
    record.bFlag1 = bBusy ? 1 : 0;
    record.bFlag2 = bBusy ? 1 : 0;
    record.nUssdState = bBusy ? kBothByFlags : kBothEnabled;
    record.bFlag3 = 1;
    return record;
}

UssdStatusFlags ussdStatusFlags(unsigned int nSessionState, bool bAvailable)
{
    return UssdStatusFlags{!bAvailable || inSession(nSessionState),
                           bAvailable &&
                               nSessionState == MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE};
}

} // namespace mm
