// SPDX-License-Identifier: BSD-3-Clause
// The operator logo of the sample root: an emblem and a wordmark, drawn from
// strokes so that no font on the machine changes it.
#pragma once

#include <QImage>

namespace art {

QImage renderLogo();

} // namespace art
