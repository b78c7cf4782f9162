// SPDX-License-Identifier: BSD-3-Clause
// End-to-end tests of maintoolbar-config: the built program run on fixture files.

#include "ToolRun.h"

#include <TestDirs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

QString fixture(const QString& strName)
{
    return QStringLiteral(MTB_TEST_DATA_DIR "/fixtures/") + strName;
}

// "@name" stands for the fixture file of that name.
QStringList withFixtures(const QStringList& listArguments)
{
    QStringList list;
    for (const QString& str : listArguments) {
        list.append(str.startsWith(QLatin1Char('@')) ? fixture(str.mid(1)) : str);
    }
    return list;
}

QStringList fileLines(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QStringList list = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    list.removeAll(QString());
    return list;
}

bool writeFile(const QString& strPath, const QByteArray& baContent)
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baContent) == baContent.size();
}

// A plug-in library root holding the sample configuration and some of its icons.
bool makeSampleRoot(const QTemporaryDir& dir, const QStringList& listIcons)
{
    QFile sample(fixture(QStringLiteral("sample.xml")));
    if (!sample.open(QIODevice::ReadOnly) ||
        !writeFile(dir.filePath(QStringLiteral("plugins/XFramePlugin/Config.xml")),
                   sample.readAll())) {
        return false;
    }
    for (const QString& strIcon : listIcons) {
        if (!writeFile(dir.filePath(QStringLiteral("plugins/XFramePlugin/") + strIcon), "png")) {
            return false;
        }
    }
    return true;
}

} // namespace

class ConfigToolTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void textReport();
    void textShowsUnsetSettings();
    void jsonReport();
    void diagnostics_data();
    void diagnostics();
    void fileNameWithPlaceMarkers();
    void missingIcons_data();
    void missingIcons();
    void exitStatus_data();
    void exitStatus();
    void version();
    void unreadableConfig();
    void notRegularConfig_data();
    void notRegularConfig();
    void readerLogLinesOnlyWhenVerbose();
    void everyMistakeOnce();
    void sampleRootIsClean_data();
    void sampleRootIsClean();
    void findingTexts_data();
    void findingTexts();
    void itemKinds_data();
    void itemKinds();
    void logoAtItsPathOnly();
};

void ConfigToolTest::initTestCase()
{
    MTB_VERIFY_DIR(QStringLiteral(MTB_TEST_DATA_DIR "/fixtures"));
}

void ConfigToolTest::textReport()
{
    const QString strFile = fixture(QStringLiteral("sample.xml"));
    const ToolRun run = runTool({strFile, QStringLiteral("Quillnet_C54")});

    QVERIFY(run.bFinished);
    QCOMPARE(run.nExitCode, 0);
    QCOMPARE(run.strErr, QString());
    const QStringList listLines = run.outLines();
    QVERIFY(!listLines.isEmpty());
    QCOMPARE(listLines.first(), QStringLiteral("file: ") + strFile);
    QCOMPARE(listLines.mid(1), fileLines(fixture(QStringLiteral("sample_quillnet.expected.txt"))));
}

void ConfigToolTest::textShowsUnsetSettings()
{
    const ToolRun run = runTool({fixture(QStringLiteral("sample.xml"))});

    QCOMPARE(run.nExitCode, 0);
    const QStringList listLines = run.outLines();
    QVERIFY(listLines.contains(QStringLiteral("customisation name: \"common\"")));
    QVERIFY(listLines.contains(QStringLiteral("section: not found")));
    QVERIFY(listLines.contains(QStringLiteral("  logourl          \" \"")));
    QVERIFY(listLines.contains(QStringLiteral("menu entries: 0")));
    QVERIFY(listLines.contains(QStringLiteral("  3. id=\"IDS_XFRAME_EMAIL\" command=\"43022\" "
                                              "module=\"XFramePlugin\" type=\"BUTTON\" "
                                              "infixpos=\"SMS\" icon=\"mail\" icon2=\"\" "
                                              "menu=\"\"")));
}

