// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

namespace mm {

// What an answer to SendPin or SendPuk means for the unlock.
enum class SimError {
    // The code was wrong; the SIM counts a try down.
    WrongCode,
    // The SIM wants another code now (the PUK after the last wrong PIN).
    OtherCodeWanted,
    // The SIM takes no code any more.
    Blocked,
    // Anything else: the bus, the modem, ModemManager.
    Other
};

// By the D-Bus error's name (org.freedesktop.ModemManager1.Error.*).
SimError simError(const QString& strErrorName);

} // namespace mm
