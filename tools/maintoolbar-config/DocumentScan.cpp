// SPDX-License-Identifier: BSD-3-Clause
#include "DocumentScan.h"

#include "FindingCodes.h"
#include "NameSuggestions.h"
#include "ReadingRecord.h"
#include "SourceText.h"

#include <ConfigVocabulary.h>
#include <MainToolbarConfigParse.h>
#include <ToolItemKind.h>

#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>

// The elements an element is read inside, and the attributes read on it.
struct ElementRule
{
    // Shared by every open element of the name, so that none costs a copy.
    QString strName;
    // An empty string in this list stands for the top of the document; parentList() words it as
    // "the top".
    QStringList listParents;
    // Not consulted for item elements when their attributes are checked: checkItem() picks one of
    // the k...ItemAttributes lists by where the item stands.
    QStringList listAttributes;
};

namespace {

using namespace mtb::config;

QStringList toStrings(const std::vector<QLatin1String>& list)
{
    QStringList listStrings;
    for (const QLatin1String str : list) {
        listStrings.append(str);
    }
    return listStrings;
}

// Built on the first call and constant from then on, so the pointers that ruleFor() hands out stay
// valid.
const std::vector<ElementRule>& elementRules()
{
    static const std::vector<ElementRule> rules = [] {
        // The top element stands first: the reader takes any for <xframeconfig>.
        std::vector<ElementRule> list{{QString(kXFrameConfig), {QString()}, {}}};
        for (const ElementWords& words : elementWords()) {
            list.push_back(ElementRule{QString(words.name), toStrings(words.parents),
                                       toStrings(words.attributes)});
        }
        return list;
    }();
    return rules;
}

// Name: the reader's view of a name, QStringRef (Qt 5) or QStringView (Qt 6).
template <typename Name> const ElementRule* ruleFor(const Name& name)
{
    const std::vector<ElementRule>& rules = elementRules();
    // The comparison is exact, case included, and the first rule of the name wins. Null therefore
    // means that the name is unknown, which checkElement() reports unless the parent's text is
    // taken whole.
    const auto it = std::find_if(rules.cbegin(), rules.cend(),
                                 [&](const ElementRule& rule) { return rule.strName == name; });
    return it == rules.cend() ? nullptr : &*it;
}

// Compares the reader's view of a name directly, so that no QString has to be made for an
// attribute that turns out to be known.
template <typename Name> bool isIn(const QStringList& list, const Name& name)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const QString& str) { return str == name; });
}

QStringList elementNames()
{
    QStringList list;
    for (const ElementRule& rule : elementRules()) {
        list.append(rule.strName);
    }
    return list;
}

// An item has one element name but four sets of attributes. checkItem() chooses among these lists
// by the parent element and by whether a customize section is open.
const QStringList kToolItemAttributes = toStrings(kCommonToolItemAttributes);
const QStringList kSectionItemAttributes = toStrings(kSectionToolItemAttributes);
const QStringList kMapItemAttributes = toStrings(kCommandMapItemAttributes);
const QStringList kMenuItemAttributes = toStrings(kMenuEntryAttributes);
// Passed as listTold for common tool items: checkItem() has reported their action in words of its
// own, and checkAttributes() must not report it a second time.
const QStringList kActionOnly{QString(kAttrAction)};

// Tells a known attribute in the wrong place from an unknown one: checkAttributes() says "not read
// on" for a name in this list, and "unknown", with a suggestion, for one outside it.
QStringList allAttributeNames()
{
    QStringList list = kSectionItemAttributes + kMapItemAttributes + kMenuItemAttributes;
    for (const ElementRule& rule : elementRules()) {
        list += rule.listAttributes;
    }
    list.removeDuplicates();
    return list;
}

bool isSetting(const QString& strName)
{
    return std::any_of(std::begin(kSettings), std::end(kSettings),
                       [&](QLatin1String setting) { return strName == setting; });
}

// The list of an empty string and "item", for example, gives: the top or <item>.
QString parentList(const QStringList& listParents)
{
    QStringList list;
    for (const QString& str : listParents) {
        list.append(str.isEmpty() ? QStringLiteral("the top")
                                  : QLatin1Char('<') + str + QLatin1Char('>'));
    }
    return list.join(QStringLiteral(" or "));
}

