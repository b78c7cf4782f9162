// SPDX-License-Identifier: BSD-3-Clause
// The host's side of the toolbar plug-in's life: the interfaces it is driven by,
// from Init and ShowWindow to UnSDKRegisterEvent and Destroy.
#pragma once

#include "PluginLibrary.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class IMainToolbar;
class INotify;
class IUIPlugin;
class QWidget;

namespace dashboard {

class ToolbarPlugin
{
public:
    ToolbarPlugin() = default;
    ~ToolbarPlugin();
    ToolbarPlugin(const ToolbarPlugin&) = delete;
    ToolbarPlugin& operator=(const ToolbarPlugin&) = delete;

    // Loads the library and queries the plug-in object for IUIPlugin and INotify.
    bool load(const QString& strPluginDir, QString* pError);
    // Init, the toolbar service (QueryInterface 0x1002) and ShowWindow into pFrame.
    bool start(QWidget* pFrame, const QRect& rect, QString* pError);

    void fitSize(const QRect& rect);
    int notify(quint32 nCode, void* pData);
    // The host sets its current plug-in through the toolbar service.
    void setFocusPlugin(const QString& strName);
    int toolbarHeight() const;
    QObject* service() const { return m_pService; }
    const PluginLibrary& library() const { return m_library; }

    // UnSDKRegisterEvent, then Destroy, then the plug-in object goes; once only.
    void shutdown();

private:
    PluginLibrary m_library;
    QPointer<QObject> m_pObject;
    IUIPlugin* m_pUiPlugin = nullptr;
    INotify* m_pNotify = nullptr;
    QPointer<QObject> m_pService;
    IMainToolbar* m_pToolbar = nullptr;
    bool m_bInitialised = false;
};

} // namespace dashboard
