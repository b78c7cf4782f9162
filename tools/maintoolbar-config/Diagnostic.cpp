// SPDX-License-Identifier: BSD-3-Clause
#include "Diagnostic.h"

#include <algorithm>

QString formatDiagnostic(const QString& strFile, const Diagnostic& diagnostic)
{
    const QLatin1String severity(diagnostic.severity == Diagnostic::Error ? "error" : "warning");
    // Put together directly: a file can have tens of thousands of findings, and arg()
    // costs more than the rest of a finding; nor does a "%1" in the file's name become a
    // place marker. The code goes last: every text keeps its place right after the
    // severity.
    QString str;
    str.reserve(strFile.size() + diagnostic.strText.size() + 40);
    str += strFile;
    str += QLatin1Char(':');
    str += QString::number(diagnostic.pos.nLine);
    str += QLatin1Char(':');
    str += QString::number(diagnostic.pos.nColumn);
    str += QLatin1String(": ");
    str += severity;
    str += QLatin1String(": ");
    str += diagnostic.strText;
    str += QLatin1String(" [");
    str += diagnostic.code;
    str += QLatin1Char(']');
    return str;
}

void sortDiagnostics(QList<Diagnostic>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.pos.nOffset < b.pos.nOffset;
    });
}

namespace {

// What stands for ch inside the quotes; null when it stands for itself.
const char* escaped(QChar ch)
{
    switch (ch.unicode()) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return nullptr;
    }
}

} // namespace

void appendQuoted(QString& str, const QString& strValue)
{
    str += QLatin1Char('"');
    // Runs of plain characters go in whole: a report quotes every value of every item.
    const QChar* pRun = strValue.constData();
    const QChar* const pEnd = pRun + strValue.size();
    for (const QChar* p = pRun; p != pEnd; ++p) {
        if (const char* pszEscaped = escaped(*p)) {
            str.append(pRun, p - pRun);
            str += QLatin1String(pszEscaped);
            pRun = p + 1;
        }
    }
    str.append(pRun, pEnd - pRun);
    str += QLatin1Char('"');
}

QString quoted(const QString& strValue)
{
    QString str;
    str.reserve(strValue.size() + 2);
    appendQuoted(str, strValue);
    return str;
}
