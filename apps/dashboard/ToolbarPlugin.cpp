// SPDX-License-Identifier: BSD-3-Clause
#include "ToolbarPlugin.h"

#include <PluginInterfaces.h>

namespace dashboard {

namespace {

// QueryInterface id of the toolbar service.
constexpr int kToolbarServiceId = 0x1002;

} // namespace

// Covers owners that never call shutdown, such as one whose start failed. The body runs before the
// member m_library is destroyed, so the plug-in object goes before the library wrapper does.
ToolbarPlugin::~ToolbarPlugin()
{
    shutdown();
}

bool ToolbarPlugin::load(const QString& strPluginDir, QString* pError)
{
    if (!m_library.load(strPluginDir, pError)) {
        return false;
    }
    m_pObject = m_library.instance();
    // These raw interface pointers belong to m_pObject and do not notice its deletion, so later
    // calls test the QPointer first.
    m_pUiPlugin = qobject_cast<IUIPlugin*>(m_pObject);
    m_pNotify = qobject_cast<INotify*>(m_pObject);
    if (!m_pUiPlugin || !m_pNotify) {
        *pError = QStringLiteral("the plug-in object (%1) answers neither IUIPlugin nor INotify")
                      .arg(QLatin1String(m_pObject->metaObject()->className()));
        // Clears both, so that a start after a failed load stops at its m_pUiPlugin test.
        m_pUiPlugin = nullptr;
        m_pNotify = nullptr;
        return false;
    }
    return true;
}

bool ToolbarPlugin::start(QWidget* pFrame, const QRect& rect, QString* pError)
{
    if (!m_pUiPlugin) {
        *pError = QStringLiteral("no plug-in loaded");
        return false;
    }
    // Set before Init runs, so that shutdown also calls UnSDKRegisterEvent and Destroy after an
    // Init that failed.
    m_bInitialised = true;
    if (!m_pUiPlugin->Init()) {
        *pError = QStringLiteral("the plug-in's Init failed");
        return false;
    }
    void* pService = nullptr;
    if (!m_pUiPlugin->QueryInterface(kToolbarServiceId, &pService) || !pService) {
        *pError =
            QStringLiteral("the plug-in hands out no toolbar service (QueryInterface 0x1002)");
        return false;
    }
    // The void pointer must hold the address of the QObject itself; the address of another base
    // would break this cast.
    m_pService = static_cast<QObject*>(pService);
    m_pToolbar = qobject_cast<IMainToolbar*>(m_pService);
    if (!m_pToolbar) {
        *pError = QStringLiteral("the toolbar service answers no IMainToolbar");
        return false;
    }
    if (!m_pUiPlugin->ShowWindow(pFrame, rect)) {
        *pError = QStringLiteral("the plug-in's ShowWindow failed");
        return false;
    }
    return true;
}

void ToolbarPlugin::fitSize(const QRect& rect)
{
    if (m_bInitialised && m_pObject) {
        m_pUiPlugin->FitSize(rect);
    }
}

int ToolbarPlugin::notify(quint32 nCode, void* pData)
{
    // Gives 0 without a call before start or once the object is gone.
    return m_bInitialised && m_pObject ? m_pNotify->Notify(nCode, pData, 0) : 0;
}

void ToolbarPlugin::setFocusPlugin(const QString& strName)
{
    if (m_pService && m_pToolbar) {
        m_pToolbar->SetFocusPlugin(strName);
    }
}

int ToolbarPlugin::toolbarHeight() const
{
    return m_pService && m_pToolbar ? m_pToolbar->GetToolbarHeight() : 0;
}

void ToolbarPlugin::shutdown()
{
    if (m_bInitialised && m_pObject) {
        // No device callback may outlive the window that Destroy deletes.
        m_pUiPlugin->UnSDKRegisterEvent();
        m_pUiPlugin->Destroy();
    }
    // Cleared so that a second call, such as the destructor's after an explicit shutdown, skips
    // Destroy.
    m_bInitialised = false;
    m_pToolbar = nullptr;
    m_pUiPlugin = nullptr;
    m_pNotify = nullptr;
    // The QPointer is null if the object is already gone and becomes null through this delete, so
    // a repeated call deletes nothing.
    delete m_pObject;
}

} // namespace dashboard
