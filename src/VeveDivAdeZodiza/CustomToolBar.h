// SPDX-License-Identifier: BSD-3-Clause
// The toolbar window that the service places in the host's main frame: the tool bar
// on the left, the operator logo on the right. One per process.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class HyperLinkLabel;
class MainToolBar;
class QHBoxLayout;
class QTimer;

class CustomToolBar : public QDialog
{
    Q_OBJECT
public:
    // Each group is implemented in the file that its heading names.

    // CustomToolBar.cpp: the window, its layout and logo
    // The process-wide window, created unbuilt on the first call.
    static CustomToolBar* getInstance();
    // Deletes the window. Device callbacks either finish their emission first or no
    // longer see it.
    static void releaseInstance();

    ~CustomToolBar() override;

    void InitLayout();
    bool getLogoIndex();
    void connectUssdSignals();

    // DeviceEventIntake.cpp: the device-service callbacks, registered and unregistered
    void RegisterCallBack();
    void unSDKRegisterEvent();
    // At teardown without unSDKRegisterEvent: no callback may stay registered with
    // the device service once the plug-in is gone.
    static void unregisterLeftoverCallbacks();

    // CustomToolBar.cpp: forwarded to the tool bar
    // Nothing happens while there is none.
    void SetLanguage();
    void UpdateItem();
    void SetFocusPlugin(QString name);
    void UpdateConnectIcon(bool bConnect);
    void RefeshUssdTooItem(bool bFlag1, bool bFlag2, unsigned int nUssdState, bool bFlag3);
    void updateUSSDToolbarStatus(bool bRefresh);

    // Set by the service on notification 0x102 and never cleared.
    void setUssdQueryReady() { m_bUssdQueryReady = true; }
    bool ussdQueryReady() const { return m_bUssdQueryReady; }

    MainToolBar* mainToolBar() const { return m_pMainToolBar; }
    HyperLinkLabel* logoLabel() const { return m_pHyperLinkLabel; }
    QHBoxLayout* toolBarLayout() const { return m_pHLayoutToolBar; }
    QTimer* queryUssdTimer() const { return m_pQueryUssdTimer; }
    QString toolbarBlankSize() const { return m_strToolbarBlankSize; }

    // CustomToolBar.cpp: emitted for the device-service callbacks
    // Called on any thread: emits on the window, if there is one, while it cannot be
    // deleted.
    static void emitRefeshUssd();
    static void emitRefreshUssdWithUssdCmd();

Q_SIGNALS:
    void RefeshUssd(bool bRefresh);
    void RefreshUssdWithUssdCmd(bool bRefresh);

public Q_SLOTS:
    // CustomToolBar.cpp: the USSD refresh and its query timer
    void refreshUssd(bool bRefresh);
    void refreshUssdWithUssdCmd(bool bRefresh);
    void queryUssd();

private:
    CustomToolBar();

    MainToolBar* m_pMainToolBar;
    QHBoxLayout* m_pHLayoutToolBar;
    HyperLinkLabel* m_pHyperLinkLabel;
    QString m_strToolbarBlankSize;
    QTimer* m_pQueryUssdTimer;
    bool m_bUssdQueryReady;
};

// DeviceEventIntake.cpp: device-service callbacks; they may run on threads of the
// service.
bool OnDevMgrInitEventCB(int32_t nEvent, void* pData);
bool OnNetSrvEventCB(uint32_t nEvent, void* pData);
