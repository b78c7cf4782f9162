// SPDX-License-Identifier: BSD-3-Clause
#include "DashboardOptions.h"

#include "PluginLibrary.h"
#include "SimulatedHost.h"

#include <ModemManager.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace dashboard {

namespace {

// Turns the command line into a DashboardOptions value and fills the gaps from a folder search,
// the user's settings and the system bus. parse() checks the syntax, answers help and version,
// then validates option by option; the first failure leaves its message in m_strError and ends
// with Error. Values go into m_options as they are read, so the options are complete only after
// Run. run() calls parse() before it creates a QApplication, which is why the binary's folder
// comes in as an argument.
const QString kPluginDir = QStringLiteral("plugin-dir");
const QString kRoot = QStringLiteral("root");
const QString kCustomize = QStringLiteral("customize");
const QString kLanguage = QStringLiteral("language");
const QString kTranslations = QStringLiteral("translations");
const QString kNotify = QStringLiteral("notify");
const QString kScreenshot = QStringLiteral("screenshot");
const QString kSize = QStringLiteral("size");
const QString kQuiet = QStringLiteral("quiet");
const QString kVerbose = QStringLiteral("verbose");
const QString kExitAfterFirstFrame = QStringLiteral("exit-after-first-frame");
// Names both the command-line option and the key in the settings file, so a changed string would
// also orphan the users' stored choice.
const QString kModem = QStringLiteral("modem");
const QString kSettings = QStringLiteral("settings");
const QString kSimulated = QStringLiteral("simulated");
const QString kModemManager = QStringLiteral("modemmanager");
const QString kAuto = QStringLiteral("auto");

QString installedPath(const QString& strAppDir, const char* pszRelative)
{
    // Relative to the parent of the binary's folder: "/opt/demo/bin" with "share/x" gives
    // "/opt/demo/share/x". cleanPath() works on the text alone; it neither resolves links nor
    // checks that the folder exists.
    return QDir::cleanPath(strAppDir + QStringLiteral("/../") + QLatin1String(pszRelative));
}

// The installed folder when it exists, else the build tree's.
QString installedOrBuildDir(const QString& strAppDir, const char* pszInstalled,
                            const char* pszBuild)
{
    const QString strInstalled = installedPath(strAppDir, pszInstalled);
    // Only the installed folder is tested; the build tree's path is returned without a check.
    return QFileInfo(strInstalled).isDir() ? strInstalled : QString::fromUtf8(pszBuild);
}

// Joins the codes with "|" for both the help text and the error about --language, so the two list
// the same languages.
QString languageList()
{
    QStringList listCodes;
    const QList<Language> listLanguages = languages();
    for (const Language& language : listLanguages) {
        listCodes.append(language.strCode);
    }
    return listCodes.join(QLatin1Char('|'));
}

} // namespace

bool modemManagerOnSystemBus()
{
    // A connection name of its own keeps this check apart from the shared system bus connection:
    // disconnecting below closes this one alone.
    const QString strName = QStringLiteral("maintoolbar-dashboard-modem-check");
    bool bOwned = false;
    {
        // The inner block ends the life of the connection object before disconnectFromBus(); Qt
        // keeps a connection open as long as an object still refers to it.
        const QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SystemBus, strName);
        if (bus.isConnected()) {
            // The question goes to the bus daemon itself, not to ModemManager, so asking does not
            // start the service.
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
            call << QStringLiteral(MM_DBUS_SERVICE);
            // Once, at start, before the window: a bus that does not answer soon counts
            // as none.
            const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
            // A timeout or a refusal comes back as an error message, not as a reply, and counts as
            // false. A reply without arguments gives an invalid variant, which is false too.
            bOwned =
                reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
        }
    }
    QDBusConnection::disconnectFromBus(strName);
    return bOwned;
}

QStringList pluginDirCandidates(const QString& strAppDir)
{
    return {QDir::cleanPath(strAppDir + QStringLiteral("/../plugins")),
            installedPath(strAppDir, MTB_INSTALL_PLUGINDIR)};
}

