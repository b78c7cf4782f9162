// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/ModemSnapshot.h>

#include <tuple>

namespace mm {

QString ModemSnapshot::operatorId() const
{
    return strSimOperatorId.isEmpty() ? strOperatorCode : strSimOperatorId;
}

bool ModemSnapshot::operator==(const ModemSnapshot& other) const
{
    const auto fields = [](const ModemSnapshot& s) {
        return std::tie(s.bPresent, s.strModemPath, s.strEquipmentId, s.strManufacturer, s.strModel,
                        s.nState, s.nRegistrationState, s.nAccessTechnologies, s.nSignalQuality,
                        s.strOperatorCode, s.strOperatorName, s.listOwnNumbers, s.strSimPath,
                        s.strImsi, s.strSimOperatorId, s.strSimOperatorName);
    };
    return fields(*this) == fields(other);
}

} // namespace mm