void ConfigToolTest::jsonReport()
{
    const ToolRun run = runTool({QStringLiteral("--json"), fixture(QStringLiteral("sample.xml")),
                                 QStringLiteral("Brasko_C123")});

    QCOMPARE(run.nExitCode, 0);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.strOut.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(root.value(QStringLiteral("formatVersion")).toInt(), 1);
    QCOMPARE(root.value(QStringLiteral("customisationName")).toString(),
             QStringLiteral("Brasko_C123"));
    QCOMPARE(root.value(QStringLiteral("readToEnd")).toBool(), true);
    const QJsonObject section = root.value(QStringLiteral("section")).toObject();
    QCOMPARE(section.value(QStringLiteral("found")).toBool(), true);
    QCOMPARE(section.value(QStringLiteral("line")).toInt(), 35);
    QCOMPARE(section.value(QStringLiteral("element")).toString(), QStringLiteral("customize"));

    const QJsonObject settings = root.value(QStringLiteral("settings")).toObject();
    QCOMPARE(settings.value(QStringLiteral("toolbarblanksize")).toString(), QStringLiteral("6"));
    QCOMPARE(settings.value(QStringLiteral("logolink")).toString(), QStringLiteral("false"));
    QCOMPARE(settings.value(QStringLiteral("logourl")).toString(),
             QStringLiteral("http://www.brasko.example"));
    QCOMPARE(settings.value(QStringLiteral("maininterface")).toString(), QStringLiteral("Home"));

    const QJsonArray tools = root.value(QStringLiteral("toolItems")).toArray();
    QStringList listIds;
    for (const QJsonValue& tool : tools) {
        listIds.append(tool.toObject().value(QStringLiteral("id")).toString());
    }
    QCOMPARE(listIds, (QStringList{QStringLiteral("IDS_CONNECT"), QStringLiteral("IDS_XFRAME_USSD"),
                                   QStringLiteral("IDS_XFRAME_EMAIL"),
                                   QStringLiteral("IDS_XFRAME_BILLING")}));
    const QJsonObject billing = tools.at(3).toObject();
    QCOMPARE(billing, (QJsonObject{{QStringLiteral("id"), QStringLiteral("IDS_XFRAME_BILLING")},
                                   {QStringLiteral("command"), QStringLiteral("43023")},
                                   {QStringLiteral("module"), QStringLiteral("XFramePlugin")},
                                   {QStringLiteral("type"), QStringLiteral("BUTTON")},
                                   {QStringLiteral("infixpos"), QString()},
                                   {QStringLiteral("icon"), QStringLiteral("billing")},
                                   {QStringLiteral("icon2"), QString()},
                                   {QStringLiteral("menu"), QString()},
                                   {QStringLiteral("line"), 40},
                                   {QStringLiteral("column"), 7}}));

    const QJsonArray entries = root.value(QStringLiteral("menuEntries")).toArray();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).toObject(),
             (QJsonObject{{QStringLiteral("id"), QStringLiteral("IDS_USSD_COMMON")},
                          {QStringLiteral("command"), QStringLiteral("43057")},
                          {QStringLiteral("icon"), QStringLiteral("ussd_common.png")},
                          {QStringLiteral("type"), QString()},
                          {QStringLiteral("plugin"), QStringLiteral("XFramePlugin")},
                          {QStringLiteral("line"), 44},
                          {QStringLiteral("column"), 9}}));
    QCOMPARE(root.value(QStringLiteral("commandMap")).toObject(),
             (QJsonObject{{QStringLiteral("43070"), QStringLiteral("http://help.example")}}));
    QCOMPARE(root.value(QStringLiteral("diagnostics")).toArray(), QJsonArray());
}

