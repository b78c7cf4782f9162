// SPDX-License-Identifier: BSD-3-Clause
#include "Inspection.h"

#include "ConfigInput.h"
#include "Console.h"
#include "DocumentScan.h"
#include "FindingCodes.h"
#include "ModelChecks.h"
#include "Options.h"
#include "ReadingRecord.h"
#include "Report.h"

#include <DeviceService.h>
#include <MainToolbarConfigParse.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The name as the device service hands it over: local 8-bit text, cut to its buffer.
QString deviceName(const QString& strName)
{
    const QByteArray baName = strName.toLocal8Bit().left(int(VELT_CUSTOMIZE_NAME_BUFFER_SIZE));
    return QString::fromLocal8Bit(baName);
}

// Where the dashboard looks for them: installed next to the tool, else the build tree's.
QString translationsDir(const Options& options)
{
    if (!options.strTranslations.isEmpty()) {
        return options.strTranslations;
    }
    const QString strInstalled =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../") +
                        QLatin1String(MTB_INSTALL_TRANSLATIONS_DIR));
    return QFileInfo(strInstalled).isDir() ? strInstalled
                                           : QString::fromUtf8(MTB_BUILD_TRANSLATIONS_DIR);
}

// A device without a customisation reports "common", and a file need not serve it.
std::optional<Diagnostic> missingSection(const Options& options, const WalkResult& walk,
                                         const QStringList& listSections)
{
    // A file without sections customises nothing, whatever the name.
    if (walk.bSectionFound || walk.bError || !walk.bSawCustomize ||
        options.strCustomizeName == QLatin1String("common")) {
        return std::nullopt;
    }
    const QString strCloser = didYouMean(options.strCustomizeName, listSections);
    return Diagnostic{
        walk.firstCustomize, Diagnostic::Warning,
        QStringLiteral("customisation name %1 matches no section: only the common part is "
                       "read%2")
            .arg(quoted(options.strCustomizeName),
                 strCloser.isEmpty() && !listSections.isEmpty()
                     ? QStringLiteral("; the sections are %1")
                           .arg(listSections.join(QStringLiteral(", ")))
                     : strCloser),
        codes::kNoSuchSection};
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

    const SourceText text(input.configPath());
    ScanInput scanInput{input.configPath(), readerInput.strOperatorName, input.isRootFolder(),
                        QStringList(), QStringList()};
    if (input.isRootFolder()) {
        scanInput.listUiPlugins = uiPluginsOfRoot(input.root());
    }
    for (const WalkedItem& item : walked.listTools) {
        if (item.strType == QLatin1String("DROPDOWNWHOLE") && item.strInfixPos.isEmpty()) {
            scanInput.listDropDownMenus.append(item.strMenu);
        }
    }
    const ScanResult scanned = scanDocument(scanInput, text);
    list += scanned.listFindings;
    list +=
        checkToolItems(walked, text, input.isRootFolder(), input.root(), scanInput.listUiPlugins);
    if (input.isRootFolder()) {
        list += checkIcons(walked, input.root(), options.strIconSuffix);
        list += checkRootImages(input.root(), scanInput.listUiPlugins);
        list += checkTranslations(walked, text, translationsDir(options));
    }
    if (const auto section = missingSection(options, walked, scanned.listSectionNames)) {
        list.append(*section);
    }
    if (walked.bError && scanned.readingError) {
        list.append(*scanned.readingError);
    } else if (walked.bError) {
        list.append(Diagnostic{walked.end, Diagnostic::Error,
                               QStringLiteral("reading error: %1 Nothing after this point is read.")
                                   .arg(walked.strError),
                               codes::kReadingError});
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
