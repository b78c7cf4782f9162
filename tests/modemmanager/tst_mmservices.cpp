// SPDX-License-Identifier: BSD-3-Clause
// The host's dial-up and USSD services without a bus: what a connect asks for from the
// host settings, the USSD codes and the SIM table of the dynamic buttons, and the USSD
// state as the toolbar hears it and acts on it.
#include <HostNotifications.h>
#include <HostRecords.h>
#include <MainToolBar.h>
#include <TestDirs.h>
#include <ToolBarHarness.h>
#include <modemservices/ConnectSettings.h>
#include <modemservices/GsmSettings.h>
#include <modemservices/UssdRecords.h>
#include <modemservices/UssdSettings.h>
#include <sim/SimHost.h>

#include <ModemManager.h>

#include <QAction>
#include <QtTest>

#include <memory>
#include <optional>

using mm::ConnectSettings;
using mm::UssdSettings;
using sim::SimHost;
using testsupport::ToolBarHarness;

// Section, key, value.
using SettingList = QList<QStringList>;
// Key, flags.
using DynamicList = QList<QPair<QString, int>>;

// Lets `std::optional<int>` be a test data column: QTest::addColumn() and QFETCH() in the
// longest-match test carry values by their meta-type. The macro has to stand at global scope and
// before the first such use. SettingList and DynamicList need no line of their own, since Qt
// handles QList and QPair of known types itself.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// A customisation's own section is the common name, a dot and the customisation's name. The suffix
// of kConnectOwn and kUssdOwn therefore has to stay equal to kCustomisation; if they differ, the
// override rows set values that a lookup for kCustomisation does not reach.
const QString kConnect = QStringLiteral("ModemManager.Connect");
const QString kConnectOwn = QStringLiteral("ModemManager.Connect.Quillnet_C54");
const QString kUssd = QStringLiteral("ModemManager.Ussd");
const QString kUssdOwn = QStringLiteral("ModemManager.Ussd.Quillnet_C54");
const QString kCustomisation = QStringLiteral("Quillnet_C54");

// The ids of the two USSD buttons. The toolbar test always configures kFirst and adds kSecond only
// in its "both buttons" rows, whose counterpart spells out 43035 in the row name.
const QString kFirst = QStringLiteral("43035");
const QString kSecond = QStringLiteral("43047");

// The order of the three strings is the contract with apply(), which reads them by position.
QStringList setting(const QString& strSection, const QString& strKey, const QString& strValue)
{
    return {strSection, strKey, strValue};
}

// Writes into the simulated host's global state, so the values outlast this call and stay until
// init() or cleanup() resets SimHost. Each inner list must have three elements, because at()
// asserts on a missing one.
void apply(const SettingList& listSettings)
{
    for (const QStringList& setting : listSettings) {
        SimHost::setSetting(setting.at(0), setting.at(1), setting.at(2));
    }
}

// Keeps the order of the entries, so that comparing the result with an expected list also checks
// that the parser returns entries in the order of the text.
DynamicList asList(const QList<UssdSettings::DynamicEntry>& listEntries)
{
    DynamicList list;
    for (const UssdSettings::DynamicEntry& entry : listEntries) {
        list.append({entry.strKey, entry.nFlags});
    }
    return list;
}

// The way back from asList(): fills only the table and goes round both the host settings and the
// parser. A failure in the lookup test thus points at dynamicFlags() and not at the parsing.
UssdSettings withTable(const DynamicList& listTable)
{
    UssdSettings settings;
    for (const auto& entry : listTable) {
        settings.listDynamic.append(UssdSettings::DynamicEntry{entry.first, entry.second});
    }
    return settings;
}

// The map's keys and values in words, so that a failed comparison shows both maps.
QString describe(const QVariantMap& map)
{
    // QVariantMap iterates in key order, so two maps with the same content give the same text
    // however they were filled. The type name is part of it: a roaming flag reads
    // "allow-roaming=false(bool)", and the same word stored as a string would read
    // "allow-roaming=false(QString)" and fail the comparison.
    QStringList list;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // One arg() call with all three values fills the placeholders in a single pass. Chained
        // calls would take a "%1" inside a value for a placeholder.
        list.append(
            QStringLiteral("%1=%2(%3)")
                .arg(it.key(), it.value().toString(), QLatin1String(it.value().typeName())));
    }
    return list.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and a slot with a partner named like
// it plus "_data" once for each row that the partner adds. init() and cleanup() run round every
// single row, which is what keeps the settings of one row from reaching the next.
class TestMmServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void connectPropertiesFromSettings_data();
    void connectPropertiesFromSettings();
    void badConnectValuesAreReportedAndLeftOut_data();
    void badConnectValuesAreReportedAndLeftOut();
    void gsmConnectionFromConnectSettings_data();
    void gsmConnectionFromConnectSettings();

    void dynamicFlagsAreParsed_data();
    void dynamicFlagsAreParsed();
    void longestMatchingKeyWins_data();
    void longestMatchingKeyWins();
    void codesFollowTheCustomisation_data();
    void codesFollowTheCustomisation();

    void sessionStateAsStatusAndRecord_data();
    void sessionStateAsStatusAndRecord();
    void sessionStateSwitchesTheToolbarButtons_data();
    void sessionStateSwitchesTheToolbarButtons();
};

