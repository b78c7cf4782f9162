// SPDX-License-Identifier: BSD-3-Clause
// The process-wide service behind the plug-in object: owns the toolbar window,
// places it in the host's frame and turns host notifications into window operations.
#pragma once

#include <HostNotifications.h>
#include <PluginInterfaces.h>

#include <QObject>
#include <QPointer>
#include <QRect>

class CustomToolBar;
class QWidget;

class CMainToolBarUIService : public QObject, public IMainToolbar
{
    Q_OBJECT
    Q_INTERFACES(IMainToolbar)
public:
    // The singleton, created on first use; null when it cannot be created (the next
    // call tries again).
    static CMainToolBarUIService* GetInstance();
    // Deletes the window, then the service.
    static void ReleaseInstance();

    ~CMainToolBarUIService() override;

    void SetFocusPlugin(const QString& strName) override;
    int GetToolbarHeight() override;

    bool Init();
    bool ShowWindow(QWidget* pParent, const QRect& rect);
    void FitSize(const QRect& rect);
    void HideWindow();
    int Notify(quint32 nCode, void* pData, qint32 nExtra);
    void updateUIOnConnection();
    void updateUIOnDeviceSwitch();
    void unSDKRegisterEvent();

    // The registered window, null before Init and after teardown.
    static CustomToolBar* registeredWindow();

private:
    CMainToolBarUIService();

    static CMainToolBarUIService* s_pInstance;
    // Guarded: the window is a child of the host's frame and goes if the host deletes it.
    static QPointer<CustomToolBar> m_pCustomToolBarReg;
};
