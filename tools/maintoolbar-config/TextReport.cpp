// SPDX-License-Identifier: BSD-3-Clause
#include "ReadingRecord.h"
#include "Report.h"

#include <MainToolbarConfigParse.h>

#include <QStringList>

namespace {

// The lines go into one string: a report has a line of eight quoted values per item.
class Lines
{
public:
    void add(const QString& strLine)
    {
        m_str += strLine;
        m_str += QLatin1Char('\n');
    }
    // "  <n>. " and then the fields, each "name=<quoted value>", blank-separated.
    void startItem(int nIndex)
    {
        // Leaves the line open: field() calls follow, and endItem() closes it. Resetting the flag
        // here keeps a blank from standing before the item's first field.
        m_str += QLatin1String("  ");
        m_str += QString::number(nIndex);
        m_str += QLatin1String(". ");
        m_bFirstField = true;
    }
    // The blank goes before each field but the first, so no line ends in one. An item 1 with the
    // fields id and type reads "  1. id=... type=...", the values quoted.
    void field(const char* pszName, const QString& strValue)
    {
        if (!m_bFirstField) {
            m_str += QLatin1Char(' ');
        }
        m_bFirstField = false;
        m_str += QLatin1String(pszName);
        m_str += QLatin1Char('=');
        appendQuoted(m_str, strValue);
    }
    void endItem() { m_str += QLatin1Char('\n'); }

    QString text() const { return m_str; }

private:
    QString m_str;
    bool m_bFirstField = true;
};

QString sectionLine(const Report& report)
{
    const WalkResult& walk = report.walk;
    // Three outcomes: a section with its place, such as "section: found at 12:3 (<customize>)", a
    // file in which <customize> was seen but no section matched, and one in which no <customize>
    // was read.
    if (walk.bSectionFound) {
        const QString strElement =
            walk.strSectionElement.isEmpty()
                ? QStringLiteral("a token that is no element")
                : QLatin1Char('<') + walk.strSectionElement + QLatin1Char('>');
        return QStringLiteral("section: found at %1:%2 (%3)")
            .arg(walk.section.nLine)
            .arg(walk.section.nColumn)
            .arg(strElement);
    }
    return walk.bSawCustomize ? QStringLiteral("section: not found")
                              : QStringLiteral("section: not found (no <customize> is read)");
}

QString readingLine(const WalkResult& walk)
{
    // Only the error flag decides; the place printed with an error is where reading ended.
    if (!walk.bError) {
        return QStringLiteral("reading: complete");
    }
    return QStringLiteral("reading: stopped by an XML error at %1:%2")
        .arg(walk.end.nLine)
        .arg(walk.end.nColumn);
}

} // namespace

QString textReport(const Report& report)
{
    // The settings, items and command map below come from the model, while the section and reading
    // lines come from the walk. Both have to stem from the same reading for the report to agree
    // with itself.
    const MainToolbarConfigParse& model = report.model;
    Lines lines;
    lines.add(QStringLiteral("file: ") + report.strFile);
    lines.add(QStringLiteral("customisation name: ") + quoted(model.m_strOperatorName));
    lines.add(sectionLine(report));
    lines.add(readingLine(report.walk));

    lines.add(QStringLiteral("settings:"));
    // The names are padded to one width so that the quoted values line up; a longer name means
    // padding all four again.
    lines.add(QStringLiteral("  toolbarblanksize ") + quoted(model.m_strBlankSize));
    lines.add(QStringLiteral("  logolink         ") + quoted(model.m_strLogoLink));
    lines.add(QStringLiteral("  logourl          ") + quoted(model.m_strLogoUrl));
    lines.add(QStringLiteral("  maininterface    ") + quoted(model.m_strMainInterface));

    // The model's two list pointers are followed without a test, here and for the menu entries, so
    // both must be set before a report is made.
    lines.add(QStringLiteral("tool items: %1").arg(model.m_pMapConfigDataFromXml->size()));
    int nIndex = 0;
    for (const ToolInfo& info : *model.m_pMapConfigDataFromXml) {
        // Numbers start at 1 and follow the order of the model's list.
        lines.startItem(++nIndex);
        lines.field("id", info.strResId);
        lines.field("command", info.strCommandId);
        lines.field("module", info.strModule);
        lines.field("type", info.strType);
        lines.field("infixpos", info.strInfixPos);
        lines.field("icon", info.strIcon);
        lines.field("icon2", info.strIcon2);
        lines.field("menu", info.strMenu);
        lines.endItem();
    }

    lines.add(QStringLiteral("menu entries: %1").arg(model.m_pPopupMenuList->size()));
    // Menu entries are numbered from 1 again.
    nIndex = 0;
    for (const PopupMenuInfo& info : *model.m_pPopupMenuList) {
        lines.startItem(++nIndex);
        lines.field("id", info.strResId);
        lines.field("command", info.strCommandId);
        lines.field("icon", info.strIcon);
        lines.field("type", info.strType);
        lines.field("plugin", info.strPluginName);
        lines.endItem();
    }

    QStringList listIds = model.m_hashCommandMap.keys();
    // Sorted so that the order depends on the ids alone and two reports of the same configuration
    // can be compared line by line.
    listIds.sort();
    lines.add(QStringLiteral("command map: %1").arg(listIds.size()));
    for (const QString& strId : listIds) {
        lines.add(QStringLiteral("  ") + quoted(strId) + QStringLiteral(" -> ") +
                  quoted(model.m_hashCommandMap.value(strId)));
    }
    return lines.text();
}
