// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/ModemSnapshot.h>

#include <tuple>

namespace mm {

// Derives answers from a snapshot's fields, narrows plain integers to ModemManager's enums, and
// compares whole snapshots, which lets ModemWatch::handleChange drop a notification that changed
// nothing.
bool ModemSnapshot::isConnected() const
{
    return bPresent && nState == MM_MODEM_STATE_CONNECTED;
}

// Gives -1 when the map has no count for the lock now required, which keeps "not known" apart from
// 0 tries left: with {2: 3}, lock 2 gives 3 and lock 4 gives -1.
int ModemSnapshot::unlockRetries() const
{
    const auto it = mapUnlockRetries.constFind(nUnlockRequired);
    return it == mapUnlockRetries.constEnd() ? -1 : int(it.value());
}

// The network's code stands in only while the SIM's id is empty, so a roaming SIM keeps its own
// operator.
QString ModemSnapshot::operatorId() const
{
    return strSimOperatorId.isEmpty() ? strOperatorCode : strSimOperatorId;
}

// The range starts below zero, as MM_MODEM_STATE_FAILED is -1: -1 stays FAILED, while 12, one past
// CONNECTED, becomes UNKNOWN.
MMModemState ModemSnapshot::modemState(qint64 nValue)
{
    return nValue >= MM_MODEM_STATE_FAILED && nValue <= MM_MODEM_STATE_CONNECTED
               ? MMModemState(nValue)
               : MM_MODEM_STATE_UNKNOWN;
}

MMModem3gppRegistrationState ModemSnapshot::registrationState(qint64 nValue)
{
    return nValue >= MM_MODEM_3GPP_REGISTRATION_STATE_IDLE &&
                   nValue <= MM_MODEM_3GPP_REGISTRATION_STATE_ATTACHED_RLOS
               ? MMModem3gppRegistrationState(nValue)
               : MM_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN;
}

MMModem3gppUssdSessionState ModemSnapshot::ussdSessionState(qint64 nValue)
{
    return nValue >= MM_MODEM_3GPP_USSD_SESSION_STATE_UNKNOWN &&
                   nValue <= MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE
               ? MMModem3gppUssdSessionState(nValue)
               : MM_MODEM_3GPP_USSD_SESSION_STATE_UNKNOWN;
}

bool ModemSnapshot::operator==(const ModemSnapshot& other) const
{
    // std::tie compares references, without copying the fields. A field left out here could change
    // alone and ModemWatch would not report it. nUssdStateReports makes a repeated report of the
    // same USSD state count as a change.
    const auto fields = [](const ModemSnapshot& s) {
        return std::tie(s.service, s.bPresent, s.strModemPath, s.strEquipmentId, s.strManufacturer,
                        s.strModel, s.nState, s.nRegistrationState, s.nAccessTechnologies,
                        s.nSignalQuality, s.strOperatorCode, s.strOperatorName, s.listOwnNumbers,
                        s.nUnlockRequired, s.mapUnlockRetries, s.strSimPath, s.strImsi,
                        s.strSimOperatorId, s.strSimOperatorName, s.strBearerPath,
                        s.bBearerConnected, s.strBearerInterface, s.strIpAddress, s.nBearerIpMethod,
                        s.nUssdState, s.nUssdStateReports, s.strUssdNetworkRequest,
                        s.strUssdNetworkNotification);
    };
    return fields(*this) == fields(other);
}

} // namespace mm
