#include "ConfigParseTest.h"
#include "ModelStrings.h"

#include <FixtureRoot.h>
#include <MainToolbarConfigParse.h>
#include <sim/SimDeviceService.h>

#include <QtTest>

#include <memory>

using sim::DevFn;
using sim::SimDeviceService;
using testsupport::LogCapture;

namespace {

struct SharedRelease
{
    void operator()(MainToolbarConfigParse* pModel) const
    {
        MainToolbarConfigParse::destroyInstance(pModel);
    }
};
// Releases the shared model even when a check fails halfway.
using SharedModel = std::unique_ptr<MainToolbarConfigParse, SharedRelease>;

const QString kReadEntered = LogCapture::timed(
    QStringLiteral(": src/VeveDivAdeZodiza/MainToolbarConfigParse: ReadXmlInformation: Entered"));

} // namespace

void ConfigParseTest::sharedInstanceIsReadOnce()
{
    testsupport::FixtureRoot root;
    QVERIFY(root.copyConfig(fixturePath(QStringLiteral("no_section.xml"))));

    const SharedModel pFirst(MainToolbarConfigParse::getInstance());
    MainToolbarConfigParse* pSecond = MainToolbarConfigParse::getInstance();

    QCOMPARE(pSecond, pFirst.get());
    QCOMPARE(SimDeviceService::callCount(DevFn::GetCustomizeName), 1);
    QCOMPARE(m_pLog->count(kReadEntered), 1);
    QCOMPARE(pFirst->m_pMapConfigDataFromXml->size(), 2);
}

void ConfigParseTest::destroyedSharedInstanceIsReadAgain()
{
    testsupport::FixtureRoot root;
    QVERIFY(root.copyConfig(fixturePath(QStringLiteral("two_sections_chosen_first.xml"))));
    SimDeviceService::setCustomizeName("Quillnet_C54");
    MainToolbarConfigParse::destroyInstance(MainToolbarConfigParse::getInstance());

    SimDeviceService::setCustomizeName("Brasko_C123");
    const SharedModel pModel(MainToolbarConfigParse::getInstance());

    QCOMPARE(SimDeviceService::callCount(DevFn::GetCustomizeName), 2);
    QCOMPARE(m_pLog->count(kReadEntered), 2);
    QCOMPARE(pModel->m_strOperatorName, QStringLiteral("Brasko_C123"));
    QCOMPARE(pModel->m_strLogoUrl, QStringLiteral("http://brasko.example"));
    QCOMPARE(MainToolbarConfigParse::getInstance(), pModel.get());
}

void ConfigParseTest::customizeNameBuffer_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("129 bytes without NUL")
        << QByteArray(129, 'Q') + QByteArray("BEYOND") << QString(129, QLatin1Char('Q'));
    QTest::newRow("NUL at 128") << QByteArray(128, 'Q') + QByteArray(1, '\0')
                                << QString(128, QLatin1Char('Q'));
    QTest::newRow("NUL inside") << QByteArray("Quill\0net", 9) << QStringLiteral("Quill");
    QTest::newRow("empty") << QByteArray() << QString();
}

void ConfigParseTest::customizeNameBuffer()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    testsupport::FixtureRoot root;
    SimDeviceService::setCustomizeName(raw);

    const MainToolbarConfigParse model;

    QCOMPARE(model.m_strOperatorName, expected);
}