void ConfigToolTest::diagnostics_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    // "<line>:<col>: <severity>: " and the start of the text, in file order.
    QTest::addColumn<QStringList>("expected");

    const QString strQuillnet = QStringLiteral("Quillnet_C54");
    QTest::newRow("clean sample, Quillnet") << "sample.xml" << strQuillnet << QStringList();
    QTest::newRow("clean sample, Brasko") << "sample.xml"
                                          << "Brasko_C123" << QStringList();
    QTest::newRow("clean sample, common") << "sample.xml"
                                          << "common" << QStringList();
    QTest::newRow("reading error")
        << "reading_error.xml" << strQuillnet
        << QStringList{"4:5: warning: command id \"430\" is neither",
                       "4:73: error: reading error: Expected character data. Nothing after"};
    QTest::newRow("XML error past the end of reading")
        << "error_after_section.xml" << strQuillnet
        << QStringList{"9:57: warning: XML error past the end of reading"};
    QTest::newRow("common elements after customize")
        << "common_after_customize.xml" << strQuillnet
        << QStringList{"6:3: warning: <function> is never read",
                       "10:3: warning: <toolbar> is never read",
                       "13:3: warning: <commandmap> is never read"};
    QTest::newRow("section shadowed by one of the same name")
        << "shadowed_section.xml" << strQuillnet
        << QStringList{"5:3: warning: section \"Quillnet_C54\" is never read: the section at 2:3"};
    QTest::newRow("section never reached")
        << "name_carried_early.xml" << strQuillnet
        << QStringList{"3:5: warning: <menu> carries name=\"Quillnet_C54\"",
                       "6:3: warning: section \"Quillnet_C54\" is never reached: <menu> at 3:5"};
    QTest::newRow("tool bars and menus named otherwise")
        << "other_names.xml" << strQuillnet
        << QStringList{"2:3: warning: tool bar named \"XFrame\" is skipped",
                       "6:5: warning: tool bar named \"quillnet\" is skipped",
                       "9:5: warning: menu named \"ussd\" contributes nothing"};
    QTest::newRow("rem matching nothing")
        << "rem_no_match.xml" << strQuillnet
        << QStringList{"9:7: warning: \"rem\" of id \"IDS_XFRAME_EMAIL\" matches no tool item",
                       "10:7: warning: \"rem\" of id \"IDS_EMAIL\" matches no tool item"};
    QTest::newRow("blanks around ids")
        << "blanks.xml" << strQuillnet
        << QStringList{"3:5: warning: command id \"43016 \" has leading or trailing blanks",
                       "3:5: warning: command id \"43016 \" is neither",
                       "4:5: warning: command id \"\\n      43022\\n    \" has leading or trailing",
                       "4:5: warning: command id \"\\n      43022\\n    \" is neither",
                       "9:5: warning: command-map key \" 43070\" has leading or trailing blanks"};
    QTest::newRow("unknown command ids")
        << "unknown_commands.xml" << strQuillnet
        << QStringList{
               "4:5: warning: command id \"49999\" is neither",
               "7:5: warning: command id \"\" is neither",
               "14:9: warning: command id \"49997\" is neither",
               "15:9: warning: command id \"49998\" is a command-map key, but menu entries"};
}

void ConfigToolTest::diagnostics()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    const QString strPath = fixture(file);

    const ToolRun run = runTool({QStringLiteral("--quiet"), strPath, name});

    QVERIFY(run.bFinished);
    QCOMPARE(run.strOut, QString());
    const QStringList listLines = run.errLines();
    QCOMPARE(listLines.size(), expected.size());
    for (int i = 0; i < listLines.size(); ++i) {
        const QString strPrefix = strPath + QLatin1Char(':') + expected.at(i);
        QVERIFY2(listLines.at(i).startsWith(strPrefix), qPrintable(listLines.at(i)));
    }
}

// A name such as "50%1 off.xml" comes out as it is: it was taken as a place marker for
// the line number once, which shifted every field of the finding.
void ConfigToolTest::fileNameWithPlaceMarkers()
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("50%1 off %2%L3.xml"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("reading_error.xml")), strPath));

    const ToolRun run =
        runTool({QStringLiteral("--quiet"), strPath, QStringLiteral("Quillnet_C54")});

    const QStringList listLines = run.errLines();
    QCOMPARE(listLines.size(), 2);
    QVERIFY2(listLines.at(0).startsWith(strPath +
                                        QStringLiteral(":4:5: warning: command id \"430\" is ")),
             qPrintable(listLines.at(0)));
    QVERIFY2(listLines.at(1).startsWith(strPath + QStringLiteral(":4:73: error: reading error: ")),
             qPrintable(listLines.at(1)));
}

void ConfigToolTest::missingIcons_data()
{
    // Empty: no --icon-suffix at all.
    QTest::addColumn<QStringList>("suffixOption");
    QTest::addColumn<QStringList>("missing");
    const QString strTopup = QStringLiteral("31:9: warning: icon file "
                                            "\"plugins/XFramePlugin/topup.png\" does not exist");
    // The fixture names the plug-in, not its id "UI-HOME".
    const QString strHome = QStringLiteral("6:5: warning: maininterface \"Home\" names no UI "
                                           "plug-in of the root");
    const QString strEmpty =
        QStringLiteral("does not exist under the plug-in library root (the icon suffix is empty");
    QTest::newRow("suffix given") << QStringList{"--icon-suffix", "n.png"}
                                  << QStringList{strHome, strTopup};
    QTest::newRow("empty suffix: names end in _")
        << QStringList{"--icon-suffix="}
        << QStringList{strHome,
                       "9:5: warning: icon file \"plugins/XFramePlugin/connect_\" " + strEmpty,
                       "9:5: warning: icon file \"plugins/XFramePlugin/netconn_\" " + strEmpty,
                       "9:5: warning: icon file \"plugins/XFramePlugin/disconn_\" " + strEmpty,
                       "10:5: warning: icon file \"plugins/XFramePlugin/ussd_\" " + strEmpty,
                       "26:7: warning: icon file \"plugins/XFramePlugin/freeunits_\" " + strEmpty,
                       strTopup};
    // The dashboard's host setting: "32.png".
    QTest::newRow("no suffix given: the dashboard's")
        << QStringList()
        << QStringList{
               strHome, "9:5: warning: icon file \"plugins/XFramePlugin/connect_32.png\" does not",
               "10:5: warning: icon file \"plugins/XFramePlugin/ussd_32.png\" does not",
               "26:7: warning: icon file \"plugins/XFramePlugin/freeunits_32.png\" does", strTopup};
}

