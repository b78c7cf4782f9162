// SPDX-License-Identifier: BSD-3-Clause
#include "DashboardRun.h"

#include "DashboardOptions.h"
#include "DashboardWindow.h"
#include "FirstFrameExit.h"
#include "LogPane.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QSettings>
#include <QStringList>

#include <cstdio>

namespace dashboard {

namespace {

constexpr const char kProgram[] = "maintoolbar-dashboard";

void printError(const QString& strText)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(strText));
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The binary's folder, known before any application object exists.
QString appDir(const char* pszArgv0)
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString strTarget = self.symLinkTarget();
    if (!strTarget.isEmpty()) {
        return QFileInfo(strTarget).absolutePath();
    }
    return QFileInfo(QString::fromLocal8Bit(pszArgv0)).absolutePath();
}

int showWindow(const DashboardOptions& options)
{
    DashboardWindow window(options);
    FirstFrameExit firstFrame;
    if (options.bExitAfterFirstFrame) {
        window.installEventFilter(&firstFrame);
    }
    QString strError;
    if (!window.start(&strError)) {
        printError(strError);
        return 1;
    }
    if (options.bRestoreLayout) {
        QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                           QString::fromLatin1(kSettingsApplication));
        window.restoreLayout(settings);
    }
    window.show();
    QCoreApplication::processEvents();
    for (const ScriptStep& step : options.listScript) {
        runStep(step, window);
    }
    if (options.strScreenshot.isEmpty()) {
        return QApplication::exec();
    }
    // On a real modem, what ModemManager has to tell first: the picture shows the modem.
    window.waitForModem(5000);
    // The docks and the log's last batch show too.
    window.showDocks();
    window.logPane()->flush();
    QCoreApplication::processEvents();
    if (!window.grab().save(options.strScreenshot, "PNG")) {
        printError(QStringLiteral("cannot write the screenshot %1").arg(options.strScreenshot));
        return 1;
    }
    return 0;
}

} // namespace

int run(int argc, char** argv)
{
    QStringList listArgs;
    for (int nArg = 0; nArg < argc; ++nArg) {
        listArgs.append(QString::fromLocal8Bit(argv[nArg]));
    }
    const QString strAppDir = appDir(argv[0]);
    OptionParser parser;
    const OptionParser::Outcome outcome = parser.parse(listArgs, strAppDir);
    if (outcome == OptionParser::Error) {
        printError(parser.errorText());
        std::fprintf(stderr, "Try '%s --help'.\n", kProgram);
        return 2;
    }
    if (outcome == OptionParser::Version) {
        std::fputs(qPrintable(versionText()), stdout);
        return 0;
    }
    if (outcome == OptionParser::Help) {
        // Only for the program name in the usage line; no display needed.
        QCoreApplication app(argc, argv);
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const DashboardOptions& options = parser.options();
    if (options.strPluginDir.isEmpty()) {
        printError(QStringLiteral("no %1 in %2; give --plugin-dir DIR")
                       .arg(PluginLibrary::fileName(),
                            pluginDirCandidates(strAppDir).join(QStringLiteral(" or "))));
        return 1;
    }
    if (!hasDisplay()) {
        if (options.strScreenshot.isEmpty()) {
            printError(QStringLiteral("no display (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                                      "--screenshot FILE renders the window offscreen, e.g.\n"
                                      "  %1 --screenshot dashboard.png")
                           .arg(QLatin1String(kProgram)));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QLatin1String(kProgram));
    return showWindow(options);
}

} // namespace dashboard
