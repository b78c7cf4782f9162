// SPDX-License-Identifier: BSD-3-Clause
#include "ServicesLog.h"

namespace mm {
// Defines the category the header declares; logging rules select it by this name.
Q_LOGGING_CATEGORY(lcModemServices, "mtb.modemmanager")
}
