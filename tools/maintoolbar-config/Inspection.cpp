#include "Inspection.h"

#include "ConfigInput.h"
#include "Console.h"
#include "LayoutScan.h"
#include "ModelChecks.h"
#include "Options.h"
#include "ReaderWalk.h"
#include "Report.h"

#include <MainToolbarConfigParse.h>
#include <RegularFile.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QFile>

#include <algorithm>

namespace {

// Each pass gets a device of its own, opened as the reader opens the file. One
// that can no longer be opened counts as a reading error.
WalkResult walk(const QString& strPath, const QString& strName)
{
    QFile file;
    if (mtb::openRegularFile(file, strPath) != mtb::FileOpen::Opened) {
        WalkResult failed;
        failed.bError = true;
        failed.strError = QStringLiteral("the file can no longer be opened.");
        return failed;
    }
    return walkConfig(&file, strName);
}

QList<Diagnostic> layout(const QString& strPath, const QString& strName, const WalkResult& walked)
{
    QFile file;
    if (mtb::openRegularFile(file, strPath) != mtb::FileOpen::Opened) {
        return {};
    }
    return scanLayout(&file, strName, walked);
}

} // namespace

int inspect(const Options& options, const ConfigInput& input)
{
    sim::SimHost::reset();
    sim::SimDeviceService::reset();
    sim::SimHost::setPluginLibraryPath(input.root());
    sim::SimDeviceService::setCustomizeName(options.strCustomizeName.toLocal8Bit());
    const MainToolbarConfigParse model;

    // The name the reader went by: a long one is cut to the device's buffer.
    const QString& strName = model.m_strOperatorName;
    const WalkResult walked = walk(input.configPath(), strName);
    QList<Diagnostic> list = walked.listFindings;
    list += layout(input.configPath(), strName, walked);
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
    for (const Diagnostic& diagnostic : list) {
        printErr(formatDiagnostic(input.displayPath(), diagnostic) + QLatin1Char('\n'));
    }

    if (walked.bError) {
        return 1;
    }
    const bool bWarned = std::any_of(list.cbegin(), list.cend(), [](const Diagnostic& d) {
        return d.severity == Diagnostic::Warning;
    });
    return options.bStrict && bWarned ? 1 : 0;
}
