// SPDX-License-Identifier: BSD-3-Clause
// Tests of the configuration model and its reader, run against the simulated host:
// every test writes its Config.xml into a temporary plug-in root and sets the
// customisation name that the device service reports.
#pragma once

#include <LogCapture.h>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class MainToolbarConfigParse;

class ConfigParseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Whole models read from fixture files (ModelTableTests.cpp).
    void sectionChoice_data();
    void sectionChoice();
    void toolItemEdits_data();
    void toolItemEdits();
    void commandMapAndSettings_data();
    void commandMapAndSettings();
    void menuEntries_data();
    void menuEntries();
    void readingErrors_data();
    void readingErrors();
    void encodings_data();
    void encodings();

    // Files that cannot be read (FailureTests.cpp).
    void missingFile();
    void fileNotOpened_data();
    void fileNotOpened();
    void notRegularFile_data();
    void notRegularFile();

    // Log lines (LogLineTests.cpp).
    void operatorNameLogLines_data();
    void operatorNameLogLines();
    void readingLogLines();

    // Shared instance and customisation name (LifecycleTests.cpp).
    void sharedInstanceIsReadOnce();
    void destroyedSharedInstanceIsReadAgain();
    void customizeNameBuffer_data();
    void customizeNameBuffer();
    void directInput_data();
    void directInput();
    void observerHearsTheReading();

    // Hostile and unusual documents (HostileInputTests.cpp).
    void deepNesting();
    void veryLongText();
    void billionLaughs();
    void externalEntityNeverFetched();

private:
    static QString fixturePath(const QString& strName);
    static void addModelColumns();
    // Reads the row's fixture with the row's customisation name and compares the model.
    static void verifyModelRow();
    static void verifyInitialModel(const MainToolbarConfigParse& model);

    std::unique_ptr<testsupport::LogCapture> m_pLog;
};
