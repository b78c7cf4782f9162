// SPDX-License-Identifier: BSD-3-Clause
#include "ModemManagerLog.h"

namespace mm {
// Defines the category once for all sources that include the header.
Q_LOGGING_CATEGORY(lcModemManager, "mtb.modemmanager")
}
