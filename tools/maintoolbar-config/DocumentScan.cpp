// SPDX-License-Identifier: BSD-3-Clause
#include "DocumentScan.h"

#include "FindingCodes.h"

#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

const QLatin1String kItem("item");
const QLatin1String kCustomize("customize");

// Where each element the reader looks for stands: the elements it is read inside.
struct ElementRule
{
    QLatin1String name;
    QStringList listParents;
    QStringList listAttributes;
};

const std::vector<ElementRule>& elementRules()
{
    static const std::vector<ElementRule> rules{
        {QLatin1String("xframeconfig"), {QString()}, {}},
        {QLatin1String("function"), {QStringLiteral("xframeconfig"), kCustomize}, {}},
        {QLatin1String("toolbarblanksize"), {QStringLiteral("function")}, {}},
        {QLatin1String("logolink"), {QStringLiteral("function")}, {}},
        {QLatin1String("logourl"), {QStringLiteral("function")}, {}},
        {QLatin1String("maininterface"), {QStringLiteral("function")}, {}},
        {QLatin1String("toolbar"),
         {QStringLiteral("xframeconfig"), kCustomize},
         {QStringLiteral("name")}},
        {QLatin1String("commandmap"), {QStringLiteral("xframeconfig"), kCustomize}, {}},
        {kCustomize, {QStringLiteral("xframeconfig")}, {QStringLiteral("name")}},
        {QLatin1String("menu"), {kCustomize}, {QStringLiteral("name")}},
        {QLatin1String("popupmenu"), {QStringLiteral("menu")}, {QStringLiteral("parent")}},
        {kItem,
         {QStringLiteral("toolbar"), QStringLiteral("commandmap"), QStringLiteral("popupmenu")},
         {}},
    };
    return rules;
}

const ElementRule* ruleFor(const QString& strName)
{
    const std::vector<ElementRule>& rules = elementRules();
    const auto it = std::find_if(rules.cbegin(), rules.cend(),
                                 [&](const ElementRule& rule) { return rule.name == strName; });
    return it == rules.cend() ? nullptr : &*it;
}

QStringList elementNames()
{
    QStringList list;
    for (const ElementRule& rule : elementRules()) {
        list.append(rule.name);
    }
    return list;
}

const QStringList kToolItemAttributes{QStringLiteral("type"),     QStringLiteral("module"),
                                      QStringLiteral("infixpos"), QStringLiteral("icon"),
                                      QStringLiteral("icon2"),    QStringLiteral("id"),
                                      QStringLiteral("menu")};
const QStringList kMapItemAttributes{QStringLiteral("id"), QStringLiteral("url")};
const QStringList kMenuItemAttributes{QStringLiteral("action"), QStringLiteral("type"),
                                      QStringLiteral("id"), QStringLiteral("icon")};

QStringList allAttributeNames()
{
    QStringList list = kToolItemAttributes + kMapItemAttributes + kMenuItemAttributes;
    list << QStringLiteral("name") << QStringLiteral("parent");
    list.removeDuplicates();
    return list;
}

bool isSetting(const QString& strName)
{
    return strName == QLatin1String("toolbarblanksize") || strName == QLatin1String("logolink") ||
           strName == QLatin1String("logourl") || strName == QLatin1String("maininterface");
}

QString parentList(const QStringList& listParents)
{
    QStringList list;
    for (const QString& str : listParents) {
        list.append(str.isEmpty() ? QStringLiteral("the top")
                                  : QLatin1Char('<') + str + QLatin1Char('>'));
    }
    return list.join(QStringLiteral(" or "));
}

struct OpenElement
{
    QString strName;
    SourcePos pos;
    QString strNameAttribute;
};

class Scanner
{
public:
    Scanner(const ScanInput& input, const SourceText& text)
        : m_input(input)
        , m_text(text)
    {
    }

    ScanResult run();

private:
    void startElement(const SourcePos& pos, const QXmlStreamReader& reader);
    void checkItem(const SourcePos& pos, const QXmlStreamAttributes& attributes,
                   const QString& strParent);
    void checkAttributes(const SourcePos& pos, const QXmlStreamAttributes& attributes,
                         const QString& strElement, const QStringList& listKnown);
    void checkAddress(const SourcePos& pos, const QString& strUrl);
    void checkSetting(const OpenElement& element, const QString& strValue);
    // token: where the token that failed begins; end: where the reader stopped.
    void readingError(const QXmlStreamReader& reader, const SourcePos& token, const SourcePos& end,
                      const QByteArray& baContent);
    void add(const SourcePos& pos, const QString& strText, QLatin1String code)
    {
        m_result.listFindings.append(Diagnostic{pos, Diagnostic::Warning, strText, code});
    }
    bool inCustomize() const
    {
        return std::any_of(m_stack.cbegin(), m_stack.cend(),
                           [](const OpenElement& e) { return e.strName == kCustomize; });
    }

