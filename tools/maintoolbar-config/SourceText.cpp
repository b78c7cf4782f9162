// SPDX-License-Identifier: BSD-3-Clause
#include "SourceText.h"

#include <QFile>

namespace {

// An attribute's name starts where no name character stands before it.
bool isNameChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('.') ||
           ch == QLatin1Char(':') || ch == QLatin1Char('-');
}

// Where "name =" starts in the line, from nFrom and before nEnd (none: -1); -1 if not.
int attributeStart(const QString& strLine, const QString& strName, int nFrom, int nEnd)
{
    // Goes from one occurrence to the next until one passes both tests below. Looking for "id" in
    // "<item resid=1 id=2", the hit inside "resid" is passed over, because 's' stands before it,
    // and index 14 is returned.
    for (int nAt = int(strLine.indexOf(strName, nFrom)); nAt >= 0 && (nEnd < 0 || nAt < nEnd);
         nAt = int(strLine.indexOf(strName, nAt + 1))) {
        int nAfter = nAt + int(strName.size());
        // XML allows blanks between an attribute's name and its '='.
        while (nAfter < strLine.size() && strLine.at(nAfter).isSpace()) {
            ++nAfter;
        }
        if ((nAt == 0 || !isNameChar(strLine.at(nAt - 1))) && nAfter < strLine.size() &&
            strLine.at(nAfter) == QLatin1Char('=')) {
            return nAt;
        }
    }
    return -1;
}

} // namespace

SourceText::SourceText(const QString& strPath)
    : m_strPath(strPath)
{
}

const QStringList& SourceText::lines() const
{
    if (m_listLines) {
        return *m_listLines;
    }
    // Set before the file is opened, so a failure is remembered as an empty list and the file is
    // not tried again. With no lines, attributePos() returns the element's own place.
    m_listLines.emplace();
    QFile file(m_strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return *m_listLines;
    }
    const QByteArray baContent = file.readAll();
    // Columns are found in UTF-8 files only; in others attributes take their element's.
    if (hasUtf16Bom(baContent) || firstBadUtf8(baContent) >= 0) {
        return *m_listLines;
    }
    *m_listLines = QString::fromUtf8(baContent).split(QLatin1Char('\n'));
    return *m_listLines;
}

// A plain search, not a regular expression: it runs for attributes of every item.
SourcePos SourceText::attributePos(const SourcePos& element, const QString& strName) const
{
    const QStringList& listLines = lines();
    // nOffset is the character offset of index nFrom in the current line; both move together. For
    // a tag at column 5, offset 40, in the line "    <item id=", nFrom is 4 and "id" is at index
    // 10, which gives column 11 and offset 40 + 10 - 4 = 46.
    qint64 nOffset = element.nOffset;
    int nFrom = int(element.nColumn) - 1;
    for (qint64 nLine = element.nLine; nLine >= 1 && nLine <= listLines.size(); ++nLine) {
        const QString& strLine = listLines.at(int(nLine - 1));
        const int nEnd = int(strLine.indexOf(QLatin1Char('>'), nFrom));
        const int nAt = attributeStart(strLine, strName, nFrom, nEnd);
        if (nAt >= 0) {
            return SourcePos{nLine, nAt + 1, nOffset + nAt - nFrom};
        }
        if (nEnd >= 0) {
            break;
        }
        // Adds the rest of this line and 1 for the line feed that split() took away, so nOffset
        // fits index 0 of the next line.
        nOffset += strLine.size() - nFrom + 1;
        nFrom = 0;
    }
    return element;
}

bool hasUtf16Bom(const QByteArray& ba)
{
    return ba.startsWith("\xFE\xFF") || ba.startsWith("\xFF\xFE");
}

qint64 firstBadUtf8(const QByteArray& ba)
{
    qint64 i = 0;
    const qint64 n = ba.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(ba.at(i));
        int nFollow = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells how many continuation bytes follow. C0 and C1 could only begin
        // overlong forms, and bytes above F4 lie beyond Unicode's range, so they are refused with
        // stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            nFollow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            nFollow = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            nFollow = 3;
        } else {
            return i;
        }
        for (int k = 1; k <= nFollow; ++k) {
            // A sequence cut off by the end of the data fails too. The result is the place of the
            // lead byte, not of the byte that broke the sequence: 41 C3 28 gives 1.
            if (i + k >= n || (static_cast<unsigned char>(ba.at(i + k)) & 0xC0) != 0x80) {
                return i;
            }
        }
        i += nFollow + 1;
    }
    return -1;
}
