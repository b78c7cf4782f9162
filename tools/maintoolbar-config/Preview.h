// SPDX-License-Identifier: BSD-3-Clause
// maintoolbar-config --preview: the toolbar as the plug-in builds it, drawn by
// maintoolbar-preview, which runs on the simulated host that this tool must not link.
#pragma once

#include <QString>
#include <QStringList>

class ConfigInput;
struct Options;

// Where the tool looks for maintoolbar-preview: beside its own binary.
QString previewProgram();
// The arguments for maintoolbar-preview that draw listNames, one picture each
// (FILE-<name>.png when there are several).
QStringList previewArguments(const Options& options, const QString& strRoot,
                             const QStringList& listNames);
// Runs maintoolbar-preview for the input's root and the names; the exit status.
int runPreview(const Options& options, const ConfigInput& input, const QStringList& listNames);
