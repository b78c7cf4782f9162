// SPDX-License-Identifier: BSD-3-Clause
// The access point of a connect: the provider database's lookup by MCC and MNC on a
// small file of our own, on bad files, and on Debian's file when it is installed; then
// the rule that picks the settings (configuration, database, the person's choice,
// remembered), with the lookup off the caller's thread.
#include <LogCapture.h>
#include <modemmanager/ModemSnapshot.h>
#include <modemservices/ApnChooser.h>
#include <modemservices/ProviderDatabase.h>
#include <sim/SimHost.h>

#include <ModemManager.h>

#include <QBuffer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using mm::ApnChooser;
using mm::ConnectSettings;
using mm::ProviderApn;
using mm::ProviderDatabase;
using mm::ProviderMatch;
using sim::SimHost;

namespace {

// The folder comes from the build as a string literal, which the compiler joins with the file
// name; the macro must therefore stay a quoted literal.
QString fixture()
{
    return QStringLiteral(MTB_TEST_DATA_DIR "/data/serviceproviders.xml");
}

// Gives an empty array when the file cannot be opened, so a caller has to check for that before
// building on it.
QByteArray fixtureBytes()
{
    QFile file(fixture());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "apn|name|user|password|auth|dns,dns" per access point, to compare in one go.
QStringList described(const QList<ProviderApn>& listApns)
{
    // Empty fields keep their place, so a text has five bars whatever is missing: an access point
    // with just a value and a name reads "prepaid.quillnet.example|Prepaid||||".
    QStringList list;
    for (const ProviderApn& apn : listApns) {
        list.append(QStringList{apn.strApn, apn.strName, apn.strUser, apn.strPassword, apn.strAuth,
                                apn.listDns.join(QLatin1Char(','))}
                        .join(QLatin1Char('|')));
    }
    return list;
}

// Runs the parser on bytes in memory. "test.xml" is merely the name that problem texts carry, and
// the default id and name are those the made-up documents use, so anything wrongly taken from them
// would show up as a match.
ProviderMatch lookupBytes(const QByteArray& baBytes, const QString& strId = QStringLiteral("26201"))
{
    QBuffer buffer;
    // The data has to be set before the buffer is opened; QBuffer ignores setData() on an open
    // buffer.
    buffer.setData(baBytes);
    buffer.open(QIODevice::ReadOnly);
    return ProviderDatabase::lookupIn(buffer, QStringLiteral("test.xml"), strId,
                                      QStringLiteral("Quillnet"));
}

// A registered modem with the given SIM. The path is the SIM's, while the modem's own path is the
// same for every call, so two snapshots differ only in what concerns the SIM.
mm::ModemSnapshot modemWith(const QString& strPath, const QString& strId, const QString& strName)
{
    mm::ModemSnapshot modem;
    modem.bPresent = true;
    modem.nState = MM_MODEM_STATE_REGISTERED;
    modem.strModemPath = QStringLiteral("/org/freedesktop/ModemManager1/Modem/0");
    modem.strSimPath = strPath;
    modem.strSimOperatorId = strId;
    modem.strSimOperatorName = strName;
    return modem;
}

// Two object paths stand for two SIMs. The chooser tests switch from one to the other to act as if
// the card had been changed.
const QString kSim0 = QStringLiteral("/org/freedesktop/ModemManager1/SIM/0");
const QString kSim1 = QStringLiteral("/org/freedesktop/ModemManager1/SIM/1");

} // namespace

// The first group of slots calls ProviderDatabase directly, with files or bytes, and checks the
// match and its problem texts. The second group drives ApnChooser, which gets its settings from
// the configuration, the database or a choice and hands them to a callback. A lookup comes back
// through the event loop, so those tests wait for it, unless they check that something happens at
// once.
class tst_Apn : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void lookup_data();
    void lookup();
    void operatorIdMustBeDigits_data();
    void operatorIdMustBeDigits();
    void badContent_data();
    void badContent();
    void badFiles_data();
    void badFiles();
    void debianFile();

