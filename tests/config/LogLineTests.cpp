// SPDX-License-Identifier: BSD-3-Clause
#include "ConfigParseTest.h"

#include <FixtureRoot.h>
#include <MainToolbarConfigParse.h>
#include <sim/SimDeviceService.h>

#include <QtTest>

using testsupport::LogCapture;

namespace {

// Checks the wording and order of the log lines written while a model is constructed. The helpers
// turn literal text into patterns that also match the time in the line, and the tests look these
// up by position in the captured log. The lines about the operator name have to follow one another
// directly, while the reading steps may have other lines between them.
const QString kSource = QStringLiteral("src/VeveDivAdeZodiza/MainToolbarConfigParse");

// The log is searched with regular expressions, so literal text has to be escaped or its special
// characters would act as operators.
QString escaped(const QString& str)
{
    return QRegularExpression::escape(str);
}

// "<time>: <source>: <operation>: <what>", the common timed line.
QString stepLine(const char* pszOperation, const char* pszWhat)
{
    // Escapes the text before timed() adds the time, whose pattern must stay a pattern.
    return LogCapture::timed(escaped(QStringLiteral(": ") + kSource + QStringLiteral(": ") +
                                     QLatin1String(pszOperation) + QStringLiteral(": ") +
                                     QLatin1String(pszWhat)));
}

// getOperatorName's own lines: " : " separators, some with an arrow in front.
QString nameLine(const char* pszArrow, const QString& strWhat)
{
    // The arrow stands in front of the time, so it is joined outside timed().
    return escaped(QLatin1String(pszArrow)) +
           LogCapture::timed(escaped(QStringLiteral(" : ") + kSource +
                                     QStringLiteral(" : getOperatorName : ") + strWhat));
}

} // namespace

void ConfigParseTest::operatorNameLogLines_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("success") << 0 << QStringLiteral("Success");
    QTest::newRow("failure") << 7 << QStringLiteral("failed");
}

void ConfigParseTest::operatorNameLogLines()
{
    QFETCH(int, status);
    QFETCH(QString, outcome);
    testsupport::FixtureRoot root;
    // Has to be set before the model exists, since the constructor asks for the name.
    sim::SimDeviceService::setResult(sim::DevFn::GetCustomizeName, status);

    const MainToolbarConfigParse model;

    const QStringList listExpected{
        stepLine("getOperatorName", "called"),
        nameLine("", QStringLiteral("Entered")),
        nameLine("========> ", QStringLiteral("VELT_DevSrv_GetCustomizeName called")),
        nameLine("<======== ", QStringLiteral("VELT_DevSrv_GetCustomizeName ") + outcome),
        nameLine("", QStringLiteral("Exit")),
    };
    const int nFirst = m_pLog->indexOf(listExpected.first());
    // Prints the whole log when the first line is not found, as the position alone would tell
    // nothing.
    QVERIFY2(nFirst >= 0, qPrintable(m_pLog->texts().join(QLatin1Char('\n'))));
    for (int i = 1; i < listExpected.size(); ++i) {
        // Demands neighbouring lines: with the first at 10, "Exit" has to be at 14, and a line in
        // between fails the test.
        QCOMPARE(m_pLog->indexOf(listExpected.at(i), nFirst), nFirst + i);
    }
    // Exactly one outcome line, so success and failure cannot both be logged.
    QCOMPARE(m_pLog->count(QStringLiteral(".*VELT_DevSrv_GetCustomizeName (Success|failed)")), 1);
}

void ConfigParseTest::readingLogLines()
{
    testsupport::FixtureRoot root;
    QVERIFY(root.copyConfig(fixturePath(QStringLiteral("add_rem_order.xml"))));
    sim::SimDeviceService::setCustomizeName("Quillnet_C54");

    const MainToolbarConfigParse model;

    const QList<QPair<const char*, const char*>> listSteps{
        {"ReadXmlInformation", "Entered"},  {"parseMainToolbar", "Entered"},
        {"readToolBarElements", "Entered"}, {"readToolBarElements", "Exit"},
        {"readCustomToolInfo", "Entered"},  {"readToolInfo", "Entered"},
        {"removeConfigData", "Entered"},    {"removeConfigData", "Exit"},
        {"readToolInfo", "Exit"},           {"readCustomToolInfo", "Exit"},
        {"parseMainToolbar", "Exit"},       {"ReadXmlInformation", "Exit"},
    };
    int nAt = -1;
    for (const auto& step : listSteps) {
        // Searching from nAt + 1 makes each step come later than the one before, yet lets other
        // lines, such as further removeConfigData pairs, lie between.
        nAt = m_pLog->indexOf(stepLine(step.first, step.second), nAt + 1);
        QVERIFY2(nAt >= 0, step.first);
    }
    // One removeConfigData per "rem" item of the section.
    QCOMPARE(m_pLog->count(stepLine("removeConfigData", "Entered")), 3);
    // The three removals counted above are IDS_B, IDS_G and IDS_NONE; the last is logged although
    // no item matches it.
    QCOMPARE(m_pLog->count(stepLine("ReadXmlInformation", "Entered")), 1);
}