    const ScanInput& m_input;
    const SourceText& m_text;
    ScanResult m_result;
    std::vector<OpenElement> m_stack;
    // Inside an element the reader never reads: its content is covered by its finding.
    int m_nSkipDepth = 0;
    QString m_strSettingText;
};

ScanResult Scanner::run()
{
    QFile file(m_input.strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return m_result;
    }
    const QByteArray baContent = file.readAll();
    QXmlStreamReader reader(baContent);
    SourcePos pos;
    while (!reader.atEnd()) {
        // The token's first character, counted as the tool bar's reader counts it.
        const qint64 nBack = reader.isCharacters() && !reader.isCDATA() ? 1 : 0;
        pos = SourcePos{reader.lineNumber(), reader.columnNumber() + 1 - nBack,
                        reader.characterOffset() - nBack};
        reader.readNext();
        if (reader.isStartElement()) {
            if (m_nSkipDepth > 0) {
                ++m_nSkipDepth;
            } else {
                startElement(pos, reader);
            }
            m_stack.push_back(
                OpenElement{reader.name().toString(), pos,
                            reader.attributes().value(QLatin1String("name")).toString()});
            m_strSettingText.clear();
        } else if (reader.isCharacters()) {
            m_strSettingText += reader.text();
        } else if (reader.isEndElement() && !m_stack.empty()) {
            if (m_nSkipDepth > 0) {
                --m_nSkipDepth;
            } else if (isSetting(m_stack.back().strName)) {
                checkSetting(m_stack.back(), m_strSettingText);
            }
            m_stack.pop_back();
        }
    }
    if (reader.hasError()) {
        readingError(reader, pos,
                     SourcePos{reader.lineNumber(), qMax<qint64>(reader.columnNumber(), 1),
                               reader.characterOffset()},
                     baContent);
    }
    return m_result;
}

void Scanner::startElement(const SourcePos& pos, const QXmlStreamReader& reader)
{
    // The reader takes any top element for <xframeconfig>.
    if (m_stack.empty()) {
        return;
    }
    const QString strName = reader.name().toString();
    const QString strParent =
        m_stack.size() == 1 ? QStringLiteral("xframeconfig") : m_stack.back().strName;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (strName == kCustomize) {
        m_result.listSectionNames.append(attributes.value(QLatin1String("name")).toString());
    }
    // The reader takes the text of these whole: an element in it ends reading, and the
    // reading error tells of it.
    if (strParent == kItem || isSetting(strParent)) {
        return;
    }
    const ElementRule* pRule = ruleFor(strName);
    if (!pRule) {
        add(pos,
            QStringLiteral("unknown element <%1>: the reader skips it and all it holds%2")
                .arg(strName, didYouMean(strName, elementNames())),
            codes::kUnknownElement);
        m_nSkipDepth = 1;
        return;
    }
    if (!pRule->listParents.contains(strParent)) {
        add(pos,
            QStringLiteral("<%1> is read only inside %2, not inside %3: the reader skips it and "
                           "all it holds")
                .arg(strName, parentList(pRule->listParents), parentList({strParent})),
            codes::kMisplacedElement);
        m_nSkipDepth = 1;
        return;
    }
    if (strName == kItem) {
        checkItem(pos, attributes, strParent);
        return;
    }
    checkAttributes(pos, attributes, strName, pRule->listAttributes);
    if (strName == QLatin1String("popupmenu") && attributes.hasAttribute(QLatin1String("parent"))) {
        const QString strMenu = attributes.value(QLatin1String("parent")).toString();
        const SourcePos at = m_text.attributePos(pos, QStringLiteral("parent"));
        if (strMenu != QLatin1String("ussdmenu")) {
            add(at,
                QStringLiteral("popupmenu parent %1 names no drop-down button: the reader reads "
                               "only \"ussdmenu\" and skips these entries")
                    .arg(quoted(strMenu)),
                codes::kNoSuchDropDown);
        } else if (m_stack.back().strNameAttribute == QLatin1String("xframe") &&
                   !m_input.listDropDownMenus.contains(strMenu)) {
            add(at,
                QStringLiteral("no drop-down button (type \"DROPDOWNWHOLE\", menu \"ussdmenu\") "
                               "is on the tool bar: these entries are never shown"),
                codes::kNoSuchDropDown);
        }
    }
}