    void configurationWins_data();
    void configurationWins();
    void oneApnFromTheDatabase();
    void severalAreChosenOnceAndRemembered();
    void cancelledChoiceConnectsNothing();
    void noDatabaseConnectsAsConfigured();
    void lookedUpOncePerSim();
    void newerSimWinsOverALookupOnItsWay();

private:
    // The settings the chooser hands on, waiting for a lookup off this thread.
    std::optional<ConnectSettings> settingsFor(ApnChooser& chooser, const mm::ModemSnapshot& modem,
                                               const QString& strCustomisation = QString());
};

// Qt Test calls this before each test function and each data row. Settings made by one test, such
// as the configured APN in configurationWins, would otherwise decide the outcome of the next.
void tst_Apn::init()
{
    SimHost::reset();
    // Points the lookups at the fixture. Tests that need another file set the same key again after
    // this.
    SimHost::setSetting(QStringLiteral("ModemManager"), QStringLiteral("ProviderDatabase"),
                        fixture());
}

void tst_Apn::lookup_data()
{
    QTest::addColumn<QString>("strId");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strProvider");
    QTest::addColumn<QStringList>("listApns");
    QTest::addColumn<int>("nProblems");

    // In the order of the file, which matters: the chooser offers the entries in this order and
    // choose() takes an index into it.
    const QStringList listQuillnet = {
        QStringLiteral("web.quillnet.example|Contract|quill|s3cr3t-pw|chap|10.1.0.1,10.1.0.2"),
        QStringLiteral("prepaid.quillnet.example|Prepaid||||")};
    const QString strQuillnet = QStringLiteral("Quillnet");
    QTest::newRow("the first of a shared id, by name")
        << "26201"
        << "Quillnet" << strQuillnet << listQuillnet << 0;
    // The virtual operator: named like the SIM's operator, case aside; its entry
    // without a value is told and left out.
    QTest::newRow("the virtual operator, by name")
        << "26201"
        << " featherFONE "
        << "Featherfone"
        << QStringList{QStringLiteral("feather.example|Featherfone internet|feather|||")} << 1;
    // Without an operator name there is nothing to tell the providers of an id apart, so the first
    // one in the file is taken.
    QTest::newRow("no name: the first") << "26201"
                                        << "" << strQuillnet << listQuillnet << 0;
    // A name that fits no provider is not a failure; it falls back to the first as well.
    QTest::newRow("another name: the first") << "26201"
                                             << "Someone else" << strQuillnet << listQuillnet << 0;
    // The name only decides between providers that have the id. Featherfone is not found under
    // 26206, so its name does not help here.
    QTest::newRow("the second network id") << "26206"
                                           << "Featherfone" << strQuillnet << listQuillnet << 0;
    // The provider is found, yet it has nothing to connect with. That is an empty list and not a
    // problem to report.
    QTest::newRow("no internet access point") << "26207"
                                              << ""
                                              << "Nothing for data" << QStringList() << 0;
    // The id splits into MCC 310 and MNC 410. The entry's value also appears as its name here.
    QTest::newRow("three-digit MNC")
        << "310410"
        << ""
        << "Three Digits" << QStringList{QStringLiteral("broadband|broadband||||")} << 0;
    // MCC 310 and MNC 41 must match exactly; a comparison by prefix would find the provider with
    // MNC 410.
    QTest::newRow("two-digit MNC, not a prefix of three")
        << "31041"
        << ""
        << "Two Digits" << QStringList{QStringLiteral("two.example|two.example||||")} << 0;
    // An id nobody has is a normal answer: no provider, no access points and no problem.
    QTest::newRow("no provider") << "26299"
                                 << ""
                                 << "" << QStringList() << 0;
}

