// SPDX-License-Identifier: BSD-3-Clause
// Runs the built maintoolbar-config and collects what it printed.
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

ToolRun runTool(const QStringList& listArguments);