void Scanner::checkItem(const SourcePos& pos, const QXmlStreamAttributes& attributes,
                        const QString& strParent)
{
    const bool bSection = inCustomize();
    const SourcePos atAction = m_text.attributePos(pos, QStringLiteral("action"));
    const QString strAction = attributes.value(QLatin1String("action")).toString();
    const bool bHasAction = attributes.hasAttribute(QLatin1String("action"));
    if (strParent == QLatin1String("commandmap")) {
        checkAttributes(pos, attributes, QStringLiteral("command-map <item>"), kMapItemAttributes);
        checkAddress(m_text.attributePos(pos, QStringLiteral("url")),
                     attributes.value(QLatin1String("url")).toString());
        return;
    }
    if (strParent == QLatin1String("popupmenu")) {
        checkAttributes(pos, attributes, QStringLiteral("menu <item>"), kMenuItemAttributes);
        if (strAction != QLatin1String("add")) {
            add(bHasAction ? atAction : pos,
                (bHasAction ? QStringLiteral("action %1 is not \"add\"").arg(quoted(strAction))
                            : QStringLiteral("menu item without action")) +
                    QStringLiteral(": the reader takes only action=\"add\", exactly so, and "
                                   "skips this entry"),
                codes::kIgnoredAction);
        }
        return;
    }
    if (!bSection) {
        if (bHasAction) {
            add(atAction,
                QStringLiteral("action %1 is not read on common tool items: the item is added "
                               "whatever it says")
                    .arg(quoted(strAction)),
                codes::kUnknownAttribute);
        }
        QXmlStreamAttributes others;
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (attribute.name() != QLatin1String("action")) {
                others.append(attribute);
            }
        }
        checkAttributes(pos, others, QStringLiteral("tool <item>"), kToolItemAttributes);
        return;
    }
    checkAttributes(pos, attributes, QStringLiteral("tool <item>"),
                    kToolItemAttributes + QStringList{QStringLiteral("action")});
    if (strAction != QLatin1String("add") && strAction != QLatin1String("rem")) {
        add(bHasAction ? atAction : pos,
            (bHasAction
                 ? QStringLiteral("action %1 is neither \"add\" nor \"rem\"").arg(quoted(strAction))
                 : QStringLiteral("tool item without action")) +
                QStringLiteral(": in a section the reader takes only these two, exactly so, and "
                               "skips this item"),
            codes::kIgnoredAction);
    }
}

void Scanner::checkAttributes(const SourcePos& pos, const QXmlStreamAttributes& attributes,
                              const QString& strElement, const QStringList& listKnown)
{
    static const QStringList listAll = allAttributeNames();
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QString strName = attribute.name().toString();
        if (listKnown.contains(strName)) {
            continue;
        }
        const SourcePos at = m_text.attributePos(pos, strName);
        const QString strElementName = strElement.contains(QLatin1Char('<'))
                                           ? strElement
                                           : QLatin1Char('<') + strElement + QLatin1Char('>');
        if (listAll.contains(strName)) {
            add(at,
                QStringLiteral("attribute %1 is not read on %2: the reader ignores it")
                    .arg(strName, strElementName),
                codes::kUnknownAttribute);
        } else {
            add(at,
                QStringLiteral("unknown attribute %1 on %2: the reader ignores it%3")
                    .arg(strName, strElementName, didYouMean(strName, listKnown)),
                codes::kUnknownAttribute);
        }
    }
}

void Scanner::checkAddress(const SourcePos& pos, const QString& strUrl)
{
    // What the command dispatch does with the address: blanks around it go, an empty
    // one opens "about:blank", and any other that does not begin with "http" gets
    // "http://" in front of it.
    const QString strTrimmed = strUrl.trimmed();
    if (strTrimmed.isEmpty()) {
        return;
    }
    const QUrl url(strTrimmed, QUrl::TolerantMode);
    if (!url.isValid()) {
        add(pos,
            QStringLiteral("address %1 is no valid address, even without the blanks around it: "
                           "the button opens nothing")
                .arg(quoted(strUrl)),
            codes::kAddressOpenedOtherwise);
        return;
    }
    if (std::any_of(strTrimmed.cbegin(), strTrimmed.cend(),
                    [](QChar ch) { return ch.category() == QChar::Other_Control; })) {
        add(pos,
            QStringLiteral("address %1 holds control characters: the browser gets them "
                           "percent-encoded")
                .arg(quoted(strUrl)),
            codes::kAddressOpenedOtherwise);
        return;
    }
    const QString strOpened = url.toString(QUrl::None).trimmed();
    if (!url.scheme().isEmpty() && strOpened != QLatin1String("about:blank") &&
        (strOpened.length() <= 4 || !strOpened.startsWith(QLatin1String("http")))) {
        add(pos,
            QStringLiteral("address %1 has the scheme %2, but the command dispatch puts "
                           "\"http://\" in front of every address not beginning with \"http\": "
                           "it opens %3")
                .arg(quoted(strUrl), quoted(url.scheme()),
                     quoted(QStringLiteral("http://") + strOpened)),
            codes::kAddressOpenedOtherwise);
    }
}