// Checked once before everything else: a failure in initTestCase() makes Qt Test skip all test
// functions, so a wrong directory shows up as one clear error instead of many odd ones.
void TestMmServices::initTestCase()
{
    MTB_VERIFY_DIR(ToolBarHarness::translationsDir());
}

// Gives every row a host without settings. The rows rely on it, since a key they do not mention
// has to count as unset.
void TestMmServices::init()
{
    SimHost::reset();
}

// Runs after a failed row too, so the host is reset even when a test function returned early from
// a failed check.
void TestMmServices::cleanup()
{
    SimHost::reset();
}

// The rows go through the layers of a lookup: nothing set, the common section, a customisation
// laid over it, and the customisation's section alone. The values of a row have to be streamed in
// the order of the columns.
void TestMmServices::connectPropertiesFromSettings_data()
{
    QTest::addColumn<SettingList>("settings");
    QTest::addColumn<QString>("customisation");
    QTest::addColumn<QVariantMap>("properties");

    const SettingList listCommon = {
        setting(kConnect, QStringLiteral("Apn"), QStringLiteral("internet")),
        setting(kConnect, QStringLiteral("User"), QStringLiteral("web")),
        setting(kConnect, QStringLiteral("Password"), QStringLiteral("secret")),
        setting(kConnect, QStringLiteral("IpType"), QStringLiteral("ipv4")),
        setting(kConnect, QStringLiteral("AllowRoaming"), QStringLiteral("false"))};
    // What the five settings become: the names turn to lower case with hyphens, the family word to
    // ModemManager's number and the roaming word to a real bool. The uint() matters, because the
    // bare enumerator would not be stored as a uint and the type check in the test would fail.
    const QVariantMap mapCommon = {{QStringLiteral("apn"), QStringLiteral("internet")},
                                   {QStringLiteral("user"), QStringLiteral("web")},
                                   {QStringLiteral("password"), QStringLiteral("secret")},
                                   {QStringLiteral("ip-type"), uint(MM_BEARER_IP_FAMILY_IPV4)},
                                   {QStringLiteral("allow-roaming"), false}};

    QTest::newRow("nothing set: ModemManager chooses everything")
        << SettingList() << kCustomisation << QVariantMap();
    // Without a customisation's name only the common section counts, and with a name that has no
    // section the result has to be the same.
    QTest::newRow("common section, no customisation") << listCommon << QString() << mapCommon;
    QTest::newRow("common section, customisation without a section")
        << listCommon << kCustomisation << mapCommon;

    // Only three of the five keys are overridden. User and password stay common, so the row fails
    // if the customisation's section replaces the common one as a whole.
    SettingList listOverridden = listCommon;
    listOverridden << setting(kConnectOwn, QStringLiteral("Apn"), QStringLiteral("quill.apn"))
                   << setting(kConnectOwn, QStringLiteral("IpType"), QStringLiteral("ipv6"))
                   << setting(kConnectOwn, QStringLiteral("AllowRoaming"), QStringLiteral("true"));
    QVariantMap mapOverridden = mapCommon;
    mapOverridden.insert(QStringLiteral("apn"), QStringLiteral("quill.apn"));
    mapOverridden.insert(QStringLiteral("ip-type"), uint(MM_BEARER_IP_FAMILY_IPV6));
    mapOverridden.insert(QStringLiteral("allow-roaming"), true);
    QTest::newRow("customisation overrides key by key")
        << listOverridden << kCustomisation << mapOverridden;
    // The Quillnet_C54 values are still set here, but the lookup names Brasko_C123, so the common
    // values have to come out untouched.
    QTest::newRow("another customisation's section is not read")
        << listOverridden << QStringLiteral("Brasko_C123") << mapCommon;

    // Spaces are trimmed and case is ignored for these three keys: "  quill  " gives "quill", "
    // IPv4v6" the dual family and "TRUE " true.
    QTest::newRow("only the customisation's section, both families, case and spaces")
        << SettingList{setting(kConnectOwn, QStringLiteral("Apn"), QStringLiteral("  quill  ")),
                       setting(kConnectOwn, QStringLiteral("IpType"), QStringLiteral(" IPv4v6")),
                       setting(kConnectOwn, QStringLiteral("AllowRoaming"),
                               QStringLiteral("TRUE "))}
        << kCustomisation
        << QVariantMap{{QStringLiteral("apn"), QStringLiteral("quill")},
                       {QStringLiteral("ip-type"), uint(MM_BEARER_IP_FAMILY_IPV4V6)},
                       {QStringLiteral("allow-roaming"), true}};
    // A password may well begin or end with a space.
    QTest::newRow("login kept as written, nothing else set")
        << SettingList{setting(kConnect, QStringLiteral("User"), QStringLiteral(" me ")),
                       setting(kConnect, QStringLiteral("Password"), QStringLiteral(" pw "))}
        << kCustomisation
        << QVariantMap{{QStringLiteral("user"), QStringLiteral(" me ")},
                       {QStringLiteral("password"), QStringLiteral(" pw ")}};
    // Three spaces trim to nothing, and the key "apn" is then missing from the map rather than
    // present with an empty string. The roaming setting beside it shows that the rest of the
    // section still counts.
    QTest::newRow("blank access point left out")
        << SettingList{setting(kConnect, QStringLiteral("Apn"), QStringLiteral("   ")),
                       setting(kConnect, QStringLiteral("AllowRoaming"), QStringLiteral("false"))}
        << QString() << QVariantMap{{QStringLiteral("allow-roaming"), false}};
}

