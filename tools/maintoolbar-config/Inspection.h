// SPDX-License-Identifier: BSD-3-Clause
// One run of the tool over an opened input: the model from the tool bar's reader,
// the findings from the walks over the same file, the report and the exit status.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class ConfigInput;
struct Options;

struct SectionResult
{
    // 0 when the file was read to its end, 1 on a reading error or, with --strict, on a
    // warning.
    int nStatus = 0;
    // The model as text, or as JSON with --json.
    QString strModel;
    QJsonObject json;
    // The findings, a line each.
    QString strFindings;
    // The customisation names of the file's sections, in file order.
    QStringList listSectionNames;
};

// The reading of one customisation name.
SectionResult inspectSection(const Options& options, const ConfigInput& input,
                             const QString& strName);
// The customisation name of the options: the report printed, its exit status returned.
int inspect(const Options& options, const ConfigInput& input);
// --all-sections: the common part and every section of every input in turn; the
// worst exit status.
int inspectAll(const Options& options, const QStringList& listInputs);
