// SPDX-License-Identifier: BSD-3-Clause
// The operator web pages opened for the SIM's own number, and the logo link.
#include <CustomToolBar.h>
#include <HyperLinkLabel.h>
#include <LogCapture.h>
#include <MainToolBarService.h>
#include <TestDirs.h>
#include <ToolBarHarness.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

using sim::DevFn;
using sim::SimDeviceService;
using testsupport::button;
using testsupport::Config;
using testsupport::LogCapture;
using testsupport::ToolBarHarness;

namespace {

const QString kEmail = QStringLiteral("43022");
const QString kFreeUnits = QStringLiteral("43023");
// The number follows directly after this text, so an unknown number leaves an address that ends in
// "msisdn=".
const QString kEmailPrefix = QStringLiteral("https://selfcare.quillnet.com/toemail?msisdn=");
const QString kNumber = QStringLiteral("+4915112345678");
// Marks a row that leaves the simulator's own read status in place. It is compared against and
// never set as a result.
const int kDefault = -1;

// One button for each page under test. The logo test starts from the same configuration and adds
// its link to it.
Config pagesConfig()
{
    Config config;
    config.listItems = {button(kEmail, QStringLiteral("IDS_XFRAME_EMAIL")),
                        button(kFreeUnits, QStringLiteral("IDS_XFRAME_FREEUNITS"))};
    return config;
}

} // namespace

// The page tests start the toolbar, change what the simulated device answers, and click a button.
// Because the change comes after start(), the expected address can only come from values read at
// the click. The host records each opened address, and the tests compare that whole list, so an
// extra or missing opening fails as well.
class TestOperatorPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void subscriberNumberFromTheSim_data();
    void subscriberNumberFromTheSim();
    void craftedNumberStaysInTheQuery_data();
    void craftedNumberStaysInTheQuery();
    void pageFollowsTheCustomisation_data();
    void pageFollowsTheCustomisation();
    void logoOpensItsLink_data();
    void logoOpensItsLink();

private:
    // Made anew for every data row, so that addresses and settings from one row don't reach the
    // next.
    std::unique_ptr<ToolBarHarness> m_pHarness;
};

void TestOperatorPages::initTestCase()
{
    MTB_VERIFY_DIR(ToolBarHarness::translationsDir());
}

void TestOperatorPages::init()
{
    m_pHarness = std::make_unique<ToolBarHarness>();
}

void TestOperatorPages::cleanup()
{
    m_pHarness.reset();
}

void TestOperatorPages::subscriberNumberFromTheSim_data()
{
    QTest::addColumn<int>("abilityStatus");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("readStatus");
    QTest::addColumn<QByteArray>("number");
    // The record indexes the click should read. An empty list means that the read function must
    // not be called at all.
    QTest::addColumn<QList<int32_t>>("reads");
    QTest::addColumn<QString>("msisdn");

    // Thirteen repeats make 130 characters, cut to 128, so the text ends in 7 and has no
    // terminating NUL. The reader has to stop at the length and still return every byte.
    const QByteArray baLong = QByteArray("0123456789").repeated(13).left(128);
    // A failed query stops before any record is read, even though a number is stored. The page
    // still opens, with an empty number.
    QTest::newRow("memory query fails")
        << 5 << 1 << 1 << kDefault << QByteArray("+4915112345678") << QList<int32_t>() << QString();
    QTest::newRow("no record available")
        << 0 << 1 << 0 << kDefault << QByteArray("+4915112345678") << QList<int32_t>() << QString();
    // The record to read is the one the device reports, 7 here, and not a fixed first one.
    QTest::newRow("record at the second value") << 0 << 7 << 1 << kDefault << QByteArray("0123")
                                                << QList<int32_t>{7} << QStringLiteral("0123");
    // The read is attempted once at index 1 and fails. The stored number must not show up in the
    // address, and no other record is tried.
    QTest::newRow("record read fails")
        << 0 << 1 << 1 << 3 << QByteArray("+4915112345678") << QList<int32_t>{1} << QString();
    QTest::newRow("plus kept") << 0 << 1 << 1 << kDefault << QByteArray("+4915112345678")
                               << QList<int32_t>{1} << kNumber;
    QTest::newRow("128 bytes without NUL")
        << 0 << 1 << 1 << kDefault << baLong << QList<int32_t>{1} << QString::fromLatin1(baLong);
}