void ConfigToolTest::missingIcons()
{
    QFETCH(QStringList, suffixOption);
    QFETCH(QStringList, missing);
    QTemporaryDir dir;
    QVERIFY(makeSampleRoot(dir,
                           {QStringLiteral("connect_n.png"), QStringLiteral("ussd_n.png"),
                            QStringLiteral("freeunits_n.png"), QStringLiteral("balance.png"),
                            QStringLiteral("netconn_n.png"), QStringLiteral("disconn_n.png"),
                            QStringLiteral("netconn_32.png"), QStringLiteral("disconn_32.png"),
                            QStringLiteral("../../logo.png"),
                            QStringLiteral("../../skin/default/images/toolbar_arrow_normal.png")}));

    const ToolRun run = runTool(QStringList{QStringLiteral("--quiet")} + suffixOption +
                                QStringList{dir.path(), QStringLiteral("Quillnet_C54")});

    QCOMPARE(run.nExitCode, 0);
    const QString strFile = dir.path() + QStringLiteral("/plugins/XFramePlugin/Config.xml:");
    const QStringList listLines = run.errLines();
    QCOMPARE(listLines.size(), missing.size());
    for (int i = 0; i < listLines.size(); ++i) {
        QVERIFY2(listLines.at(i).startsWith(strFile + missing.at(i)), qPrintable(listLines.at(i)));
        const bool bMainInterface = missing.at(i).contains(QLatin1String("maininterface"));
        QVERIFY2(listLines.at(i).endsWith(bMainInterface ? QLatin1String(" [MTB019]")
                                                         : QLatin1String(" [MTB012]")),
                 qPrintable(listLines.at(i)));
    }
}

void ConfigToolTest::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderrPart");

    QTest::newRow("read to the end") << QStringList{"@sample.xml", "Quillnet_C54"} << 0 << "";
    QTest::newRow("warnings only")
        << QStringList{"@rem_no_match.xml", "Quillnet_C54"} << 0 << "warning:";
    QTest::newRow("strict with warnings")
        << QStringList{"--strict", "@rem_no_match.xml", "Quillnet_C54"} << 1 << "warning:";
    QTest::newRow("strict without warnings")
        << QStringList{"--strict", "@sample.xml", "Brasko_C123"} << 0 << "";
    QTest::newRow("reading error")
        << QStringList{"@reading_error.xml", "Quillnet_C54"} << 1 << "error: reading error:";
    QTest::newRow("missing file") << QStringList{"@no_such.xml"} << 1
                                  << "no_such.xml: file does not exist";
    QTest::newRow("root without Config.xml")
        << QStringList{"@"} << 1 << "plugins/XFramePlugin/Config.xml: file does not exist";
    // Read byte for byte: text mode would drop the 0x0D bytes and end in an error.
    QTest::newRow("UTF-16BE with 0x0D bytes")
        << QStringList{"@utf16be_declared_cr_bytes.xml"} << 0
        << QString::fromUtf8("6:1: warning: command id \"4301\xc4\x8d\" is neither");
    QTest::newRow("CR line ends") << QStringList{"@cr_line_ends.xml"} << 0 << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    QTest::newRow("no input") << QStringList() << 2 << "maintoolbar-config: expected";
    QTest::newRow("too many arguments")
        << QStringList{"@sample.xml", "a", "b"} << 2 << "maintoolbar-config: expected";
    QTest::newRow("unknown option")
        << QStringList{"--colour", "@sample.xml"} << 2 << "Unknown option 'colour'";
}

