// SPDX-License-Identifier: BSD-3-Clause
// Why NetworkManager's activation failed, in words: its NMDeviceStateReason values.
#pragma once

#include <QString>

namespace mm {

// The reason in the current language, e.g. "the network denied the registration".
QString deviceStateReasonText(unsigned int nReason);

} // namespace mm
