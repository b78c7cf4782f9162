// SPDX-License-Identifier: BSD-3-Clause
#include "ConfigParseTest.h"
#include "ModelStrings.h"

#include <FixtureRoot.h>
#include <LogCapture.h>
#include <MainToolbarConfigParse.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Checks that a Config.xml which is absent, cannot be opened or is not a regular file leaves the
// model at its initial values and puts the right line in the log. Constructing the model already
// reads the file, so the log is examined first and ReadXmlInformation is then called again for its
// return code: 3 for a missing or irregular file, 25 for one that fails to open. A failed check
// here returns from this helper alone, so a caller has to ask currentTestFailed before it goes on.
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
    if (QTest::currentTestFailed()) {
        return;
    }
    const QString strLine = QStringLiteral("File ") +
                            root.filePath(QStringLiteral("plugins/XFramePlugin/Config.xml")) +
                            QStringLiteral(" does not exist");
    // Compares whole lines, not patterns, and has to come before the second reading below, which
    // could add to the count.
    QCOMPARE(m_pLog->texts().count(strLine), 1);
    QCOMPARE(model.ReadXmlInformation(), 3);
    verifyInitialModel(model);
}

namespace {

// What the reader made of a file it could not open, gathered where it read, so that a
// child process can hand it to the test.
struct NotOpenedOutcome
{
    // Each default is a value that fileNotOpened rejects, so an outcome left unfilled cannot pass.
    // Keep to plain members without pointers: the struct crosses the pipe as raw bytes.
    bool bInitialModel = false;
    int nErrorLines = -1;
    bool bMissingLine = true;
    int nReadAgain = -1;
    bool bInitialAfter = false;
};

// Tests the same conditions as verifyInitialModel but returns the answer, because a QVERIFY
// failing in a forked child would be recorded in the child's copy of the test state. The pointers
// are tested before they are followed.
bool isInitialModel(const MainToolbarConfigParse& model)
{
    return model.m_pMapConfigDataFromXml && model.m_pPopupMenuList &&
           model.m_pMapConfigDataFromXml->isEmpty() && model.m_pPopupMenuList->isEmpty() &&
           model.m_hashCommandMap.isEmpty() &&
           modelstrings::settings(model) == QStringList{QStringLiteral(" "), QStringLiteral(" "),
                                                        QStringLiteral(" "), QString()};
}

NotOpenedOutcome readNotOpened(const testsupport::LogCapture& log)
{
    NotOpenedOutcome outcome;
    MainToolbarConfigParse model;
    outcome.bInitialModel = isInitialModel(model);
    // Both questions to the log come before the second reading, so they concern the construction
    // alone.
    outcome.nErrorLines = int(log.texts().count(QStringLiteral("Error open file: ")));
    outcome.bMissingLine = log.contains(QStringLiteral("File .* does not exist"));
    outcome.nReadAgain = model.ReadXmlInformation();
    outcome.bInitialAfter = isInitialModel(model);
    return outcome;
}

// Root reads a file whatever its permissions: the reading is done by a child that has
// given up root for the user "nobody". False when the child could not do so.
bool readNotOpenedAsNobody(const testsupport::LogCapture& log, const passwd& nobody,
                           NotOpenedOutcome* pOutcome)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    const pid_t pid = ::fork();
    // The child leaves through _exit on each path, so it does not return into the test run it was
    // copied from and runs no exit handlers.
    if (pid == 0) {
        ::close(fds[0]);
        // The groups go first and the user id last: after setuid the process would no longer have
        // the right to change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody.pw_gid) != 0 ||
            ::setuid(nobody.pw_uid) != 0) {
            ::_exit(1);
        }
        // What is logged after the fork lands in the child's own copy of the log, so the lines
        // have to be counted here and not in the parent.
        const NotOpenedOutcome outcome = readNotOpened(log);
        const bool bWritten = ::write(fds[1], &outcome, sizeof(outcome)) == sizeof(outcome);
        ::_exit(bWritten ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent has closed its write end, so a child that exits without writing gives end of
    // file: read returns 0 and bRead is false, where an open write end would leave it blocked.
    // After a failed fork pid is -1 and nothing is read.
    const bool bRead = pid > 0 && ::read(fds[0], pOutcome, sizeof(*pOutcome)) == sizeof(*pOutcome);
    ::close(fds[0]);
    int nStatus = -1;
    const bool bExited = pid > 0 && ::waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus) &&
                         WEXITSTATUS(nStatus) == 0;
    return bRead && bExited;
}

} // namespace

