// SPDX-License-Identifier: BSD-3-Clause
// Log category of the device service on ModemManager: "mtb.modemmanager".
#pragma once

#include <QLoggingCategory>

namespace mm {
Q_DECLARE_LOGGING_CATEGORY(lcModemManager)
}
