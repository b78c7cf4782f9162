// SPDX-License-Identifier: BSD-3-Clause
#include "ConfigParseTest.h"
#include "ModelStrings.h"

#include <FixtureRoot.h>
#include <MainToolbarConfigParse.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Gives the configuration reader a path with nothing readable behind it and checks the log line,
// the return code and that the model keeps its initial values. Constructing the model already
// reads the file, so the fixture root must be prepared first; the explicit ReadXmlInformation call
// then repeats the reading to obtain its code. A missing path and a non-regular file both give 3,
// while a file that cannot be opened gives 25.
void ConfigParseTest::verifyInitialModel(const MainToolbarConfigParse& model)
{
    QVERIFY(model.m_pMapConfigDataFromXml);
    QVERIFY(model.m_pPopupMenuList);
    QVERIFY(model.m_pMapConfigDataFromXml->isEmpty());
    QVERIFY(model.m_pPopupMenuList->isEmpty());
    QVERIFY(model.m_hashCommandMap.isEmpty());
    QCOMPARE(modelstrings::settings(model), (QStringList{QStringLiteral(" "), QStringLiteral(" "),
                                                         QStringLiteral(" "), QString()}));
}

void ConfigParseTest::missingFile()
{
    testsupport::FixtureRoot root;
    MainToolbarConfigParse model;
    verifyInitialModel(model);
    // A failed QVERIFY inside the helper returns only from the helper, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed()) {
        return;
    }
    const QString strLine = QStringLiteral("File ") +
                            root.filePath(QStringLiteral("plugins/XFramePlugin/Config.xml")) +
                            QStringLiteral(" does not exist");
    // Checked before the explicit call below, so the single line comes from the constructor's
    // reading.
    QCOMPARE(m_pLog->texts().count(strLine), 1);
    QCOMPARE(model.ReadXmlInformation(), 3);
    verifyInitialModel(model);
}

void ConfigParseTest::fileNotOpened_data()
{
    QTest::addColumn<bool>("directory");
    QTest::newRow("directory named Config.xml") << true;
    QTest::newRow("file without read permission") << false;
}

void ConfigParseTest::fileNotOpened()
{
    QFETCH(bool, directory);
    // Permission bits do not stop root from reading, so this row could not produce the failure it
    // needs.
    if (!directory && geteuid() == 0) {
        QSKIP("root reads files without read permission");
    }
    testsupport::FixtureRoot root;
    const QString strPath = root.filePath(QStringLiteral("plugins/XFramePlugin/Config.xml"));
    if (directory) {
        QVERIFY(QDir().mkpath(strPath));
    } else {
        QVERIFY(root.copyConfig(fixturePath(QStringLiteral("no_section.xml"))));
        // Leaves write permission only: the file exists but opening it for reading fails.
        QVERIFY(QFile::setPermissions(strPath, QFileDevice::WriteOwner));
    }
    MainToolbarConfigParse model;
    verifyInitialModel(model);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(m_pLog->texts().count(QStringLiteral("Error open file: ")), 1);
    // Keeps the two failures apart, since here the path does exist.
    QVERIFY(!m_pLog->contains(QStringLiteral("File .* does not exist")));
    QCOMPARE(model.ReadXmlInformation(), 25);
    verifyInitialModel(model);
}

void ConfigParseTest::notRegularFile_data()
{
    QTest::addColumn<QString>("target");
    // Opening a FIFO for reading waits for a writer: the GUI thread would hang.
    QTest::newRow("FIFO") << QString();
    QTest::newRow("link to a device") << QStringLiteral("/dev/null");
}

void ConfigParseTest::notRegularFile()
{
    QFETCH(QString, target);
    testsupport::FixtureRoot root;
    const QString strPath = root.filePath(QStringLiteral("plugins/XFramePlugin/Config.xml"));
    // Creates only the parent directory, because mkfifo and link both fail if the path itself is
    // already taken.
    QVERIFY(QDir().mkpath(QFileInfo(strPath).absolutePath()));
    if (target.isEmpty()) {
        // Mode 0600 lets the owner read, so the type of the file is the only reason left to refuse
        // it.
        QCOMPARE(::mkfifo(QFile::encodeName(strPath).constData(), 0600), 0);
    } else {
        QVERIFY(QFile::link(target, strPath));
    }
    MainToolbarConfigParse model;
    verifyInitialModel(model);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(m_pLog->warnings(), QStringList{QStringLiteral("File ") + strPath +
                                             QStringLiteral(" is not a regular file")});
    QVERIFY(!m_pLog->contains(QStringLiteral("Error open file: ")));
    QCOMPARE(model.ReadXmlInformation(), 3);
}