void ConfigToolTest::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, stderrPart);

    const ToolRun run = runTool(withFixtures(arguments));

    QVERIFY(run.bFinished);
    QCOMPARE(run.nExitCode, status);
    if (stderrPart.isEmpty()) {
        QCOMPARE(run.strErr, QString());
    } else {
        QVERIFY2(run.strErr.contains(stderrPart), qPrintable(run.strErr));
    }
}

void ConfigToolTest::version()
{
    const ToolRun run = runTool({QStringLiteral("--version")});

    QVERIFY(run.bFinished);
    QCOMPARE(run.nExitCode, 0);
    QCOMPARE(run.strErr, QString());
    const QStringList listLines = run.strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(listLines.size(), 2);
    QCOMPARE(listLines.at(0), QStringLiteral("maintoolbar-config " MTB_VERSION));
    QVERIFY2(listLines.at(1).startsWith(QStringLiteral("Qt ") + QLatin1String(qVersion())),
             qPrintable(run.strOut));
}

void ConfigToolTest::unreadableConfig()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("plugins/XFramePlugin/Config.xml"))));

    const ToolRun run = runTool({dir.path()});

    QCOMPARE(run.nExitCode, 1);
    QCOMPARE(run.strOut, QString());
    QVERIFY2(run.strErr.startsWith(QStringLiteral("maintoolbar-config: error: ") + dir.path() +
                                   QStringLiteral("/plugins/XFramePlugin/Config.xml: cannot be "
                                                  "opened")),
             qPrintable(run.strErr));
}

void ConfigToolTest::notRegularConfig_data()
{
    QTest::addColumn<bool>("rootFolder");
    QTest::newRow("FIFO as Config.xml of a root") << true;
    QTest::newRow("FIFO named as the input file") << false;
}

void ConfigToolTest::notRegularConfig()
{
    QFETCH(bool, rootFolder);
    QTemporaryDir dir;
    const QString strFifo = rootFolder
                                ? dir.filePath(QStringLiteral("plugins/XFramePlugin/Config.xml"))
                                : dir.filePath(QStringLiteral("Config.xml"));
    QVERIFY(QDir().mkpath(QFileInfo(strFifo).absolutePath()));
    QCOMPARE(::mkfifo(QFile::encodeName(strFifo).constData(), 0600), 0);

    // Without the check, opening the FIFO would wait for a writer until the timeout.
    const ToolRun run = runTool({rootFolder ? dir.path() : strFifo});

    QVERIFY(run.bFinished);
    QCOMPARE(run.nExitCode, 1);
    QCOMPARE(run.strErr, QStringLiteral("maintoolbar-config: error: ") + strFifo +
                             QStringLiteral(": not a regular file (a FIFO, device or socket is "
                                            "never read)\n"));
}

void ConfigToolTest::readerLogLinesOnlyWhenVerbose()
{
    const QString strLine = QStringLiteral(
        ": src/VeveDivAdeZodiza/MainToolbarConfigParse: ReadXmlInformation: Entered");
    const ToolRun quiet = runTool({fixture(QStringLiteral("sample.xml"))});
    const ToolRun verbose =
        runTool({QStringLiteral("--verbose"), fixture(QStringLiteral("sample.xml"))});

    QCOMPARE(quiet.nExitCode, 0);
    QVERIFY(!quiet.strErr.contains(QLatin1String("MainToolbarConfigParse")));
    QVERIFY(!quiet.strOut.contains(QLatin1String("MainToolbarConfigParse")));
    QCOMPARE(verbose.nExitCode, 0);
    QVERIFY2(verbose.strErr.contains(strLine), qPrintable(verbose.strErr));
    QCOMPARE(verbose.strOut, quiet.strOut);
}

namespace {

// "<code> <line>:<column> <severity>" of every finding, from --json.
QStringList jsonFindings(const ToolRun& run)
{
    const QJsonArray array = QJsonDocument::fromJson(run.strOut.toUtf8())
                                 .object()
                                 .value(QStringLiteral("diagnostics"))
                                 .toArray();
    QStringList list;
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        list.append(QStringLiteral("%1 %2:%3 %4")
                        .arg(object.value(QStringLiteral("code")).toString())
                        .arg(object.value(QStringLiteral("line")).toInt())
                        .arg(object.value(QStringLiteral("column")).toInt())
                        .arg(object.value(QStringLiteral("severity")).toString()));
    }
    return list;
}

} // namespace

