// SPDX-License-Identifier: BSD-3-Clause
// The checks of the whole Config.xml for what the reader passes over without a word:
// names it does not know or does not look for where they stand, values it compares
// exactly, addresses the command dispatch opens otherwise than written, and reading
// errors told at the place of the fault. They run on the tokens of the reader's own
// pass, which go on to the end of the document, so the file is tokenised once.
#pragma once

#include "Diagnostic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QXmlStreamAttributes;
class QXmlStreamReader;
class SourceText;
struct WalkResult;
// Where an element that the reader looks for may stand (DocumentScan.cpp).
struct ElementRule;

struct ScanInput
{
    QString strPath;
    QString strCustomizeName;
    // The UI plug-ins of the root (its plugins/ folders); checks that need them are
    // left out when bRoot is false.
    bool bRoot = false;
    QStringList listUiPlugins;
};

struct ScanResult
{
    QList<Diagnostic> listFindings;
    // Every name of a <customize>, in file order.
    QStringList listSectionNames;
    // The reading error told at the place of its fault, when the pass can tell it
    // better than the XML reader's own words.
    std::optional<Diagnostic> readingError;
};

class DocumentScan
{
public:
    DocumentScan(const ScanInput& input, const SourceText& text);

    // Every token of the document in order, the reader on it; pos is where it begins.
    void token(const SourcePos& pos, const QXmlStreamReader& reader);
    // The text of the element whose start tag came last, read whole: the reader is on
    // its end tag, or has stopped at an error inside it.
    void elementText(const QXmlStreamReader& reader, const QString& strText);

    // The findings over the whole document, for the walk the reading ended with: the
    // tool bar it built decides whether menu entries are ever shown.
    ScanResult result(const WalkResult& walk) const;

private:
    struct OpenElement
    {
        QString strName;
        SourcePos pos;
        bool bSetting = false;
        bool bNamedXFrame = false;
    };

    // Tokenises the file itself, for when the reader's pass ended before the document.
    void scanFile();
    void startElement(const SourcePos& pos, const QXmlStreamReader& reader);
    void endElement();
    // pRule: the element's rule; none for an element the reader does not know.
    void checkElement(const SourcePos& pos, const QXmlStreamReader& reader,
                      const ElementRule* pRule);
    void checkItem(const SourcePos& pos, const QXmlStreamAttributes& attributes,
                   const QString& strParent);
    // listTold: attributes that have a finding of their own.
    void checkAttributes(const SourcePos& pos, const QXmlStreamAttributes& attributes,
                         const QString& strElement, const QStringList& listKnown,
                         const QStringList& listTold = QStringList());
    // element: the start tag the address is an attribute of.
    void checkAddress(const SourcePos& element, const QString& strUrl);
    void checkSetting(const OpenElement& element, const QString& strValue);
    // token: where the token that failed begins; end: where the reader stopped.
    void readingError(const QXmlStreamReader& reader, const SourcePos& token, const SourcePos& end);
    void add(const SourcePos& pos, const QString& strText, QLatin1String code);
    bool inCustomize() const;

    const ScanInput& m_input;
    const SourceText& m_text;
    ScanResult m_result;
    std::vector<OpenElement> m_stack;
    // Inside an element the reader never reads: its content is covered by its finding.
    int m_nSkipDepth = 0;
    // The text since the last start tag, kept only while a setting is open: only a
    // setting's end tag looks at it.
    QString m_strSettingText;
    int m_nOpenSettings = 0;
    // Findings about menu entries that no drop-down button shows; the tool bar is
    // known only once the reading has ended.
    std::vector<int> m_listNeedDropDown;
    // False once the reader has stopped at an error inside a text it read whole: the
    // tokens past it never came.
    bool m_bTokensWhole = true;
};