// The settings have to be applied before fromHostSettings() is called, as that call reads them.
// The path under test runs from the host's text through ConnectSettings to the property map.
void TestMmServices::connectPropertiesFromSettings()
{
    QFETCH(SettingList, settings);
    QFETCH(QString, customisation);
    QFETCH(QVariantMap, properties);
    apply(settings);

    QStringList listProblems;
    const QVariantMap map =
        ConnectSettings::fromHostSettings(customisation, &listProblems).connectProperties();

    // Good, blank and missing values alike must leave no message.
    QCOMPARE(listProblems, QStringList());
    // Comparing the whole text also catches a property that is too many; the loop after it walks
    // only the expected keys and would not notice one.
    QCOMPARE(describe(map), describe(properties));
    // ModemManager takes the family as "u" and roaming as "b": the types count too.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        QVERIFY2(map.value(it.key()).userType() == it.value().userType(), qPrintable(it.key()));
    }
}

// The last string of "connect" is the roaming choice as a number: -1 for not set, 0 for forbidden,
// 1 for allowed. In the result "home-only" is its opposite, so 0 gives true, 1 gives false and -1
// leaves the key out.
void TestMmServices::gsmConnectionFromConnectSettings_data()
{
    QTest::addColumn<QStringList>("connect"); // APN, user, password, IP type, roaming
    QTest::addColumn<QVariantMap>("gsm");
    QTest::addColumn<QString>("ipv4");
    QTest::addColumn<QString>("ipv6");

    // The login name is "username" in this map, while connectProperties() calls it "user". With
    // both families wanted, both methods are "auto".
    QTest::newRow("everything") << QStringList{QStringLiteral("internet"), QStringLiteral("web"),
                                               QStringLiteral("pw"), QStringLiteral("ipv4v6"),
                                               QStringLiteral("0")}
                                << QVariantMap{{QStringLiteral("apn"), QStringLiteral("internet")},
                                               {QStringLiteral("username"), QStringLiteral("web")},
                                               {QStringLiteral("password"), QStringLiteral("pw")},
                                               {QStringLiteral("home-only"), true}}
                                << "auto"
                                << "auto";
    // An empty user and password leave no keys behind. The unwanted IPv6 side is set to "ignore".
    QTest::newRow("IPv4 only, roaming allowed")
        << QStringList{QStringLiteral("apn.example"), QString(), QString(), QStringLiteral("ipv4"),
                       QStringLiteral("1")}
        << QVariantMap{{QStringLiteral("apn"), QStringLiteral("apn.example")},
                       {QStringLiteral("home-only"), false}}
        << "auto"
        << "ignore";
    // The unwanted IPv4 side is "disabled", not "ignore" as for IPv6 in the row before: the two
    // groups use different words for a family that is not wanted.
    QTest::newRow("IPv6 only") << QStringList{QStringLiteral("apn.example"), QString(), QString(),
                                              QStringLiteral("ipv6"), QStringLiteral("-1")}
                               << QVariantMap{{QStringLiteral("apn"),
                                               QStringLiteral("apn.example")}}
                               << "disabled"
                               << "auto";
    // NetworkManager would connect with an empty APN: its provider table chooses instead.
    QTest::newRow("no APN") << QStringList{QString(), QString(), QString(), QString(),
                                           QStringLiteral("-1")}
                            << QVariantMap{{QStringLiteral("auto-config"), true}} << "auto"
                            << "auto";
}

