// SPDX-License-Identifier: BSD-3-Clause
// What each error NetworkManager answers with means to the person who clicked, in words,
// by its kind in the one table of every failure (CallFailure).
#pragma once

#include <QString>

class QDBusError;

namespace mm {

// The meaning of the error in the current language, e.g. "you may not control the
// network connections (polkit said no)"; the error's own name and text go to the log.
QString networkManagerErrorText(const QDBusError& error);

} // namespace mm
