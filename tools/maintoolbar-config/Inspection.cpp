// SPDX-License-Identifier: BSD-3-Clause
#include "Inspection.h"

#include "ConfigInput.h"
#include "Console.h"
#include "DocumentScan.h"
#include "FindingCodes.h"
#include "ModelChecks.h"
#include "NameSuggestions.h"
#include "Options.h"
#include "ReadingRecord.h"
#include "Report.h"
#include "SourceText.h"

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
    // The cut counts bytes of the local encoding, not characters: in a UTF-8 locale an accented
    // letter takes two of them. A name that fits the buffer comes back whole.
    const QByteArray baName = strName.toLocal8Bit().left(int(VELT_CUSTOMIZE_NAME_BUFFER_SIZE));
    return QString::fromLocal8Bit(baName);
}

// Where the dashboard looks for them: installed next to the tool, else the build tree's.
QString translationsDir(const Options& options)
{
    // A folder given in the options wins and is not tested here; one that does not exist gives
    // checkTranslations no files and so no findings.
    if (!options.strTranslations.isEmpty()) {
        return options.strTranslations;
    }
    // The path is taken from the program's own folder, so it holds from any working directory.
    // cleanPath folds the "/../": a tool in /opt/x/bin looks below /opt/x.
    const QString strInstalled =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../") +
                        QLatin1String(MTB_INSTALL_TRANSLATIONS_DIR));
    return QFileInfo(strInstalled).isDir() ? strInstalled
                                           : QString::fromUtf8(MTB_BUILD_TRANSLATIONS_DIR);
}

// A device without a customisation reports "common", and a file need not serve it.
std::optional<Diagnostic> missingSection(const QString& strName, const WalkResult& walk,
                                         const QStringList& listSections)
{
    // A file without sections customises nothing, whatever the name.
    if (walk.bSectionFound || walk.bError || !walk.bSawCustomize ||
        strName == QLatin1String("common")) {
        // After a reading error the section may stand past the fault, so its absence proves
        // nothing and the error is told instead.
        return std::nullopt;
    }
    // The hint goes straight after "read" in the message, so it has to bring its own separator, as
    // "; the sections are" does. The full list of sections is given only when no close name was
    // found.
    const QString strCloser = didYouMean(strName, listSections);
    return Diagnostic{
        walk.firstCustomize, Diagnostic::Warning,
        QStringLiteral("customisation name %1 matches no section: only the common part is "
                       "read%2")
            .arg(quoted(strName), strCloser.isEmpty() && !listSections.isEmpty()
                                      ? QStringLiteral("; the sections are %1")
                                            .arg(listSections.join(QStringLiteral(", ")))
                                      : strCloser),
        codes::kNoSuchSection};
}

} // namespace

