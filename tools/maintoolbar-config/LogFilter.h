// SPDX-License-Identifier: BSD-3-Clause
// Keeps the reader's own debug lines out of the tool's output.
#pragma once

// Turns the debug output of the category "maintoolbar.config" off.
void disableReaderLog();