void tst_Apn::lookup()
{
    QFETCH(QString, strId);
    QFETCH(QString, strName);
    QFETCH(QString, strProvider);
    QFETCH(QStringList, listApns);
    QFETCH(int, nProblems);
    const ProviderMatch match = ProviderDatabase::lookup(fixture(), strId, strName);
    QCOMPARE(match.strProvider, strProvider);
    QCOMPARE(described(match.listApns), listApns);
    QCOMPARE(match.listProblems.size(), nProblems);
    // Only rows that expect a problem look at its text. It names the file and the line, so the bad
    // entry can be found.
    if (nProblems > 0) {
        QVERIFY2(match.listProblems.constFirst().startsWith(
                     QStringLiteral("provider database ") + fixture() +
                     QStringLiteral(":43: an access point without a value")),
                 qPrintable(match.listProblems.constFirst()));
    }
}

void tst_Apn::operatorIdMustBeDigits_data()
{
    QTest::addColumn<QString>("strId");
    QTest::newRow("empty") << "";
    // Too short by one, as an MCC takes three digits and an MNC two or three.
    QTest::newRow("four digits") << "2620";
    QTest::newRow("seven digits") << "2620101";
    // Five characters long, so a check of the length alone would let it pass.
    QTest::newRow("a letter") << "2620a";
    // Six characters with the blank, again a permitted length.
    QTest::newRow("blank inside") << "262 01";
    // Five characters that Unicode counts as digits. QChar::isDigit() would accept them, so the
    // check has to be for ASCII 0 to 9.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٢٦٢٠١");
}

void tst_Apn::operatorIdMustBeDigits()
{
    QFETCH(QString, strId);
    const ProviderMatch match = ProviderDatabase::lookup(fixture(), strId, QString());
    QVERIFY(match.strProvider.isEmpty());
    QVERIFY(match.listApns.isEmpty());
    // A malformed id is reported, unlike a well-formed id that no provider has.
    QCOMPARE(match.listProblems.size(), 1);
    QVERIFY2(match.listProblems.constFirst().contains(QStringLiteral("is not 5 or 6 digits")),
             qPrintable(match.listProblems.constFirst()));
}

void tst_Apn::badContent_data()
{
    QTest::addColumn<QByteArray>("baContent");
    QTest::addColumn<QString>("strProblem");

    const QByteArray baFixture = fixtureBytes();
    // If the fixture could not be read, the "cut off" row below would become just another empty
    // document.
    QVERIFY(!baFixture.isEmpty());
    // The parser stops on the first line, and the problem text says so. The rows that expect only
    // "test.xml:" leave the line open.
    QTest::newRow("not XML") << QByteArray("APN=internet\n") << "test.xml:1:";
    QTest::newRow("empty") << QByteArray() << "test.xml:";
    // Well-formed, and with an entry that fits the id; the name of the root element is the only
    // thing that rules it out.
    QTest::newRow("another root element")
        << QByteArray("<config><provider><gsm><network-id mcc=\"262\" mnc=\"01\"/><apn "
                      "value=\"x\"><usage type=\"internet\"/></apn></gsm></provider></config>")
        << "the root element is <config>";
    // Cut after the first provider's access points: none of them is taken.
    QTest::newRow("cut off") << baFixture.left(baFixture.indexOf("Featherfone")) << "test.xml:";
    // Expanded, the entity would become the APN's value. The document is refused because it
    // declares an entity at all.
    QTest::newRow("declared entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE serviceproviders [<!ENTITY a "
                      "\"evil.example\">]><serviceproviders><provider><name>Quillnet</name><gsm>"
                      "<network-id mcc=\"262\" mnc=\"01\"/><apn value=\"&a;\"><usage "
                      "type=\"internet\"/></apn></gsm></provider></serviceproviders>")
        << "declares entities";
    // Each level repeats the one below ten times: a is 10 characters, b 100, c 1000 and d 10000,
    // so the four uses in the body would make 40000. The expected text shows that the declarations
    // are what is refused.
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE serviceproviders [<!ENTITY a "
                      "\"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
                      "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
                      "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><serviceproviders>&d;&d;&d;&d;"
                      "</serviceproviders>")
        << "declares entities";
    // The access point's value and usage are read before the unknown entity turns up in the user
    // name. The entry must still not be taken, as the document as a whole is in error.
    QTest::newRow("undeclared entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE serviceproviders SYSTEM \"x.dtd\">"
                      "<serviceproviders><provider><name>Quillnet</name><gsm><network-id "
                      "mcc=\"262\" mnc=\"01\"/><apn value=\"web\"><usage type=\"internet\"/>"
                      "<username>&user;</username></apn></gsm></provider></serviceproviders>")
        << "test.xml:";
}

