#include "LayoutScan.h"

#include "ReadingRecord.h"
#include "TokenCursor.h"

namespace {

QString at(const SourcePos& pos)
{
    return QStringLiteral("%1:%2").arg(pos.nLine).arg(pos.nColumn);
}

bool isCommonElement(const QXmlStreamReader& reader)
{
    return reader.name() == QLatin1String("function") ||
           reader.name() == QLatin1String("toolbar") ||
           reader.name() == QLatin1String("commandmap");
}

QString shadowedSection(const QString& strName, const WalkResult& walk)
{
    if (walk.strSectionElement == QLatin1String("customize")) {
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

QList<Diagnostic> scanLayout(QIODevice* pDevice, const QString& strCustomizeName,
                             const WalkResult& walk)
{
    QList<Diagnostic> list;
    if (!walk.bSawCustomize) {
        return list;
    }
    TokenCursor cursor(pDevice);
    QXmlStreamReader& reader = cursor.reader();
    int nCustomizeDepth = 0;
    while (!reader.atEnd()) {
        cursor.next();
        const SourcePos pos = cursor.tokenStart();
        // What follows an error that ended reading is covered by that error.
        if (walk.bError && pos.nOffset >= walk.end.nOffset) {
            return list;
        }
        if (cursor.isEnd(QLatin1String("customize"))) {
            --nCustomizeDepth;
            continue;
        }
        if (!reader.isStartElement()) {
            continue;
        }
        if (cursor.isStart(QLatin1String("customize"))) {
            if (cursor.attribute(QLatin1String("name")) == strCustomizeName &&
                pos.nOffset != walk.section.nOffset) {
                list.append(
                    Diagnostic{pos, Diagnostic::Warning, shadowedSection(strCustomizeName, walk)});
            }
            ++nCustomizeDepth;
            continue;
        }
        const bool bInSection = walk.bSectionFound && pos.nOffset >= walk.section.nOffset &&
                                pos.nOffset < walk.end.nOffset;
        if (pos.nOffset > walk.firstCustomize.nOffset && nCustomizeDepth == 0 && !bInSection &&
            isCommonElement(reader)) {
            list.append(Diagnostic{pos, Diagnostic::Warning,
                                   QStringLiteral("<%1> is never read: common elements after "
                                                  "the first <customize> start tag at %2 are "
                                                  "not read")
                                       .arg(reader.name().toString(), at(walk.firstCustomize))});
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError() && !walk.bError) {
        list.append(Diagnostic{cursor.here(), Diagnostic::Warning,
                               QStringLiteral("XML error past the end of reading: %1 The "
                                              "reader never gets here, but the file is broken.")
                                   .arg(reader.errorString())});
    }
    return list;
}
