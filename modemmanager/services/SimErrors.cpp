// SPDX-License-Identifier: BSD-3-Clause
#include "SimErrors.h"

namespace mm {
namespace {

struct NamedError
{
    const char* pszName;
    SimError error;
};

// ModemManager's MobileEquipment errors, as libmm-glib names them on the bus.
const NamedError kSimErrors[] = {
    {"org.freedesktop.ModemManager1.Error.MobileEquipment.IncorrectPassword", SimError::WrongCode},
    {"org.freedesktop.ModemManager1.Error.MobileEquipment.SimPin", SimError::OtherCodeWanted},
    {"org.freedesktop.ModemManager1.Error.MobileEquipment.SimPuk", SimError::OtherCodeWanted},
    {"org.freedesktop.ModemManager1.Error.MobileEquipment.SimPin2", SimError::OtherCodeWanted},
    {"org.freedesktop.ModemManager1.Error.MobileEquipment.SimPuk2", SimError::OtherCodeWanted},
    {"org.freedesktop.ModemManager1.Error.MobileEquipment.SimFailure", SimError::Blocked},
    {"org.freedesktop.ModemManager1.Error.MobileEquipment.SimWrong", SimError::Blocked},
};

} // namespace

SimError simError(const QString& strErrorName)
{
    for (const NamedError& named : kSimErrors) {
        if (strErrorName == QLatin1String(named.pszName)) {
            return named.error;
        }
    }
    return SimError::Other;
}

} // namespace mm
