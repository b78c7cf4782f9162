// SPDX-License-Identifier: BSD-3-Clause
// Everything the tool prints about one reading, gathered once for both output forms.
#pragma once

#include "Diagnostic.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class MainToolbarConfigParse;
struct WalkResult;

struct Report
{
    QString strFile;
    const MainToolbarConfigParse& model;
    const WalkResult& walk;
    QList<Diagnostic> listDiagnostics;
};

QString textReport(const Report& report);

// The JSON form (docs/config-report.schema.json). Objects list their keys in
// alphabetical order, so the output is stable. A format version comes with every
// document: a change that can break a reader of it gets a new one.
inline constexpr int kJsonFormatVersion = 1;
QJsonObject jsonReportObject(const Report& report);
// An input that could not be read, as a report of its own.
QJsonObject jsonInputError(const QString& strFile, const QString& strError);
// One report, or several ({"reports": [...]}), indented, with the format version.
QByteArray jsonDocument(QJsonObject object);
QByteArray jsonDocument(const QJsonArray& listReports);
