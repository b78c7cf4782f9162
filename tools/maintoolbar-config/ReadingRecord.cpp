// SPDX-License-Identifier: BSD-3-Clause
#include "ReadingRecord.h"

#include "FindingCodes.h"

#include <ConfigVocabulary.h>
#include <MainToolbarConfigParse.h>

namespace {

// Gathers the reader's callbacks into one WalkResult as reading goes on, turning what was skipped
// or had no effect into warnings with a place and a code. Tool items are appended together with a
// removal flag, so a later "rem" only marks an item, and result() drops the marked ones from a
// copy. Tokens also go to the document and layout scans, which keep findings of their own. Whether
// readingEnded() came decides if result() reports the reading as failed.
Diagnostic warning(const SourcePos& pos, const QString& strText, QLatin1String code)
{
    return Diagnostic{pos, Diagnostic::Warning, strText, code};
}

// The initialiser is positional, so its order must follow the fields of WalkedItem; swapping two
// strings would still compile.
WalkedItem walkedTool(const SourcePos& pos, const ToolInfo& info)
{
    return WalkedItem{pos,          info.strResId,    info.strCommandId,
                      info.strType, info.strInfixPos, info.strModule,
                      info.strIcon, info.strMenu};
}

} // namespace

ReadingRecorder::ReadingRecorder(const ScanInput& input, const SourceText& text)
    : m_strName(input.strCustomizeName)
    , m_layout(input.strCustomizeName)
    , m_document(input, text)
{
}

// Filters a copy and leaves the record as it is, so it can be called again. With items A, B, C
// read and index 1 removed, the flags are false, true, false and the copy lists A, C.
WalkResult ReadingRecorder::result() const
{
    WalkResult result = m_result;
    result.listTools.clear();
    for (int i = 0; i < m_result.listTools.size(); ++i) {
        if (!m_listRemoved[std::size_t(i)]) {
            result.listTools.append(m_result.listTools.at(i));
        }
    }
    // Without readingEnded() there is no error text from the reader, so one is supplied here;
    // otherwise an empty result would pass for a successful reading.
    if (!m_bEnded) {
        result.bError = true;
        result.strError = QStringLiteral("the file can no longer be opened.");
    }
    return result;
}

void ReadingRecorder::toolItemRead(const ConfigSourcePos& pos, const ToolInfo& info)
{
    // Both lists grow together: the flag at index i belongs to the item at index i.
    m_result.listTools.append(walkedTool(pos, info));
    m_listRemoved.push_back(false);
}

void ReadingRecorder::toolItemRemoved(const ConfigSourcePos& pos, const QString& strResId,
                                      int nItem)
{
    // nItem counts items in the order read, removed ones included. Marking instead of erasing
    // keeps later indices valid. A negative or too large index marks nothing and becomes a
    // finding.
    if (nItem >= 0 && std::size_t(nItem) < m_listRemoved.size()) {
        m_listRemoved[std::size_t(nItem)] = true;
        return;
    }
    m_result.listFindings.append(
        warning(pos,
                QStringLiteral("\"rem\" of id %1 matches no tool item: nothing is removed")
                    .arg(quoted(strResId)),
                codes::kRemovesNothing));
}

void ReadingRecorder::menuEntryRead(const ConfigSourcePos& pos, const PopupMenuInfo& entry)
{
    m_result.listEntries.append(WalkedItem{pos, entry.strResId, entry.strCommandId, entry.strType,
                                           QString(), QString(), entry.strIcon, QString()});
}

void ReadingRecorder::commandMapItemRead(const ConfigSourcePos& pos, const QString& strId)
{
    m_result.listMapKeys.append(WalkedKey{pos, strId});
}

void ReadingRecorder::toolBarSkipped(const ConfigSourcePos& pos, const QString& strName)
{
    m_result.listFindings.append(
        warning(pos,
                (strName.isEmpty() ? QStringLiteral("tool bar without name")
                                   : QStringLiteral("tool bar named %1").arg(quoted(strName))) +
                    QStringLiteral(" is skipped: only \"xframe\" is read"),
                codes::kToolBarSkipped));
}

void ReadingRecorder::menuSkipped(const ConfigSourcePos& pos, const QString& strName)
{
    m_result.listFindings.append(
        warning(pos,
                QStringLiteral("menu named %1 contributes nothing: no menu named "
                               "\"xframe\" comes before it in the section")
                    .arg(quoted(strName)),
                codes::kMenuSkipped));
}

void ReadingRecorder::customizeReached(const ConfigSourcePos& pos)
{
    m_result.bSawCustomize = true;
    m_result.firstCustomize = pos;
    m_layout.customizeReached();
}

void ReadingRecorder::sectionFound(const ConfigSourcePos& pos, const QString& strElement)
{
    m_result.bSectionFound = true;
    m_result.section = pos;
    m_result.strSectionElement = strElement;
    // A section that starts at a customize element is the normal case and needs no finding; its
    // place is already recorded.
    if (strElement == mtb::config::kCustomize) {
        return;
    }
    const QString strText =
        strElement.isEmpty()
            ? QStringLiteral("the customisation name is empty: the section is read from "
                             "here, right after the first <customize> start tag, to the "
                             "next </customize>")
            : QStringLiteral("<%1> carries name=%2, the customisation name: the section is "
                             "read from here to the next </customize>")
                  .arg(strElement, quoted(m_strName));
    m_result.listFindings.append(warning(pos, strText, codes::kNameOnOtherElement));
}

// An empty strError means success. The flag is set on errors too, so that result() keeps the
// reader's own message.
void ReadingRecorder::readingEnded(const ConfigSourcePos& end, const QString& strError)
{
    m_bEnded = true;
    m_result.end = end;
    m_result.bError = !strError.isEmpty();
    m_result.strError = strError;
}

void ReadingRecorder::tokenSeen(const ConfigSourcePos& pos, const QXmlStreamReader& reader)
{
    m_document.token(pos, reader);
    // The layout scan is told whether reading has ended, as tokens may still arrive after that.
    m_layout.token(pos, reader, m_result, m_bEnded);
}

void ReadingRecorder::elementTextRead(const QXmlStreamReader& reader, const QString& strText)
{
    m_document.elementText(reader, strText);
}

void ReadingRecorder::documentEnded(const ConfigSourcePos& end, const QString& strError)
{
    m_layout.documentEnded(end, strError);
}
