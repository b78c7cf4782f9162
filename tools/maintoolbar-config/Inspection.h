// SPDX-License-Identifier: BSD-3-Clause
// One run of the tool over an opened input: the model from the tool bar's reader,
// the findings from the walks over the same file, the report and the exit status.
#pragma once

class ConfigInput;
struct Options;

// Exit status: 0 when the file was read to its end, 1 on a reading error or, with
// --strict, on a warning.
int inspect(const Options& options, const ConfigInput& input);
