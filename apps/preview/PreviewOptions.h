// SPDX-License-Identifier: BSD-3-Clause
// The command line of maintoolbar-preview.
#pragma once

#include <QString>
#include <QStringList>

namespace preview {

struct PreviewOptions
{
    QString strRoot;
    QString strOutput;
    // One picture each, in this order.
    QStringList listCustomizeNames{QStringLiteral("common")};
    QString strLanguage = QStringLiteral("en");
    int nWidth = 1200;
    QString strPluginDir;
    QString strTranslations;
    bool bVerbose = false;
};

inline constexpr int kMinWidth = 320;
inline constexpr int kMaxWidth = 10000;

struct ParsedPreviewOptions
{
    enum Outcome { Run, Help, UsageError };

    Outcome outcome = Run;
    PreviewOptions options;
    QString strText;
};

// listArguments includes the program; strAppDir is the binary's folder, from which
// the plug-in and translation folders default as the dashboard's do.
ParsedPreviewOptions parsePreviewOptions(const QStringList& listArguments,
                                         const QString& strAppDir);

// The file of one customisation name: FILE itself for a single name, FILE-<name>.png
// for several, with the characters a file name cannot hold replaced.
QString outputFile(const QString& strOutput, const QString& strName, bool bSeveral);

} // namespace preview
