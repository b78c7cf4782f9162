// SPDX-License-Identifier: BSD-3-Clause
// What the reader never takes, found from the tokens it reports from the first
// <customize> start tag on: common elements after that tag, sections that another
// element with the customisation name shadows, and errors past the end of reading.
#pragma once

#include "Diagnostic.h"

#include <QList>
#include <QString>

class QXmlStreamReader;
struct WalkResult;

class LayoutScan
{
public:
    explicit LayoutScan(const QString& strCustomizeName);

    // The reader has reached its first <customize> start tag, the token before.
    void customizeReached();
    // walk holds what the reading has reported so far.
    void token(const SourcePos& pos, const QXmlStreamReader& reader, const WalkResult& walk,
               bool bReadingEnded);
    void documentEnded(const SourcePos& end, const QString& strError);

    const QList<Diagnostic>& findings() const { return m_listFindings; }

private:
    QString m_strName;
    QList<Diagnostic> m_listFindings;
    // Tokens before the reader's first <customize> are the common part's.
    bool m_bStarted = false;
    int m_nCustomizeDepth = 0;
    // Inside a common element that is never read: its content is covered by its finding.
    int m_nSkipDepth = 0;
};
