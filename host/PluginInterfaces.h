// SPDX-License-Identifier: BSD-3-Clause
// Host plug-in interfaces. The host drives every plug-in through these abstract
// classes; their layout (destructor first, then the operations in this order) is
// the binary contract with the host, so nothing may be inserted or reordered.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QtPlugin>

class QWidget;

class IBaseInterface
{
public:
    virtual ~IBaseInterface() {}
    virtual void Reserved1() = 0;
    virtual int Reserved2() = 0;
};

class IDestroyEvent
{
public:
    virtual ~IDestroyEvent() {}
    // Called by the host at shutdown, after UnSDKRegisterEvent.
    virtual void Destroy() = 0;
    // Called by the host before Destroy so that no device callback outlives the plug-in.
    virtual void UnSDKRegisterEvent() = 0;
};

class IBasePlugin : public IBaseInterface, public IDestroyEvent
{
public:
    ~IBasePlugin() override {}
    virtual bool Init() = 0;
    // The Reserved operations' names and places are the host's; each is an operation of
    // its own, none overrides another.
    virtual int Reserved3() = 0; // NOLINT(bugprone-virtual-near-miss)
    virtual QString Reserved4() = 0;
    virtual int Reserved5() = 0; // NOLINT(bugprone-virtual-near-miss)
    virtual QString GetName() = 0;
    virtual int Reserved6() = 0; // NOLINT(bugprone-virtual-near-miss)
    // Hands out a further service object of the plug-in by numeric id.
    virtual bool QueryInterface(int nId, void** ppInterface) = 0;
};

class IUIPlugin : public IBasePlugin
{
public:
    ~IUIPlugin() override {}
    virtual bool ShowWindow(QWidget* pParent, const QRect& rect) = 0;
    virtual int Launch() = 0;
    virtual void HideWindow() = 0;
    virtual void FitSize(const QRect& rect) = 0;
    virtual int Reserved7() = 0; // NOLINT(bugprone-virtual-near-miss): the host's name
    virtual bool Reserved8(const QString& str) = 0;
};

class INotify
{
public:
    virtual ~INotify() {}
    // Host notifications by numeric code; pData points to a code-specific record.
    virtual int Notify(quint32 nCode, void* pData, qint32 nExtra) = 0;
};

class IMainToolbar
{
public:
    virtual ~IMainToolbar() {}
    virtual void SetFocusPlugin(const QString& strName) = 0;
    virtual int GetToolbarHeight() = 0;
};

Q_DECLARE_INTERFACE(IBasePlugin, "com.korvane.dashlume.plugin.IBasePlugin")
Q_DECLARE_INTERFACE(IUIPlugin, "com.korvane.dashlume.plugin.IUIPlugin")
Q_DECLARE_INTERFACE(INotify, "com.korvane.dashlume.plugin.INotify")
Q_DECLARE_INTERFACE(IMainToolbar, "com.korvane.dashlume.plugin.IMainToolbar")
