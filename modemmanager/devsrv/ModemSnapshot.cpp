// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/ModemSnapshot.h>

#include <ModemManager.h>

#include <tuple>

namespace mm {

bool ModemSnapshot::isConnected() const
{
    return bPresent && nState == MM_MODEM_STATE_CONNECTED;
}

int ModemSnapshot::unlockRetries() const
{
    const auto it = mapUnlockRetries.constFind(nUnlockRequired);
    return it == mapUnlockRetries.constEnd() ? -1 : int(it.value());
}

QString ModemSnapshot::operatorId() const
{
    return strSimOperatorId.isEmpty() ? strOperatorCode : strSimOperatorId;
}

bool ModemSnapshot::operator==(const ModemSnapshot& other) const
{
    const auto fields = [](const ModemSnapshot& s) {
        return std::tie(s.service, s.bPresent, s.strModemPath, s.strEquipmentId, s.strManufacturer,
                        s.strModel, s.nState, s.nRegistrationState, s.nAccessTechnologies,
                        s.nSignalQuality, s.strOperatorCode, s.strOperatorName, s.listOwnNumbers,
                        s.nUnlockRequired, s.mapUnlockRetries, s.strSimPath, s.strImsi,
                        s.strSimOperatorId, s.strSimOperatorName, s.strBearerPath,
                        s.bBearerConnected, s.strBearerInterface, s.strIpAddress, s.nUssdState,
                        s.nUssdStateReports, s.strUssdNetworkRequest, s.strUssdNetworkNotification);
    };
    return fields(*this) == fields(other);
}

} // namespace mm
