// SPDX-License-Identifier: BSD-3-Clause
// What the user reads when a call to ModemManager did not succeed: what was asked and,
// from the failure's kind, why it did not happen, in the window's language. The error's
// own name and text are in the log pane only.
#pragma once

#include <modemmanager/CallFailure.h>
#include <modemservices/ModemCommands.h>

#include <QString>

namespace dashboard {

QString failureText(mm::ModemCommands::Command command, const mm::CallFailure& failure);

} // namespace dashboard