QString findPluginDir(const QString& strAppDir)
{
    const QStringList listDirs = pluginDirCandidates(strAppDir);
    for (const QString& strDir : listDirs) {
        // The library is looked for by file name and not loaded here, so a folder found this way
        // can still fail when the plug-in is loaded.
        if (QFileInfo(strDir + QLatin1Char('/') + PluginLibrary::fileName()).isFile()) {
            return strDir;
        }
    }
    // Not an error at this point: parse() still returns Run with an empty strPluginDir, and run()
    // reports it together with the folders tried.
    return QString();
}

QString defaultSampleRoot(const QString& strAppDir)
{
    return installedOrBuildDir(strAppDir, MTB_INSTALL_SAMPLE_ROOT, MTB_BUILD_SAMPLE_ROOT);
}

QString defaultTranslationsDir(const QString& strAppDir)
{
    return installedOrBuildDir(strAppDir, MTB_INSTALL_TRANSLATIONS_DIR, MTB_BUILD_TRANSLATIONS_DIR);
}

QString versionText()
{
    // qVersion() is asked of the Qt library loaded at run time, while QT_VERSION_STR was fixed at
    // compile time; the two can differ.
    return QStringLiteral("maintoolbar-dashboard %1\nQt %2 (built with Qt %3)\n")
        .arg(QStringLiteral(MTB_VERSION), QLatin1String(qVersion()),
             QStringLiteral(QT_VERSION_STR));
}

OptionParser::OptionParser()
{
    m_parser.setApplicationDescription(
        QStringLiteral("Host application of the main-toolbar plug-in, on the simulated host.\n"
                       "Loads libMainToolBarUIPlugin.so from the plug-in folder and shows its\n"
                       "toolbar with a simulator panel and the plug-in's log.\n\n") +
        scriptSyntax());
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    // An entry with a third string takes a value; --verbose, --quiet and --exit-after-first-frame
    // have none and are plain switches. The default size in the help is read from a fresh
    // DashboardOptions, so it follows the struct.
    m_parser.addOptions({
        {kPluginDir, QStringLiteral("Folder holding libMainToolBarUIPlugin.so."),
         QStringLiteral("DIR")},
        {kRoot, QStringLiteral("Plug-in library root (configuration, logo, icons)."),
         QStringLiteral("DIR")},
        {kCustomize, QStringLiteral("Customisation name the device reports (default common)."),
         QStringLiteral("NAME")},
        {kLanguage, QStringLiteral("Language at start: %1 (default en).").arg(languageList()),
         QStringLiteral("LANG")},
        {kTranslations, QStringLiteral("Folder of the compiled translations (.qm)."),
         QStringLiteral("DIR")},
        {kNotify, QStringLiteral("Comma list of host steps run after start-up."),
         QStringLiteral("LIST")},
        {kScreenshot,
         QStringLiteral("Render the window after start-up and the steps into a PNG file, "
                        "then exit (offscreen when there is no display)."),
         QStringLiteral("FILE")},
        {kSize,
         QStringLiteral("Window size (default %1x%2; else the size it had when last closed).")
             .arg(DashboardOptions().size.width())
             .arg(DashboardOptions().size.height()),
         QStringLiteral("WxH")},
        {kSettings,
         QStringLiteral("Host settings from an INI file ([section] key=value), over the "
                        "dashboard's own."),
         QStringLiteral("FILE")},
        {kModem,
         QStringLiteral("The modem: simulated (the simulator panel drives it), modemmanager "
                        "(the modem ModemManager runs, on the system bus) or auto (modemmanager "
                        "when ModemManager is on the system bus at start, else simulated). "
                        "Default: the setting \"modem\" of "
                        "~/.config/maintoolbar/maintoolbar-dashboard.conf, else auto."),
         QStringLiteral("KIND")},
        {kVerbose, QStringLiteral("Echo the plug-in's log and Qt's own notes on the terminal too; "
                                  "by default they show in the window only.")},
        {kQuiet, QStringLiteral("Show the plug-in's log in the window only (the default).")},
        {kExitAfterFirstFrame,
         QStringLiteral("Exit at once when the window has painted its first frame, without "
                        "teardown (to time the start).")},
    });
}

// Always returns false, so that a reader with a bool result can store its message and leave in one
// statement.
bool OptionParser::fail(const QString& strError)
{
    m_strError = strError;
    return false;
}

