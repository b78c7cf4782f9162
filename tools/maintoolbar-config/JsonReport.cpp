// SPDX-License-Identifier: BSD-3-Clause
#include "Report.h"

#include "FindingCodes.h"
#include "ReadingRecord.h"

#include <MainToolbarConfigParse.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Line, column and element are present only when the section was found, so a consumer has to look
// at "found" before it reads them.
QJsonObject section(const WalkResult& walk)
{
    QJsonObject object{{QStringLiteral("found"), walk.bSectionFound}};
    if (walk.bSectionFound) {
        object.insert(QStringLiteral("line"), walk.section.nLine);
        object.insert(QStringLiteral("column"), walk.section.nColumn);
        object.insert(QStringLiteral("element"), walk.strSectionElement);
    }
    return object;
}

// Where the item stands in the file; the walk lists the items in the model's order.
void addPosition(QJsonObject& object, const QVector<WalkedItem>& listWalked, int nIndex)
{
    // An item past the end of the walked list simply gets no line and column; the rest of its
    // object is still written.
    if (nIndex < listWalked.size()) {
        object.insert(QStringLiteral("line"), listWalked.at(nIndex).pos.nLine);
        object.insert(QStringLiteral("column"), listWalked.at(nIndex).pos.nColumn);
    }
}

// Joins two sources: the values come from the reader's model, the positions from the walk. They
// are matched by index alone, so both lists must hold the same items in the same order.
QJsonArray tools(const MainToolbarConfigParse& model, const WalkResult& walk)
{
    QJsonArray array;
    for (const ToolInfo& info : *model.m_pMapConfigDataFromXml) {
        QJsonObject object{{QStringLiteral("id"), info.strResId},
                           {QStringLiteral("command"), info.strCommandId},
                           {QStringLiteral("module"), info.strModule},
                           {QStringLiteral("type"), info.strType},
                           {QStringLiteral("infixpos"), info.strInfixPos},
                           {QStringLiteral("icon"), info.strIcon},
                           {QStringLiteral("icon2"), info.strIcon2},
                           {QStringLiteral("menu"), info.strMenu}};
        // The array's size before the append is the index of the current item: 0 for the first,
        // which takes its position from listTools.at(0). Appending first would shift every
        // position by one.
        addPosition(object, walk.listTools, int(array.size()));
        array.append(object);
    }
    return array;
}

// Works as tools() does, with the menu entries of the model matched by index to listEntries of the
// walk.
QJsonArray entries(const MainToolbarConfigParse& model, const WalkResult& walk)
{
    QJsonArray array;
    for (const PopupMenuInfo& info : *model.m_pPopupMenuList) {
        QJsonObject object{{QStringLiteral("id"), info.strResId},
                           {QStringLiteral("command"), info.strCommandId},
                           {QStringLiteral("icon"), info.strIcon},
                           {QStringLiteral("type"), info.strType},
                           {QStringLiteral("plugin"), info.strPluginName}};
        addPosition(object, walk.listEntries, int(array.size()));
        array.append(object);
    }
    return array;
}

// The hash is walked in no fixed order, but QJsonObject keeps its keys sorted, so the same map is
// written the same way on each run.
QJsonObject commandMap(const MainToolbarConfigParse& model)
{
    QJsonObject object;
    for (auto it = model.m_hashCommandMap.constBegin(); it != model.m_hashCommandMap.constEnd();
         ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}

// Keeps the order of the list it is given, so the caller sorts beforehand. Any severity other than
// Error is written as "warning".
QJsonArray diagnostics(const QList<Diagnostic>& list)
{
    QJsonArray array;
    for (const Diagnostic& diagnostic : list) {
        array.append(
            QJsonObject{{QStringLiteral("code"), QString(diagnostic.code)},
                        {QStringLiteral("line"), diagnostic.pos.nLine},
                        {QStringLiteral("column"), diagnostic.pos.nColumn},
                        {QStringLiteral("severity"), diagnostic.severity == Diagnostic::Error
                                                         ? QStringLiteral("error")
                                                         : QStringLiteral("warning")},
                        {QStringLiteral("message"), diagnostic.strText}});
    }
    return array;
}

} // namespace

// Builds the object of one reading and leaves the format version out: jsonDocument() puts that on
// the outermost object, so reports gathered in an array do not repeat it.
QJsonObject jsonReportObject(const Report& report)
{
    const MainToolbarConfigParse& model = report.model;
    const QJsonObject settings{{QStringLiteral("toolbarblanksize"), model.m_strBlankSize},
                               {QStringLiteral("logolink"), model.m_strLogoLink},
                               {QStringLiteral("logourl"), model.m_strLogoUrl},
                               {QStringLiteral("maininterface"), model.m_strMainInterface}};
    // "readToEnd" is false exactly when the walk has a reading error; the items and settings are
    // still written then, as far as the model holds them.
    QJsonObject root{{QStringLiteral("file"), report.strFile},
                     {QStringLiteral("customisationName"), model.m_strOperatorName},
                     {QStringLiteral("section"), section(report.walk)},
                     {QStringLiteral("readToEnd"), !report.walk.bError},
                     {QStringLiteral("settings"), settings},
                     {QStringLiteral("toolItems"), tools(model, report.walk)},
                     {QStringLiteral("menuEntries"), entries(model, report.walk)},
                     {QStringLiteral("commandMap"), commandMap(model)},
                     {QStringLiteral("diagnostics"), diagnostics(report.listDiagnostics)}};
    return root;
}

// Stands in the place of a report for an input that could not be opened. It shares the keys file,
// readToEnd and diagnostics with a full report, so a consumer can test those first; section,
// settings and the item lists are absent.
QJsonObject jsonInputError(const QString& strFile, const QString& strError)
{
    // There is no place in a file to point at, so the finding carries a default position.
    const Diagnostic finding{SourcePos(), Diagnostic::Error, strError, codes::kUnreadableInput};
    return QJsonObject{{QStringLiteral("file"), strFile},
                       {QStringLiteral("error"), strError},
                       {QStringLiteral("readToEnd"), false},
                       {QStringLiteral("diagnostics"), diagnostics({finding})}};
}

// Takes the object by value: the version is added to this copy, and the caller's report stays as
// it was.
QByteArray jsonDocument(QJsonObject object)
{
    object.insert(QStringLiteral("formatVersion"), kJsonFormatVersion);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QByteArray jsonDocument(const QJsonArray& listReports)
{
    // The array is wrapped because the version needs an object to stand in. Two reports give an
    // object with "reports" holding both and "formatVersion" beside it; no inputs give an empty
    // "reports".
    return jsonDocument(QJsonObject{{QStringLiteral("reports"), listReports}});
}
