// SPDX-License-Identifier: BSD-3-Clause
#include "DashboardLog.h"

namespace dashboard {
// Defines, once for the program, the category that the header declares.
Q_LOGGING_CATEGORY(lcDashboard, "maintoolbar.dashboard")
}