void Scanner::checkSetting(const OpenElement& element, const QString& strValue)
{
    const QString& strName = element.strName;
    if (strName == QLatin1String("toolbarblanksize")) {
        bool bOk = false;
        strValue.toInt(&bOk, 10);
        if (!bOk) {
            add(element.pos,
                QStringLiteral("toolbarblanksize %1 is not a whole number: the tool bar takes 0")
                    .arg(quoted(strValue)),
                codes::kBadSettingValue);
        }
    } else if (strName == QLatin1String("logolink")) {
        if (strValue != QLatin1String("true") && strValue != QLatin1String("false")) {
            add(element.pos,
                QStringLiteral("logolink %1 is neither \"true\" nor \"false\": only \"true\", "
                               "exactly so, makes the logo a link; it stays no link")
                    .arg(quoted(strValue)),
                codes::kBadSettingValue);
        }
    } else if (strName == QLatin1String("maininterface") && m_input.bRoot && !strValue.isEmpty()) {
        QStringList listIds;
        for (const QString& strPlugin : m_input.listUiPlugins) {
            listIds.append(QStringLiteral("UI-") + strPlugin.toUpper());
        }
        if (!listIds.contains(strValue)) {
            // The host looks the value up as a plug-in id, never as a name.
            const int nPlugin = int(m_input.listUiPlugins.indexOf(strValue));
            const QString strHint =
                nPlugin >= 0
                    ? QStringLiteral("; the plug-in's id is %1").arg(quoted(listIds.at(nPlugin)))
                    : didYouMean(strValue, listIds);
            add(element.pos,
                QStringLiteral("maininterface %1 names no UI plug-in of the root: the first UI "
                               "plug-in is shown instead%2")
                    .arg(quoted(strValue), strHint),
                codes::kNoSuchMainInterface);
        }
    }
}

// The first byte that is no UTF-8, with its place; -1 when all are.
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
            if (i + k >= n || (static_cast<unsigned char>(ba.at(i + k)) & 0xC0) != 0x80) {
                return i;
            }
        }
        i += nFollow + 1;
    }
    return -1;
}

void Scanner::readingError(const QXmlStreamReader& reader, const SourcePos& token,
                           const SourcePos& end, const QByteArray& baContent)
{
    const QString strNothingAfter = QStringLiteral(" Nothing after this point is read.");
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_stack.empty()) {
        const OpenElement& open = m_stack.back();
        m_result.readingError = Diagnostic{
            open.pos, Diagnostic::Error,
            QStringLiteral("reading error: <%1>, opened at line %2, is never closed: the file "
                           "ends at %3:%4 before its </%1>.")
                .arg(open.strName)
                .arg(open.pos.nLine)
                .arg(end.nLine)
                .arg(end.nColumn),
            codes::kUnclosedElement};
        return;
    }
    if (reader.errorString() == QLatin1String("Opening and ending tag mismatch.") &&
        !m_stack.empty()) {
        const OpenElement& open = m_stack.back();
        m_result.readingError = Diagnostic{
            token, Diagnostic::Error,
            QStringLiteral("reading error: this end tag does not close <%1>, opened at line %2: "
                           "<%1> is never closed, or this end tag is misspelt.")
                    .arg(open.strName)
                    .arg(open.pos.nLine) +
                strNothingAfter,
            codes::kUnclosedElement};
        return;
    }
    const bool bUtf8 =
        !baContent.startsWith("\xFE\xFF") && !baContent.startsWith("\xFF\xFE") &&
        (reader.documentEncoding().isEmpty() ||
         reader.documentEncoding().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0);
    const qint64 nBad = bUtf8 ? firstBadUtf8(baContent) : -1;
    if (nBad < 0) {
        return;
    }
    const QByteArray baBefore = baContent.left(int(nBad));
    const int nLineStart = baBefore.lastIndexOf('\n') + 1;
    const qint64 nLine = baBefore.count('\n') + 1;
    const qint64 nColumn = QString::fromUtf8(baBefore.mid(nLineStart)).size() + 1;
    m_result.readingError = Diagnostic{
        SourcePos{nLine, nColumn, QString::fromUtf8(baBefore).size()}, Diagnostic::Error,
        QStringLiteral("reading error: byte 0x%1 is not UTF-8, the file's encoding: save the "
                       "file as UTF-8, or name its encoding in <?xml ... encoding=\"...\"?>.")
                .arg(QString::number(static_cast<unsigned char>(baContent.at(int(nBad))), 16)
                         .toUpper()) +
            strNothingAfter,
        codes::kEncodingError};
}

} // namespace

