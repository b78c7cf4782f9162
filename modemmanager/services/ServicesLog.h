// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QLoggingCategory>

namespace mm {
// The same category as the device service's: one switch for the host on ModemManager.
Q_DECLARE_LOGGING_CATEGORY(lcModemServices)
} // namespace mm
