#include "ConfigParseTest.h"

#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QtTest>

void ConfigParseTest::init()
{
    sim::SimHost::reset();
    sim::SimDeviceService::reset();
    // Captured rather than printed: the reader logs every step.
    m_pLog = std::make_unique<testsupport::LogCapture>();
}

void ConfigParseTest::cleanup()
{
    m_pLog.reset();
}

QString ConfigParseTest::fixturePath(const QString& strName)
{
    return qEnvironmentVariable("MTB_TEST_DATA") + QStringLiteral("/fixtures/") + strName;
}

QTEST_GUILESS_MAIN(ConfigParseTest)