void tst_Apn::badContent()
{
    QFETCH(QByteArray, baContent);
    QFETCH(QString, strProblem);
    const ProviderMatch match = lookupBytes(baContent);
    // On failure, prints the access points that were wrongly taken.
    QVERIFY2(match.listApns.isEmpty(),
             qPrintable(described(match.listApns).join(QLatin1Char(' '))));
    QVERIFY(match.strProvider.isEmpty());
    // One problem per document, even where it has several faults.
    QCOMPARE(match.listProblems.size(), 1);
    QVERIFY2(match.listProblems.constFirst().contains(strProblem),
             qPrintable(match.listProblems.constFirst()));
    // The text has to say that the whole file was dropped, not just the faulty entry.
    QVERIFY2(match.listProblems.constFirst().endsWith(QStringLiteral("no APN taken from it")),
             qPrintable(match.listProblems.constFirst()));
}

void tst_Apn::badFiles_data()
{
    QTest::addColumn<QString>("strKind");
    QTest::addColumn<QString>("strProblem");
    QTest::newRow("missing") << "missing"
                             << "is missing: no APN from it";
    QTest::newRow("a folder") << "folder"
                              << "is not a regular file: no APN from it";
    // A plain open of a FIFO for reading waits until someone opens it for writing. A lookup that
    // opened first and checked the type later could hang here.
    QTest::newRow("a FIFO") << "fifo"
                            << "is not a regular file: no APN from it";
    QTest::newRow("unreadable") << "unreadable"
                                << "cannot be read (";
    // 16 MB is 16 * 1024 * 1024 = 16777216 bytes; the file is one byte larger.
    QTest::newRow("over 16 MB") << "large"
                                << "has 16777217 bytes, more than 16777216: refused";
}

void tst_Apn::badFiles()
{
    // The kind "missing" has no branch below: the path is simply never created.
    QFETCH(QString, strKind);
    QFETCH(QString, strProblem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("serviceproviders.xml"));
    if (strKind == QLatin1String("folder")) {
        // The folder gets the database's own name, so the path exists but is not a file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("serviceproviders.xml")));
    } else if (strKind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(strPath).constData(), 0600), 0);
    } else if (strKind == QLatin1String("unreadable")) {
        // Permission bits do not stop root from reading, so the row would fail for a reason of its
        // own.
        if (::geteuid() == 0) {
            QSKIP("root reads every file: an unreadable one cannot be made");
        }
        QVERIFY(QFile::copy(fixture(), strPath));
        // Takes away the owner's right to read. The folder can still be removed at the end, since
        // deleting a file needs rights on the folder, not on the file.
        QVERIFY(QFile::setPermissions(strPath, QFile::WriteOwner));
    } else if (strKind == QLatin1String("large")) {
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sets the size without writing the content. The file is closed at the end of this block,
        // before the lookup sees it.
        QVERIFY(file.resize(ProviderDatabase::kMaxBytes + 1));
    }
    const ProviderMatch match =
        ProviderDatabase::lookup(strPath, QStringLiteral("26201"), QString());
    QVERIFY(match.listApns.isEmpty());
    QCOMPARE(match.listProblems.size(), 1);
    // The problem starts with the full path, so a log line tells which file was meant.
    QVERIFY2(
        match.listProblems.constFirst().startsWith(QStringLiteral("provider database ") + strPath),
        qPrintable(match.listProblems.constFirst()));
    QVERIFY2(match.listProblems.constFirst().contains(strProblem),
             qPrintable(match.listProblems.constFirst()));
}