void ConfigToolTest::everyMistakeOnce()
{
    // One finding per mistake written into the fixture, each at the mistake's first
    // character: the element's "<", the attribute's name, the end tag's "<".
    const ToolRun run = runTool({QStringLiteral("--json"), fixture(QStringLiteral("mistakes_root")),
                                 QStringLiteral("Quillnet_C54")});

    QCOMPARE(run.nExitCode, 1);
    QCOMPARE(jsonFindings(run), (QStringList{
                                    "MTB014 4:5 warning",   // <toolbarblanksiz>
                                    "MTB023 5:5 warning",   // logolink "True"
                                    "MTB019 6:5 warning",   // maininterface UI-HOMES
                                    "MTB018 10:47 warning", // infixpos Contacts
                                    "MTB021 11:25 warning", // module Dialer
                                    "MTB022 12:11 warning", // type DROPDOWN
                                    "MTB024 13:71 warning", // id IDS_XFRAME_NOPE
                                    "MTB014 14:5 warning",  // <itme>
                                    "MTB016 15:71 warning", // iconn
                                    "MTB025 18:22 warning", // mailto:
                                    "MTB015 20:3 warning",  // <menu> in the common part
                                    "MTB014 21:3 warning",  // <customise>
                                    "MTB017 24:13 warning", // action "Add"
                                    "MTB012 25:7 warning",  // icon "mising"
                                    "MTB020 28:18 warning", // parent "ussd"
                                    "MTB027 32:1 error",    // </customize> missing
                                }));
    // The text output carries the same codes, last on each line.
    const ToolRun text =
        runTool({QStringLiteral("--quiet"), fixture(QStringLiteral("mistakes_root")),
                 QStringLiteral("Quillnet_C54")});
    const QStringList listLines = text.errLines();
    QCOMPARE(listLines.size(), 16);
    QVERIFY2(
        listLines.first().endsWith(QLatin1String("did you mean \"toolbarblanksize\"? [MTB014]")),
        qPrintable(listLines.first()));
    QVERIFY2(listLines.last().contains(QLatin1String(":32:1: error: reading error: this end tag "
                                                     "does not close <customize>, opened at line "
                                                     "22")),
             qPrintable(listLines.last()));
}

void ConfigToolTest::sampleRootIsClean_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("common") << "common";
    QTest::newRow("Quillnet") << "Quillnet_C54";
    QTest::newRow("Brasko") << "Brasko_C123";
}

void ConfigToolTest::sampleRootIsClean()
{
    QFETCH(QString, name);
    // No options: the icon suffix and the translations are the dashboard's own.
    const ToolRun run = runTool({QStringLiteral("--strict"), QStringLiteral("--quiet"),
                                 QStringLiteral(MTB_SAMPLE_ROOT), name});

    QVERIFY(run.bFinished);
    QCOMPARE(run.strErr, QString());
    QCOMPARE(run.nExitCode, 0);
}

