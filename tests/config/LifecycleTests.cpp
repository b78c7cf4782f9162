// SPDX-License-Identifier: BSD-3-Clause
#include "ConfigParseTest.h"
#include "ModelStrings.h"

#include <FixtureRoot.h>
#include <MainToolbarConfigParse.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QFile>
#include <QtTest>

#include <memory>

using sim::DevFn;
using sim::SimDeviceService;
using testsupport::LogCapture;

namespace {

// Checks how long a model lives and where its input comes from: the shared instance, the operator
// name taken from the device service, input handed in directly, and the reports to an observer.
// The simulated device service and the log are shared state, so names are set before a model is
// constructed and calls are counted after it. A shared model is held in a SharedModel, which gives
// it back through destroyInstance so that it does not outlive its test.
struct SharedRelease
{
    void operator()(MainToolbarConfigParse* pModel) const
    {
        MainToolbarConfigParse::destroyInstance(pModel);
    }
};
// Releases the shared model even when a check fails halfway.
using SharedModel = std::unique_ptr<MainToolbarConfigParse, SharedRelease>;

// A pattern for the line that starts a reading, so counting its matches counts the readings.
const QString kReadEntered = LogCapture::timed(
    QStringLiteral(": src/VeveDivAdeZodiza/MainToolbarConfigParse: ReadXmlInformation: Entered"));

} // namespace

void ConfigParseTest::sharedInstanceIsReadOnce()
{
    testsupport::FixtureRoot root;
    QVERIFY(root.copyConfig(fixturePath(QStringLiteral("no_section.xml"))));

    const SharedModel pFirst(MainToolbarConfigParse::getInstance());
    // Stays a raw pointer on purpose: a second SharedModel would release the same object twice.
    MainToolbarConfigParse* pSecond = MainToolbarConfigParse::getInstance();

    QCOMPARE(pSecond, pFirst.get());
    QCOMPARE(SimDeviceService::callCount(DevFn::GetCustomizeName), 1);
    QCOMPARE(m_pLog->count(kReadEntered), 1);
    // The two items of no_section.xml; a second reading into the same list could have added to
    // them.
    QCOMPARE(pFirst->m_pMapConfigDataFromXml->size(), 2);
}

void ConfigParseTest::destroyedSharedInstanceIsReadAgain()
{
    testsupport::FixtureRoot root;
    QVERIFY(root.copyConfig(fixturePath(QStringLiteral("two_sections_chosen_first.xml"))));
    SimDeviceService::setCustomizeName("Quillnet_C54");
    // Creates the shared model under the first name and destroys it at once, so the next
    // getInstance has to build a new one.
    MainToolbarConfigParse::destroyInstance(MainToolbarConfigParse::getInstance());

    SimDeviceService::setCustomizeName("Brasko_C123");
    const SharedModel pModel(MainToolbarConfigParse::getInstance());

    // One device call and one reading for each of the two creations; a model kept from before
    // would leave both counts at 1.
    QCOMPARE(SimDeviceService::callCount(DevFn::GetCustomizeName), 2);
    QCOMPARE(m_pLog->count(kReadEntered), 2);
    QCOMPARE(pModel->m_strOperatorName, QStringLiteral("Brasko_C123"));
    QCOMPARE(pModel->m_strLogoUrl, QStringLiteral("http://brasko.example"));
    // Asked after the counts are checked, so that this extra call cannot disturb them.
    QCOMPARE(MainToolbarConfigParse::getInstance(), pModel.get());
}

void ConfigParseTest::customizeNameBuffer_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    // The name ends after 129 bytes even without a NUL: of the 135 bytes given here, the six of
    // "BEYOND" must not show up.
    QTest::newRow("129 bytes without NUL")
        << QByteArray(129, 'Q') + QByteArray("BEYOND") << QString(129, QLatin1Char('Q'));
    // The NUL is the last of 129 bytes, so 128 characters remain.
    QTest::newRow("NUL at 128") << QByteArray(128, 'Q') + QByteArray(1, '\0')
                                << QString(128, QLatin1Char('Q'));
    // The explicit length of 9 keeps the NUL and the "net" behind it in the array; the name must
    // still stop after "Quill".
    QTest::newRow("NUL inside") << QByteArray("Quill\0net", 9) << QStringLiteral("Quill");
    QTest::newRow("empty") << QByteArray() << QString();
}

void ConfigParseTest::customizeNameBuffer()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    // No Config.xml is copied in: the operator name is set even when there is no file to read.
    testsupport::FixtureRoot root;
    SimDeviceService::setCustomizeName(raw);

    const MainToolbarConfigParse model;

    QCOMPARE(model.m_strOperatorName, expected);
}

namespace {

// Notes what the reader reports, one line per report.
class RecordingObserver : public ConfigReadObserver
{
public:
    // The reports in the order they arrived, each as "line:column what", for instance "3:5 item
    // IDS_A".
    QStringList listReports;