// Fills ConnectSettings by hand, without the host settings, so that only the translation into
// NetworkManager's groups is tested.
void TestMmServices::gsmConnectionFromConnectSettings()
{
    QFETCH(QStringList, connect);
    QFETCH(QVariantMap, gsm);
    QFETCH(QString, ipv4);
    QFETCH(QString, ipv6);
    // The fields start from their defaults and all five are then set from the row, so each row
    // needs exactly these five positions.
    ConnectSettings settings;
    settings.strApn = connect.at(0);
    settings.strUser = connect.at(1);
    settings.strPassword = connect.at(2);
    settings.strIpType = connect.at(3);
    settings.nAllowRoaming = connect.at(4).toInt();

    // The second and third argument come back as "id" and "uuid" in the connection group checked
    // at the end.
    const mm::NetworkManagerSettings map =
        mm::gsmConnectionSettings(settings, QStringLiteral("Quillnet"), QStringLiteral("u-1"));
    // Exactly these four groups: one more or one less fails here, before the groups are looked
    // into.
    QCOMPARE(map.keys(), (QStringList{QStringLiteral("connection"), QStringLiteral("gsm"),
                                      QStringLiteral("ipv4"), QStringLiteral("ipv6")}));
    QCOMPARE(describe(map.value(QStringLiteral("gsm"))), describe(gsm));
    // NetworkManager takes home-only and auto-config as "b" only.
    for (auto it = gsm.cbegin(); it != gsm.cend(); ++it) {
        QVERIFY2(map.value(QStringLiteral("gsm")).value(it.key()).userType() ==
                     it.value().userType(),
                 qPrintable(it.key()));
    }
    // The whole group is compared, so "method" has to be its only key.
    QCOMPARE(map.value(QStringLiteral("ipv4")), (QVariantMap{{QStringLiteral("method"), ipv4}}));
    QCOMPARE(map.value(QStringLiteral("ipv6")), (QVariantMap{{QStringLiteral("method"), ipv6}}));
    // With "autoconnect" false NetworkManager does not bring the connection up by itself; it stays
    // down until something activates it.
    QCOMPARE(map.value(QStringLiteral("connection")),
             (QVariantMap{{QStringLiteral("id"), QStringLiteral("Quillnet")},
                          {QStringLiteral("uuid"), QStringLiteral("u-1")},
                          {QStringLiteral("type"), QStringLiteral("gsm")},
                          {QStringLiteral("autoconnect"), false}}));
}

// Every row holds exactly one bad value, as the test expects one message. The words that the
// message must contain are the section with the key, and the value in quotes as it was written.
void TestMmServices::badConnectValuesAreReportedAndLeftOut_data()
{
    QTest::addColumn<SettingList>("settings");
    QTest::addColumn<QStringList>("problemWords");
    QTest::addColumn<QVariantMap>("properties");

    QTest::newRow("unknown family")
        << SettingList{setting(kConnect, QStringLiteral("Apn"), QStringLiteral("internet")),
                       setting(kConnect, QStringLiteral("IpType"), QStringLiteral("ipv5"))}
        << QStringList{kConnect + QStringLiteral("/IpType"), QStringLiteral("\"ipv5\"")}
        << QVariantMap{{QStringLiteral("apn"), QStringLiteral("internet")}};
    // The family is set by name; a number is refused even though the property itself is sent as
    // one.
    QTest::newRow("family as a number")
        << SettingList{setting(kConnect, QStringLiteral("IpType"), QStringLiteral("4"))}
        << QStringList{kConnect + QStringLiteral("/IpType"), QStringLiteral("\"4\"")}
        << QVariantMap();
    // The bad roaming word costs only its own key: the family set beside it still reaches the
    // properties.
    QTest::newRow("roaming as yes")
        << SettingList{setting(kConnect, QStringLiteral("AllowRoaming"), QStringLiteral("yes")),
                       setting(kConnect, QStringLiteral("IpType"), QStringLiteral("ipv6"))}
        << QStringList{kConnect + QStringLiteral("/AllowRoaming"), QStringLiteral("\"yes\"")}
        << QVariantMap{{QStringLiteral("ip-type"), uint(MM_BEARER_IP_FAMILY_IPV6)}};
    // A number is refused here too, although nAllowRoaming holds 1 for allowed. The setting is a
    // word, the number is only how the choice is kept.
    QTest::newRow("roaming as 1") << SettingList{setting(kConnect, QStringLiteral("AllowRoaming"),
                                                         QStringLiteral("1"))}
                                  << QStringList{kConnect + QStringLiteral("/AllowRoaming"),
                                                 QStringLiteral("\"1\"")}
                                  << QVariantMap();
    // The user has to be sent to the section that holds the bad value, and the good
    // common value does not stand in for it.
    QTest::newRow("bad value in the customisation's section")
        << SettingList{setting(kConnect, QStringLiteral("IpType"), QStringLiteral("ipv4")),
                       setting(kConnectOwn, QStringLiteral("IpType"), QStringLiteral("ip4"))}
        << QStringList{kConnectOwn + QStringLiteral("/IpType"), QStringLiteral("\"ip4\"")}
        << QVariantMap();
    // The same for roaming, this time with nothing in the common section: the message still has to
    // name the customisation's section.
    QTest::newRow("bad roaming in the customisation's section")
        << SettingList{setting(kConnectOwn, QStringLiteral("AllowRoaming"), QStringLiteral("no"))}
        << QStringList{kConnectOwn + QStringLiteral("/AllowRoaming"), QStringLiteral("\"no\"")}
        << QVariantMap();
}

