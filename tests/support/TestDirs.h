// SPDX-License-Identifier: BSD-3-Clause
// The folders a test reads come as compile definitions of its target (mtb_add_qt_test in
// cmake/MtbHelpers.cmake): MTB_TEST_DATA_DIR, the test's source folder with its data
// files; MTB_TRANSLATIONS_DIR, the compiled translations of the simulated host;
// MTB_PLUGIN_DIR, the host's plug-in folder. A test binary then runs the same under CTest
// and by hand, from any folder.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTest>

// Fails the test function it stands in, naming the folder, when strPath is no folder.
// Meant for initTestCase: a failure there skips the binary's tests with one clear message
// instead of many about single files.
#define MTB_VERIFY_DIR(strPath)                                                                    \
    do {                                                                                           \
        const QString strFolder = QDir::toNativeSeparators(strPath);                               \
        QVERIFY2(QFileInfo(strFolder).isDir(),                                                     \
                 qPrintable(QStringLiteral("missing folder: ") + strFolder));                      \
    } while (false)
