// SPDX-License-Identifier: BSD-3-Clause
// Log category of the dashboard's own lines, "maintoolbar.dashboard": they reach the
// terminal whatever the echo of the plug-in's log, and the log pane too.
#pragma once

#include <QLoggingCategory>

namespace dashboard {
Q_DECLARE_LOGGING_CATEGORY(lcDashboard)
}
