// SPDX-License-Identifier: BSD-3-Clause
#include "DashboardRun.h"

#include "DashboardOptions.h"
#include "DashboardWindow.h"
#include "FirstFrameExit.h"
#include "LogPane.h"
#include "RootCheck.h"

#include <modemmanager/ModemManagerService.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace dashboard {

namespace {

// Takes the program from its arguments to its exit status. run() deals with bad options, --version
// and --help first, then checks the plug-in folder and the display, and only then creates the
// QApplication and calls showWindow(). The display is probed beforehand because Qt would abort
// without one; when a screenshot is asked for, Qt's offscreen platform is used instead.
// showWindow() starts the window, runs the script steps, and then either enters the event loop or
// saves a picture and returns.
constexpr const char kProgram[] = "maintoolbar-dashboard";

void printError(const QString& strText)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(strText));
}

// Tells whether a server accepts a connection on this Unix socket; the connection is closed again
// at once. Any failure, a name too long included, counts as no.
bool connectsTo(const QByteArray& baPath, bool bAbstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Linux marks an abstract socket name by a leading zero byte. The zeroed address already has
    // it, so the name is just copied one byte further on.
    const size_t nOffset = bAbstract ? 1 : 0;
    if (size_t(baPath.size()) + nOffset >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + nOffset, baPath.constData(), size_t(baPath.size()));
    const int nSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (nSocket < 0) {
        return false;
    }
    // An abstract name is matched over its whole length, so the length must end with the last byte
    // of the name; trailing zeros would make it another name. For "/tmp/.X11-unix/X0" that is 2 +
    // 1 + 17 = 20.
    const auto nLength =
        socklen_t(offsetof(sockaddr_un, sun_path) + nOffset + size_t(baPath.size()));
    const bool bConnected =
        ::connect(nSocket, reinterpret_cast<const sockaddr*>(&address), nLength) == 0;
    ::close(nSocket);
    return bConnected;
}

// A local X display (":N" or ":N.S") is there when its server takes a connection;
// Qt would abort on one that is not. Other forms are left to Qt.
bool xServerAnswers(const QString& strDisplay)
{
    // Matches ":0", "unix:0" and ":1.0", with the display number in group 2; "host:0" does not
    // match and is passed as usable.
    static const QRegularExpression local(QStringLiteral("^(unix)?:(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch match = local.match(strDisplay);
    if (!match.hasMatch()) {
        return true;
    }
    // The screen number plays no part: ":1.0" leads to ".../X1".
    const QByteArray baPath = "/tmp/.X11-unix/X" + match.captured(2).toLatin1();
    return connectsTo(baPath, false) || connectsTo(baPath, true);
}

// Empty when a display is usable, else why not.
QString displayProblem()
{
    // With a platform chosen explicitly or a Wayland display named, DISPLAY is not examined.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QString();
    }
    const QString strDisplay = qEnvironmentVariable("DISPLAY");
    if (strDisplay.isEmpty()) {
        return QStringLiteral("no display (DISPLAY and WAYLAND_DISPLAY are unset)");
    }
    if (!xServerAnswers(strDisplay)) {
        return QStringLiteral("no display: no X server answers on DISPLAY=%1").arg(strDisplay);
    }
    return QString();
}

// Outside a desktop session (a root shell, ssh) there is no runtime folder, and Qt says
// so on every start before it falls back to a private one in the temporary folder. The
// dashboard keeps nothing there: it takes such a folder itself, quietly, when it is the
// user's own and no one else's.
void provideRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    const QByteArray baDir =
        QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(::getuid());
    if (::mkdir(baDir.constData(), 0700) != 0 && errno != EEXIST) {
        return;
    }
    struct stat info = {};
    if (::lstat(baDir.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::getuid() && (info.st_mode & 0777) == 0700) {
        qputenv("XDG_RUNTIME_DIR", baDir);
    }
}

// The binary's folder, known before any application object exists.
QString appDir(const char* pszArgv0)
{
    // The link leads to the real binary even when it was started through PATH or a symbolic link;
    // argv[0] is only the fallback.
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
    // On a real modem, the steps act on the modem: it comes first.
    if (!options.listScript.isEmpty()) {
        window.waitForModem(5000);
    }
    for (const ScriptStep& step : options.listScript) {
        runStep(step, window);
    }
    if (options.strScreenshot.isEmpty()) {
        return QApplication::exec();
    }
    // On a real modem, what ModemManager has to tell first: the picture shows the modem,
    // with a connect of the steps done; and the findings of the root's check, for the log
    // pane.
    window.waitForModem(5000);
    window.waitForConnect(15000);
    QElapsedTimer checking;
    checking.start();
    while (window.rootCheck() && !window.rootCheck()->isFinished() && checking.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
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
    const QString strDisplayProblem = displayProblem();
    if (!strDisplayProblem.isEmpty()) {
        if (options.strScreenshot.isEmpty()) {
            printError(QStringLiteral("%1.\n"
                                      "--screenshot FILE renders the window offscreen, e.g.\n"
                                      "  %2 --screenshot dashboard.png")
                           .arg(strDisplayProblem, QLatin1String(kProgram)));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    provideRuntimeDir();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QLatin1String(kProgram));
    const int nStatus = showWindow(options);
    if (mm::ModemManagerService::threadsLeftBehind()) {
        // The window and all it owns are gone, its settings and picture written. What
        // is left would wait for the bus at exit for ever: QtDBus's own thread too.
        std::fflush(nullptr);
        ::_exit(nStatus);
    }
    return nStatus;
}

} // namespace dashboard
