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
    // Room for the whole simulator beside the log on a 1366x768 screen with a desktop panel.
    QSize size = QSize(1300, 720);
    // Geometry and docks from the dashboard's settings at start (not with --size), and
    // saved there on close; off for screenshots and in-process windows, to stay the same.
    bool bRestoreLayout = false;
    bool bSaveLayout = false;
    // Also hand the plug-in's log and Qt's own notes to the handler installed before
    // (the terminal); without, the terminal hears the dashboard's own lines only.
    bool bEchoLog = false;
    bool bExitAfterFirstFrame = false;
    // INI file of host settings, read over the dashboard's own; empty: none.
    QString strSettings;
    // Run the configuration checker over the root at start; findings go to the log.
    bool bCheckRoot = true;
    // The modem ModemManager runs instead of the simulated one.
    bool bModemManager = false;
    // The kind was auto: bModemManager says whether ModemManager was on the system bus
    // at start.
    bool bModemAuto = false;
};

// Whether ModemManager owns its name on the system bus now; false without a system bus.
bool modemManagerOnSystemBus();

// Folders tried for the plug-in library, relative to the binary's folder: the build
// tree's, then the installed one.
QStringList pluginDirCandidates(const QString& strAppDir);
// The first candidate that holds the library; empty when none does.
QString findPluginDir(const QString& strAppDir);
QString defaultSampleRoot(const QString& strAppDir);
QString defaultTranslationsDir(const QString& strAppDir);
// The program's version line and the Qt it runs on and was built with.
QString versionText();
// Where the dashboard keeps its settings: the modem, the window's layout.
constexpr const char kSettingsOrganisation[] = "maintoolbar";
constexpr const char kSettingsApplication[] = "maintoolbar-dashboard";

class OptionParser
{
public:
    enum Outcome { Run, Help, Version, Error };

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
