// SPDX-License-Identifier: BSD-3-Clause
// Everything the tool prints about one reading, gathered once for both output forms.
#pragma once

#include "Diagnostic.h"

#include <QByteArray>
#include <QList>
#include <QString>

class MainToolbarConfigParse;
struct WalkResult;

struct Report
{
    QString strFile;
    const MainToolbarConfigParse& model;
    const WalkResult& walk;
    QList<Diagnostic> listDiagnostics;
};

QString textReport(const Report& report);
// Indented JSON; objects list their keys in alphabetical order, so the output is stable.
QByteArray jsonReport(const Report& report);