OptionParser::Outcome OptionParser::parse(const QStringList& listArgs, const QString& strAppDir)
{
    // QCommandLineParser::parse() only reports errors, whereas process() would print and exit by
    // itself and needs an application object. The exit status and the output stay with run().
    if (!m_parser.parse(listArgs)) {
        m_strError = m_parser.errorText();
        return Error;
    }
    // Help and version come before the checks of values: "--help --size 1x1" still gives Help. An
    // unknown option beside --help gives Error, as the syntax was checked first.
    if (m_parser.isSet(QStringLiteral("help"))) {
        return Help;
    }
    if (m_parser.isSet(QStringLiteral("version"))) {
        return Version;
    }
    if (!m_parser.positionalArguments().isEmpty()) {
        fail(QStringLiteral("unexpected argument \"%1\"")
                 .arg(m_parser.positionalArguments().constFirst()));
        return Error;
    }
    // Each reader has stored its message when it returns false. The || stops at the first failure,
    // so a later one cannot overwrite that message.
    if (!readFolders(strAppDir) || !readSize()) {
        return Error;
    }
    if (m_parser.isSet(kCustomize)) {
        m_options.strCustomize = m_parser.value(kCustomize);
        // The default name stays when the option is absent; an empty value given on purpose is
        // refused instead of replacing it.
        if (m_options.strCustomize.isEmpty()) {
            fail(QStringLiteral("--customize needs a name"));
            return Error;
        }
    }
    if (m_parser.isSet(kLanguage)) {
        m_options.strLanguage = m_parser.value(kLanguage);
        if (!isLanguage(m_options.strLanguage)) {
            fail(QStringLiteral("--language must be one of %1, not \"%2\"")
                     .arg(languageList(), m_options.strLanguage));
            return Error;
        }
    }
    // parseScript() gets the addresses of the step list and of the error text, so no call of
    // fail() is needed here.
    if (m_parser.isSet(kNotify) &&
        !parseScript(m_parser.value(kNotify), &m_options.listScript, &m_strError)) {
        return Error;
    }
    if (m_parser.isSet(kScreenshot)) {
        m_options.strScreenshot = m_parser.value(kScreenshot);
        if (m_options.strScreenshot.isEmpty()) {
            fail(QStringLiteral("--screenshot needs a file name"));
            return Error;
        }
    }
    // With auto this can wait up to two seconds for the bus. It runs after the checks above, so a
    // mistake found there costs no such wait.
    if (!readModem()) {
        return Error;
    }
    if (m_parser.isSet(kSettings)) {
        m_options.strSettings = m_parser.value(kSettings);
        const QFileInfo settings(m_options.strSettings);
        // Only existence and read permission are tested here; the contents are not looked at.
        if (!settings.isFile() || !settings.isReadable()) {
            fail(QStringLiteral("--settings: cannot read the file \"%1\"")
                     .arg(m_options.strSettings));
            return Error;
        }
    }
    // --quiet has no other effect than this conflict, since not echoing is already the default.
    if (m_parser.isSet(kVerbose) && m_parser.isSet(kQuiet)) {
        fail(QStringLiteral("--verbose and --quiet exclude each other"));
        return Error;
    }
    m_options.bEchoLog = m_parser.isSet(kVerbose);
    m_options.bExitAfterFirstFrame = m_parser.isSet(kExitAfterFirstFrame);
    // A start that is only timed needs no findings.
    m_options.bCheckRoot = !m_options.bExitAfterFirstFrame;
    // A picture or a timed start must not depend on how the window was left last time.
    m_options.bSaveLayout = m_options.strScreenshot.isEmpty() && !m_options.bExitAfterFirstFrame;
    // Restoring implies saving, but not the reverse: with "--size 1000x700" the old layout is
    // ignored at start and the new one still saved on close; with --screenshot both are off.
    m_options.bRestoreLayout = m_options.bSaveLayout && !m_parser.isSet(kSize);
    return Run;
}