void ConfigToolTest::findingTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    // "<line>:<col>: <severity>: " and a part of the text, with the code that ends it.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("name matching no section")
        << "@sample_root"
        << "Quilnet_C54"
        << QStringList{"61:3: warning: customisation name \"Quilnet_C54\" matches no section: only "
                       "the common part is read; did you mean \"Quillnet_C54\"? [MTB013]"};
    QTest::newRow("name far from every section")
        << "@sample_root"
        << "Zeta"
        << QStringList{"61:3: warning: customisation name \"Zeta\" matches no section: only the "
                       "common part is read; the sections are common, Quillnet_C54, Brasko_C123 "
                       "[MTB013]"};
    QTest::newRow("encoding error at the byte")
        << "bad_encoding.xml"
        << "common"
        << QStringList{"4:41: error: reading error: byte 0xE9 is not UTF-8, the file's encoding"};
    QTest::newRow("addresses and an element never closed")
        << "unclosed.xml"
        << "common"
        << QStringList{"5:22: warning: address \"http://[::1\" is no valid address, even without "
                       "the blanks around it: the button opens nothing [MTB025]",
                       "6:22: warning: address \"https://shop.example.com/\\nx\" holds control "
                       "characters: the browser gets them percent-encoded [MTB025]",
                       "8:3: error: reading error: <toolbar>, opened at line 8, is never closed: "
                       "the file ends at 9:1 before its </toolbar>. [MTB027]"};
    QTest::newRow("actions, case and attributes")
        << "actions.xml"
        << "common"
        << QStringList{
               "3:32: warning: action \"rem\" is not read on common tool items: the item is added "
               "whatever it says [MTB016]",
               "6:13: warning: action \"remove\" is neither \"add\" nor \"rem\": in a section "
               "the reader takes only these two, exactly so, and skips this item [MTB017]",
               "7:7: warning: tool item without action: in a section the reader takes only these "
               "two, exactly so, and skips this item [MTB017]",
               "10:26: warning: attribute url is not read on tool <item>: the reader ignores it "
               "[MTB016]",
               "13:18: warning: no drop-down button (type \"DROPDOWNWHOLE\", menu \"ussdmenu\") is "
               "on the tool bar: these entries are never shown [MTB020]",
               "14:15: warning: action \"Add\" is not \"add\": the reader takes only "
               "action=\"add\", exactly so, and skips this entry [MTB017]",
               "18:5: warning: toolbarblanksize \"eight\" is not a whole number: the tool bar "
               "takes 0 [MTB023]"};
    // Qt would take a negative margin for the style's default one.
    QTest::newRow("negative blank size")
        << "negative_blanksize.xml"
        << "common"
        << QStringList{"4:5: warning: toolbarblanksize \"-3\" is negative: the tool bar takes 0 "
                       "[MTB023]"};
    // The reader stops at the element inside the text; the checks of the document do not.
    QTest::newRow("element inside a text read, findings after it")
        << "error_inside_text.xml"
        << "Quillnet_C54"
        << QStringList{
               "8:7: warning: command id \"430\" is neither a known command nor a command-map key: "
               "the button does nothing [MTB010]",
               "8:88: error: reading error: Expected character data. Nothing after this point is "
               "read. [MTB001]",
               "9:48: warning: unknown attribute iconn on tool <item>: the reader ignores it; did "
               "you mean \"icon\" or \"icon2\"? [MTB016]",
               "11:15: warning: logolink \"yes\" is neither \"true\" nor \"false\": only \"true\", "
               "exactly so, makes the logo a link; it stays no link [MTB023]",
               "13:3: warning: unknown element <customise>: the reader skips it and all it holds; "
               "did you mean \"customize\"? [MTB014]"};
    QTest::newRow("misspelt end tag of a text read")
        << "end_tag_inside_text.xml"
        << "Quillnet_C54"
        << QStringList{"8:87: error: reading error: this end tag does not close <item>, opened at "
                       "line 8: <item> is never closed, or this end tag is misspelt. Nothing after "
                       "this point is read. [MTB027]"};
    QTest::newRow("file ending inside a setting of the section")
        << "ends_in_section.xml"
        << "Quillnet_C54"
        << QStringList{"4:15: error: reading error: <logourl>, opened at line 4, is never closed: "
                       "the file ends at 5:1 before its </logourl>. [MTB027]"};
    // The section's menu comes before the "rem" of the only drop-down button.
    QTest::newRow("findings past the section, its menu on no button")
        << "after_section.xml"
        << "Quillnet_C54"
        << QStringList{
               "8:18: warning: no drop-down button (type \"DROPDOWNWHOLE\", menu \"ussdmenu\") is "
               "on the tool bar: these entries are never shown [MTB020]",
               "17:15: warning: logolink \"True\" is neither \"true\" nor \"false\": only "
               "\"true\", exactly so, makes the logo a link; it stays no link [MTB023]",
               "18:34: warning: address \"mailto:help@example.com\" has the scheme \"mailto\", but "
               "the command dispatch puts \"http://\" in front of every address not beginning "
               "with \"http\": it opens \"http://mailto:help@example.com\" [MTB025]",
               "19:28: warning: unknown element <itme>: the reader skips it and all it holds; did "
               "you mean \"item\"? [MTB014]"};
    QTest::newRow("menu of a section not read, the button kept")
        << "after_section.xml"
        << "Brasko_C123"
        << QStringList{
               "17:15: warning: logolink \"True\" is neither \"true\" nor \"false\": only "
               "\"true\", exactly so, makes the logo a link; it stays no link [MTB023]",
               "18:34: warning: address \"mailto:help@example.com\" has the scheme \"mailto\", but "
               "the command dispatch puts \"http://\" in front of every address not beginning "
               "with \"http\": it opens \"http://mailto:help@example.com\" [MTB025]",
               "19:28: warning: unknown element <itme>: the reader skips it and all it holds; did "
               "you mean \"item\"? [MTB014]"};
}

