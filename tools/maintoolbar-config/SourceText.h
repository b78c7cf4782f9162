// SPDX-License-Identifier: BSD-3-Clause
// Config.xml as lines of text, to find an attribute within its start tag: the reader
// tells where elements begin, not where their attributes stand.
#pragma once

#include "SourcePos.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class SourceText
{
public:
    explicit SourceText(const QString& strPath);

    // Where attribute strName of the start tag at element begins; element itself when
    // the attribute cannot be found on the tag's lines.
    SourcePos attributePos(const SourcePos& element, const QString& strName) const;

private:
    const QStringList& lines() const;

    QString m_strPath;
    // Read at the first question: most files need no attribute's place at all, and
    // large ones would pay for a copy of every line.
    mutable std::optional<QStringList> m_listLines;
};

// Whether the bytes start with a UTF-16 byte order mark, of either order.
bool hasUtf16Bom(const QByteArray& ba);
// The first byte that is no UTF-8, with its place; -1 when all are.
qint64 firstBadUtf8(const QByteArray& ba);
