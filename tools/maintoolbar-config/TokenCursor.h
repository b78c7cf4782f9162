// A pull reader over Config.xml that remembers where its current token begins, so
// that findings point at the start of a tag rather than past its end.
#pragma once

#include "SourcePos.h"

#include <QLatin1String>
#include <QString>
#include <QXmlStreamReader>

class QIODevice;

class TokenCursor
{
public:
    explicit TokenCursor(QIODevice* pDevice);

    QXmlStreamReader& reader() { return m_reader; }
    const QXmlStreamReader& reader() const { return m_reader; }

    // Takes the next token.
    void next();
    SourcePos tokenStart() const { return m_start; }
    // Where the reader stands now: at an error, the character that it stopped at.
    SourcePos here() const;

    bool isStart(QLatin1String name) const;
    bool isEnd(QLatin1String name) const;
    // Empty on every token but a start element, as for the model's reader.
    QString attribute(QLatin1String name) const;

private:
    QXmlStreamReader m_reader;
    SourcePos m_start;
};
