// SPDX-License-Identifier: BSD-3-Clause
// The dashboard's words for what a real modem reports: the network's USSD text made fit
// to show, the registration and the access technology.
#include <ModemHomePage.h>
#include <UssdPage.h>

#include <ModemManager.h>

#include <QtTest>

#include <algorithm>

namespace {

// U+FFFD, expected in place of a control character other than tab and line end, and in place of a
// surrogate without its partner.
const QChar kReplacement(QChar::ReplacementCharacter);
// The ellipsis comes on top of the limit: "abcde" cut at 4 gives "abcd" and this mark, five
// characters in all.
const QChar kEllipsis(0x2026);
// U+1F600 as UTF-16.
const QString kEmoji = QStringLiteral("\U0001F600");
// The halves of kEmoji: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits (0x3D) go on 0xD800 and
// whose lower ten (0x200) go on 0xDC00.
const QChar kHigh(0xD83D);
const QChar kLow(0xDE00);

// Code units in hex, so that a failed comparison shows what is hidden or replaced.
QString units(const QString& strText)
{
    // "a", a newline and U+FFFD become "61 a fffd".
    QStringList list;
    for (const QChar ch : strText) {
        list.append(QString::number(ch.unicode(), 16));
    }
    return list.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs the private slots. A slot ending in _data fills a table, and the slot of the same
// name without the ending runs once per row and fetches the cells by column name. A column's name
// and type must therefore agree with the QFETCH that reads it. The slots share no state, so rows
// can be added or moved freely.
class TestModemTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blankTextGivesWords_data();
    void blankTextGivesWords();
    void textIsMadeFitToShow_data();
    void textIsMadeFitToShow();
    void registrationInWords_data();
    void registrationInWords();
    void fastestTechnologyIsShown_data();
    void fastestTechnologyIsShown();
    void everyModemStateHasWords();
    void eachLineIsAnIsolatedRun_data();
    void eachLineIsAnIsolatedRun();
};

void TestModemTexts::blankTextGivesWords_data()
{
    QTest::addColumn<QString>("text");

    // A null and an empty QString compare equal but differ in isNull(), so both are tried.
    QTest::newRow("null") << QString();
    QTest::newRow("empty") << QStringLiteral("");
    QTest::newRow("spaces") << QStringLiteral("   ");
    // Tabs and line ends are kept inside other texts, so blankness has to be judged on the text as
    // a whole.
    QTest::newRow("line ends and tabs") << QStringLiteral("\r\n\t\n\r ");
}

void TestModemTexts::blankTextGivesWords()
{
    QFETCH(QString, text);

    const QString strShown = dashboard::displayableText(text);

    // Something the user can read, the same for every blank text.
    QVERIFY(!strShown.trimmed().isEmpty());
    // The check above would pass for a lone U+FFFD or ellipsis; asking for a letter makes sure
    // there are words.
    QVERIFY(
        std::any_of(strShown.cbegin(), strShown.cend(), [](QChar ch) { return ch.isLetter(); }));
    // The wording itself is not fixed here, only that it does not depend on which blank text came
    // in.
    QCOMPARE(strShown, dashboard::displayableText(QString()));
}

void TestModemTexts::textIsMadeFitToShow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("shown");

