// SPDX-License-Identifier: BSD-3-Clause
// maintoolbar-config: shows the configuration that the main tool bar takes from a
// Config.xml for one customisation name, and what its reader skips or stops at.

#include "ConfigInput.h"
#include "Console.h"
#include "Inspection.h"
#include "LogFilter.h"
#include "Options.h"
#include "Preview.h"
#include "Report.h"
#include "StarterRoot.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("maintoolbar-config"));

    const ParsedOptions parsed = parseOptions(QCoreApplication::arguments());
    if (parsed.outcome == ParsedOptions::Help || parsed.outcome == ParsedOptions::Version) {
        printOut(parsed.strText);
        return 0;
    }
    if (parsed.outcome == ParsedOptions::UsageError) {
        printErr(QStringLiteral("maintoolbar-config: ") + parsed.strText +
                 QStringLiteral("\nTry 'maintoolbar-config --help'.\n"));
        return 2;
    }
    if (!parsed.options.strInit.isEmpty()) {
        return writeStarterRoot(parsed.options.strInit);
    }
    if (!parsed.options.bVerbose) {
        disableReaderLog();
    }

    if (parsed.options.bAllSections && parsed.options.strPreview.isEmpty()) {
        return inspectAll(parsed.options, parsed.options.listInputs);
    }
    const QString strInput = parsed.options.bAllSections ? parsed.options.listInputs.constFirst()
                                                         : parsed.options.strInput;
    ConfigInput input;
    if (!input.open(strInput)) {
        // With --json the answer is JSON whatever happens.
        if (parsed.options.bJson && parsed.options.strPreview.isEmpty()) {
            printOut(QString::fromUtf8(jsonDocument(jsonInputError(strInput, input.errorText()))));
        } else {
            printErr(QStringLiteral("maintoolbar-config: error: ") + input.errorText() +
                     QLatin1Char('\n'));
        }
        return 1;
    }
    if (!parsed.options.strPreview.isEmpty()) {
        // One picture per section: FILE-<name>.png for the common part and each section.
        QStringList listNames{parsed.options.strCustomizeName};
        if (parsed.options.bAllSections) {
            listNames =
                QStringList{QStringLiteral("common")} +
                inspectSection(parsed.options, input, QStringLiteral("common")).listSectionNames;
            listNames.removeDuplicates();
        }
        return runPreview(parsed.options, input, listNames);
    }
    return inspect(parsed.options, input);
}
