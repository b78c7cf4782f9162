// SPDX-License-Identifier: BSD-3-Clause
#include "Options.h"

#include <QCommandLineParser>

namespace {

// Goes through QString::fromLatin1 into the help text, so it has to stay within Latin-1. The exit
// statuses named here are a promise to scripts; change them together with the code that returns
// them.
const char kDescription[] =
    "Shows the configuration that the main tool bar takes from a Config.xml for one\n"
    "customisation name, read by the tool bar's own reader, and reports what the\n"
    "reader skips or stops at.\n"
    "\n"
    "Exit status: 0 when the file is read to its end, 1 on a reading error or a\n"
    "missing or unreadable file (and on any warning with --strict), 2 on a usage error.";

} // namespace

// qVersion() is asked at run time, while QT_VERSION_STR is fixed when this file is compiled.
// Passing all three strings to one arg() call fills the places in a single pass, so a percent sign
// inside one of them is not taken for a place.
QString versionText()
{
    // The Qt it runs on can be newer than the one it was built with.
    return QStringLiteral("maintoolbar-config %1\nQt %2 (built with Qt %3)\n")
        .arg(QStringLiteral(MTB_VERSION), QLatin1String(qVersion()),
             QStringLiteral(QT_VERSION_STR));
}

// Turns the arguments into an outcome and the options without printing or exiting; that is left to
// the caller. The outcome starts as Run and each complaint returns at once, so only the first
// problem is reported. The order of the checks matters: syntax, then help and version, then
// --init, then the inputs, then the values.
ParsedOptions parseOptions(const QStringList& listArguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    // Both options are kept because parse(), unlike process(), does not act on them itself; they
    // are tested with isSet() below.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print the model and findings as JSON."));
    const QCommandLineOption strict(QStringLiteral("strict"),
                                    QStringLiteral("Fail (exit status 1) on warnings too."));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("Print no model, only the findings."));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Show the reader's own log lines."));
    // The last argument, a value name, is what makes an option take a value; the ones above have
    // none and are plain switches.
    const QCommandLineOption suffix(
        QStringLiteral("icon-suffix"),
        QStringLiteral("Icon-file suffix of the host, used to look for button icons "
                       "(default \"32.png\", the dashboard's)."),
        QStringLiteral("S"));
    const QCommandLineOption translations(
        QStringLiteral("translations"),
        QStringLiteral("Folder of the compiled translations (.qm) that resource ids are looked "
                       "up in (default: the dashboard's)."),
        QStringLiteral("DIR"));
    const QCommandLineOption allSections(
        QStringLiteral("all-sections"),
        QStringLiteral("Check the common part and every customisation section of each input in "
                       "turn; every argument is then an input."));
    parser.addOptions({json, strict, quiet, verbose, suffix, translations, allSections});
    const QCommandLineOption preview(
        QStringLiteral("preview"),
        QStringLiteral("Draw the toolbar that the plug-in builds from the root into a PNG "
                       "file, with maintoolbar-preview beside this program."),
        QStringLiteral("FILE.png"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("With --preview: the host language, e.g. en, de or ar (default en)."),
        QStringLiteral("LANG"));
    const QCommandLineOption width(
        QStringLiteral("width"),
        QStringLiteral("With --preview: the toolbar's width in pixels (default 1200)."),
        QStringLiteral("N"));
    const QCommandLineOption init(
        QStringLiteral("init"),
        QStringLiteral("Write a starter plug-in root into DIR, which must be new or empty."),
        QStringLiteral("DIR"));
    parser.addOptions({preview, language, width, init});
    parser.addPositionalArgument(
        QStringLiteral("input"),
        QStringLiteral("A Config.xml file, or a plug-in library root folder that holds "
                       "plugins/XFramePlugin/Config.xml (then icons are checked too)."),
        QStringLiteral("<Config.xml | plug-in-root>"));
    parser.addPositionalArgument(
        QStringLiteral("name"),
        QStringLiteral("Customisation name that the device reports (default \"common\")."),
        QStringLiteral("[customisation-name]"));

    ParsedOptions parsed;
    // Fails on an unknown option or a missing value. As this comes first, --help beside an unknown
    // option yields the complaint, not the help.
    if (!parser.parse(listArguments)) {
        parsed.outcome = ParsedOptions::UsageError;
        parsed.strText = parser.errorText();
        return parsed;
    }
    // Comes before the inputs are counted, so that --help and, below, --version work without an
    // input.
    if (parser.isSet(help)) {
        parsed.outcome = ParsedOptions::Help;
        parsed.strText = parser.helpText();
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.outcome = ParsedOptions::Version;
        parsed.strText = versionText();
        return parsed;
    }
    const QStringList listPositional = parser.positionalArguments();
    // Needs no input, so it has to be handled before the checks that demand one. It returns with
    // strInit set and the other options at their defaults; switches such as --json are accepted
    // beside it but not taken over.
    if (parser.isSet(init)) {
        if (!listPositional.isEmpty() || parser.isSet(preview)) {
            parsed.outcome = ParsedOptions::UsageError;
            parsed.strText = QStringLiteral("--init DIR takes no input and no --preview");
            return parsed;
        }
        parsed.options.strInit = parser.value(init);
        return parsed;
    }
    Options& options = parsed.options;
    options.bAllSections = parser.isSet(allSections);
    // With --all-sections the arguments go to listInputs, while strInput stays empty and
    // strCustomizeName stays "common". Without it strInput is filled and listInputs stays empty.
    if (options.bAllSections) {
        if (listPositional.isEmpty()) {
            parsed.outcome = ParsedOptions::UsageError;
            parsed.strText =
                QStringLiteral("--all-sections expects one or more <Config.xml | plug-in-root>");
            return parsed;
        }
        options.listInputs = listPositional;
        // A preview is written for one root, so "--all-sections --preview x.png a b" is refused,
        // while the same line with a alone passes.
        if (parser.isSet(preview) && listPositional.size() > 1) {
            parsed.outcome = ParsedOptions::UsageError;
            parsed.strText = QStringLiteral("--preview with --all-sections draws one root");
            return parsed;
        }
    } else if (listPositional.isEmpty() || listPositional.size() > 2) {
        parsed.outcome = ParsedOptions::UsageError;
        parsed.strText =
            QStringLiteral("expected <Config.xml | plug-in-root> [customisation-name]");
        return parsed;
    } else {
        options.strInput = listPositional.at(0);
        // A lone argument leaves the name at its default, "common".
        if (listPositional.size() == 2) {
            options.strCustomizeName = listPositional.at(1);
        }
    }
    // value() gives an empty string for an option that is not set and has no default, so the
    // member's own default is overwritten only when the option was given. The language and the
    // width below follow the same rule.
    if (parser.isSet(suffix)) {
        options.strIconSuffix = parser.value(suffix);
    }
    // Taken without an isSet() test because empty is the meaningful default here; strPreview below
    // works the same way.
    options.strTranslations = parser.value(translations);
    options.bJson = parser.isSet(json);
    options.bStrict = parser.isSet(strict);
    options.bQuiet = parser.isSet(quiet);
    options.bVerbose = parser.isSet(verbose);
    options.strPreview = parser.value(preview);
    if (parser.isSet(language)) {
        options.strLanguage = parser.value(language);
    }
    // Checked even without --preview. In base 10 "12px" and "0x10" do not convert, while "0"
    // converts but is turned down by the range test. On refusal nWidth already holds the bad
    // value, so the options must not be used after a UsageError.
    if (parser.isSet(width)) {
        bool bNumber = false;
        options.nWidth = parser.value(width).toInt(&bNumber, 10);
        if (!bNumber || options.nWidth <= 0) {
            parsed.outcome = ParsedOptions::UsageError;
            parsed.strText = QStringLiteral("--width takes a number of pixels");
            return parsed;
        }
    }
    return parsed;
}