// Always asks for kCustomisation, so the rows that set only the common section also show that a
// bad common value is reported under the common name when a customisation is active.
void TestMmServices::badConnectValuesAreReportedAndLeftOut()
{
    QFETCH(SettingList, settings);
    QFETCH(QStringList, problemWords);
    QFETCH(QVariantMap, properties);
    apply(settings);

    QStringList listProblems;
    const ConnectSettings connect =
        ConnectSettings::fromHostSettings(kCustomisation, &listProblems);

    // Has to come before the loop: first() on an empty list asserts, while a failed QCOMPARE
    // leaves the function with a readable message.
    QCOMPARE(listProblems.size(), 1);
    for (const QString& strWord : problemWords) {
        QVERIFY2(listProblems.first().contains(strWord),
                 qPrintable(listProblems.first() + QStringLiteral(" lacks ") + strWord));
    }
    QCOMPARE(describe(connect.connectProperties()), describe(properties));
    // Without a list the bad value is left out all the same.
    QCOMPARE(describe(ConnectSettings::fromHostSettings(kCustomisation).connectProperties()),
             describe(properties));
}

// The bad words are listed in the order of the text, because the test pairs the messages with them
// by index.
void TestMmServices::dynamicFlagsAreParsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DynamicList>("entries");
    QTest::addColumn<QStringList>("badWords");

    QTest::newRow("empty") << QString() << DynamicList() << QStringList();
    // Tabs, line breaks and runs of blanks all separate entries, and those at the ends produce no
    // empty entry. The hex prefix is taken in either case: 0x1F is 31 and 0XA is 10.
    QTest::newRow("decimal and hex, any spacing")
        << QStringLiteral("  26201=5\t23415=0x1F\n\n310260=0XA  ")
        << DynamicList{{QStringLiteral("26201"), 5},
                       {QStringLiteral("23415"), 0x1F},
                       {QStringLiteral("310260"), 0xA}}
        << QStringList();
    // Decimal means decimal: a leading zero is no octal.
    QTest::newRow("leading zeros are decimal") << QStringLiteral("26201=010 26202=09 26203=0")
                                               << DynamicList{{QStringLiteral("26201"), 10},
                                                              {QStringLiteral("26202"), 9},
                                                              {QStringLiteral("26203"), 0}}
                                               << QStringList();
    // Fifteen digits are still a valid key. The next row has one of sixteen digits, which is
    // reported.
    QTest::newRow("a full IMSI as key")
        << QStringLiteral("262011234567890=3")
        << DynamicList{{QStringLiteral("262011234567890"), 3}} << QStringList();
    // A blank before the equals sign splits an entry in two: "26202 =7" gives "26202" without a
    // value and "=7" without a key, hence two messages. The value 99999999999 is all digits but
    // does not fit a 32-bit int. The good entries stand first and last, so the parser has to go on
    // after each bad one.
    QTest::newRow("bad entries reported, good ones kept")
        << QStringLiteral("26201=5 26202 =7 26203= 2620x=1 26204=abc 26205=-1 26206=0x "
                          "2620112345678901=1 26207=1=2 26208=0b11 26209=99999999999 23415=0x2")
        << DynamicList{{QStringLiteral("26201"), 5}, {QStringLiteral("23415"), 2}}
        << QStringList{QStringLiteral("26202"),
                       QStringLiteral("=7"),
                       QStringLiteral("26203="),
                       QStringLiteral("2620x=1"),
                       QStringLiteral("26204=abc"),
                       QStringLiteral("26205=-1"),
                       QStringLiteral("26206=0x"),
                       QStringLiteral("2620112345678901=1"),
                       QStringLiteral("26207=1=2"),
                       QStringLiteral("26208=0b11"),
                       QStringLiteral("26209=99999999999")};
}

void TestMmServices::dynamicFlagsAreParsed()
{
    QFETCH(QString, text);
    QFETCH(DynamicList, entries);
    QFETCH(QStringList, badWords);

    QStringList listProblems;
    const QList<UssdSettings::DynamicEntry> listEntries =
        UssdSettings::parseDynamicFlags(text, &listProblems);

    QCOMPARE(asList(listEntries), entries);
    // Equal sizes are what makes at(i) below valid for both lists.
    QCOMPARE(listProblems.size(), badWords.size());
    for (int i = 0; i < badWords.size(); ++i) {
        // The quotes pin down the whole word. Without them "26202" would also be found in a
        // message about a longer word that contains it.
        const QString strQuoted = QLatin1Char('"') + badWords.at(i) + QLatin1Char('"');
        QVERIFY2(listProblems.at(i).contains(strQuoted) &&
                     listProblems.at(i).contains(QStringLiteral("DynamicFlags")),
                 qPrintable(listProblems.at(i)));
    }
    // Without a list the same entries come out.
    QCOMPARE(asList(UssdSettings::parseDynamicFlags(text, nullptr)), entries);
}

