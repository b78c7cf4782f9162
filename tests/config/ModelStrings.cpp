// SPDX-License-Identifier: BSD-3-Clause
#include "ModelStrings.h"

#include <MainToolbarConfigParse.h>

namespace modelstrings {

// Turns a parsed model into lists of strings that tests can compare with literals. The functions
// read the model's public members directly and follow its tool and menu pointers unchecked, so
// both must be set.
QStringList tools(const MainToolbarConfigParse& model)
{
    QStringList list;
    for (const ToolInfo& info : *model.m_pMapConfigDataFromXml) {
        // Empty fields keep their bars, so there are always seven: "IDS_A|43016|M|||a||" has no
        // type, infix position, second icon or menu.
        list.append(QStringList{info.strResId, info.strCommandId, info.strModule, info.strType,
                                info.strInfixPos, info.strIcon, info.strIcon2, info.strMenu}
                        .join(QLatin1Char('|')));
    }
    return list;
}

QStringList menu(const MainToolbarConfigParse& model)
{
    QStringList list;
    for (const PopupMenuInfo& info : *model.m_pPopupMenuList) {
        // The icon comes third here, unlike in tools().
        list.append(QStringList{info.strResId, info.strCommandId, info.strIcon, info.strType,
                                info.strPluginName}
                        .join(QLatin1Char('|')));
    }
    return list;
}

QStringList commands(const MainToolbarConfigParse& model)
{
    QStringList list;
    // Uses iterators because a range-for over the hash would give the values without their keys.
    for (auto it = model.m_hashCommandMap.constBegin(); it != model.m_hashCommandMap.constEnd();
         ++it) {
        list.append(it.key() + QLatin1Char('=') + it.value());
    }
    // A hash has no fixed order; sorting makes the list comparable.
    list.sort();
    return list;
}

QStringList settings(const MainToolbarConfigParse& model)
{
    return {model.m_strBlankSize, model.m_strLogoLink, model.m_strLogoUrl,
            model.m_strMainInterface};
}

QStringList allValues(const MainToolbarConfigParse& model)
{
    // Leaves out m_strOperatorName, so a caller has to compare that separately.
    QStringList list = settings(model) + commands(model);
    for (const ToolInfo& info : *model.m_pMapConfigDataFromXml) {
        list << info.strType << info.strModule << info.strInfixPos << info.strIcon << info.strIcon2
             << info.strResId << info.strCommandId << info.strMenu;
    }
    for (const PopupMenuInfo& info : *model.m_pPopupMenuList) {
        list << info.strType << info.strResId << info.strIcon << info.strCommandId
             << info.strPluginName;
    }
    return list;
}

} // namespace modelstrings
