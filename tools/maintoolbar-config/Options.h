// SPDX-License-Identifier: BSD-3-Clause
// The command line of maintoolbar-config.
#pragma once

#include <QString>
#include <QStringList>

struct Options
{
    QString strInput;
    // --all-sections: every input, each with its common part and all its sections.
    bool bAllSections = false;
    QStringList listInputs;
    QString strCustomizeName = QStringLiteral("common");
    // The dashboard's host setting (xframe, iconsuffix) unless given.
    QString strIconSuffix = QStringLiteral("32.png");
    // Folder of the compiled translations (.qm); empty: the dashboard's default.
    QString strTranslations;
    bool bJson = false;
    bool bStrict = false;
    bool bQuiet = false;
    bool bVerbose = false;
    // --preview FILE.png: draw the toolbar instead of reporting.
    QString strPreview;
    QString strLanguage = QStringLiteral("en");
    int nWidth = 1200;
    // --init DIR: write a starter plug-in root there.
    QString strInit;
};

struct ParsedOptions
{
    enum Outcome { Run, Help, Version, UsageError };

    Outcome outcome = Run;
    Options options;
    // The help or version text for Help and Version, the complaint for UsageError.
    QString strText;
};

ParsedOptions parseOptions(const QStringList& listArguments);
// The program's version and the Qt it runs on and was built with.
QString versionText();
