// SPDX-License-Identifier: BSD-3-Clause
// The plug-in object the host drives the toolbar through. It holds no state: every
// operation with an effect goes to the toolbar service.
#pragma once

#include <PluginInterfaces.h>

#include <QObject>

class CMainToolBarUIPlugin : public QObject, public IUIPlugin, public INotify
{
    Q_OBJECT
    // The IBasePlugin id answers the IUIPlugin face, which begins with IBasePlugin.
    Q_INTERFACES(IBasePlugin IUIPlugin INotify)
public:
    // QueryInterface id of the toolbar service.
    enum { kToolbarServiceId = 0x1002 };

    explicit CMainToolBarUIPlugin(QObject* pParent = nullptr);

    bool ShowWindow(QWidget* pParent, const QRect& rect) override;
    int Launch() override;
    void HideWindow() override;
    void FitSize(const QRect& rect) override;
    int Reserved7() override;
    bool Init() override;
    int Reserved3() override;
    QString Reserved4() override;
    int Reserved5() override;
    QString GetName() override;
    int Reserved6() override;
    void Reserved1() override;
    int Reserved2() override;
    void Destroy() override;
    bool Reserved8(const QString& str) override;
    int Notify(quint32 nCode, void* pData, qint32 nExtra) override;
    bool QueryInterface(int nId, void** ppInterface) override;
    void UnSDKRegisterEvent() override;
};
