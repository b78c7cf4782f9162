// SPDX-License-Identifier: BSD-3-Clause
// Shared fixture of the plug-in frame tests: a fresh simulated host per test, the
// plug-in object, and helpers that read the toolbar window behind the service.
#pragma once

#include <MainToolBarUIPlugin.h>

#include <FixtureRoot.h>
#include <LogCapture.h>
#include <sim/SimPlugins.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CustomToolBar;
class QAction;
struct ActionInfo;

namespace pluginframe {

// Buttons 43016 (connect) and one USSD button 43035.
extern const char kSingleUssdConfig[];
// The two USSD buttons 43035 and 43047.
extern const char kBothUssdConfig[];

// A fresh simulated host with a plug-in root holding kSingleUssdConfig.
struct Host
{
    Host();

    sim::SimEnvironment env;
    testsupport::FixtureRoot root;
    bool bConfigWritten = false;
};

// The text as an anchored-pattern part that matches only itself.
QString exact(const char* pszText);
// A timed line of the service: "<time>: src/.../MainToolBarService: " and the rest.
QString timedServiceLine(const char* pszRest);

// The registered window, or null.
CustomToolBar* window();
// Windows of the toolbar class anywhere in the application, registered or not.
int toolbarWindowCount();
// The record and action of the first configured button with the command id.
ActionInfo* configRecord(const QString& strCommandId);
QAction* configAction(const QString& strCommandId);
QAction* uiPluginAction(const QString& strName);
// What the user sees of every button, to tell whether an operation changed any.
QStringList buttonStates();
bool queryTimerActive();
// A UssdStateRecord as the host lays it out; padding and tail carry noise.
QByteArray ussdRecord(quint8 nFlag1, quint8 nFlag2, quint32 nState, quint8 nFlag3);

} // namespace pluginframe

class tst_PluginFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Interfaces
    void pluginInterfaceQuery_data();
    void pluginInterfaceQuery();
    void serviceInterfaceQuery_data();
    void serviceInterfaceQuery();
    void queryServiceObject();
    void queryOtherIds_data();
    void queryOtherIds();
    void reservedAnswers();
    void reserved8_data();
    void reserved8();
    void nameBeforeAndAfterInit();

    // Life of the window
    void initBuildsAndRegistersOnce();
    void initAdoptsUnregisteredWindow();
    void showWindowFailure_data();
    void showWindowFailure();
    void showWindowPlacement();
    void fitSize();
    void operationsWithoutWindow();
    void hideWindow();
    void toolbarHeight();
    void setFocusPlugin();
    void releaseInstanceDeletesWindowAndService();
    void hostDeletesFrameBeforeDestroy();
    void destroyThroughPlugin();
    void unSDKRegisterEvent_data();
    void unSDKRegisterEvent();
    void callbacksRegisteredAtMostOnce_data();
    void callbacksRegisteredAtMostOnce();

    // Notifications
    void notifyBeforeInit_data();
    void notifyBeforeInit();
    void notifyUnknownCode_data();
    void notifyUnknownCode();
    void ussdQueryReady_data();
    void ussdQueryReady();
    void ussdStateRecord_data();
    void ussdStateRecord();
    void ussdStateWithoutRecord();
    void connectionChange_data();
    void connectionChange();
    void ussdAvailability_data();
    void ussdAvailability();
    void languageChange();
    void deviceSwitchRebuildsBeforeUssdStatus();

private:
    // Lines logged from here on.
    testsupport::LogCapture& startLog();

    std::unique_ptr<pluginframe::Host> m_pHost;
    // Keeps every test's log lines off the output.
    std::unique_ptr<testsupport::LogCapture> m_pLog;
    CMainToolBarUIPlugin m_plugin;
};
