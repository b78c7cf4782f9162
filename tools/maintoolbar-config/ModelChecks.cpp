// SPDX-License-Identifier: BSD-3-Clause
#include "ModelChecks.h"

#include "FindingCodes.h"
#include "NameSuggestions.h"
#include "ReadingRecord.h"
#include "SourceText.h"

#include <CommandIds.h>
#include <ConfigVocabulary.h>
#include <RegularFile.h>
#include <ToolItemKind.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTranslator>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The ids that the tool bar's command dispatch runs.
bool isDispatched(const QString& strCommandId)
{
    // The comparison is exact, letter case and blanks included, so an id with a trailing blank
    // does not match the command it resembles.
    return std::any_of(std::begin(mtb::kDispatchedCommands), std::end(mtb::kDispatchedCommands),
                       [&](QLatin1String id) { return strCommandId == id; });
}

bool hasOuterBlank(const QString& str)
{
    // The test for empty has to come first, as front() and back() need at least one character. An
    // empty id therefore has no blanks to report, but checkCommands can still find it unknown.
    return !str.isEmpty() && (str.front().isSpace() || str.back().isSpace());
}

mtb::ToolItemKind kindOf(const WalkedItem& item)
{
    return mtb::toolItemKind(item.strType, item.strInfixPos, item.strResId);
}

// The findings of these checks are all made here, as warnings, so they change the exit status only
// with --strict.
Diagnostic warning(const SourcePos& pos, const QString& strText, QLatin1String code)
{
    return Diagnostic{pos, Diagnostic::Warning, strText, code};
}

// These two are put together directly, not by arg(): a file can have one for nearly
// every item.
Diagnostic blanks(const SourcePos& pos, const char* pszWhat, const QString& strId)
{
    QString str = QLatin1String(pszWhat);
    str += QLatin1Char(' ');
    appendQuoted(str, strId);
    str += QLatin1String(" has leading or trailing blanks; they are part of it");
    return warning(pos, str, codes::kBlanksAroundId);
}

Diagnostic unknown(const SourcePos& pos, const QString& strId, const char* pszWhat)
{
    QString str;
    // The fixed text for a button is 85 characters, so 90 beyond the id saves repeated growing; a
    // longer result still fits, since the string grows on append.
    str.reserve(strId.size() + 90);
    str += QLatin1String("command id ");
    appendQuoted(str, strId);
    str += QLatin1String(" is neither a known command nor a command-map key: the ");
    str += QLatin1String(pszWhat);
    str += QLatin1String(" does nothing");
    return warning(pos, str, codes::kUnknownCommand);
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
        // A drop-down button only opens its menu: its command id is never dispatched.
        if (kindOf(item) == mtb::ToolItemKind::DropDown) {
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
        list.append(hashCommandMap.contains(entry.strCommandId)
                        ? warning(entry.pos,
                                  QStringLiteral("command id %1 is a command-map key, but menu "
                                                 "entries open no addresses: the entry does "
                                                 "nothing")
                                      .arg(quoted(entry.strCommandId)),
                                  codes::kMapKeyInMenu)
                        : unknown(entry.pos, entry.strCommandId, "menu entry"));
    }
    return list;
}