void ConfigParseTest::fileNotOpened_data()
{
    QTest::addColumn<bool>("directory");
    QTest::newRow("directory named Config.xml") << true;
    QTest::newRow("file without read permission") << false;
}

void ConfigParseTest::fileNotOpened()
{
    QFETCH(bool, directory);
    testsupport::FixtureRoot root;
    const QString strPath = root.filePath(QStringLiteral("plugins/XFramePlugin/Config.xml"));
    if (directory) {
        QVERIFY(QDir().mkpath(strPath));
    } else {
        QVERIFY(root.copyConfig(fixturePath(QStringLiteral("no_section.xml"))));
        // Leaves the file in place but unreadable, so it exists and fails at the open.
        QVERIFY(QFile::setPermissions(strPath, QFileDevice::WriteOwner));
    }
    NotOpenedOutcome outcome;
    // A directory cannot be opened as a file even by root, so that row needs no child.
    if (directory || ::geteuid() != 0) {
        outcome = readNotOpened(*m_pLog);
    } else {
        const passwd* pNobody = ::getpwnam("nobody");
        if (!pNobody) {
            QSKIP("running as root, and there is no user nobody to read as");
        }
        // Only the file's own permission may stop the reader: the folders let it by.
        for (const QString& strFolder : {root.path(), root.filePath(QStringLiteral("plugins")),
                                         root.filePath(QStringLiteral("plugins/XFramePlugin"))}) {
            // Mode 0711 lets other users pass through the folder, while Config.xml itself keeps
            // its owner-write permission alone.
            QVERIFY(
                QFile::setPermissions(strFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                     QFileDevice::ExeOther));
        }
        QVERIFY2(readNotOpenedAsNobody(*m_pLog, *pNobody, &outcome),
                 "the child reading as nobody did not report");
    }
    QVERIFY(outcome.bInitialModel);
    QCOMPARE(outcome.nErrorLines, 1);
    QVERIFY(!outcome.bMissingLine);
    QCOMPARE(outcome.nReadAgain, 25);
    QVERIFY(outcome.bInitialAfter);
}

void ConfigParseTest::notRegularFile_data()
{
    QTest::addColumn<QString>("target");
    // Opening a FIFO for reading waits for a writer: the GUI thread would hang.
    QTest::newRow("FIFO") << QString();
    // /dev/null would open and read as empty without an error, so it has to be turned away by its
    // file type.
    QTest::newRow("link to a device") << QStringLiteral("/dev/null");
}

void ConfigParseTest::notRegularFile()
{
    QFETCH(QString, target);
    testsupport::FixtureRoot root;
    const QString strPath = root.filePath(QStringLiteral("plugins/XFramePlugin/Config.xml"));
    // Neither mkfifo nor link creates parent folders.
    QVERIFY(QDir().mkpath(QFileInfo(strPath).absolutePath()));
    if (target.isEmpty()) {
        QCOMPARE(::mkfifo(QFile::encodeName(strPath).constData(), 0600), 0);
    } else {
        QVERIFY(QFile::link(target, strPath));
    }
    // The FIFO has no writer, so a reader that opened it would block right here.
    MainToolbarConfigParse model;
    verifyInitialModel(model);
    if (QTest::currentTestFailed()) {
        return;
    }
    // Compares the whole list, so a second warning fails as well. The line names the link, not its
    // target.
    QCOMPARE(m_pLog->warnings(), QStringList{QStringLiteral("File ") + strPath +
                                             QStringLiteral(" is not a regular file")});
    QVERIFY(!m_pLog->contains(QStringLiteral("Error open file: ")));
    QCOMPARE(model.ReadXmlInformation(), 3);
}
