// SPDX-License-Identifier: BSD-3-Clause
// One finding about a configuration file, printed the way compilers print theirs.
#pragma once

#include "SourcePos.h"

#include <QList>
#include <QString>

struct Diagnostic
{
    enum Severity { Warning, Error };

    SourcePos pos;
    Severity severity = Warning;
    QString strText;
    // Stable across releases, so that scripts and people can look a finding up
    // (README.md lists them all).
    QLatin1String code;
};

// "<file>:<line>:<col>: warning|error: <text> [MTBnnn]"

QString formatDiagnostic(const QString& strFile, const Diagnostic& diagnostic);
// In file order; findings at one place keep the order they were made in.
void sortDiagnostics(QList<Diagnostic>& list);
// A value as written, in double quotes, with quotes, backslashes and line breaks
// escaped so that blanks stay visible and each value stays on one line.
QString quoted(const QString& strValue);
// quoted(strValue) appended to str.
void appendQuoted(QString& str, const QString& strValue);