// Builds the path of each icon file below the root and tests it on disk. Tool items take theirs
// from the folder of their module, menu entries from XFramePlugin.
QList<Diagnostic> checkIcons(const WalkResult& walk, const QString& strRoot,
                             const QString& strIconSuffix)
{
    QList<Diagnostic> list;
    // Without a suffix every button's file name ends in "_": said, since it explains
    // every such finding at once.
    const QString strEmpty = strIconSuffix.isEmpty()
                                 ? QStringLiteral(" (the icon suffix is empty: --icon-suffix "
                                                  "gives the host's)")
                                 : QString();
    const auto check = [&](const SourcePos& pos, const QString& strRelative,
                           const QString& strNote) {
        const mtb::FileOpen status =
            mtb::regularFileStatus(strRoot + QLatin1Char('/') + strRelative);
        // Something that exists but is not a regular file, such as a folder, gets its own wording,
        // as a message that it is missing would mislead. Both cases share one code.
        if (status == mtb::FileOpen::NotRegular) {
            list.append(warning(pos,
                                QStringLiteral("icon file %1 is not a regular file: the "
                                               "tool bar never reads it")
                                    .arg(quoted(strRelative)),
                                codes::kMissingImage));
        } else if (status != mtb::FileOpen::Opened) {
            list.append(warning(pos,
                                QStringLiteral("icon file %1 does not exist under the "
                                               "plug-in library root%2")
                                    .arg(quoted(strRelative), strNote),
                                codes::kMissingImage));
        }
    };
    for (const WalkedItem& item : walk.listTools) {
        const QString strFolder = QStringLiteral("plugins/") + item.strModule + QLatin1Char('/');
        // Without its plug-in the item is left out, icons and all: told of the module.
        if (!QFileInfo(strRoot + QLatin1Char('/') + strFolder).isDir()) {
            continue;
        }
        // With module Foo, icon main and suffix 001 the file is plugins/Foo/main_001; with an
        // empty suffix it is plugins/Foo/main_, and the note explains the bare underscore.
        check(item.pos, strFolder + item.strIcon + QLatin1Char('_') + strIconSuffix, strEmpty);
        // The connect button changes to these faces once the host reports its state.
        if (item.strResId == QLatin1String("IDS_CONNECT") ||
            item.strResId == QLatin1String("IDS_DISCONNECT")) {
            // These two come on top of the item's own icon, so one connect item can give three
            // findings at the same position.
            for (const char* pszStem : {"netconn", "disconn"}) {
                check(item.pos,
                      strFolder + QLatin1String(pszStem) + QLatin1Char('_') + strIconSuffix,
                      strEmpty);
            }
        }
    }
    for (const WalkedItem& entry : walk.listEntries) {
        // An entry's icon is used as the full file name, without underscore or suffix, so the note
        // about an empty suffix would not apply and is left blank. The entry's own plug-in plays
        // no part in the path.
        check(entry.pos, QStringLiteral("plugins/XFramePlugin/") + entry.strIcon, QString());
    }
    return list;
}

QStringList uiPluginsOfRoot(const QString& strRoot)
{
    // Sorted by name, so that the order does not depend on the file system. A root without a
    // plugins folder gives an empty list.
    QStringList list = QDir(strRoot + QStringLiteral("/plugins"))
                           .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Left out here because its name is no valid infixpos; checkToolItems adds it back where it
    // suggests module names.
    list.removeAll(QStringLiteral("XFramePlugin"));
    return list;
}

QList<Diagnostic> checkToolItems(const WalkResult& walk, const SourceText& text, bool bRoot,
                                 const QString& strRoot, const QStringList& listUiPlugins)
{
    QList<Diagnostic> list;
    for (const WalkedItem& item : walk.listTools) {
        if (bRoot && !QFileInfo(strRoot + QStringLiteral("/plugins/") + item.strModule).isDir()) {
            list.append(warning(
                text.attributePos(item.pos, mtb::config::kAttrModule),
                QStringLiteral("module %1 names no plug-in folder under "
                               "plugins/: the plug-in is never loaded and the "
                               "item is left out%2")
                    .arg(quoted(item.strModule),
                         didYouMean(item.strModule,
                                    listUiPlugins + QStringList{QStringLiteral("XFramePlugin")})),
                codes::kNoSuchModule));
            continue;
        }
        const mtb::ToolItemKind kind = kindOf(item);
        if (kind == mtb::ToolItemKind::Inserted) {
            if (bRoot && !listUiPlugins.contains(item.strInfixPos)) {
                list.append(warning(
                    text.attributePos(item.pos, mtb::config::kAttrInfixPos),
                    QStringLiteral("infixpos %1 names no button of the tool bar "
                                   "(only UI plug-ins' buttons are insertion "
                                   "points): the item is dropped%2")
                        .arg(quoted(item.strInfixPos), didYouMean(item.strInfixPos, listUiPlugins)),
                    codes::kNoSuchInfixButton));
            }
            continue;
        }
        // No type is a plain button, as the common case.
        if (kind != mtb::ToolItemKind::DropDown && !item.strType.isEmpty() &&
            item.strType != mtb::config::kTypeButton) {
            list.append(warning(text.attributePos(item.pos, mtb::config::kAttrType),
                                QStringLiteral("type %1 is not known to the tool bar (\"BUTTON\" "
                                               "or \"DROPDOWNWHOLE\"): the item becomes a plain "
                                               "button")
                                    .arg(quoted(item.strType)),
                                codes::kUnknownType));
        }
    }
    return list;
}