// The IMSI is matched by its beginning and the operator id as a whole; the longest key that
// matches by either way decides. An empty optional stands for no match.
void TestMmServices::longestMatchingKeyWins_data()
{
    QTest::addColumn<DynamicList>("table");
    QTest::addColumn<QString>("imsi");
    QTest::addColumn<QString>("operatorId");
    QTest::addColumn<std::optional<int>>("flags");

    // The order is mixed on purpose of the comparison: for the IMSI 262011234567890 the keys 262,
    // 2620112 and 26201 all match, the first one listed gives 1, the last one 2, and only the
    // longest gives 3.
    const DynamicList listTable = {{QStringLiteral("262"), 1},
                                   {QStringLiteral("2620112"), 3},
                                   {QStringLiteral("26201"), 2},
                                   {QStringLiteral("23415"), 4}};
    const QString strImsi = QStringLiteral("262011234567890");

    QTest::newRow("longest IMSI prefix, listed before a shorter one")
        << listTable << strImsi << QString() << std::optional<int>(3);
    // 262019999999999 begins with 26201 but not with 2620112, so the five-digit key decides and
    // gives 2.
    QTest::newRow("shorter prefix when the longer does not match")
        << listTable << QStringLiteral("262019999999999") << QString() << std::optional<int>(2);
    QTest::newRow("shortest prefix")
        << listTable << QStringLiteral("262070000000000") << QString() << std::optional<int>(1);
    QTest::newRow("operator id alone")
        << listTable << QString() << QStringLiteral("23415") << std::optional<int>(4);
    // The IMSI matches only 262 with three digits, the operator id matches 23415 with five, so the
    // operator id's flags win.
    QTest::newRow("operator id longer than the IMSI's prefix")
        << listTable << QStringLiteral("262990000000000") << QStringLiteral("23415")
        << std::optional<int>(4);
    // Now the IMSI matches seven digits with 2620112 against five of the operator id. Together
    // with the row before, this rules out a fixed preference for either source.
    QTest::newRow("IMSI prefix longer than the operator id")
        << listTable << strImsi << QStringLiteral("23415") << std::optional<int>(3);
    QTest::newRow("operator id matches exactly, not as a prefix")
        << listTable << QString() << QStringLiteral("26201") << std::optional<int>(2);
    // 2620 is a beginning of 26201, which would be enough for an IMSI but not for an operator id.
    QTest::newRow("operator id that only starts with a key")
        << DynamicList{{QStringLiteral("2620"), 7}} << QString() << QStringLiteral("26201")
        << std::optional<int>();
    // The key has to fit into the IMSI, not the other way round: a short IMSI that begins a longer
    // key is no match.
    QTest::newRow("key longer than the IMSI")
        << DynamicList{{QStringLiteral("2620112345"), 7}} << QStringLiteral("26201") << QString()
        << std::optional<int>();
    QTest::newRow("nothing matches") << listTable << QStringLiteral("310260000000000")
                                     << QStringLiteral("31026") << std::optional<int>();
    // Two empty strings must match no key at all.
    QTest::newRow("nothing known of the SIM")
        << listTable << QString() << QString() << std::optional<int>();
    QTest::newRow("empty table") << DynamicList() << strImsi << QStringLiteral("26201")
                                 << std::optional<int>();
    // A table entry with flags 0 is an answer and differs from having no entry, which is why the
    // result is an optional and not a plain number.
    QTest::newRow("flags 0 still match") << DynamicList{{QStringLiteral("26201"), 0}} << strImsi
                                         << QString() << std::optional<int>(0);
}

void TestMmServices::longestMatchingKeyWins()
{
    QFETCH(DynamicList, table);
    QFETCH(QString, imsi);
    QFETCH(QString, operatorId);
    QFETCH(std::optional<int>, flags);

    const std::optional<int> found = withTable(table).dynamicFlags(imsi, operatorId);

    // Checked before the values: once both sides agree, a set "flags" means that "found" may be
    // dereferenced as well.
    QCOMPARE(found.has_value(), flags.has_value());
    if (flags) {
        QCOMPARE(*found, *flags);
    }
}

