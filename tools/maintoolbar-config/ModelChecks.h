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

// The UI plug-ins of a plug-in library root: its plugins/ folders but the tool bar's.
QStringList uiPluginsOfRoot(const QString& strRoot);

class SourceText;

// Tool items the builder drops or builds otherwise than written: an insertion point
// that is no UI plug-in's button, a module without a plug-in folder (root only), a
// type it does not know.
QList<Diagnostic> checkToolItems(const WalkResult& walk, const SourceText& text, bool bRoot,
                                 const QString& strRoot, const QStringList& listUiPlugins);

// Resource ids without a translation in any of the .qm files of strDirectory.
QList<Diagnostic> checkTranslations(const WalkResult& walk, const SourceText& text,
                                    const QString& strDirectory);

// Images of the tool bar that lie outside Config.xml: the logo, the overflow arrow and
// the UI plug-ins' button icons, as the tool bar builds their paths.
QList<Diagnostic> checkRootImages(const QString& strRoot, const QStringList& listUiPlugins);
