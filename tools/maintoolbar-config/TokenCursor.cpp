#include "TokenCursor.h"

TokenCursor::TokenCursor(QIODevice* pDevice)
    : m_reader(pDevice)
{
}

void TokenCursor::next()
{
    // Tokens follow one another without gaps. A token begins right after the last
    // character of the one before, except after text: ending a text takes a look
    // at the next '<', which the reader has consumed already by then.
    const bool bLookedAhead = m_reader.isCharacters() && !m_reader.isCDATA();
    const qint64 nBack = bLookedAhead ? 1 : 0;
    m_start = SourcePos{m_reader.lineNumber(), m_reader.columnNumber() + 1 - nBack,
                        m_reader.characterOffset() - nBack};
    m_reader.readNext();
}

SourcePos TokenCursor::here() const
{
    // The column of the last character the reader has taken.
    return SourcePos{m_reader.lineNumber(), qMax<qint64>(m_reader.columnNumber(), 1),
                     m_reader.characterOffset()};
}

bool TokenCursor::isStart(QLatin1String name) const
{
    return m_reader.isStartElement() && m_reader.name() == name;
}

bool TokenCursor::isEnd(QLatin1String name) const
{
    return m_reader.isEndElement() && m_reader.name() == name;
}

QString TokenCursor::attribute(QLatin1String name) const
{
    if (!m_reader.isStartElement()) {
        return QString();
    }
    return m_reader.attributes().value(name).toString();
}
