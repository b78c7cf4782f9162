// SPDX-License-Identifier: BSD-3-Clause
#include "MainToolBarUIPlugin.h"

#include "LogLine.h"
#include "MainToolBarService.h"

using mtb::kSrcPlugin;

// Adapts the host's plug-in interface to the process-wide service and keeps no state of its own.
// The working calls fetch the service through GetInstance, which creates it on first use; without
// a service they return false or 0, or do nothing. Init has to come before ShowWindow, since the
// service has no window until then, and Destroy ends the service's life. Launch and the Reserved
// methods never reach the service.
CMainToolBarUIPlugin::CMainToolBarUIPlugin(QObject* pParent)
    : QObject(pParent)
{
}

bool CMainToolBarUIPlugin::ShowWindow(QWidget* pParent, const QRect& rect)
{
    qCDebug(lcPlugin, "%s: %s: called", kSrcPlugin, "ShowWindow");
    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    return pService && pService->ShowWindow(pParent, rect);
}

int CMainToolBarUIPlugin::Launch()
{
    return 0;
}

void CMainToolBarUIPlugin::HideWindow()
{
    if (CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance()) {
        pService->HideWindow();
    }
}

void CMainToolBarUIPlugin::FitSize(const QRect& rect)
{
    if (CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance()) {
        pService->FitSize(rect);
    }
}

int CMainToolBarUIPlugin::Reserved7()
{
    return 0;
}

bool CMainToolBarUIPlugin::Init()
{
    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    return pService && pService->Init();
}

int CMainToolBarUIPlugin::Reserved3()
{
    return 0;
}

QString CMainToolBarUIPlugin::Reserved4()
{
    return QString();
}

int CMainToolBarUIPlugin::Reserved5()
{
    return 0;
}

QString CMainToolBarUIPlugin::GetName()
{
    return QStringLiteral("MainToolBarUIPlugin");
}

int CMainToolBarUIPlugin::Reserved6()
{
    return 0;
}

void CMainToolBarUIPlugin::Reserved1() {}

int CMainToolBarUIPlugin::Reserved2()
{
    return 0;
}

void CMainToolBarUIPlugin::Destroy()
{
    // A later call that goes through GetInstance makes a fresh service, which has no window until
    // Init runs again.
    CMainToolBarUIService::ReleaseInstance();
}

bool CMainToolBarUIPlugin::Reserved8(const QString& str)
{
    return !str.isEmpty();
}

int CMainToolBarUIPlugin::Notify(quint32 nCode, void* pData, qint32 nExtra)
{
    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    return pService ? pService->Notify(nCode, pData, nExtra) : 0;
}

// Lends out the service without giving up ownership, so the pointer must not be used once Destroy
// has run. *ppInterface is written only on success. A void pointer carries no type, so the
// receiver has to cast it back to QObject* first.
bool CMainToolBarUIPlugin::QueryInterface(int nId, void** ppInterface)
{
    qCDebug(lcPlugin, "%s: %s called", kSrcPlugin, "QueryInterface");
    if (nId != kToolbarServiceId || !ppInterface) {
        return false;
    }
    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    if (!pService) {
        return false;
    }
    // The service's QObject face; the host asks it for IMainToolbar itself.
    *ppInterface = static_cast<QObject*>(pService);
    return true;
}

void CMainToolBarUIPlugin::UnSDKRegisterEvent()
{
    qCDebug(lcPlugin, "%s: %s called", kSrcPlugin, "UnSDKRegisterEvent");
    if (CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance()) {
        pService->unSDKRegisterEvent();
    }
    qCDebug(lcPlugin, "%s: %s exit", kSrcPlugin, "UnSDKRegisterEvent");
}
