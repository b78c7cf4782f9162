// SPDX-License-Identifier: BSD-3-Clause
// Findings about what the reader took: command ids that no command and no address
// answers, ids with blanks around them, icon files that are not there.
#pragma once

#include "Diagnostic.h"

#include <QHash>
#include <QList>
#include <QString>

struct WalkResult;

// Every finding about command ids and command-map keys.
QList<Diagnostic> checkCommands(const WalkResult& walk,
                                const QHash<QString, QString>& hashCommandMap);

// Icon files as the tool bar builds their paths under the plug-in library root:
// <root>/plugins/<module>/<icon>_<suffix> for buttons, <root>/plugins/XFramePlugin/<icon>
// for menu entries.
QList<Diagnostic> checkIcons(const WalkResult& walk, const QString& strRoot,
                             const QString& strIconSuffix);
