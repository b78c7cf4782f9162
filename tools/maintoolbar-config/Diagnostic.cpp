// SPDX-License-Identifier: BSD-3-Clause
#include "Diagnostic.h"

#include <algorithm>

QString formatDiagnostic(const QString& strFile, const Diagnostic& diagnostic)
{
    // The code goes last: every text keeps its place right after the severity.
    return QStringLiteral("%1:%2:%3: %4: %5 [%6]")
        .arg(strFile)
        .arg(diagnostic.pos.nLine)
        .arg(diagnostic.pos.nColumn)
        .arg(diagnostic.severity == Diagnostic::Error ? QStringLiteral("error")
                                                      : QStringLiteral("warning"),
             diagnostic.strText, diagnostic.code);
}

void sortDiagnostics(QList<Diagnostic>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.pos.nOffset < b.pos.nOffset;
    });
}

QString quoted(const QString& strValue)
{
    QString str;
    str.reserve(strValue.size() + 2);
    str += QLatin1Char('"');
    for (const QChar ch : strValue) {
        switch (ch.unicode()) {
        case '"':
            str += QLatin1String("\\\"");
            break;
        case '\\':
            str += QLatin1String("\\\\");
            break;
        case '\n':
            str += QLatin1String("\\n");
            break;
        case '\r':
            str += QLatin1String("\\r");
            break;
        case '\t':
            str += QLatin1String("\\t");
            break;
        default:
            str += ch;
        }
    }
    str += QLatin1Char('"');
    return str;
}