    void toolItemRead(const ConfigSourcePos& pos, const ToolInfo& info) override
    {
        note(pos, QStringLiteral("item ") + info.strResId);
    }
    void toolItemRemoved(const ConfigSourcePos& pos, const QString& strResId, int nItem) override
    {
        // nItem is -1 when no item has the id, which gives "rem IDS_NONE -> -1".
        note(pos, QStringLiteral("rem %1 -> %2").arg(strResId).arg(nItem));
    }
    void menuEntryRead(const ConfigSourcePos& pos, const PopupMenuInfo& entry) override
    {
        note(pos, QStringLiteral("entry ") + entry.strResId);
    }
    void commandMapItemRead(const ConfigSourcePos& pos, const QString& strId) override
    {
        note(pos, QStringLiteral("map ") + strId);
    }
    void toolBarSkipped(const ConfigSourcePos& pos, const QString& strName) override
    {
        note(pos, QStringLiteral("skipped tool bar ") + strName);
    }
    void menuSkipped(const ConfigSourcePos& pos, const QString& strName) override
    {
        note(pos, QStringLiteral("skipped menu ") + strName);
    }
    void customizeReached(const ConfigSourcePos& pos) override
    {
        note(pos, QStringLiteral("customize"));
    }
    void sectionFound(const ConfigSourcePos& pos, const QString& strElement) override
    {
        note(pos, QStringLiteral("section <%1>").arg(strElement));
    }
    void readingEnded(const ConfigSourcePos& end, const QString& strError) override
    {
        // Without an error the text is "end " with its trailing blank, and the expected list has
        // to keep that blank.
        note(end, QStringLiteral("end ") + strError);
    }

private:
    void note(const ConfigSourcePos& pos, const QString& strWhat)
    {
        listReports.append(QStringLiteral("%1:%2 %3").arg(pos.nLine).arg(pos.nColumn).arg(strWhat));
    }
};

} // namespace

void ConfigParseTest::directInput_data()
{
    // The number chooses which one of three ConfigReaderInput fields directInput fills; the others
    // stay at their defaults.
    QTest::addColumn<int>("source");
    QTest::newRow("file under the plug-in path") << 0;
    QTest::newRow("file named") << 1;
    QTest::newRow("bytes") << 2;
}

void ConfigParseTest::directInput()
{
    QFETCH(int, source);
    const QString strFixture = fixturePath(QStringLiteral("add_rem_order.xml"));
    testsupport::FixtureRoot root;
    QVERIFY(root.copyConfig(strFixture));
    SimDeviceService::setCustomizeName("Quillnet_C54");
    // The reference model, read the ordinary way. It has to be built before the service and the
    // plug-in path are changed below.
    const MainToolbarConfigParse hostModel;
    // Drops the call made for hostModel, so that the list checked later belongs to the direct
    // reading alone.
    SimDeviceService::clearCalls();
    // The host's answers differ from the input: only the input may count.
    SimDeviceService::setCustomizeName("Brasko_C123");
    sim::SimHost::setPluginLibraryPath(QStringLiteral("/nonexistent"));

    ConfigReaderInput input;
    input.strOperatorName = QStringLiteral("Quillnet_C54");
    if (source == 0) {
        input.strPluginPath = root.path();
    } else if (source == 1) {
        input.strConfigFile = strFixture;
    } else {
        QFile file(strFixture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        input.baContent = file.readAll();
    }
    const MainToolbarConfigParse model(input);

    QCOMPARE(SimDeviceService::calls(), QStringList());
    // Needs its own check, because allValues leaves the operator name out.
    QCOMPARE(model.m_strOperatorName, QStringLiteral("Quillnet_C54"));
    QCOMPARE(modelstrings::allValues(model), modelstrings::allValues(hostModel));
    // Keeps two empty models from passing as equal.
    QCOMPARE(modelstrings::tools(model).size(), 4);
}

void ConfigParseTest::observerHearsTheReading()
{
    ConfigReaderInput input;
    input.strOperatorName = QStringLiteral("Quillnet_C54");
    input.strConfigFile = fixturePath(QStringLiteral("add_rem_order.xml"));
    RecordingObserver observer;
    // The reading happens inside the constructor, so the list of reports is complete on the next
    // line.
    const MainToolbarConfigParse model(input, &observer);

    // Items count from 0 in the order read: a "rem" names the one it takes out.
    QCOMPARE(observer.listReports,
             (QStringList{QStringLiteral("3:5 item IDS_A"), QStringLiteral("4:5 item IDS_B"),
                          QStringLiteral("5:5 item IDS_C"), QStringLiteral("7:3 customize"),
                          QStringLiteral("7:3 section <customize>"),
                          QStringLiteral("9:7 rem IDS_B -> 1"), QStringLiteral("10:7 item IDS_D"),
                          QStringLiteral("11:7 item IDS_G"), QStringLiteral("12:7 rem IDS_G -> 4"),
                          QStringLiteral("13:7 rem IDS_NONE -> -1"),
                          QStringLiteral("14:7 item IDS_E"), QStringLiteral("16:14 end ")}));
    // The items read are A 0, B 1, C 2, D 3, G 4 and E 5. G is still number 4 after B has gone, so
    // a removal does not renumber later items. Six read less B and G leaves four; the rem of
    // IDS_NONE takes nothing.
    QCOMPARE(modelstrings::tools(model).size(), 4);
}