// The tool bar as read has a button that shows the menu entries.
bool hasMenuButton(const WalkResult& walk)
{
    // The kind follows from type, infix position and resource id together, so a look at the type
    // alone would not do. The button must also list the ussd menu to count.
    return std::any_of(walk.listTools.cbegin(), walk.listTools.cend(), [](const WalkedItem& item) {
        return mtb::toolItemKind(item.strType, item.strInfixPos, item.strResId) ==
                   mtb::ToolItemKind::DropDown &&
               mtb::listsUssdMenu(item.strMenu);
    });
}

} // namespace

DocumentScan::DocumentScan(const ScanInput& input, const SourceText& text)
    : m_input(input)
    , m_text(text)
{
}

// Tokens must come in document order, with the reader standing on the token that begins at pos:
// the stack, the skip depth and the collected text carry over from one call to the next.
void DocumentScan::token(const SourcePos& pos, const QXmlStreamReader& reader)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement:
        startElement(pos, reader);
        break;
    case QXmlStreamReader::Characters:
        // Appended, not assigned, because the reader can deliver one text in several pieces, for
        // example around a CDATA section.
        if (m_nOpenSettings > 0) {
            m_strSettingText += reader.text();
        }
        break;
    case QXmlStreamReader::EndElement:
        endElement();
        break;
    case QXmlStreamReader::Invalid:
        // Both ends of the bad token are handed over: a mismatched end tag is reported at its
        // start, while a file that ends too early is described by where reading stopped.
        readingError(reader, pos, MainToolbarConfigParse::here(reader));
        break;
    default:
        break;
    }
}

// Stands in for the Characters and EndElement tokens of an element whose text was read in one go.
// That is why it closes the element itself; a further EndElement token for the same element would
// pop its parent.
void DocumentScan::elementText(const QXmlStreamReader& reader, const QString& strText)
{
    if (reader.hasError()) {
        // The tokens between the start tag and the error were not seen here, so the stack no
        // longer matches the document. The flag makes result() scan the file again instead of
        // using what was gathered.
        m_bTokensWhole = false;
        return;
    }
    if (m_nOpenSettings > 0) {
        m_strSettingText += strText;
    }
    endElement();
}

ScanResult DocumentScan::result(const WalkResult& walk) const
{
    if (!m_bTokensWhole) {
        // An element inside a text, say, ends the reading and its tokenizer, but not
        // these checks: they take the document from the start in a pass of their own.
        DocumentScan own(m_input, m_text);
        // scanFile() feeds token() alone and does not call elementText(), so the flag stays set in
        // this second scan and the call below goes just one level deep.
        own.scanFile();
        return own.result(walk);
    }
    // Works on a copy, so that m_result and the indices into it still fit together if result() is
    // called again with another walk.
    ScanResult result = m_result;
    if (hasMenuButton(walk)) {
        // The "never shown" findings were made before the whole tool bar was known, and a menu
        // button makes them void. The indices ascend, so they are removed from the back: with 2
        // and 5, removing 2 first would move the other finding to 4, and removeAt(5) would hit the
        // wrong one.
        std::for_each(m_listNeedDropDown.crbegin(), m_listNeedDropDown.crend(),
                      [&](int nFinding) { result.listFindings.removeAt(nFinding); });
    }
    return result;
}

