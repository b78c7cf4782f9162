// SPDX-License-Identifier: BSD-3-Clause
#include "Preview.h"

#include "ConfigInput.h"
#include "Console.h"
#include "Options.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString kProgram = QStringLiteral("maintoolbar-preview");

// Returns the exit status 1, so that a caller can print and leave in a single return statement.
int fail(const QString& strText)
{
    printErr(QStringLiteral("maintoolbar-config: error: ") + strText + QLatin1Char('\n'));
    return 1;
}

} // namespace

// applicationDirPath() needs the QCoreApplication object, which must exist before this is called.
QString previewProgram()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + kProgram;
}

QStringList previewArguments(const Options& options, const QString& strRoot,
                             const QStringList& listNames)
{
    QStringList list{QStringLiteral("--root"),     strRoot,
                     QStringLiteral("--output"),   options.strPreview,
                     QStringLiteral("--language"), options.strLanguage,
                     QStringLiteral("--width"),    QString::number(options.nWidth)};
    // Has to go in ahead of the "--" below, since whatever follows that is read as a name.
    if (options.bVerbose) {
        list.append(QStringLiteral("--verbose"));
    }
    // After "--" a name that starts with a dash stays a name.
    list.append(QStringLiteral("--"));
    list += listNames;
    return list;
}

// Blocks until the drawing program ends. Both preconditions are tested before anything is started,
// so a refusal leaves no process behind.
int runPreview(const Options& options, const ConfigInput& input, const QStringList& listNames)
{
    if (!input.isRootFolder()) {
        return fail(QStringLiteral("--preview needs the plug-in root folder, not %1: the "
                                   "toolbar takes its logo and icons from the root")
                        .arg(input.displayPath()));
    }
    const QString strProgram = previewProgram();
    if (!QFileInfo(strProgram).isExecutable()) {
        return fail(QStringLiteral("--preview needs %1, which is missing").arg(strProgram));
    }
    QProcess process;
    // Its one line of complaint, or the log asked for with --verbose, go straight through.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(strProgram, previewArguments(options, input.root(), listNames));
    // -1 waits without a time limit. A program that could not be started also ends up here with
    // false, which is why no separate wait for the start is needed.
    if (!process.waitForFinished(-1)) {
        return fail(QStringLiteral("cannot run %1: %2").arg(strProgram, process.errorString()));
    }
    // Tested before exitCode(), whose value means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit) {
        return fail(QStringLiteral("%1 crashed").arg(strProgram));
    }
    // Folds the program's status into this tool's own: 2 from it becomes 1 here, because 2 stands
    // for a usage error of this tool.
    return process.exitCode() == 0 ? 0 : 1;
}
