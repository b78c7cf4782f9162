// SPDX-License-Identifier: BSD-3-Clause
// maintoolbar-config --init: a plug-in root to start from, with a commented
// Config.xml, the icons it names, the UI plug-ins' icons and a logo.
#pragma once

#include <QString>

// Writes the root into strDir, which must not exist or be empty. Returns the exit
// status; a failure is one line on stderr.
int writeStarterRoot(const QString& strDir);
