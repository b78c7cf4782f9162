// SPDX-License-Identifier: BSD-3-Clause
#include "Inspection.h"

#include "ConfigInput.h"
#include "Console.h"
#include "ModelChecks.h"
#include "Options.h"
#include "ReadingRecord.h"
#include "Report.h"

#include <DeviceService.h>
#include <MainToolbarConfigParse.h>

#include <algorithm>

namespace {

// The name as the device service hands it over: local 8-bit text, cut to its buffer.
QString deviceName(const QString& strName)
{
    const QByteArray baName = strName.toLocal8Bit().left(int(VELT_CUSTOMIZE_NAME_BUFFER_SIZE));
    return QString::fromLocal8Bit(baName);
}

} // namespace

int inspect(const Options& options, const ConfigInput& input)
{
    ConfigReaderInput readerInput;
    readerInput.strOperatorName = deviceName(options.strCustomizeName);
    readerInput.strPluginPath = input.root();
    readerInput.strConfigFile = input.configPath();
    ReadingRecorder recorder(readerInput.strOperatorName);
    const MainToolbarConfigParse model(readerInput, &recorder);

    const WalkResult walked = recorder.result();
    QList<Diagnostic> list = walked.listFindings;
    list += recorder.layoutFindings();
    list += checkCommands(walked, model.m_hashCommandMap);
    if (input.isRootFolder()) {
        list += checkIcons(walked, input.root(), options.strIconSuffix);
    }
    if (walked.bError) {
        list.append(Diagnostic{walked.end, Diagnostic::Error,
                               QStringLiteral("reading error: %1 Nothing after this point is read.")
                                   .arg(walked.strError)});
    }
    sortDiagnostics(list);

    const Report report{input.displayPath(), model, walked, list};
    if (!options.bQuiet) {
        printOut(options.bJson ? QString::fromUtf8(jsonReport(report)) : textReport(report));
    }
    // In one go: tens of thousands of findings, one write each, would cost more than
    // reading the file.
    QString strFindings;
    for (const Diagnostic& diagnostic : list) {
        strFindings += formatDiagnostic(input.displayPath(), diagnostic) + QLatin1Char('\n');
    }
    if (!strFindings.isEmpty()) {
        printErr(strFindings);
    }

    if (walked.bError) {
        return 1;
    }
    const bool bWarned = std::any_of(list.cbegin(), list.cend(), [](const Diagnostic& d) {
        return d.severity == Diagnostic::Warning;
    });
    return options.bStrict && bWarned ? 1 : 0;
}
