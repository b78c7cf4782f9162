// SPDX-License-Identifier: BSD-3-Clause
#include "ModelChecks.h"

#include "ReadingRecord.h"

#include <CommandIds.h>
#include <RegularFile.h>

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

// The ids that the tool bar's command dispatch runs.
bool isDispatched(const QString& strCommandId)
{
    return std::any_of(std::begin(mtb::kDispatchedCommands), std::end(mtb::kDispatchedCommands),
                       [&](QLatin1String id) { return strCommandId == id; });
}

bool hasOuterBlank(const QString& str)
{
    return !str.isEmpty() && (str.front().isSpace() || str.back().isSpace());
}

// A drop-down button only opens its menu: its command id is never dispatched.
bool isDropDown(const WalkedItem& item)
{
    return item.strType == QLatin1String("DROPDOWNWHOLE") && item.strInfixPos.isEmpty();
}

Diagnostic warning(const SourcePos& pos, const QString& strText)
{
    return Diagnostic{pos, Diagnostic::Warning, strText};
}

Diagnostic blanks(const SourcePos& pos, const char* pszWhat, const QString& strId)
{
    return warning(pos, QStringLiteral("%1 %2 has leading or trailing blanks; they are part of it")
                            .arg(QLatin1String(pszWhat), quoted(strId)));
}

Diagnostic unknown(const SourcePos& pos, const QString& strId, const char* pszWhat)
{
    return warning(pos, QStringLiteral("command id %1 is neither a known command nor a command-map "
                                       "key: the %2 does nothing")
                            .arg(quoted(strId), QLatin1String(pszWhat)));
}

} // namespace

QList<Diagnostic> checkCommands(const WalkResult& walk,
                                const QHash<QString, QString>& hashCommandMap)
{
    QList<Diagnostic> list;
    for (const WalkedKey& key : walk.listMapKeys) {
        if (hasOuterBlank(key.strId)) {
            list.append(blanks(key.pos, "command-map key", key.strId));
        }
    }
    for (const WalkedItem& item : walk.listTools) {
        if (isDropDown(item)) {
            continue;
        }
        if (hasOuterBlank(item.strCommandId)) {
            list.append(blanks(item.pos, "command id", item.strCommandId));
        }
        if (!isDispatched(item.strCommandId) && !hashCommandMap.contains(item.strCommandId)) {
            list.append(unknown(item.pos, item.strCommandId, "button"));
        }
    }
    for (const WalkedItem& entry : walk.listEntries) {
        if (hasOuterBlank(entry.strCommandId)) {
            list.append(blanks(entry.pos, "command id", entry.strCommandId));
        }
        if (isDispatched(entry.strCommandId)) {
            continue;
        }
        // Menu entries never open command-map addresses.
        list.append(
            hashCommandMap.contains(entry.strCommandId)
                ? warning(entry.pos, QStringLiteral("command id %1 is a command-map key, but menu "
                                                    "entries open no addresses: the entry does "
                                                    "nothing")
                                         .arg(quoted(entry.strCommandId)))
                : unknown(entry.pos, entry.strCommandId, "menu entry"));
    }
    return list;
}

QList<Diagnostic> checkIcons(const WalkResult& walk, const QString& strRoot,
                             const QString& strIconSuffix)
{
    QList<Diagnostic> list;
    const auto check = [&](const SourcePos& pos, const QString& strRelative) {
        const mtb::FileOpen status =
            mtb::regularFileStatus(strRoot + QLatin1Char('/') + strRelative);
        if (status == mtb::FileOpen::NotRegular) {
            list.append(warning(pos, QStringLiteral("icon file %1 is not a regular file: the "
                                                    "tool bar never reads it")
                                         .arg(quoted(strRelative))));
        } else if (status != mtb::FileOpen::Opened) {
            list.append(warning(pos, QStringLiteral("icon file %1 does not exist under the "
                                                    "plug-in library root")
                                         .arg(quoted(strRelative))));
        }
    };
    for (const WalkedItem& item : walk.listTools) {
        check(item.pos, QStringLiteral("plugins/") + item.strModule + QLatin1Char('/') +
                            item.strIcon + QLatin1Char('_') + strIconSuffix);
    }
    for (const WalkedItem& entry : walk.listEntries) {
        check(entry.pos, QStringLiteral("plugins/XFramePlugin/") + entry.strIcon);
    }
    return list;
}