QList<Diagnostic> checkTranslations(const WalkResult& walk, const SourceText& text,
                                    const QString& strDirectory)
{
    QList<Diagnostic> list;
    const QStringList listFiles =
        QDir(strDirectory).entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    std::vector<std::unique_ptr<QTranslator>> translators;
    QStringList listLanguages;
    for (const QString& strFile : listFiles) {
        auto pTranslator = std::make_unique<QTranslator>();
        if (pTranslator->load(QDir(strDirectory).filePath(strFile))) {
            translators.push_back(std::move(pTranslator));
            listLanguages.append(QFileInfo(strFile).completeBaseName());
        }
    }
    const auto check = [&](const WalkedItem& item) {
        QStringList listMissing;
        for (std::size_t i = 0; i < translators.size(); ++i) {
            // The tool bar's captions come from the context "XFramePlugin".
            if (translators[i]
                    ->translate("XFramePlugin", item.strResId.toUtf8().constData())
                    .isEmpty()) {
                listMissing.append(listLanguages.at(int(i)));
            }
        }
        if (!listMissing.isEmpty()) {
            list.append(
                warning(text.attributePos(item.pos, mtb::config::kAttrId),
                        QStringLiteral("resource id %1 has no translation in %2 (of %3): "
                                       "the button shows the id itself there")
                            .arg(quoted(item.strResId), listMissing.join(QStringLiteral(", ")),
                                 quoted(strDirectory)),
                        codes::kNoTranslation));
        }
    };
    std::for_each(walk.listTools.cbegin(), walk.listTools.cend(), check);
    std::for_each(walk.listEntries.cbegin(), walk.listEntries.cend(), check);
    return list;
}

QList<Diagnostic> checkRootImages(const QString& strRoot, const QStringList& listUiPlugins)
{
    QList<Diagnostic> list;
    // None of them has a place in Config.xml: told at the file's start.
    const auto missing = [&](const QString& strImage) {
        return mtb::regularFileStatus(strRoot + QLatin1Char('/') + strImage) !=
               mtb::FileOpen::Opened;
    };
    // Unlike the icons, the logo is looked for at its own path only.
    const QString strLogo = QStringLiteral("logo.png");
    if (missing(strLogo)) {
        list.append(warning(SourcePos{1, 1, -1},
                            QStringLiteral("image %1, the logo, does not exist under the plug-in "
                                           "library root: the tool bar reads the logo at that "
                                           "path only, with no other suffix, and shows none")
                                .arg(quoted(strLogo)),
                            codes::kMissingImage));
    }
    QStringList listImages{QStringLiteral("skin/default/images/toolbar_arrow_normal.png")};
    for (const QString& strPlugin : listUiPlugins) {
        listImages.append(QStringLiteral("plugins/%1/%1_001").arg(strPlugin));
    }
    for (const QString& strImage : listImages) {
        if (missing(strImage)) {
            list.append(warning(SourcePos{1, 1, -1},
                                QStringLiteral("image %1, which the tool bar loads, does not exist "
                                               "under the plug-in library root")
                                    .arg(quoted(strImage)),
                                codes::kMissingImage));
        }
    }
    return list;
}
