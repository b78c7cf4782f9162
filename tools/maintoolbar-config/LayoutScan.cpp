// SPDX-License-Identifier: BSD-3-Clause
#include "LayoutScan.h"

#include "FindingCodes.h"
#include "ReadingRecord.h"

#include <ConfigVocabulary.h>

#include <QXmlStreamReader>

namespace {

QString at(const SourcePos& pos)
{
    return QStringLiteral("%1:%2").arg(pos.nLine).arg(pos.nColumn);
}

bool isCommonElement(const QXmlStreamReader& reader)
{
    using namespace mtb::config;
    return reader.name() == kFunction || reader.name() == kToolBar || reader.name() == kCommandMap;
}

QString shadowedSection(const QString& strName, const WalkResult& walk)
{
    if (walk.strSectionElement == mtb::config::kCustomize) {
        return QStringLiteral("section %1 is never read: the section at %2 has the same name and "
                              "comes first")
            .arg(quoted(strName), at(walk.section));
    }
    const QString strStart = walk.strSectionElement.isEmpty()
                                 ? QStringLiteral("the section read from %1").arg(at(walk.section))
                                 : QStringLiteral("<%1> at %2, which carries the name,")
                                       .arg(walk.strSectionElement, at(walk.section));
    return QStringLiteral("section %1 is never reached: %2 ends reading at the first </customize>")
        .arg(quoted(strName), strStart);
}

} // namespace

LayoutScan::LayoutScan(const QString& strCustomizeName)
    : m_strName(strCustomizeName)
{
}

void LayoutScan::customizeReached()
{
    m_bStarted = true;
    // The first start tag is already open and does not come through token(), so the depth begins
    // at 1 and its end tag brings it to 0.
    m_nCustomizeDepth = 1;
}

void LayoutScan::token(const SourcePos& pos, const QXmlStreamReader& reader, const WalkResult& walk,
                       bool bReadingEnded)
{
    if (!m_bStarted) {
        return;
    }
    if (m_nSkipDepth > 0) {
        if (reader.isStartElement()) {
            ++m_nSkipDepth;
        } else if (reader.isEndElement()) {
            --m_nSkipDepth;
        }
        return;
    }
    if (reader.isEndElement() && reader.name() == mtb::config::kCustomize) {
        --m_nCustomizeDepth;
        return;
    }
    if (!reader.isStartElement()) {
        return;
    }
    if (reader.name() == mtb::config::kCustomize) {
        if (reader.attributes().value(mtb::config::kAttrName) == m_strName && walk.bSectionFound &&
            pos.nOffset != walk.section.nOffset) {
            m_listFindings.append(Diagnostic{pos, Diagnostic::Warning,
                                             shadowedSection(m_strName, walk),
                                             codes::kSectionNeverRead});
        }
        ++m_nCustomizeDepth;
        return;
    }
    const bool bInSection = walk.bSectionFound && !bReadingEnded;
    if (m_nCustomizeDepth == 0 && !bInSection && isCommonElement(reader)) {
        m_listFindings.append(
            Diagnostic{pos, Diagnostic::Warning,
                       QStringLiteral("<%1> is never read: common elements "
                                      "after the first <customize> start tag "
                                      "at %2 are not read")
                           .arg(reader.name().toString(), at(walk.firstCustomize)),
                       codes::kCommonAfterCustomize});
        m_nSkipDepth = 1;
    }
}

void LayoutScan::documentEnded(const SourcePos& end, const QString& strError)
{
    // An empty text means the document ended without an error. The finding is a warning since the
    // reading was over before the fault.
    if (!strError.isEmpty()) {
        m_listFindings.append(Diagnostic{end, Diagnostic::Warning,
                                         QStringLiteral("XML error past the end of reading: %1 "
                                                        "The reader never gets here, but the "
                                                        "file is broken.")
                                             .arg(strError),
                                         codes::kErrorPastReading});
    }
}