// In "codes" the position is the mode, so every row needs all seven strings, with an empty one for
// a mode that has no code.
void TestMmServices::codesFollowTheCustomisation_data()
{
    QTest::addColumn<SettingList>("settings");
    QTest::addColumn<QString>("customisation");
    // The codes of modes 0 to 6.
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<DynamicList>("table");

    // Mode2 is set although the expected list has nothing for it: only modes 0, 1 and 5 take a
    // code from the settings. The blanks round *101# have to be trimmed.
    const SettingList listCommon = {
        setting(kUssd, QStringLiteral("Mode0"), QStringLiteral("*100#")),
        setting(kUssd, QStringLiteral("Mode1"), QStringLiteral(" *101# ")),
        setting(kUssd, QStringLiteral("Mode5"), QStringLiteral("*105#")),
        setting(kUssd, QStringLiteral("Mode2"), QStringLiteral("*102#")),
        setting(kUssd, QStringLiteral("DynamicFlags"), QStringLiteral("26201=0xF"))};
    const QStringList listCommonCodes = {QStringLiteral("*100#"),
                                         QStringLiteral("*101#"),
                                         QString(),
                                         QString(),
                                         QString(),
                                         QStringLiteral("*105#"),
                                         QString()};
    const DynamicList listTable = {{QStringLiteral("26201"), 0xF}};

    QTest::newRow("nothing set: every mode opens the page")
        << SettingList() << kCustomisation
        << QStringList{QString(), QString(), QString(), QString(), QString(), QString(), QString()}
        << DynamicList();
    QTest::newRow("common codes, modes 0, 1 and 5 only")
        << listCommon << kCustomisation << listCommonCodes << listTable;

    SettingList listOverridden = listCommon;
    listOverridden << setting(kUssdOwn, QStringLiteral("Mode1"), QStringLiteral("*131#"))
                   << setting(kUssdOwn, QStringLiteral("Mode5"), QStringLiteral("   "))
                   << setting(kUssdOwn, QStringLiteral("DynamicFlags"), QStringLiteral("23415=1"));
    // Only position 1 changes. Position 5 keeps *105# because the override is blank, and the table
    // stays at 26201 although the customisation's section has a DynamicFlags of its own.
    QStringList listOverriddenCodes = listCommonCodes;
    listOverriddenCodes[1] = QStringLiteral("*131#");
    // A blank value is no override; the table is read from the common section only.
    QTest::newRow("customisation overrides a code, blank keeps the common one")
        << listOverridden << kCustomisation << listOverriddenCodes << listTable;
    QTest::newRow("another customisation keeps the common codes")
        << listOverridden << QStringLiteral("Brasko_C123") << listCommonCodes << listTable;
    // A code needs no common counterpart to be found in the customisation's section.
    QTest::newRow("codes from the customisation's section alone")
        << SettingList{setting(kUssdOwn, QStringLiteral("Mode0"), QStringLiteral("*140#"))}
        << kCustomisation << QStringList{QStringLiteral("*140#"),
                                         QString(),
                                         QString(),
                                         QString(),
                                         QString(),
                                         QString(),
                                         QString()}
        << DynamicList();
}

// One fromHostSettings() call delivers both the codes and the table, so each row checks them on
// the same object.
void TestMmServices::codesFollowTheCustomisation()
{
    QFETCH(SettingList, settings);
    QFETCH(QString, customisation);
    QFETCH(QStringList, codes);
    QFETCH(DynamicList, table);
    apply(settings);

    QStringList listProblems;
    const UssdSettings ussd = UssdSettings::fromHostSettings(customisation, &listProblems);

    QStringList listCodes;
    // Collects all codes first, so that a failure is reported by the position of the mode in the
    // list.
    for (int nMode = 0; nMode < codes.size(); ++nMode) {
        listCodes.append(ussd.codeForMode(nMode));
    }
    QCOMPARE(listCodes, codes);
    // A mode below the range has to give an empty code as well, like a mode without a setting.
    QVERIFY(ussd.codeForMode(-1).isEmpty());
    QCOMPARE(asList(ussd.listDynamic), table);
    // A blank override and a code for a mode that takes none are no problems to report.
    QCOMPARE(listProblems, QStringList());
}

// Availability is looked at before the session: an unavailable modem is busy in every row, and
// only an available one takes its flags from the state.
void TestMmServices::sessionStateAsStatusAndRecord_data()
{
    QTest::addColumn<uint>("state");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("awaitingAnswer");

    QTest::newRow("unknown") << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_UNKNOWN) << true << false
                             << false;
    QTest::newRow("idle") << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE) << true << false << false;
    QTest::newRow("active") << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE) << true << true
                            << false;
    QTest::newRow("user response")
        << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE) << true << true << true;
    // A number outside the states named above counts as not busy, just like "unknown", so that it
    // does not lock the buttons.
    QTest::newRow("a state of a later ModemManager") << 9u << true << false << false;
    // A disabled modem: busy, so that nothing is started, whatever the session says.
    QTest::newRow("unavailable, idle")
        << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE) << false << true << false;
    // The session waits for an answer, but with the modem unavailable none can be sent: busy stays
    // set and awaitingAnswer is cleared.
    QTest::newRow("unavailable, user response")
        << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE) << false << true << false;
}