void ConfigToolTest::findingTexts()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    const QString strInput =
        file == QLatin1String("@sample_root") ? QStringLiteral(MTB_SAMPLE_ROOT) : fixture(file);
    const QString strPath = file == QLatin1String("@sample_root")
                                ? strInput + QStringLiteral("/plugins/XFramePlugin/Config.xml")
                                : strInput;

    const ToolRun run = runTool({QStringLiteral("--quiet"), strInput, name});

    QVERIFY(run.bFinished);
    const QStringList listLines = run.errLines();
    QCOMPARE(listLines.size(), expected.size());
    for (int i = 0; i < listLines.size(); ++i) {
        const QString strExpected = strPath + QLatin1Char(':') + expected.at(i);
        // A text given to its end is compared whole, code and all.
        const bool bWhole = expected.at(i).endsWith(QLatin1Char(']'));
        QVERIFY2(bWhole ? listLines.at(i) == strExpected : listLines.at(i).startsWith(strExpected),
                 qPrintable(listLines.at(i)));
    }
}

void ConfigToolTest::itemKinds_data()
{
    QTest::addColumn<QByteArray>("item");
    // The codes of the findings, in the order of their places in the file.
    QTest::addColumn<QStringList>("codes");

    const QString strUnknownCommand = QStringLiteral("MTB010");
    const QString strUnknownType = QStringLiteral("MTB022");
    QTest::newRow("plain: its type and command are told")
        << QByteArray(R"(<item type="Button" module="XFramePlugin" id="IDS_A">49999</item>)")
        << QStringList{strUnknownCommand, strUnknownType};
    QTest::newRow("USSD: a plain button too")
        << QByteArray(
               R"(<item type="Button" module="XFramePlugin" id="IDS_USSD_COMMON">49999</item>)")
        << QStringList{strUnknownCommand, strUnknownType};
    QTest::newRow("drop-down: runs no command")
        << QByteArray(R"(<item type="DROPDOWNWHOLE" module="XFramePlugin" id="IDS_A">49999</item>)")
        << QStringList();
    // The insertion position wins over the type: a command button whose type is not read.
    QTest::newRow("inserted: a command button, whatever its type")
        << QByteArray(R"(<item type="DROPDOWNWHOLE" module="XFramePlugin" infixpos="Home" )"
                      R"(id="IDS_A">49999</item>)")
        << QStringList{strUnknownCommand};
}

void ConfigToolTest::itemKinds()
{
    QFETCH(QByteArray, item);
    QFETCH(QStringList, codes);
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("Config.xml"));
    QVERIFY(writeFile(strFile, "<xframeconfig>\n  <toolbar name=\"xframe\">\n    " + item +
                                   "\n  </toolbar>\n</xframeconfig>\n"));

    const ToolRun run = runTool({QStringLiteral("--quiet"), strFile, QStringLiteral("common")});

    QVERIFY(run.bFinished);
    QCOMPARE(run.nExitCode, 0);
    QStringList listCodes;
    const QRegularExpression code(QStringLiteral(" \\[(MTB\\d{3})\\]$"));
    for (const QString& strLine : run.errLines()) {
        const QRegularExpressionMatch match = code.match(strLine);
        QVERIFY2(match.hasMatch(), qPrintable(strLine));
        listCodes.append(match.captured(1));
    }
    QCOMPARE(listCodes, codes);
}

// The tool bar reads its logo at "logo.png" only, where icons are also looked for with
// an image suffix added.
void ConfigToolTest::logoAtItsPathOnly()
{
    QTemporaryDir dir;
    QVERIFY(makeSampleRoot(dir,
                           {QStringLiteral("../../logo.png.png"),
                            QStringLiteral("../../skin/default/images/toolbar_arrow_normal.png")}));

    const ToolRun run = runTool({QStringLiteral("--quiet"), QStringLiteral("--icon-suffix=n.png"),
                                 dir.path(), QStringLiteral("common")});

    QVERIFY(run.bFinished);
    const QString strFinding =
        dir.path() + QStringLiteral("/plugins/XFramePlugin/Config.xml:1:1: warning: image "
                                    "\"logo.png\", the logo, does not exist under the plug-in "
                                    "library root: the tool bar reads the logo at that path only, "
                                    "with no other suffix, and shows none [MTB012]");
    QVERIFY2(run.errLines().contains(strFinding), qPrintable(run.strErr));
}

QTEST_GUILESS_MAIN(ConfigToolTest)
#include "tst_configtool.moc"