SourceText::SourceText(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray baContent = file.readAll();
    // Columns are found in UTF-8 files only; in others attributes take their element's.
    if (baContent.startsWith("\xFE\xFF") || baContent.startsWith("\xFF\xFE") ||
        firstBadUtf8(baContent) >= 0) {
        return;
    }
    m_listLines = QString::fromUtf8(baContent).split(QLatin1Char('\n'));
}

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
    for (int nAt = int(strLine.indexOf(strName, nFrom)); nAt >= 0 && (nEnd < 0 || nAt < nEnd);
         nAt = int(strLine.indexOf(strName, nAt + 1))) {
        int nAfter = nAt + int(strName.size());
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

// A plain search, not a regular expression: it runs for attributes of every item.
SourcePos SourceText::attributePos(const SourcePos& element, const QString& strName) const
{
    qint64 nOffset = element.nOffset;
    int nFrom = int(element.nColumn) - 1;
    for (qint64 nLine = element.nLine; nLine >= 1 && nLine <= m_listLines.size(); ++nLine) {
        const QString& strLine = m_listLines.at(int(nLine - 1));
        const int nEnd = int(strLine.indexOf(QLatin1Char('>'), nFrom));
        const int nAt = attributeStart(strLine, strName, nFrom, nEnd);
        if (nAt >= 0) {
            return SourcePos{nLine, nAt + 1, nOffset + nAt - nFrom};
        }
        if (nEnd >= 0) {
            break;
        }
        nOffset += strLine.size() - nFrom + 1;
        nFrom = 0;
    }
    return element;
}

ScanResult scanDocument(const ScanInput& input, const SourceText& text)
{
    return Scanner(input, text).run();
}

int editDistance(const QString& a, const QString& b)
{
    const int n = int(a.size());
    const int m = int(b.size());
    std::vector<std::vector<int>> d(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1)));
    for (int i = 0; i <= n; ++i) {
        d[std::size_t(i)][0] = i;
    }
    for (int j = 0; j <= m; ++j) {
        d[0][std::size_t(j)] = j;
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const auto ui = std::size_t(i);
            const auto uj = std::size_t(j);
            const int nCost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            int nBest = std::min({d[ui - 1][uj] + 1, d[ui][uj - 1] + 1, d[ui - 1][uj - 1] + nCost});
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1)) {
                nBest = std::min(nBest, d[ui - 2][uj - 2] + 1);
            }
            d[ui][uj] = nBest;
        }
    }
    return d[std::size_t(n)][std::size_t(m)];
}

QStringList closestNames(const QString& strName, const QStringList& listKnown)
{
    // A slip of about one key in three; case counts as no slip at all.
    const int nLimit = std::max(1, int(strName.size()) / 3);
    int nBest = nLimit + 1;
    QStringList listBest;
    for (const QString& strKnown : listKnown) {
        const int nDistance = editDistance(strName.toLower(), strKnown.toLower());
        if (nDistance < nBest) {
            nBest = nDistance;
            listBest = QStringList{strKnown};
        } else if (nDistance == nBest && !listBest.contains(strKnown)) {
            listBest.append(strKnown);
        }
    }
    return listBest;
}

QString didYouMean(const QString& strName, const QStringList& listKnown)
{
    const QStringList listClosest = closestNames(strName, listKnown);
    if (listClosest.isEmpty()) {
        return QString();
    }
    QStringList listQuoted;
    for (const QString& str : listClosest) {
        listQuoted.append(quoted(str));
    }
    return QStringLiteral("; did you mean %1?").arg(listQuoted.join(QStringLiteral(" or ")));
}