// Constructs the reader with a recorder attached, gathers the recorder's findings and those of the
// checks that need the finished model or the disk, then sorts and formats them. The input must
// have been opened before.
SectionResult inspectSection(const Options& options, const ConfigInput& input,
                             const QString& strName)
{
    ConfigReaderInput readerInput;
    readerInput.strOperatorName = deviceName(strName);
    readerInput.strPluginPath = input.root();
    readerInput.strConfigFile = input.configPath();
    // The values follow the order of ScanInput's fields. DocumentScan keeps references to its
    // ScanInput and SourceText, not copies, so this object and text must outlive any scan built on
    // them.
    const ScanInput scanInput{input.configPath(), readerInput.strOperatorName, input.isRootFolder(),
                              input.isRootFolder() ? uiPluginsOfRoot(input.root()) : QStringList()};
    const SourceText text(input.configPath());
    // The model, the walk and the checks of the whole document, in one pass.
    ReadingRecorder recorder(scanInput, text);
    const MainToolbarConfigParse model(readerInput, &recorder);

    const WalkResult walked = recorder.result();
    QList<Diagnostic> list = walked.listFindings;
    list += recorder.layoutFindings();
    list += checkCommands(walked, model.m_hashCommandMap);
    const ScanResult scanned = recorder.documentFindings(walked);
    list += scanned.listFindings;
    list +=
        checkToolItems(walked, text, input.isRootFolder(), input.root(), scanInput.listUiPlugins);
    // Icons and images are looked up below the root, so these checks need a root folder.
    // checkToolItems above runs for a single file too and leaves out just its comparisons with the
    // plug-in folders.
    if (input.isRootFolder()) {
        list += checkIcons(walked, input.root(), options.strIconSuffix);
        list += checkRootImages(input.root(), scanInput.listUiPlugins);
        list += checkTranslations(walked, text, translationsDir(options));
    }
    // Gets the name as it was asked for, not the cut form the reader was given, so the message
    // quotes what the user typed.
    if (const auto section = missingSection(strName, walked, scanned.listSectionNames)) {
        list.append(*section);
    }
    // A reading error is told once: in the scan's words when it has them, else in the reader's
    // own. Without bError the scan's version is left out even if it is set.
    if (walked.bError && scanned.readingError) {
        list.append(*scanned.readingError);
    } else if (walked.bError) {
        list.append(Diagnostic{walked.end, Diagnostic::Error,
                               QStringLiteral("reading error: %1 Nothing after this point is read.")
                                   .arg(walked.strError),
                               codes::kReadingError});
    }
    // Up to here the list is grouped by check. The sort has to come after the last append and
    // before the report and the text lines, which both show this order.
    sortDiagnostics(list);

    const Report report{input.displayPath(), model, walked, list};
    SectionResult result;
    result.listSectionNames = scanned.listSectionNames;
    // Just one of json and strModel is filled, by the option; strFindings is built in either case.
    if (options.bJson) {
        result.json = jsonReportObject(report);
    } else {
        result.strModel = textReport(report);
    }
    // In one go: tens of thousands of findings, one write each, would cost more than
    // reading the file.
    for (const Diagnostic& diagnostic : list) {
        result.strFindings += formatDiagnostic(input.displayPath(), diagnostic) + QLatin1Char('\n');
    }
    const bool bWarned = std::any_of(list.cbegin(), list.cend(), [](const Diagnostic& d) {
        return d.severity == Diagnostic::Warning;
    });
    // The conditional binds weaker than ||, so the whole condition chooses the status. One warning
    // gives 0, or 1 with --strict; a reading error gives 1 either way.
    result.nStatus = walked.bError || (options.bStrict && bWarned) ? 1 : 0;
    return result;
}

int inspect(const Options& options, const ConfigInput& input)
{
    const SectionResult result = inspectSection(options, input, options.strCustomizeName);
    // JSON goes to standard output alone, whatever else is asked for.
    if (options.bJson) {
        printOut(QString::fromUtf8(jsonDocument(result.json)));
        return result.nStatus;
    }
    // Quiet drops the model alone: the findings still go to standard error and the status is the
    // same.
    if (!options.bQuiet) {
        printOut(result.strModel);
    }
    if (!result.strFindings.isEmpty()) {
        printErr(result.strFindings);
    }
    return result.nStatus;
}

int inspectAll(const Options& options, const QStringList& listInputs)
{
    int nStatus = 0;
    QJsonArray listReports;
    QString strText;
    for (const QString& strInput : listInputs) {
        ConfigInput input;
        // An input that cannot be opened does not stop the run: it gets an entry of its own, sets
        // the status to 1, and the next input follows.
        if (!input.open(strInput)) {
            nStatus = 1;
            if (options.bJson) {
                listReports.append(jsonInputError(strInput, input.errorText()));
            } else {
                strText += QStringLiteral("==== %1 ====\nmaintoolbar-config: error: %2\n\n")
                               .arg(strInput, input.errorText());
            }
            continue;
        }
        // The common part first, then each section in the order of the file.
        QStringList listNames{QStringLiteral("common")};
        // The list grows inside the loop, so it is walked by index; an append could invalidate
        // iterators. Sections named a, b, a give the names common, a, b and so three readings.
        for (int nNext = 0; nNext < listNames.size(); ++nNext) {
            const SectionResult result = inspectSection(options, input, listNames.at(nNext));
            if (nNext == 0) {
                for (const QString& strName : result.listSectionNames) {
                    // Drops repeated names, and also a section called "common", which is already
                    // first in the list.
                    if (!listNames.contains(strName)) {
                        listNames.append(strName);
                    }
                }
            }
            nStatus = std::max(nStatus, result.nStatus);
            if (options.bJson) {
                listReports.append(result.json);
                continue;
            }
            strText += QStringLiteral("==== %1, customisation name %2 ====\n")
                           .arg(input.displayPath(), listNames.at(nNext));
            if (!options.bQuiet) {
                strText += result.strModel;
            }
            strText += result.strFindings + QLatin1Char('\n');
        }
    }
    // Everything is printed once at the end, as a JSON document must be one whole. In text mode
    // the findings go to standard output too, below the heading of their section, unlike in
    // inspect().
    printOut(options.bJson ? QString::fromUtf8(jsonDocument(listReports)) : strText);
    return nStatus;
}
