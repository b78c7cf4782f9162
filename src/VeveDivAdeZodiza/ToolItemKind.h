// SPDX-License-Identifier: BSD-3-Clause
// What button a configured tool item makes. The tool bar builds its buttons by it and
// the configuration tool explains them by it, so both tell the kinds apart alike.
#pragma once

#include "ConfigVocabulary.h"

#include <QLatin1String>
#include <QString>

namespace mtb {

enum class ToolItemKind {
    Inserted, // in front of the UI-plug-in button that infixpos names
    DropDown, // opens its menu; runs no command
    Ussd,     // a plain button that needs the USSD plug-in: without it, hidden
    Plain     // appended, runs its command
};

// The resource ids of the buttons that need the USSD plug-in.
inline const QLatin1String kUssdResIds[] = {
    QLatin1String("IDS_XFRAME_USSD"), QLatin1String("IDS_XFRAME_USSD_POSTPAID"),
    QLatin1String("IDS_USSD_COMMON"), QLatin1String("IDS_XFRAME_SMSUSSD")};

inline bool isUssdResId(const QString& strResId)
{
    for (const QLatin1String id : kUssdResIds) {
        if (strResId == id) {
            return true;
        }
    }
    return false;
}

// An insertion position wins over the type: such an item is a plain inserted button.
inline ToolItemKind toolItemKind(const QString& strType, const QString& strInfixPos,
                                 const QString& strResId)
{
    if (!strInfixPos.isEmpty()) {
        return ToolItemKind::Inserted;
    }
    if (strType == config::kTypeDropDown) {
        return ToolItemKind::DropDown;
    }
    return isUssdResId(strResId) ? ToolItemKind::Ussd : ToolItemKind::Plain;
}

// A drop-down button lists the menu entries only when its menu is this one.
inline bool listsUssdMenu(const QString& strMenu)
{
    return strMenu == config::kUssdMenu;
}

} // namespace mtb