    // Holds Arabic-Indic digits and U+200F, an invisible mark that steers the text direction and
    // must not be taken for a control character.
    const QString strArabic = QStringLiteral("رصيدك ١٠٠ ريال\u200F، شكراً");
    QTest::newRow("plain text") << QStringLiteral("Your balance is 5.00") << 4000
                                << QStringLiteral("Your balance is 5.00");
    QTest::newRow("CRLF") << QStringLiteral("1. Balance\r\n2. Top up\r\n") << 4000
                          << QStringLiteral("1. Balance\n2. Top up\n");
    // A CR without an LF is a line end too, also as the last character.
    QTest::newRow("lone CR") << QStringLiteral("a\rb\r") << 4000 << QStringLiteral("a\nb\n");
    // Only CR followed by LF is one line end. The first CR stands alone and gives one newline, the
    // CRLF gives the second; further on, LF and then CR count as two.
    QTest::newRow("CR before CRLF, LF before CR")
        << QStringLiteral("a\r\r\nb\n\rc") << 4000 << QStringLiteral("a\n\nb\n\nc");
    QTest::newRow("tabs and newlines stay")
        << QStringLiteral("\tMenu\n1\tBalance\n") << 4000 << QStringLiteral("\tMenu\n1\tBalance\n");
    // Only the escape character is replaced. The rest of the terminal sequence, "[0m", is ordinary
    // text and stays.
    QTest::newRow("bell and escape")
        << QStringLiteral("\x07Hi\x1b[0m") << 4000
        << QString(kReplacement) + QStringLiteral("Hi") + kReplacement + QStringLiteral("[0m");
    // Replacement is one for one: NUL, the letter, then four controls give six characters again.
    QTest::newRow("NUL, vertical tab, form feed, DEL, C1 control")
        << QString(QChar(0)) + QStringLiteral("a\x0b\x0c\x7f\u0085") << 4000
        << QString(kReplacement) + QLatin1Char('a') + QString(4, kReplacement);
    // The letter after the broken half must survive; only the half is replaced.
    QTest::newRow("lone high surrogate before a letter")
        << QString(kHigh) + QLatin1Char('x') << 4000 << QString(kReplacement) + QLatin1Char('x');
    QTest::newRow("lone high surrogate at the end")
        << QStringLiteral("ok") + kHigh << 4000 << QStringLiteral("ok") + kReplacement;
    QTest::newRow("lone low surrogate")
        << QString(kLow) + QLatin1Char('y') << 4000 << QString(kReplacement) + QLatin1Char('y');
    // Both halves are there but in the wrong order, so each is replaced for itself.
    QTest::newRow("reversed pair")
        << QString(kLow) + kHigh << 4000 << QString(kReplacement) + kReplacement;
    // The first high surrogate has another high one after it. It must be replaced without using up
    // the second, which belongs to the valid pair.
    QTest::newRow("high surrogate, then a pair")
        << QString(kHigh) + kEmoji << 4000 << QString(kReplacement) + kEmoji;
    QTest::newRow("emoji stays") << QStringLiteral("Thanks ") + kEmoji + QStringLiteral("!") << 4000
                                 << QStringLiteral("Thanks ") + kEmoji + QStringLiteral("!");
    QTest::newRow("Arabic with a right-to-left mark") << strArabic << 4000 << strArabic;
    QTest::newRow("Chinese and accents") << QStringLiteral("余额：¥5，Crédit épuisé") << 4000
                                         << QStringLiteral("余额：¥5，Crédit épuisé");

    // 4005 letters come out as 4000 and the ellipsis.
    QTest::newRow("cut at the limit")
        << QString(4005, QLatin1Char('x')) << 4000 << QString(4000, QLatin1Char('x')) + kEllipsis;
    QTest::newRow("one over the limit")
        << QStringLiteral("abcde") << 4 << QStringLiteral("abcd") + kEllipsis;
    // The limit itself is still allowed; the ellipsis starts at one more.
    QTest::newRow("exactly the limit") << QStringLiteral("abcd") << 4 << QStringLiteral("abcd");
    // The first five characters are the whole first word, so the cut falls just before the space.
    QTest::newRow("cut Arabic") << strArabic << 5 << strArabic.left(5) + kEllipsis;
    // Nothing left out, though the text is longer than the limit before its line ends
    // were joined: no ellipsis.
    QTest::newRow("CRLF makes it fit") << QStringLiteral("ab\r\nc") << 4 << QStringLiteral("ab\nc");
    // Five characters remain once CRLF is joined: a, b, newline, c, d. Four are kept, so the limit
    // applies to the text after joining.
    QTest::newRow("CRLF, then one over")
        << QStringLiteral("ab\r\ncd") << 4 << QStringLiteral("ab\nc") + kEllipsis;
    // A character is not cut in half.
    QTest::newRow("pair at the limit, nothing after")
        << QStringLiteral("ab") + kEmoji << 3 << QStringLiteral("ab") + kEmoji;
    // The emoji takes the third and fourth UTF-16 unit, so a plain cut at 3 would leave a lone
    // high surrogate. The whole pair is kept and "cd" is dropped.
    QTest::newRow("pair at the limit, more after")
        << QStringLiteral("ab") + kEmoji + QStringLiteral("cd") << 3
        << QStringLiteral("ab") + kEmoji + kEllipsis;
    // Four bells at a limit of 3 give three replacements and the ellipsis.
    QTest::newRow("control characters count once")
        << QStringLiteral("\x07\x07\x07\x07") << 3 << QString(3, kReplacement) + kEllipsis;
}