// The only test that reads data from outside the source tree. Its exact expectations hold for the
// installed package's content and may need care when that package changes.
void tst_Apn::debianFile()
{
    const QString strPath = ProviderDatabase::defaultPath();
    if (!QFile::exists(strPath)) {
        QSKIP("mobile-broadband-provider-info is not installed");
    }
    // Its German operators: the network's own provider with several internet access
    // points, and a virtual operator on the same network id with one.
    const ProviderMatch congstar =
        ProviderDatabase::lookup(strPath, QStringLiteral("26201"), QStringLiteral("Congstar"));
    QVERIFY2(congstar.listProblems.isEmpty(), qPrintable(congstar.listProblems.join('\n')));
    QCOMPARE(congstar.strProvider, QStringLiteral("Congstar"));
    QCOMPARE(congstar.listApns.size(), 1);
    QCOMPARE(congstar.listApns.constFirst().strApn, QStringLiteral("internet.t-mobile"));
    QCOMPARE(congstar.listApns.constFirst().strUser, QStringLiteral("t-mobile"));
    QVERIFY(!congstar.listApns.constFirst().listDns.isEmpty());

    // The same id without a name: the result must be the network's own provider, not the virtual
    // operator found above.
    const ProviderMatch telekom =
        ProviderDatabase::lookup(strPath, QStringLiteral("26201"), QString());
    QVERIFY(telekom.listProblems.isEmpty());
    QVERIFY2(telekom.strProvider.contains(QStringLiteral("Telekom")),
             qPrintable(telekom.strProvider));
    // Only a lower bound, so that entries added to the package do not break the test. At least two
    // are needed for a choice to arise.
    QVERIFY(telekom.listApns.size() >= 2);
    for (const ProviderApn& apn : telekom.listApns) {
        QVERIFY(!apn.strApn.isEmpty());
        QVERIFY(!apn.strName.isEmpty());
    }
}

// Returns the settings, or nothing when the chooser asks for a choice instead. The callback writes
// to a local variable of this function, so after an empty return choose() must not be called for
// this request; make a new one with settingsThen() first, as severalAreChosenOnceAndRemembered
// does.
std::optional<ConnectSettings> tst_Apn::settingsFor(ApnChooser& chooser,
                                                    const mm::ModemSnapshot& modem,
                                                    const QString& strCustomisation)
{
    std::optional<ConnectSettings> settings;
    chooser.settingsThen(modem, strCustomisation,
                         [&settings](const ConnectSettings& chosen) { settings = chosen; });
    // Runs the event loop, which the lookup's result needs to get back to this thread. The wait
    // ends with the settings or with an open choice, whichever comes.
    if (!QTest::qWaitFor([&] { return settings.has_value() || chooser.isChoosing(); }, 10000)) {
        // Just a warning: the caller sees an empty result and decides what it means.
        qWarning("the lookup did not end in 10 s");
    }
    return settings;
}

void tst_Apn::configurationWins_data()
{
    QTest::addColumn<QString>("strSection");
    QTest::addColumn<QString>("strCustomisation");
    QTest::newRow("common section") << "ModemManager.Connect"
                                    << "";
    // The section's last part is the customisation passed to settingsThen(). The common section
    // has no APN in this row, so the value can only come from the operator's own.
    QTest::newRow("the operator's section") << "ModemManager.Connect.Quillnet_C54"
                                            << "Quillnet_C54";
}

