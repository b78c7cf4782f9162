// SPDX-License-Identifier: BSD-3-Clause
// Text that reads left to right whatever the language around it: paths, numbers, codes
// and the plug-in's own lines inside a sentence of a right-to-left language.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace dashboard {

// Each line of strText as an isolated left-to-right run (U+2066 ... U+2069): its
// characters keep their order, and the sentence around it keeps its own.
inline QString leftToRight(const QString& strText)
{
    const QString strStart(QChar(0x2066));
    const QString strEnd(QChar(0x2069));
    QStringList listLines = strText.split(QLatin1Char('\n'));
    for (QString& strLine : listLines) {
        if (!strLine.isEmpty()) {
            strLine = strStart + strLine + strEnd;
        }
    }
    return listLines.join(QLatin1Char('\n'));
}

// The text without the marks of leftToRight(): what a reader sees of it.
inline QString withoutIsolates(QString strText)
{
    return strText.remove(QChar(0x2066)).remove(QChar(0x2069));
}

} // namespace dashboard
