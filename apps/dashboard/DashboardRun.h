// SPDX-License-Identifier: BSD-3-Clause
// The dashboard program: options, display check, start-up, script and screenshot.
#pragma once

namespace dashboard {

// Exit status: 0 done, 1 start-up failed or no display, 2 bad options.
int run(int argc, char** argv);

} // namespace dashboard