void TestOperatorPages::subscriberNumberFromTheSim()
{
    QFETCH(int, abilityStatus);
    QFETCH(int, index);
    QFETCH(int, available);
    QFETCH(int, readStatus);
    QFETCH(QByteArray, number);
    QFETCH(QList<int32_t>, reads);
    QFETCH(QString, msisdn);
    QVERIFY(m_pHarness->start(pagesConfig()));
    SimDeviceService::setResult(DevFn::GetUserNumMemAbility, abilityStatus);
    SimDeviceService::setUserNumMemAbility(0, index, available, 0, 0);
    SimDeviceService::setUserNumber(index, number);
    // Only rows that name a status override the read result. The others keep what the simulator
    // returns by itself.
    if (readStatus != kDefault) {
        SimDeviceService::setResult(DevFn::ReadUserNumItem, readStatus);
    }
    SimDeviceService::clearCalls();

    QVERIFY(m_pHarness->click(m_pHarness->configButton(kEmail)));

    QCOMPARE(SimDeviceService::readUserNumIndexes(), reads);
    // The page opens exactly once in every row, since not knowing the number is no reason to
    // ignore the click.
    QCOMPARE(sim::SimHost::openedUrls(), QStringList{kEmailPrefix + msisdn});
}

void TestOperatorPages::craftedNumberStaysInTheQuery_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QString>("encoded");

    // Only digits, plus and star stay as they are. Letters are encoded too, so x becomes %78, and
    // the slash, question mark and hash cannot end the query value or start another part of the
    // address.
    QTest::newRow("query and fragment characters")
        << QByteArray("1&x=2#/evil?%") << QStringLiteral("1%26%78%3D2%23%2F%65%76%69%6C%3F%25");
    QTest::newRow("blanks and controls")
        << QByteArray("12 34\t\x01") << QStringLiteral("12%2034%09%01");
    // The number is encoded byte by byte: 0xE9 becomes %E9 and not the two-byte UTF-8 form %C3%A9.
    QTest::newRow("non-ASCII byte") << QByteArray("12\xE9") << QStringLiteral("12%E9");
    QTest::newRow("digits, plus and star")
        << QByteArray("+49*123#") << QStringLiteral("+49*123%23");
}

void TestOperatorPages::craftedNumberStaysInTheQuery()
{
    QFETCH(QByteArray, number);
    QFETCH(QString, encoded);
    QVERIFY(m_pHarness->start(pagesConfig()));
    SimDeviceService::setUserNumber(1, number);

    QVERIFY(m_pHarness->click(m_pHarness->configButton(kEmail)));

    QCOMPARE(sim::SimHost::openedUrls(), QStringList{kEmailPrefix + encoded});
    // Strict mode makes QUrl report a malformed address instead of quietly repairing it, which
    // would hide a mistake in the encoding.
    const QUrl url(sim::SimHost::openedUrls().constFirst(), QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.host(), QStringLiteral("selfcare.quillnet.com"));
    QCOMPARE(url.path(), QStringLiteral("/toemail"));
    QVERIFY(!url.hasFragment());
    const QUrlQuery query(url);
    // A single item shows that an ampersand in the number did not start a second parameter.
    QCOMPARE(query.queryItems().size(), 1);
    QCOMPARE(query.queryItems().constFirst().first, QStringLiteral("msisdn"));
    // Decoding has to give back the original bytes. The value is taken fully encoded, because
    // letting QUrlQuery decode it to text first could change bytes that are not valid UTF-8.
    QCOMPARE(QByteArray::fromPercentEncoding(
                 query.queryItemValue(QStringLiteral("msisdn"), QUrl::FullyEncoded).toLatin1()),
             number);
}