void TestModemTexts::textIsMadeFitToShow()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, shown);

    const QString strShown = dashboard::displayableText(text, maxChars);

    // Compared as hex units, since a replaced or invisible character is hard to tell in a printed
    // string.
    QCOMPARE(units(strShown), units(shown));
}

void TestModemTexts::registrationInWords_data()
{
    // The states are cast to uint in the rows because Qt Test insists that a cell has exactly its
    // column's type.
    QTest::addColumn<uint>("state");
    QTest::addColumn<QString>("text");

    // Three registration states share each of these two texts: the SMS-only and CSFB variants are
    // shown like the plain state.
    const QString strHome = QStringLiteral("home network");
    const QString strRoaming = QStringLiteral("roaming");
    QTest::newRow("idle") << uint(MM_MODEM_3GPP_REGISTRATION_STATE_IDLE)
                          << QStringLiteral("not registered");
    QTest::newRow("home") << uint(MM_MODEM_3GPP_REGISTRATION_STATE_HOME) << strHome;
    QTest::newRow("home, SMS only")
        << uint(MM_MODEM_3GPP_REGISTRATION_STATE_HOME_SMS_ONLY) << strHome;
    QTest::newRow("home, CSFB not preferred")
        << uint(MM_MODEM_3GPP_REGISTRATION_STATE_HOME_CSFB_NOT_PREFERRED) << strHome;
    QTest::newRow("searching") << uint(MM_MODEM_3GPP_REGISTRATION_STATE_SEARCHING)
                               << QStringLiteral("searching");
    QTest::newRow("denied") << uint(MM_MODEM_3GPP_REGISTRATION_STATE_DENIED)
                            << QStringLiteral("denied");
    QTest::newRow("roaming") << uint(MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING) << strRoaming;
    QTest::newRow("roaming, SMS only")
        << uint(MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING_SMS_ONLY) << strRoaming;
    QTest::newRow("roaming, CSFB not preferred")
        << uint(MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING_CSFB_NOT_PREFERRED) << strRoaming;
    QTest::newRow("emergency only") << uint(MM_MODEM_3GPP_REGISTRATION_STATE_EMERGENCY_ONLY)
                                    << QStringLiteral("emergency calls only");
    QTest::newRow("unknown") << uint(MM_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN)
                             << QStringLiteral("unknown");
    // A number outside the states listed above must still give a text, the same as for the unknown
    // state.
    QTest::newRow("out of range") << 99u << QStringLiteral("unknown");
}

void TestModemTexts::registrationInWords()
{
    QFETCH(uint, state);
    QFETCH(QString, text);

    QCOMPARE(dashboard::registrationText(state), text);
}

void TestModemTexts::fastestTechnologyIsShown_data()
{
    // The value is a bit mask: several technologies can be set at once, but a single name is
    // shown.
    QTest::addColumn<uint>("technologies");
    QTest::addColumn<QString>("text");

    QTest::newRow("GSM alone") << uint(MM_MODEM_ACCESS_TECHNOLOGY_GSM) << QStringLiteral("GSM");
    QTest::newRow("GSM, GPRS, EDGE")
        << uint(MM_MODEM_ACCESS_TECHNOLOGY_GSM | MM_MODEM_ACCESS_TECHNOLOGY_GPRS |
                MM_MODEM_ACCESS_TECHNOLOGY_EDGE)
        << QStringLiteral("EDGE");
    QTest::newRow("UMTS with HSDPA")
        << uint(MM_MODEM_ACCESS_TECHNOLOGY_UMTS | MM_MODEM_ACCESS_TECHNOLOGY_HSDPA)
        << QStringLiteral("HSDPA");
    // HSPA has a bit of its own, which must win over the bits of its two directions.
    QTest::newRow("HSPA over HSDPA and HSUPA")
        << uint(MM_MODEM_ACCESS_TECHNOLOGY_HSDPA | MM_MODEM_ACCESS_TECHNOLOGY_HSUPA |
                MM_MODEM_ACCESS_TECHNOLOGY_HSPA)
        << QStringLiteral("HSPA");
    QTest::newRow("HSPA+ over HSPA")
        << uint(MM_MODEM_ACCESS_TECHNOLOGY_HSPA | MM_MODEM_ACCESS_TECHNOLOGY_HSPA_PLUS)
        << QStringLiteral("HSPA+");
    QTest::newRow("LTE over 3G and 2G")
        << uint(MM_MODEM_ACCESS_TECHNOLOGY_GSM | MM_MODEM_ACCESS_TECHNOLOGY_UMTS |
                MM_MODEM_ACCESS_TECHNOLOGY_LTE)
        << QStringLiteral("LTE");
    // Both bits are set here; the LTE anchor must not hide the 5G connection.
    QTest::newRow("5G NR with its LTE anchor")
        << uint(MM_MODEM_ACCESS_TECHNOLOGY_LTE | MM_MODEM_ACCESS_TECHNOLOGY_5GNR)
        << QStringLiteral("5G NR");
}