void DocumentScan::scanFile()
{
    QFile file(m_input.strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    QXmlStreamReader reader(file.readAll());
    // A reading error arrives as an Invalid token, which still goes through token() before atEnd()
    // stops the loop.
    while (!reader.atEnd()) {
        // Must be taken before readNext(), which moves the reader on to the end of the token.
        const SourcePos pos = MainToolbarConfigParse::tokenStart(reader);
        reader.readNext();
        token(pos, reader);
    }
}

void DocumentScan::add(const SourcePos& pos, const QString& strText, QLatin1String code)
{
    // Findings made here are all warnings. The one error, which ends the reading, is kept apart in
    // readingError.
    m_result.listFindings.append(Diagnostic{pos, Diagnostic::Warning, strText, code});
}

// Looks at the whole stack, since other elements may stand between the section and the item.
bool DocumentScan::inCustomize() const
{
    return std::any_of(m_stack.cbegin(), m_stack.cend(),
                       [](const OpenElement& e) { return e.strName == kCustomize; });
}

// The checks run before the element is pushed, so inside checkElement() the back of the stack is
// the parent. Elements are pushed even when skipped, to keep the stack in step with the end tags.
void DocumentScan::startElement(const SourcePos& pos, const QXmlStreamReader& reader)
{
    const ElementRule* pRule = ruleFor(reader.name());
    // Nothing inside a skipped element is checked, only counted. checkElement() sets the depth to
    // 1 for the skipped element itself; a child makes it 2, and the two end tags bring it back to
    // 0, so that the next sibling is checked again.
    if (m_nSkipDepth > 0) {
        ++m_nSkipDepth;
    } else {
        checkElement(pos, reader, pRule);
    }
    OpenElement open{pRule ? pRule->strName : reader.name().toString(), pos, false, false};
    open.bSetting = isSetting(open.strName);
    open.bNamedXFrame = reader.attributes().value(kAttrName) == kXFrame;
    m_nOpenSettings += open.bSetting ? 1 : 0;
    m_stack.push_back(std::move(open));
    // Without this, a setting's value would begin with text left over from the setting before it.
    m_strSettingText.clear();
}

void DocumentScan::endElement()
{
    // back() and pop_back() below need an element on the stack.
    if (m_stack.empty()) {
        return;
    }
    // The end tag of the skipped element itself also takes this branch, so a setting that is
    // misplaced or lies in a skipped element does not have its value checked.
    if (m_nSkipDepth > 0) {
        --m_nSkipDepth;
    } else if (m_stack.back().bSetting) {
        checkSetting(m_stack.back(), m_strSettingText);
    }
    // Undoes the count made in startElement(), whether or not the element was skipped, and has to
    // come before the pop that removes the flag.
    m_nOpenSettings -= m_stack.back().bSetting ? 1 : 0;
    m_stack.pop_back();
}

void DocumentScan::checkElement(const SourcePos& pos, const QXmlStreamReader& reader,
                                const ElementRule* pRule)
{
    // The reader takes any top element for <xframeconfig>.
    if (m_stack.empty()) {
        return;
    }
    static const QString strTop = kXFrameConfig;
    // One open element means that the parent is the top one. It goes by the proper name here
    // whatever it is called in the file, so its children are judged as the reader takes them.
    const QString& strParent = m_stack.size() == 1 ? strTop : m_stack.back().strName;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (reader.name() == kCustomize) {
        // Recorded ahead of the checks below, so a misplaced section is listed too, though not one
        // inside a skipped element. A section without a name adds an empty string.
        m_result.listSectionNames.append(attributes.value(kAttrName).toString());
    }
    // The reader takes the text of these whole: an element in it ends reading, and the
    // reading error tells of it.
    if (strParent == kItem || isSetting(strParent)) {
        return;
    }
    if (!pRule) {
        const QString strName = reader.name().toString();
        add(pos,
            QStringLiteral("unknown element <%1>: the reader skips it and all it holds%2")
                .arg(strName, didYouMean(strName, elementNames())),
            codes::kUnknownElement);
        m_nSkipDepth = 1;
        return;
    }
    const QString& strName = pRule->strName;
    if (!pRule->listParents.contains(strParent)) {
        add(pos,
            QStringLiteral("<%1> is read only inside %2, not inside %3: the reader skips it and "
                           "all it holds")
                .arg(strName, parentList(pRule->listParents), parentList({strParent})),
            codes::kMisplacedElement);
        m_nSkipDepth = 1;
        return;
    }
    // Items branch off here because their rule cannot name their attributes: these depend on the
    // parent.
    if (strName == kItem) {
        checkItem(pos, attributes, strParent);
        return;
    }
    checkAttributes(pos, attributes, strName, pRule->listAttributes);
    if (strName == kPopupMenu && attributes.hasAttribute(kAttrParent)) {
        const auto menu = attributes.value(kAttrParent);
        if (menu != kUssdMenu) {
            add(m_text.attributePos(pos, kAttrParent),
                QStringLiteral("popupmenu parent %1 names no drop-down button: the reader reads "
                               "only \"ussdmenu\" and skips these entries")
                    .arg(quoted(menu.toString())),
                codes::kNoSuchDropDown);
        } else if (m_stack.back().bNamedXFrame) {
            // The index that the finding added next will get: with 7 findings so far it is 7. It
            // must be taken before add(), and listFindings must keep its order until result(), or
            // the wrong findings are dropped there.
            m_listNeedDropDown.push_back(int(m_result.listFindings.size()));
            add(m_text.attributePos(pos, kAttrParent),
                QStringLiteral("no drop-down button (type \"DROPDOWNWHOLE\", menu \"ussdmenu\") "
                               "is on the tool bar: these entries are never shown"),
                codes::kNoSuchDropDown);
        }
    }
}

void DocumentScan::checkItem(const SourcePos& pos, const QXmlStreamAttributes& attributes,
                             const QString& strParent)
{
    // A view into the strings of attributes, valid only while the caller's object lives.
    const auto action = attributes.value(kAttrAction);
    // A missing action and an empty one have the same value, so only this tells them apart, for
    // the wording and for the place of the finding.
    const bool bHasAction = attributes.hasAttribute(kAttrAction);
    // Asked for only when told: it takes a search of the file's lines.
    const auto actionPos = [&]() {
        return bHasAction ? m_text.attributePos(pos, kAttrAction) : pos;
    };
    if (strParent == kCommandMap) {
        checkAttributes(pos, attributes, QStringLiteral("command-map <item>"), kMapItemAttributes);
        checkAddress(pos, attributes.value(kAttrUrl).toString());
        return;
    }
    if (strParent == kPopupMenu) {
        checkAttributes(pos, attributes, QStringLiteral("menu <item>"), kMenuItemAttributes);
        if (action != kActionAdd) {
            add(actionPos(),
                (bHasAction
                     ? QStringLiteral("action %1 is not \"add\"").arg(quoted(action.toString()))
                     : QStringLiteral("menu item without action")) +
                    QStringLiteral(": the reader takes only action=\"add\", exactly so, and "
                                   "skips this entry"),
                codes::kIgnoredAction);
        }
        return;
    }
    // Outside a section the action has no effect, so a present one is reported whatever its value,
    // and a missing one is fine.
    if (!inCustomize()) {
        if (bHasAction) {
            add(actionPos(),
                QStringLiteral("action %1 is not read on common tool items: the item is added "
                               "whatever it says")
                    .arg(quoted(action.toString())),
                codes::kUnknownAttribute);
        }
        checkAttributes(pos, attributes, QStringLiteral("tool <item>"), kToolItemAttributes,
                        kActionOnly);
        return;
    }
    checkAttributes(pos, attributes, QStringLiteral("tool <item>"), kSectionItemAttributes);
    // Compared exactly: action="ADD" is reported, as is an empty or missing action.
    if (action != kActionAdd && action != kActionRem) {
        add(actionPos(),
            (bHasAction ? QStringLiteral("action %1 is neither \"add\" nor \"rem\"")
                              .arg(quoted(action.toString()))
                        : QStringLiteral("tool item without action")) +
                QStringLiteral(": in a section the reader takes only these two, exactly so, and "
                               "skips this item"),
            codes::kIgnoredAction);
    }
}

void DocumentScan::checkAttributes(const SourcePos& pos, const QXmlStreamAttributes& attributes,
                                   const QString& strElement, const QStringList& listKnown,
                                   const QStringList& listTold)
{
    // Built once, on the first call, since it joins the attribute lists of all rules.
    static const QStringList listAll = allAttributeNames();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (isIn(listKnown, attribute.name()) || isIn(listTold, attribute.name())) {
            continue;
        }
        const QString strName = attribute.name().toString();
        const SourcePos at = m_text.attributePos(pos, strName);
        // Callers pass either a bare name, which gets its brackets here, or a phrase such as "menu
        // <item>", which already holds them and is used as it is.
        const QString strElementName = strElement.contains(QLatin1Char('<'))
                                           ? strElement
                                           : QLatin1Char('<') + strElement + QLatin1Char('>');
        // A name known elsewhere is spelt right, so it gets no suggestion. For an unknown one,
        // only names read on this very element are suggested.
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

void DocumentScan::checkAddress(const SourcePos& element, const QString& strUrl)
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
        add(m_text.attributePos(element, kAttrUrl),
            QStringLiteral("address %1 is no valid address, even without the blanks around it: "
                           "the button opens nothing")
                .arg(quoted(strUrl)),
            codes::kAddressOpenedOtherwise);
        return;
    }
    // Tested after trimming, so a line break at either end passes while one in the middle is
    // reported.
    if (std::any_of(strTrimmed.cbegin(), strTrimmed.cend(),
                    [](QChar ch) { return ch.category() == QChar::Other_Control; })) {
        add(m_text.attributePos(element, kAttrUrl),
            QStringLiteral("address %1 holds control characters: the browser gets them "
                           "percent-encoded")
                .arg(quoted(strUrl)),
            codes::kAddressOpenedOtherwise);
        return;
    }
    const QString strOpened = url.toString(QUrl::None).trimmed();
    if (!url.scheme().isEmpty() && strOpened != QLatin1String("about:blank") &&
        (strOpened.length() <= 4 || !strOpened.startsWith(QLatin1String("http")))) {
        add(m_text.attributePos(element, kAttrUrl),
            QStringLiteral("address %1 has the scheme %2, but the command dispatch puts "
                           "\"http://\" in front of every address not beginning with \"http\": "
                           "it opens %3")
                .arg(quoted(strUrl), quoted(url.scheme()),
                     quoted(QStringLiteral("http://") + strOpened)),
            codes::kAddressOpenedOtherwise);
    }
}

