// SPDX-License-Identifier: BSD-3-Clause
// Runs the built maintoolbar-config (or another program) and collects what it printed.
#pragma once

#include <QString>
#include <QStringList>

struct ToolRun
{
    int nExitCode = -1;
    bool bFinished = false;
    QString strOut;
    QString strErr;

    QStringList outLines() const;
    QStringList errLines() const;
};

// The built maintoolbar-config.
ToolRun runTool(const QStringList& listArguments);
// Any program, collected the same way.
ToolRun runProgram(const QString& strProgram, const QStringList& listArguments);
