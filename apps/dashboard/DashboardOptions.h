// SPDX-License-Identifier: BSD-3-Clause
// The dashboard's command line and the folders it falls back to.
#pragma once

#include "NotifyScript.h"

#include <QCommandLineParser>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace dashboard {

struct DashboardOptions
{
    QString strPluginDir;
    QString strRoot;
    QString strCustomize = QStringLiteral("common");
    QString strLanguage = QStringLiteral("en");
    QString strTranslations;
    QList<ScriptStep> listScript;
    QString strScreenshot;
    QSize size = QSize(1600, 1000);
    // Also hand the plug-in's log to the handler installed before (the terminal).
    bool bEchoLog = true;
    bool bExitAfterFirstFrame = false;
    // INI file of host settings, read over the dashboard's own; empty: none.
    QString strSettings;
    // Run the configuration checker over the root at start; findings go to the log.
    bool bCheckRoot = true;
    // The modem ModemManager runs instead of the simulated one.
    bool bModemManager = false;
};

// Folders tried for the plug-in library, relative to the binary's folder: the build
// tree's, then the installed one.
QStringList pluginDirCandidates(const QString& strAppDir);
// The first candidate that holds the library; empty when none does.
QString findPluginDir(const QString& strAppDir);
QString defaultSampleRoot(const QString& strAppDir);
QString defaultTranslationsDir(const QString& strAppDir);

class OptionParser
{
public:
    enum Outcome { Run, Help, Error };

    OptionParser();
    // listArgs includes the program; strAppDir is the binary's folder.
    Outcome parse(const QStringList& listArgs, const QString& strAppDir);
    const DashboardOptions& options() const { return m_options; }
    QString errorText() const { return m_strError; }
    // Needs a QCoreApplication, for the program name.
    QString helpText() const;

private:
    bool fail(const QString& strError);
    bool readFolders(const QString& strAppDir);
    bool readSize();
    bool readModem();

    QCommandLineParser m_parser;
    DashboardOptions m_options;
    QString m_strError;
};

} // namespace dashboard