bool OptionParser::readModem()
{
    const bool bGiven = m_parser.isSet(kModem);
    // The command line wins over the stored setting, and the settings are not opened when the
    // option is given. Without either, the value is auto.
    const QString strModem = bGiven ? m_parser.value(kModem)
                                    : QSettings(QString::fromLatin1(kSettingsOrganisation),
                                                QString::fromLatin1(kSettingsApplication))
                                          .value(kModem, kAuto)
                                          .toString();
    // The stored setting passes the same test as the option, so a misspelt word in the settings
    // file stops the start; the message says which of the two it came from.
    if (strModem != kSimulated && strModem != kModemManager && strModem != kAuto) {
        return fail(
            QStringLiteral("%1 must be simulated, modemmanager or auto, not \"%2\"")
                .arg(bGiven ? QStringLiteral("--modem") : QStringLiteral("the setting \"modem\""),
                     strModem));
    }
    m_options.bModemAuto = strModem == kAuto;
    // The bus is asked for auto only. An explicit modemmanager is taken at its word, even when the
    // service is not running.
    m_options.bModemManager =
        strModem == kModemManager || (m_options.bModemAuto && modemManagerOnSystemBus());
    // The status bar and the About box always say which; the terminal only when asked.
    if (m_options.bModemAuto && m_parser.isSet(kVerbose)) {
        std::fprintf(stderr, "maintoolbar-dashboard: %s\n",
                     m_options.bModemManager
                         ? "ModemManager is on the system bus: the modem is ModemManager's"
                         : "ModemManager is not on the system bus: the modem is simulated");
    }
    return true;
}

bool OptionParser::readFolders(const QString& strAppDir)
{
    // Pairs each option with the member it fills, so the three share one check. The names are
    // references to the constants above, which outlive this table.
    const struct
    {
        const QString& strOption;
        QString* pValue;
    } folders[] = {{kPluginDir, &m_options.strPluginDir},
                   {kRoot, &m_options.strRoot},
                   {kTranslations, &m_options.strTranslations}};
    for (const auto& folder : folders) {
        if (!m_parser.isSet(folder.strOption)) {
            continue;
        }
        *folder.pValue = m_parser.value(folder.strOption);
        // A relative path is resolved against the current working directory, not against the
        // binary's folder.
        if (!QFileInfo(*folder.pValue).isDir()) {
            return fail(
                QStringLiteral("--%1: no folder \"%2\"").arg(folder.strOption, *folder.pValue));
        }
    }
    // A given option with an empty value has failed above, so an empty member here means that the
    // option was absent.
    if (m_options.strPluginDir.isEmpty()) {
        m_options.strPluginDir = findPluginDir(strAppDir);
    }
    if (m_options.strRoot.isEmpty()) {
        m_options.strRoot = defaultSampleRoot(strAppDir);
    }
    if (m_options.strTranslations.isEmpty()) {
        m_options.strTranslations = defaultTranslationsDir(strAppDir);
    }
    return true;
}

bool OptionParser::readSize()
{
    if (!m_parser.isSet(kSize)) {
        return true;
    }
    const QString strSize = m_parser.value(kSize);
    const QStringList listParts = strSize.split(QLatin1Char('x'));
    bool bWidth = false;
    bool bHeight = false;
    // Anything but two parts leaves both flags false and is refused below: "1300" has one part,
    // "1x2x3" has three, and "1300X720" has one because only a small x separates.
    const int nWidth = listParts.size() == 2 ? listParts.at(0).toInt(&bWidth) : 0;
    const int nHeight = listParts.size() == 2 ? listParts.at(1).toInt(&bHeight) : 0;
    const int nMin = 320;
    const int nMax = 8192;
    // The flags catch text that is no number, as in "widex720". The limits are inclusive: 320x8192
    // passes, 319x720 does not.
    if (!bWidth || !bHeight || nWidth < nMin || nHeight < nMin || nWidth > nMax || nHeight > nMax) {
        // The user's text is inserted last, so a "%1" typed in it is not taken for a placeholder.
        return fail(QStringLiteral("--size must be WxH with %1 to %2 pixels each, not \"%3\"")
                        .arg(nMin)
                        .arg(nMax)
                        .arg(strSize));
    }
    m_options.size = QSize(nWidth, nHeight);
    return true;
}

QString OptionParser::helpText() const
{
    return m_parser.helpText();
}

} // namespace dashboard
