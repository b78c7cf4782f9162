// SPDX-License-Identifier: BSD-3-Clause
#include "ReadingRecord.h"
#include "Report.h"

#include <MainToolbarConfigParse.h>

#include <QStringList>

namespace {

QString field(const char* pszName, const QString& strValue)
{
    return QLatin1String(pszName) + QLatin1Char('=') + quoted(strValue);
}

QString sectionLine(const Report& report)
{
    const WalkResult& walk = report.walk;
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
    const MainToolbarConfigParse& model = report.model;
    QStringList list;
    list << QStringLiteral("file: ") + report.strFile
         << QStringLiteral("customisation name: ") + quoted(model.m_strOperatorName)
         << sectionLine(report) << readingLine(report.walk);

    list << QStringLiteral("settings:")
         << QStringLiteral("  toolbarblanksize ") + quoted(model.m_strBlankSize)
         << QStringLiteral("  logolink         ") + quoted(model.m_strLogoLink)
         << QStringLiteral("  logourl          ") + quoted(model.m_strLogoUrl)
         << QStringLiteral("  maininterface    ") + quoted(model.m_strMainInterface);

    list << QStringLiteral("tool items: %1").arg(model.m_pMapConfigDataFromXml->size());
    int nIndex = 0;
    for (const ToolInfo& info : *model.m_pMapConfigDataFromXml) {
        list << QStringLiteral("  %1. ").arg(++nIndex) +
                    QStringList{
                        field("id", info.strResId),          field("command", info.strCommandId),
                        field("module", info.strModule),     field("type", info.strType),
                        field("infixpos", info.strInfixPos), field("icon", info.strIcon),
                        field("icon2", info.strIcon2),       field("menu", info.strMenu)}
                        .join(QLatin1Char(' '));
    }

    list << QStringLiteral("menu entries: %1").arg(model.m_pPopupMenuList->size());
    nIndex = 0;
    for (const PopupMenuInfo& info : *model.m_pPopupMenuList) {
        list << QStringLiteral("  %1. ").arg(++nIndex) +
                    QStringList{field("id", info.strResId), field("command", info.strCommandId),
                                field("icon", info.strIcon), field("type", info.strType),
                                field("plugin", info.strPluginName)}
                        .join(QLatin1Char(' '));
    }

    QStringList listIds = model.m_hashCommandMap.keys();
    listIds.sort();
    list << QStringLiteral("command map: %1").arg(listIds.size());
    for (const QString& strId : listIds) {
        list << QStringLiteral("  ") + quoted(strId) + QStringLiteral(" -> ") +
                    quoted(model.m_hashCommandMap.value(strId));
    }
    return list.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