void tst_Apn::configurationWins()
{
    QFETCH(QString, strSection);
    QFETCH(QString, strCustomisation);
    SimHost::setSetting(strSection, QStringLiteral("Apn"), QStringLiteral("configured.example"));
    ApnChooser chooser;
    // Set up before the request, as a spy misses signals sent earlier.
    QSignalSpy asked(&chooser, &ApnChooser::apnChoiceWanted);
    std::optional<ConnectSettings> settings;
    // At once: no lookup, whatever the database has for the SIM.
    chooser.settingsThen(modemWith(kSim0, QStringLiteral("26201"), QStringLiteral("Quillnet")),
                         strCustomisation,
                         [&settings](const ConnectSettings& chosen) { settings = chosen; });
    // The event loop has not run since the call, so the callback must have been called from inside
    // settingsThen().
    QVERIFY(settings.has_value());
    QCOMPARE(settings->strApn, QStringLiteral("configured.example"));
    QCOMPARE(settings->source, ConnectSettings::Source::Configuration);
    // The SIM's provider has two access points and would lead to a question if the database were
    // used.
    QCOMPARE(asked.count(), 0);
}

void tst_Apn::oneApnFromTheDatabase()
{
    // Only the IP type is configured. Without a configured APN the database is still asked, and
    // the two sources have to be merged.
    SimHost::setSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("IpType"),
                        QStringLiteral("ipv4"));
    testsupport::LogCapture log;
    ApnChooser chooser;
    // The signal goes out in addition to the callback, once for the request.
    QSignalSpy chosen(&chooser, &ApnChooser::settingsChosen);
    const auto settings = settingsFor(
        chooser, modemWith(kSim0, QStringLiteral("26201"), QStringLiteral("Featherfone")));
    QVERIFY(settings.has_value());
    QCOMPARE(settings->source, ConnectSettings::Source::Database);
    QCOMPARE(settings->strProvider, QStringLiteral("Featherfone"));
    // The entry's login, the configuration's IP family.
    const QVariantMap mapExpected = {{QStringLiteral("apn"), QStringLiteral("feather.example")},
                                     {QStringLiteral("user"), QStringLiteral("feather")},
                                     {QStringLiteral("ip-type"), uint(MM_BEARER_IP_FAMILY_IPV4)}};
    // The whole map is compared, so fields the entry leaves empty, here password and
    // authentication, must be absent and not sent as empty values.
    QCOMPARE(settings->connectProperties(), mapExpected);
    QCOMPARE(chosen.count(), 1);
    QVERIFY2(log.containsExactly(QStringLiteral(
                 "Connect settings: APN \"feather.example\" from the provider database "
                 "(Featherfone: \"Featherfone internet\")")),
             qPrintable(log.texts().join('\n')));
    // The text is matched as a regular expression, so the path is escaped; its dots would
    // otherwise match any character. The skipped entry is logged even though the lookup succeeded.
    QVERIFY(log.contains(QStringLiteral("provider database ") +
                         QRegularExpression::escape(fixture()) +
                         QStringLiteral(":43: an access point without a value: skipped")));
}