void TestOperatorPages::pageFollowsTheCustomisation_data()
{
    QTest::addColumn<QString>("commandId");
    QTest::addColumn<QByteArray>("customizeName");
    // The device's result for the name query. With 1 the name counts as unread, even when it would
    // have matched.
    QTest::addColumn<int>("nameStatus");
    QTest::addColumn<bool>("hostSettings");
    QTest::addColumn<QString>("opened");

    const QString strEmail = kEmailPrefix + kNumber;
    const QString strFreeUnits =
        QStringLiteral("https://selfcare.quillnet.com/tofreeunits?msisdn=") + kNumber;
    const QString strMobileInternet =
        QStringLiteral("https://billing.brasko.com/mobileinternet/?msisdn=") + kNumber;

    QTest::newRow("e-mail") << kEmail << QByteArray("common") << 0 << false << strEmail;
    // The e-mail page does not depend on the customisation name, unlike the free units page in the
    // rows that follow.
    QTest::newRow("e-mail whatever the operator")
        << kEmail << QByteArray("Brasko_C123") << 0 << false << strEmail;
    QTest::newRow("free units, Quillnet_C54")
        << kFreeUnits << QByteArray("Quillnet_C54") << 0 << false << strFreeUnits;
    QTest::newRow("free units, Brasko_C123")
        << kFreeUnits << QByteArray("Brasko_C123") << 0 << false << strMobileInternet;
    // With no matching name the click still opens one address, and that address is empty. The test
    // therefore expects a list with one empty string and not an empty list.
    QTest::newRow("free units, common")
        << kFreeUnits << QByteArray("common") << 0 << false << QString();
    // The name is compared with regard to case, so this spelling counts as unknown.
    QTest::newRow("free units, other letter case")
        << kFreeUnits << QByteArray("quillnet_c54") << 0 << false << QString();
    QTest::newRow("free units, name not read")
        << kFreeUnits << QByteArray("Quillnet_C54") << 1 << false << QString();
    // A host setting replaces only the host. The scheme, the path and the number stay as in the
    // rows without settings.
    QTest::newRow("e-mail, host set")
        << kEmail << QByteArray("common") << 0 << true
        << QStringLiteral("https://care.example.net/toemail?msisdn=") + kNumber;
    QTest::newRow("free units, Quillnet_C54, host set")
        << kFreeUnits << QByteArray("Quillnet_C54") << 0 << true
        << QStringLiteral("https://care.example.net/tofreeunits?msisdn=") + kNumber;
    QTest::newRow("free units, Brasko_C123, host set")
        << kFreeUnits << QByteArray("Brasko_C123") << 0 << true
        << QStringLiteral("https://bill.example.org/mobileinternet/?msisdn=") + kNumber;
    // A control character in a host setting is percent-encoded on the way out.
    QTest::newRow("e-mail, host with a line feed")
        << kEmail << QByteArray("common") << 0 << true
        << QStringLiteral("https://care.example.net%0A/toemail?msisdn=") + kNumber;
}

void TestOperatorPages::pageFollowsTheCustomisation()
{
    QFETCH(QString, commandId);
    QFETCH(QByteArray, customizeName);
    QFETCH(int, nameStatus);
    QFETCH(bool, hostSettings);
    QFETCH(QString, opened);
    // Settings are written before start(), so they are in place however early the toolbar reads
    // them.
    if (hostSettings) {
        // Chosen by the row's name, which must stay the same in both places. After renaming only
        // one, the row would run with the plain host and fail.
        const bool bLineFeed =
            QTest::currentDataTag() == QLatin1String("e-mail, host with a line feed");
        sim::SimHost::setSetting(
            QStringLiteral("maintoolbar"), QStringLiteral("QuillnetSelfCareHost"),
            bLineFeed ? QStringLiteral("care.example.net\n") : QStringLiteral("care.example.net"));
        sim::SimHost::setSetting(QStringLiteral("maintoolbar"), QStringLiteral("BraskoBillingHost"),
                                 QStringLiteral("bill.example.org"));
    }
    // Built for "common": the press has to ask the device again.
    QVERIFY(m_pHarness->start(pagesConfig()));
    SimDeviceService::setCustomizeName(customizeName);
    SimDeviceService::setResult(DevFn::GetCustomizeName, nameStatus);

    QVERIFY(m_pHarness->click(m_pHarness->configButton(commandId)));

    QCOMPARE(sim::SimHost::openedUrls(), QStringList{opened});
}

