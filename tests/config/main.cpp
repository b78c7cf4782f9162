// SPDX-License-Identifier: BSD-3-Clause
#include "ConfigParseTest.h"

#include <TestDirs.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QtTest>

void ConfigParseTest::initTestCase()
{
    MTB_VERIFY_DIR(QStringLiteral(MTB_TEST_DATA_DIR "/fixtures"));
}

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
    return QStringLiteral(MTB_TEST_DATA_DIR "/fixtures/") + strName;
}

QTEST_GUILESS_MAIN(ConfigParseTest)