void tst_Apn::severalAreChosenOnceAndRemembered()
{
    QTemporaryDir dir;
    // The store lives outside both choosers, as a settings file does between two runs of the
    // program.
    QSettings store(dir.filePath(QStringLiteral("choices.ini")), QSettings::IniFormat);
    // Started before the first run, so that the search for the password at the end covers both.
    testsupport::LogCapture log;
    {
        // Destroyed at the end of this block. The chooser after it can know the choice only from
        // the store.
        ApnChooser chooser;
        chooser.setChoiceStore(&store);
        QSignalSpy asked(&chooser, &ApnChooser::apnChoiceWanted);
        // Two access points fit, so nothing is handed on and the question is asked instead.
        QVERIFY(!settingsFor(chooser,
                             modemWith(kSim0, QStringLiteral("26201"), QStringLiteral("Quillnet")))
                     .has_value());
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.constFirst().at(0).toString(), QStringLiteral("Quillnet"));
        // The names are offered, not the APNs. The position in this list is the number that
        // choose() expects.
        QCOMPARE(asked.constFirst().at(1).toStringList(),
                 (QStringList{QStringLiteral("Contract"), QStringLiteral("Prepaid")}));
        std::optional<ConnectSettings> settings;
        // The request that asked is the one the choice answers.
        chooser.settingsThen(modemWith(kSim0, QStringLiteral("26201"), QStringLiteral("Quillnet")),
                             QString(),
                             [&settings](const ConnectSettings& chosen) { settings = chosen; });
        // No waiting this time: the SIM's lookup is already known, so the second request asks at
        // once.
        QCOMPARE(asked.count(), 2);
        // Only 0 and 1 exist. An index out of range is ignored and leaves the question open, as
        // the valid choice after it shows.
        chooser.choose(5);
        QVERIFY(!settings.has_value());
        chooser.choose(0);
        QVERIFY(settings.has_value());
        QCOMPARE(settings->source, ConnectSettings::Source::Choice);
        QCOMPARE(settings->strApn, QStringLiteral("web.quillnet.example"));
        const QVariantMap mapExpected = {
            {QStringLiteral("apn"), QStringLiteral("web.quillnet.example")},
            {QStringLiteral("user"), QStringLiteral("quill")},
            {QStringLiteral("password"), QStringLiteral("s3cr3t-pw")},
            {QStringLiteral("allowed-auth"), uint(MM_BEARER_ALLOWED_AUTH_CHAP)}};
        // The entry's "chap" has turned into ModemManager's flag for it.
        QCOMPARE(settings->connectProperties(), mapExpected);
        // The name servers are not among the connect properties; they travel beside them in the
        // settings.
        QCOMPARE(settings->listDns,
                 (QStringList{QStringLiteral("10.1.0.1"), QStringLiteral("10.1.0.2")}));
    }
    // Another run: the choice is remembered for the operator id and provider.
    ApnChooser chooser;
    chooser.setChoiceStore(&store);
    QSignalSpy asked(&chooser, &ApnChooser::apnChoiceWanted);
    const auto settings =
        settingsFor(chooser, modemWith(kSim1, QStringLiteral("26201"), QStringLiteral("Quillnet")));
    QVERIFY(settings.has_value());
    QCOMPARE(settings->source, ConnectSettings::Source::Choice);
    QCOMPARE(settings->strEntryName, QStringLiteral("Contract"));
    // The remembered choice answers the request without a question.
    QCOMPARE(asked.count(), 0);
    // The log says what was chosen and from where, never the password.
    QVERIFY(log.containsExactly(QStringLiteral("Connect settings: APN \"web.quillnet.example\" "
                                               "from the choice (Quillnet: \"Contract\")")));
    // Searches every captured line for the password, not just the one about the settings.
    QVERIFY(log.texts().filter(QStringLiteral("s3cr3t-pw")).isEmpty());
    // Another network id of the same provider is asked for again.
    QVERIFY(
        !settingsFor(chooser, modemWith(kSim1, QStringLiteral("26206"), QStringLiteral("Quillnet")))
             .has_value());
    // The provider and its list are the same under 26206; only the id differs, and that is enough
    // for a new question.
    QCOMPARE(asked.count(), 1);
}

void tst_Apn::cancelledChoiceConnectsNothing()
{
    ApnChooser chooser;
    bool bCalled = false;
    chooser.settingsThen(modemWith(kSim0, QStringLiteral("26201"), QStringLiteral("Quillnet")),
                         QString(), [&bCalled](const ConnectSettings&) { bCalled = true; });
    // The question opens only after the lookup has come back, and cancelling earlier would test
    // something else.
    QTRY_VERIFY_WITH_TIMEOUT(chooser.isChoosing(), 10000);
    chooser.cancelChoice();
    QVERIFY(!chooser.isChoosing());
    // An answer that comes after the cancel, for instance from a dialog still open, must not bring
    // the dropped request back.
    chooser.choose(0);
    QVERIFY(!bCalled);
}