void DocumentScan::checkSetting(const OpenElement& element, const QString& strValue)
{
    // Settings other than the three named below pass without a check of their value.
    const QString& strName = element.strName;
    if (strName == kToolBarBlankSize) {
        bool bOk = false;
        // Base 10 reads "010" as 10 and refuses "0x10". A number too large for int, such as
        // 3000000000, also clears bOk and is reported as not a whole number.
        const int nSize = strValue.toInt(&bOk, 10);
        if (!bOk) {
            add(element.pos,
                QStringLiteral("toolbarblanksize %1 is not a whole number: the tool bar takes 0")
                    .arg(quoted(strValue)),
                codes::kBadSettingValue);
        } else if (nSize < 0) {
            add(element.pos,
                QStringLiteral("toolbarblanksize %1 is negative: the tool bar takes 0")
                    .arg(quoted(strValue)),
                codes::kBadSettingValue);
        }
    } else if (strName == kLogoLink) {
        // The text is compared untrimmed, so a blank or line break around "true" is reported as
        // well.
        if (strValue != QLatin1String("true") && strValue != QLatin1String("false")) {
            add(element.pos,
                QStringLiteral("logolink %1 is neither \"true\" nor \"false\": only \"true\", "
                               "exactly so, makes the logo a link; it stays no link")
                    .arg(quoted(strValue)),
                codes::kBadSettingValue);
        }
    } else if (strName == kMainInterface && m_input.bRoot && !strValue.isEmpty()) {
        // Filled in the order of listUiPlugins, so that one index fits both lists. A plug-in "Foo"
        // has the id "UI-FOO": the value "Foo" is found by name and answered with that id, while
        // "UI-Foo" matches neither list and goes to didYouMean().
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

// Explains three kinds of failure: an element still open at the end of the file, a mismatched end
// tag, and a byte that is not UTF-8. For others readingError is left as it was.
void DocumentScan::readingError(const QXmlStreamReader& reader, const SourcePos& token,
                                const SourcePos& end)
{
    const QString strNothingAfter = QStringLiteral(" Nothing after this point is read.");
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_stack.empty()) {
        // The innermost open element. The finding points at its start tag, where the missing end
        // tag can be traced, and gives the end of the file in the text only.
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
    // QXmlStreamReader reports a mismatch as the general NotWellFormedError, so only its message
    // singles it out. The comparison holds for Qt's untranslated wording.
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
    // The bytes again, for this one case: a byte the reader's decoding cannot tell.
    QFile file(m_input.strPath);
    const QByteArray baContent = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // With a UTF-16 mark or another declared encoding, bytes that are not valid UTF-8 can be quite
    // proper, so the search is made only when the file counts as UTF-8.
    const bool bUtf8 =
        !hasUtf16Bom(baContent) &&
        (reader.documentEncoding().isEmpty() ||
         reader.documentEncoding().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0);
    const qint64 nBad = bUtf8 ? firstBadUtf8(baContent) : -1;
    if (nBad < 0) {
        return;
    }
    const QByteArray baBefore = baContent.left(int(nBad));
    // On the first line lastIndexOf() gives -1, which makes the line start 0.
    const int nLineStart = baBefore.lastIndexOf('\n') + 1;
    const qint64 nLine = baBefore.count('\n') + 1;
    // Counted in UTF-16 units, not bytes. If "ab", a line break and "xé" stand before the bad
    // byte, that is 6 bytes: the line starts at byte 3, the line is 2, the two characters after
    // the break give column 3, and the offset is 5.
    const qint64 nColumn = QString::fromUtf8(baBefore.mid(nLineStart)).size() + 1;
    // The byte goes through unsigned char because plain char can be signed: 0xE9 would then be -23
    // and print as a long row of F digits.
    m_result.readingError = Diagnostic{
        SourcePos{nLine, nColumn, QString::fromUtf8(baBefore).size()}, Diagnostic::Error,
        QStringLiteral("reading error: byte 0x%1 is not UTF-8, the file's encoding: save the "
                       "file as UTF-8, or name its encoding in <?xml ... encoding=\"...\"?>.")
                .arg(QString::number(static_cast<unsigned char>(baContent.at(int(nBad))), 16)
                         .toUpper()) +
            strNothingAfter,
        codes::kEncodingError};
}
