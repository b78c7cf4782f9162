// SPDX-License-Identifier: BSD-3-Clause
#include "PreviewOptions.h"

#include <DashboardOptions.h>
#include <SimulatedHost.h>

#include <QCommandLineParser>
#include <QFileInfo>

namespace preview {

namespace {

// Turns the preview's command line into options, a help text or a one-line usage error, and
// derives the picture's file name for each customisation name. The parser fills a
// ParsedPreviewOptions whose outcome tells the caller whether to read the options or strText.
// Checks run in a fixed order and the first failure ends the parse. The language codes joined here
// with "|" serve both the help text and the error for an unknown language, so the two cannot
// differ.
QString languageList()
{
    QStringList listCodes;
    const QList<dashboard::Language> listLanguages = dashboard::languages();
    for (const dashboard::Language& language : listLanguages) {
        listCodes.append(language.strCode);
    }
    return listCodes.join(QLatin1Char('|'));
}

// Starts from a fresh result, so the options of a failed parse hold defaults and not the values
// read so far.
ParsedPreviewOptions usageError(const QString& strText)
{
    ParsedPreviewOptions parsed;
    parsed.outcome = ParsedPreviewOptions::UsageError;
    parsed.strText = strText;
    return parsed;
}

} // namespace

// Reports through its result and neither prints nor exits; that is left to the caller. Folders are
// only chosen here, not checked for existence.
ParsedPreviewOptions parsePreviewOptions(const QStringList& listArguments, const QString& strAppDir)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws the main toolbar window that libMainToolBarUIPlugin.so builds\n"
                       "from a plug-in root, on the dashboard's simulated host, offscreen."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption root(QStringLiteral("root"),
                                  QStringLiteral("Plug-in root that holds "
                                                 "plugins/XFramePlugin/Config.xml."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption output(
        QStringLiteral("output"),
        QStringLiteral("PNG file; with several names FILE-<name>.png each."),
        QStringLiteral("FILE"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Host language: %1 (default en).").arg(languageList()),
        QStringLiteral("LANG"));
    const QCommandLineOption width(
        QStringLiteral("width"),
        QStringLiteral("Width of the toolbar window in pixels (default 1200)."),
        QStringLiteral("N"));
    const QCommandLineOption pluginDir(QStringLiteral("plugin-dir"),
                                       QStringLiteral("Folder of libMainToolBarUIPlugin.so."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption translations(QStringLiteral("translations"),
                                          QStringLiteral("Folder of the host's .qm files."),
                                          QStringLiteral("DIR"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Show the plug-in's and Qt's log."));
    parser.addOptions({root, output, language, width, pluginDir, translations, verbose});
    parser.addPositionalArgument(QStringLiteral("names"),
                                 QStringLiteral("Customisation names (default \"common\")."),
                                 QStringLiteral("[customisation-name...]"));

    // parse, unlike process, returns on an error instead of ending the program. An unknown option
    // fails here even when --help is given as well.
    if (!parser.parse(listArguments)) {
        return usageError(parser.errorText());
    }
    ParsedPreviewOptions parsed;
    // Tested before the required options, so that --help works alone.
    if (parser.isSet(help)) {
        parsed.outcome = ParsedPreviewOptions::Help;
        parsed.strText = parser.helpText();
        return parsed;
    }
    PreviewOptions& options = parsed.options;
    options.strRoot = parser.value(root);
    options.strOutput = parser.value(output);
    // An option given with an empty value is refused like a missing one.
    if (options.strRoot.isEmpty() || options.strOutput.isEmpty()) {
        return usageError(QStringLiteral("--root DIR and --output FILE are required"));
    }
    // Names on the command line replace the default "common" rather than add to it, so the list is
    // never empty.
    if (!parser.positionalArguments().isEmpty()) {
        options.listCustomizeNames = parser.positionalArguments();
        // A repeated name would draw the same file again. The first place counts: "a b a" becomes
        // "a b".
        options.listCustomizeNames.removeDuplicates();
    }
    if (parser.isSet(language)) {
        options.strLanguage = parser.value(language);
    }
    // Runs on the default as well, so a host without it is reported here.
    if (!dashboard::isLanguage(options.strLanguage)) {
        return usageError(QStringLiteral("unknown language \"%1\"; the host has %2")
                              .arg(options.strLanguage, languageList()));
    }
    if (parser.isSet(width)) {
        bool bNumber = false;
        // Base 10 makes "0x500" fail instead of being read as hexadecimal, and "12.5" fails as
        // well.
        options.nWidth = parser.value(width).toInt(&bNumber, 10);
        // Both ends are allowed: 320 and 10000 pass, 319 and 10001 do not.
        if (!bNumber || options.nWidth < kMinWidth || options.nWidth > kMaxWidth) {
            return usageError(QStringLiteral("--width takes a number of pixels from %1 to %2")
                                  .arg(kMinWidth)
                                  .arg(kMaxWidth));
        }
    }
    // An explicit folder wins, even an unusable one; the search from strAppDir runs only without
    // the option.
    options.strPluginDir =
        parser.isSet(pluginDir) ? parser.value(pluginDir) : dashboard::findPluginDir(strAppDir);
    options.strTranslations = parser.isSet(translations)
                                  ? parser.value(translations)
                                  : dashboard::defaultTranslationsDir(strAppDir);
    options.bVerbose = parser.isSet(verbose);
    return parsed;
}

// For several names, "out.PNG" and "a/b" give "out-a_b.png".
QString outputFile(const QString& strOutput, const QString& strName, bool bSeveral)
{
    // The single name plays no part here, and the path is used as typed, with or without an
    // extension.
    if (!bSeveral) {
        return strOutput;
    }
    QString strSafe = strName;
    // Replacing the slash keeps a name from pointing into another folder. Letters and digits of
    // any script stay.
    for (QChar& ch : strSafe) {
        const bool bKept = ch.isLetterOrNumber() || ch == QLatin1Char('_') ||
                           ch == QLatin1Char('-') || ch == QLatin1Char('.');
        if (!bKept) {
            ch = QLatin1Char('_');
        }
    }
    QString strBase = strOutput;
    // Drops the extension in any case, so that it does not end up in the middle of the name.
    if (strBase.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        strBase.chop(4);
    }
    return strBase + QLatin1Char('-') + strSafe + QStringLiteral(".png");
}

} // namespace preview
