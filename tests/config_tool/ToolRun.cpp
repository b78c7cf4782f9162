// SPDX-License-Identifier: BSD-3-Clause
#include "ToolRun.h"

#include <QProcess>

namespace {

QStringList lines(const QString& strText)
{
    QStringList list = strText.split(QLatin1Char('\n'));
    if (!list.isEmpty() && list.last().isEmpty()) {
        list.removeLast();
    }
    return list;
}

} // namespace

QStringList ToolRun::outLines() const
{
    return lines(strOut);
}

QStringList ToolRun::errLines() const
{
    return lines(strErr);
}

ToolRun runTool(const QStringList& listArguments)
{
    return runProgram(QStringLiteral(MTB_CONFIG_TOOL), listArguments);
}

ToolRun runProgram(const QString& strProgram, const QStringList& listArguments)
{
    QProcess process;
    process.start(strProgram, listArguments);
    ToolRun run;
    // A bound against a hanging program, not a timing check.
    run.bFinished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    run.nExitCode = process.exitCode();
    run.strOut = QString::fromUtf8(process.readAllStandardOutput());
    run.strErr = QString::fromUtf8(process.readAllStandardError());
    return run;
}