void TestModemTexts::fastestTechnologyIsShown()
{
    QFETCH(uint, technologies);
    QFETCH(QString, text);

    QCOMPARE(dashboard::accessTechnologyText(technologies), text);
}

void TestModemTexts::everyModemStateHasWords()
{
    // The enumeration starts below zero, with FAILED at -1, so the counter is signed. The loop
    // relies on the states being consecutive.
    for (int nState = MM_MODEM_STATE_FAILED; nState <= MM_MODEM_STATE_CONNECTED; ++nState) {
        // UNKNOWN is left out since "unknown" is its proper text. Any other state giving it has no
        // words of its own, and its number is printed.
        QVERIFY2(nState == MM_MODEM_STATE_UNKNOWN ||
                     dashboard::modemStateText(nState) != QStringLiteral("unknown"),
                 qPrintable(QString::number(nState)));
    }
    QCOMPARE(dashboard::modemStateText(MM_MODEM_STATE_INITIALIZING),
             QStringLiteral("initializing"));
    // A state beyond the enumeration falls back to the same word.
    QCOMPARE(dashboard::modemStateText(999), QStringLiteral("unknown"));
}

void TestModemTexts::eachLineIsAnIsolatedRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // U+2068 opens an isolate that takes its direction from its first strong character, and U+2069
    // closes the innermost open isolate. U+202E forces right-to-left order, and U+2067 opens a
    // right-to-left isolate.
    const QString strFsi(QChar(0x2068));
    const QString strPdi(QChar(0x2069));
    const QString strRlo(QChar(0x202E));
    const QString strRli(QChar(0x2067));
    QTest::newRow("plain") << QStringLiteral("Balance")
                           << strFsi + QStringLiteral("Balance") + strPdi;
    // The newline stays outside the marks. It ends a bidirectional paragraph and with it any open
    // isolate, so each line needs its own pair.
    QTest::newRow("each line") << QStringLiteral("a\nb")
                               << strFsi + QStringLiteral("a") + strPdi + QStringLiteral("\n") +
                                      strFsi + QStringLiteral("b") + strPdi;
    // An override left open ends with the isolate around it.
    QTest::newRow("open override")
        << strRlo + QStringLiteral("abc") << strFsi + strRlo + QStringLiteral("abc") + strPdi;
    // An isolate left open is closed before the message's own end.
    QTest::newRow("open isolate") << strRli + QStringLiteral("abc")
                                  << strFsi + strRli + QStringLiteral("abc") + strPdi + strPdi;
    // A stray end of an isolate would end the message's own early: left out.
    QTest::newRow("stray pop") << strPdi + QStringLiteral("abc") + strPdi
                               << strFsi + QStringLiteral("abc") + strPdi;
    // The first U+2069 closes the text's own isolate and is kept, unlike a stray one; "y" is then
    // still inside the outer isolate.
    QTest::newRow("balanced") << strRli + QStringLiteral("x") + strPdi + QStringLiteral("y")
                              << strFsi + strRli + QStringLiteral("x") + strPdi +
                                     QStringLiteral("y") + strPdi;
}

void TestModemTexts::eachLineIsAnIsolatedRun()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    // The marks are invisible, so the comparison is made on the hex units.
    QCOMPARE(units(dashboard::isolatedLines(text)), units(shown));
}

// A QCoreApplication is enough: the functions under test return plain strings, so no display is
// needed.
QTEST_GUILESS_MAIN(TestModemTexts)
#include "tst_modemtexts.moc"