void tst_Apn::noDatabaseConnectsAsConfigured()
{
    // Replaces the fixture path set in init().
    SimHost::setSetting(QStringLiteral("ModemManager"), QStringLiteral("ProviderDatabase"),
                        QStringLiteral("/nonexistent/serviceproviders.xml"));
    // One setting besides the APN, to show that the configuration still counts when the database
    // gives nothing.
    SimHost::setSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("AllowRoaming"),
                        QStringLiteral("false"));
    testsupport::LogCapture log;
    ApnChooser chooser;
    const auto settings =
        settingsFor(chooser, modemWith(kSim0, QStringLiteral("26201"), QStringLiteral("Quillnet")));
    QVERIFY(settings.has_value());
    // A missing database does not stop the connect: the callback still comes, with a source that
    // says no APN was found.
    QCOMPARE(settings->source, ConnectSettings::Source::Nowhere);
    const QVariantMap mapExpected = {{QStringLiteral("allow-roaming"), false}};
    // There is no "apn" key at all, not one with an empty value.
    QCOMPARE(settings->connectProperties(), mapExpected);
    QCOMPARE(log.count(QStringLiteral("provider database /nonexistent/serviceproviders.xml is "
                                      "missing: no APN from it")),
             1);
}

void tst_Apn::lookedUpOncePerSim()
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("serviceproviders.xml"));
    // A copy, because the test deletes the file later on.
    QVERIFY(QFile::copy(fixture(), strPath));
    SimHost::setSetting(QStringLiteral("ModemManager"), QStringLiteral("ProviderDatabase"),
                        strPath);
    ApnChooser chooser;
    const mm::ModemSnapshot featherfone =
        modemWith(kSim0, QStringLiteral("26201"), QStringLiteral("Featherfone"));
    QCOMPARE(settingsFor(chooser, featherfone)->strApn, QStringLiteral("feather.example"));
    // The file goes: the same SIM keeps its lookup, a new SIM is looked up again.
    QVERIFY(QFile::remove(strPath));
    // With the file gone, the APN can only come from the lookup kept for this SIM.
    QCOMPARE(settingsFor(chooser, featherfone)->strApn, QStringLiteral("feather.example"));
    // Same operator, other SIM path. Finding nothing proves that the file was looked for again and
    // the kept result not reused.
    QCOMPARE(settingsFor(chooser,
                         modemWith(kSim1, QStringLiteral("26201"), QStringLiteral("Featherfone")))
                 ->source,
             ConnectSettings::Source::Nowhere);
}

void tst_Apn::newerSimWinsOverALookupOnItsWay()
{
    ApnChooser chooser;
    QList<ConnectSettings> listHanded;
    // Both requests use this one callback, so the list shows how many were answered and in which
    // order.
    const auto record = [&listHanded](const ConnectSettings& settings) {
        listHanded.append(settings);
    };
    // The result needs the event loop to come back, and it does not run before the second request.
    // The first one is therefore still open when the SIM changes.
    chooser.settingsThen(modemWith(kSim0, QStringLiteral("26201"), QStringLiteral("Featherfone")),
                         QString(), record);
    // Before the first lookup has come back: the SIM changed.
    chooser.settingsThen(modemWith(kSim1, QStringLiteral("310410"), QString()), QString(), record);
    // Waits for the first settings to be handed on; the next checks show that they belong to the
    // second SIM. Its provider has a single access point, so no question gets in the way.
    QTRY_COMPARE_WITH_TIMEOUT(listHanded.size(), 1, 10000);
    QCOMPARE(listHanded.constFirst().strApn, QStringLiteral("broadband"));
    QCOMPARE(listHanded.constFirst().strProvider, QStringLiteral("Three Digits"));
    // Nothing more comes for the first SIM.
    QTest::qWait(100);
    // The wait gives a late result for the first SIM time to arrive; it would have made a second
    // entry in the list.
    QCOMPARE(listHanded.size(), 1);
}

// Creates a QCoreApplication, whose event loop delivers the lookups' results. No display is
// needed.
QTEST_GUILESS_MAIN(tst_Apn)
#include "tst_apn.moc"