void TestOperatorPages::logoOpensItsLink_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("mouseButton");
    QTest::addColumn<QStringList>("opened");

    const QString strTrue = QStringLiteral("true");
    // Held as an int because the column is declared as int, and Qt Test insists that each value
    // has exactly the type of its column.
    const int nLeft = Qt::LeftButton;
    QTest::newRow("trimmed and lower-cased")
        << strTrue << QStringLiteral("  WWW.Example.COM/Path ") << nLeft
        << QStringList{QStringLiteral("http://www.example.com/path")};
    QTest::newRow("https lower-cased whole")
        << strTrue << QStringLiteral("HTTPS://Shop.Example.com/A?B=C") << nLeft
        << QStringList{QStringLiteral("https://shop.example.com/a?b=c")};
    QTest::newRow("empty address")
        << strTrue << QStringLiteral("") << nLeft << QStringList{QStringLiteral("about:blank")};
    QTest::newRow("blank address")
        << strTrue << QStringLiteral("   ") << nLeft << QStringList{QStringLiteral("about:blank")};
    QTest::newRow("no address configured")
        << strTrue << QString() << nLeft << QStringList{QStringLiteral("about:blank")};
    QTest::newRow("about:blank in capitals") << strTrue << QStringLiteral("ABOUT:BLANK") << nLeft
                                             << QStringList{QStringLiteral("about:blank")};
    // The word alone does not count as a scheme, so it is treated as a host name and gets the
    // prefix.
    QTest::newRow("http alone") << strTrue << QStringLiteral("http") << nLeft
                                << QStringList{QStringLiteral("http://http")};
    QTest::newRow("another scheme")
        << strTrue << QStringLiteral("ftp://Files.example.com") << nLeft
        << QStringList{QStringLiteral("http://ftp://files.example.com")};
    // The press handler does not look at the button, so a right click opens the link as well.
    QTest::newRow("right button") << strTrue << QStringLiteral("www.example.com")
                                  << int(Qt::RightButton)
                                  << QStringList{QStringLiteral("http://www.example.com")};
    // The flag has to be exactly "true". Capitals, a leading blank or no flag at all leave the
    // link closed, and the list of opened addresses stays empty.
    QTest::newRow("flag in capitals")
        << QStringLiteral("TRUE") << QStringLiteral("www.example.com") << nLeft << QStringList();
    QTest::newRow("flag with a blank")
        << QStringLiteral(" true") << QStringLiteral("www.example.com") << nLeft << QStringList();
    QTest::newRow("no flag configured")
        << QString() << QStringLiteral("www.example.com") << nLeft << QStringList();
    // Opened as written, never through a parse: no control character reaches the
    // browser, and every other character stays as it stands.
    QTest::newRow("line feed inside")
        << strTrue << QStringLiteral("www.example.com/a\nb") << nLeft
        << QStringList{QStringLiteral("http://www.example.com/a%0Ab")};
    QTest::newRow("tab inside a host")
        << strTrue << QStringLiteral("https://www.ex\tample.com/") << nLeft
        << QStringList{QStringLiteral("https://www.ex%09ample.com/")};
    // Existing escapes are neither decoded nor repaired: %41 does not become A, and the stray
    // percent sign is not turned into %25.
    QTest::newRow("percent escapes, one of them stray")
        << strTrue << QStringLiteral("http://a.example/?q=%41&r=%zz") << nLeft
        << QStringList{QStringLiteral("http://a.example/?q=%41&r=%zz")};
    // The capital is lower-cased, but the host keeps its non-ASCII letter and is not converted to
    // the ASCII form used for domain names.
    QTest::newRow("international host")
        << strTrue << QStringLiteral("http://B\u00fccher.example/") << nLeft
        << QStringList{QStringLiteral("http://b\u00fccher.example/")};
}

void TestOperatorPages::logoOpensItsLink()
{
    QFETCH(QString, flag);
    QFETCH(QString, address);
    QFETCH(int, mouseButton);
    QFETCH(QStringList, opened);
    Config config = pagesConfig();
    config.strLogoLink = flag;
    config.strLogoUrl = address;
    QVERIFY(m_pHarness->start(config));
    HyperLinkLabel* pLogo = m_pHarness->window()->logoLabel();
    // The logo is expected to be visible in every row, also where the flag keeps its link closed.
    QVERIFY(pLogo && pLogo->isVisible());
    m_pHarness->log().clear();

    // The press alone triggers the link, so no release is sent.
    QTest::mousePress(pLogo, Qt::MouseButton(mouseButton));

    QCOMPARE(sim::SimHost::openedUrls(), opened);
    // Nothing is parsed, so nothing is refused with a warning.
    QCOMPARE(m_pHarness->log().warnings(), QStringList());
    // The handler logs its entry and its exit once per press, including the rows in which nothing
    // opens.
    QCOMPARE(m_pHarness->log().count(LogCapture::timed(QRegularExpression::escape(
                 QStringLiteral(" : src/VeveDivAdeZodiza/MainToolBar: mousePressEvent: Entered")))),
             1);
    QCOMPARE(m_pHarness->log().count(LogCapture::timed(QRegularExpression::escape(
                 QStringLiteral(" : src/VeveDivAdeZodiza/MainToolBar: mousePressEvent: Exit")))),
             1);
}

QTEST_MAIN(TestOperatorPages)
#include "tst_operatorpages.moc"
