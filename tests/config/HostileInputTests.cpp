// SPDX-License-Identifier: BSD-3-Clause
#include "ConfigParseTest.h"
#include "ModelStrings.h"

#include <FixtureRoot.h>
#include <MainToolbarConfigParse.h>

#include <QFile>
#include <QtTest>

namespace {

// Feeds the reader deeply nested, very long and entity-laden documents and checks that ordinary
// items still arrive while the amount of text kept stays bounded. Each test prepares a fixture
// root and then constructs the model, which does the reading; the results are compared as strings
// made by modelstrings.
const QString kA = QStringLiteral("IDS_A|43016|M|||a||");

} // namespace

void ConfigParseTest::deepNesting()
{
    const int nDepth = 100;
    QByteArray baXml = "<config>";
    for (int i = 0; i < nDepth; ++i) {
        baXml += "<g>";
    }
    // Puts both sections below 100 unknown elements, so the reader has to find them at that depth
    // and not just directly under the root.
    baXml += "<function><logourl>http://deep.example</logourl></function>"
             "<toolbar name=\"xframe\"><item module=\"M\" icon=\"a\" id=\"IDS_A\">43016</item>"
             "</toolbar>";
    for (int i = 0; i < nDepth; ++i) {
        baXml += "</g>";
    }
    baXml += "</config>";
    testsupport::FixtureRoot root;
    QVERIFY(root.writeConfig(baXml));

    const MainToolbarConfigParse model;

    QCOMPARE(model.m_strLogoUrl, QStringLiteral("http://deep.example"));
    QCOMPARE(modelstrings::tools(model), QStringList{kA});
}

void ConfigParseTest::veryLongText()
{
    // 5 * 1024 * 1024 gives 5,242,880 digits in a single item.
    const int nLength = 5 * 1024 * 1024;
    const QByteArray baXml = "<config><toolbar name=\"xframe\"><item id=\"IDS_LONG\">" +
                             QByteArray(nLength, '7') +
                             "</item><item module=\"M\" icon=\"a\" id=\"IDS_A\">43016</item>"
                             "</toolbar></config>";
    testsupport::FixtureRoot root;
    QVERIFY(root.writeConfig(baXml));

    const MainToolbarConfigParse model;

    QCOMPARE(model.m_pMapConfigDataFromXml->size(), 2);
    // Compares the length and not the text, which would flood the output on a failure.
    QCOMPARE(model.m_pMapConfigDataFromXml->at(0).strCommandId.size(), nLength);
    // The item after the long one must still be read whole.
    QCOMPARE(modelstrings::tools(model).at(1), kA);
}

void ConfigParseTest::billionLaughs()
{
    testsupport::FixtureRoot root;
    QVERIFY(root.copyConfig(fixturePath(QStringLiteral("billion_laughs.xml"))));

    const MainToolbarConfigParse model;

    const QStringList listTools = modelstrings::tools(model);
    QVERIFY(!listTools.isEmpty());
    QCOMPARE(listTools.first(), kA);
    qsizetype nTotal = 0;
    const QStringList listValues = modelstrings::allValues(model);
    for (const QString& str : listValues) {
        nTotal += str.size();
    }
    // Sums all strings of the model and demands fewer than 4,194,304 characters, so expansion
    // spread over many values is caught as well.
    QVERIFY2(nTotal < 4 * 1024 * 1024, qPrintable(QString::number(nTotal)));
}

void ConfigParseTest::externalEntityNeverFetched()
{
    QFile passwd(QStringLiteral("/etc/passwd"));
    QVERIFY(passwd.open(QIODevice::ReadOnly));
    // readLine keeps the line break; trimming it lets the text match even where a value holds the
    // line without one.
    const QString strFirstLine = QString::fromLocal8Bit(passwd.readLine()).trimmed();
    // Every string contains the empty string, so an empty line would make the search below fail
    // for any model.
    QVERIFY(!strFirstLine.isEmpty());
    testsupport::FixtureRoot root;
    QVERIFY(root.copyConfig(fixturePath(QStringLiteral("external_entity.xml"))));

    const MainToolbarConfigParse model;

    // The item that references the entity is read; the entity gives no text.
    QCOMPARE(modelstrings::tools(model), QStringList{QStringLiteral("IDS_A||M|||a||")});
    const QStringList listValues = modelstrings::allValues(model);
    for (const QString& str : listValues) {
        QVERIFY2(!str.contains(strFirstLine), qPrintable(str));
        QVERIFY2(!str.contains(QLatin1String("root:")), qPrintable(str));
    }
}