// The same state goes through both translations, the status flags and the notification record, and
// the two have to agree on "busy".
void TestMmServices::sessionStateAsStatusAndRecord()
{
    QFETCH(uint, state);
    QFETCH(bool, available);
    QFETCH(bool, busy);
    QFETCH(bool, awaitingAnswer);

    const mm::UssdStatusFlags flags = mm::ussdStatusFlags(state, available);
    QCOMPARE(flags.bBusy, busy);
    QCOMPARE(flags.bAwaitingAnswer, awaitingAnswer);

    // Always a full report, so that the toolbar applies the state whatever its buttons;
    // the first flag is "busy" as GetUssdStatus says.
    const UssdStateRecord record = mm::ussdStateRecord(state, available);
    QVERIFY(record.bFlag3 != 0);
    QCOMPARE(record.bFlag1 != 0, busy);
}

// Two toolbars with five states each give ten rows. The buttons are expected to be enabled only
// for an available modem that is idle or in an unknown state.
void TestMmServices::sessionStateSwitchesTheToolbarButtons_data()
{
    QTest::addColumn<bool>("secondConfigured");
    QTest::addColumn<uint>("state");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("enabled");

    const QList<QPair<const char*, bool>> listToolbars = {{"both buttons", true},
                                                          {"only 43035", false}};
    for (const auto& toolbar : listToolbars) {
        // Starts a row and fills its first column. It returns the QTestData by reference, so that
        // the caller streams the other three values, in column order, into the same row.
        const auto row = [&toolbar](const char* pszState) -> QTestData& {
            return QTest::addRow("%s, %s", toolbar.first, pszState) << toolbar.second;
        };
        row("idle") << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE) << true << true;
        row("unknown") << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_UNKNOWN) << true << true;
        row("active") << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE) << true << false;
        row("user response") << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE) << true
                             << false;
        row("modem disabled, idle")
            << uint(MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE) << false << false;
    }
}

// Takes a state the whole way: ussdStateRecord() makes the record, the harness delivers it as a
// notification, and the result is read from the actions of a running toolbar.
void TestMmServices::sessionStateSwitchesTheToolbarButtons()
{
    QFETCH(bool, secondConfigured);
    QFETCH(uint, state);
    QFETCH(bool, available);
    QFETCH(bool, enabled);
    // A fresh harness for each row, so no button state or recorded USSD call is carried over.
    ToolBarHarness harness;
    testsupport::Config config;
    config.listItems.append(testsupport::button(kFirst, QStringLiteral("IDS_XFRAME_USSD")));
    if (secondConfigured) {
        config.listItems.append(
            testsupport::button(kSecond, QStringLiteral("IDS_XFRAME_USSD_POSTPAID")));
    }
    // The items have to be in the configuration before the start, as the toolbar is given it here.
    QVERIFY(harness.start(config));
    QAction* pFirst = harness.configButton(kFirst);
    QAction* pSecond = harness.configButton(kSecond);
    QVERIFY(pFirst);
    // Without the second item there must be no such action; a null pointer is the expected result
    // in the "only 43035" rows.
    QCOMPARE(pSecond != nullptr, secondConfigured);
    // The opposite first, so that the report has to change what it finds.
    harness.toolBar()->enableToolItem(kFirst, !enabled);
    // Called for both toolbars: in the rows with one button the id belongs to no configured
    // button.
    harness.toolBar()->enableToolItem(kSecond, !enabled);
    // Makes sure that the opposite state really took hold. Otherwise the check after the
    // notification could pass without the report having done anything.
    QCOMPARE(pFirst->isEnabled(), !enabled);

    UssdStateRecord record = mm::ussdStateRecord(state, available);
    harness.notify(kNotifyUssdState, &record);

    // Read right after notify() with no wait in between, so the report has to be applied by the
    // time that call returns.
    QCOMPARE(pFirst->isEnabled(), enabled);
    if (pSecond) {
        QCOMPARE(pSecond->isEnabled(), enabled);
    }
    // Only for rows that end enabled, since a disabled button is not meant to start a session.
    if (enabled) {
        // Between sessions the first button starts its own mode, alone or not.
        harness.env().ussd.clearRecords();
        // The records were cleared just before, so the list compared next holds what this one
        // click started: a single session in mode 0.
        QVERIFY(harness.click(pFirst));
        QCOMPARE(harness.env().ussd.startedModes(), QList<qint32>{0});
    }
}

// Supplies main() with the application object that the toolbar's widgets and actions need. The moc
// file is included after it because the class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_MAIN(TestMmServices)
#include "tst_mmservices.moc"
