// SPDX-License-Identifier: BSD-3-Clause
// The toolbar window of one plug-in root, drawn for each customisation name in turn.
#pragma once

#include "PreviewOptions.h"

#include <QString>

namespace preview {

// Needs a QApplication. False with the reason in *pError (one line) at the first
// name that cannot be drawn or written.
bool renderPreviews(const PreviewOptions& options, QString* pError);

} // namespace preview
