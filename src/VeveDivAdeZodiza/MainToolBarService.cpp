// SPDX-License-Identifier: BSD-3-Clause
#include "MainToolBarService.h"

#include "CustomToolBar.h"
#include "HostIds.h"
#include "LogLine.h"

#include <DeviceService.h>
#include <HostRecords.h>
#include <IPluginContainer.h>
#include <PeerPlugins.h>
#include <Startup.h>

#include <cstring>

using mtb::kSrcService;

// Keeps one service and one guarded pointer to the toolbar window, both static, and turns host
// calls into operations on that window. Init has to run first: until it has fetched and prepared
// the window, ShowWindow fails, and FitSize, HideWindow and Notify do nothing to it. ShowWindow
// then places the window in the host's frame, and Notify maps codes to refreshes, a language
// change or a rebuild. ReleaseInstance takes it all down again. The QPointer turns null when the
// window is deleted elsewhere, which is what the null tests look for.
CMainToolBarUIService* CMainToolBarUIService::s_pInstance = nullptr;
QPointer<CustomToolBar> CMainToolBarUIService::m_pCustomToolBarReg;

CMainToolBarUIService* CMainToolBarUIService::GetInstance()
{
    try {
        if (!s_pInstance) {
            s_pInstance = new CMainToolBarUIService;
        }
    } catch (...) {
        return nullptr;
    }
    return s_pInstance;
}

// Works on static members, so it can run when no service was ever made. The service's destructor
// calls CustomToolBar::releaseInstance once more, so that function has to accept a second call.
void CMainToolBarUIService::ReleaseInstance()
{
    CustomToolBar::unregisterLeftoverCallbacks();
    if (m_pCustomToolBarReg) {
        CustomToolBar::releaseInstance();
        m_pCustomToolBarReg = nullptr;
    }
    if (s_pInstance) {
        delete s_pInstance;
        s_pInstance = nullptr;
    }
}

CustomToolBar* CMainToolBarUIService::registeredWindow()
{
    return m_pCustomToolBarReg;
}

CMainToolBarUIService::CMainToolBarUIService()
    : QObject(nullptr)
{
}

CMainToolBarUIService::~CMainToolBarUIService()
{
    try {
        CustomToolBar::releaseInstance();
    } catch (...) {
    }
    m_pCustomToolBarReg = nullptr;
}

bool CMainToolBarUIService::Init()
{
    // A repeated Init stops here, so signals and callbacks are not hooked up twice. If the window
    // was deleted meanwhile, the pointer is null and the whole setup runs again.
    if (m_pCustomToolBarReg) {
        return true;
    }
    m_pCustomToolBarReg = CustomToolBar::getInstance();
    if (!m_pCustomToolBarReg) {
        qCDebug(lcService, "%s: %s: fail to get menubar instance", kSrcService, __func__);
        return false;
    }
    m_pCustomToolBarReg->connectUssdSignals();
    m_pCustomToolBarReg->InitLayout();
    m_pCustomToolBarReg->RegisterCallBack();
    qCDebug(lcService, "%s: %s: called", kSrcService, __func__);
    return true;
}

bool CMainToolBarUIService::ShowWindow(QWidget* pParent, const QRect& rect)
{
    qCDebug(lcService, "%s: %s: called", kSrcService, __func__);
    if (!pParent) {
        qCDebug(lcService, "%s: %s: main frame pointer is NULL", kSrcService, __func__);
        return false;
    }
    if (!m_pCustomToolBarReg) {
        qCDebug(lcService, "%s: %s: fail to get menubar instance", kSrcService, __func__);
        return false;
    }
    CustomToolBar* pWindow = m_pCustomToolBarReg;
    pWindow->setObjectName(QStringLiteral("MainToolBarUIPlugin_CustomToolBar"));
    // From here on the dialog is a plain child widget of the host's frame.
    pWindow->setParent(pParent);
    // Reparenting moves a widget to its parent's origin and hides it, so place and visibility have
    // to be set afterwards. A rect from x 10 to x 109 gives a width of 100.
    pWindow->resize(rect.width(), rect.height());
    pWindow->move(rect.left(), rect.top());
    pWindow->setContentsMargins(4, 0, 1, 0);
    pWindow->setMouseTracking(true);
    pWindow->setVisible(true);
    return true;
}

void CMainToolBarUIService::FitSize(const QRect& rect)
{
    if (!m_pCustomToolBarReg) {
        qCDebug(lcService, "%s: %s: m_pCustomToolBarReg is NULL", kSrcService, __func__);
        return;
    }
    // QRect's width and height count both corners, as the host's rectangles do.
    m_pCustomToolBarReg->resize(rect.width(), rect.height());
    m_pCustomToolBarReg->move(rect.left(), rect.top());
}

void CMainToolBarUIService::HideWindow()
{
    // The window is only hidden and stays registered, so ShowWindow can bring it back without
    // another Init.
    if (m_pCustomToolBarReg) {
        m_pCustomToolBarReg->hide();
    }
}

int CMainToolBarUIService::GetToolbarHeight()
{
    return m_pCustomToolBarReg ? m_pCustomToolBarReg->height() : 0;
}

void CMainToolBarUIService::SetFocusPlugin(const QString& strName)
{
    CustomToolBar::getInstance()->SetFocusPlugin(strName);
}

// The result is 0 whether the code was handled, is unknown or came while there was no window.
int CMainToolBarUIService::Notify(quint32 nCode, void* pData, qint32)
{
    qCDebug(lcService, "%s: %s: %s: called", MTB_TIME, kSrcService, __func__);
    CustomToolBar* pWindow = m_pCustomToolBarReg;
    if (!pWindow) {
        return 0;
    }
    switch (nCode) {
    case kNotifyUssdQueryReady: {
        pWindow->setUssdQueryReady();
        int32_t nStatus = 0;
        // A non-zero return means the query failed; nStatus is then not looked at and neither
        // refresh runs. On success, status 2 takes the refresh with the USSD command, and any
        // other value, such as 0 or 3, takes the plain one.
        if (VELT_NetSrv_GetSrvStatus(&nStatus) != 0) {
            qCDebug(lcService, "<======== %s: %s: %s:  VELT_NetSrv_GetSrvStatus Failed", MTB_TIME,
                    kSrcService, __func__);
        } else if (nStatus == 2) {
            pWindow->refreshUssdWithUssdCmd(true);
        } else {
            pWindow->refreshUssd(true);
        }
        break;
    }
    case kNotifyLanguageChanged:
        pWindow->SetLanguage();
        // Texts and icons are made again: the connect button shows the state of now.
        updateUIOnConnection();
        break;
    case kNotifyUssdState:
        // Without a record there is no state to apply.
        if (pData) {
            UssdStateRecord record;
            // pData must point to at least sizeof(record) bytes. Copying them makes no demand on
            // the alignment of the host's buffer.
            std::memcpy(&record, pData, sizeof(record));
            pWindow->RefeshUssdTooItem(record.bFlag1 != 0, record.bFlag2 != 0, record.nUssdState,
                                       record.bFlag3 != 0);
        }
        break;
    case kNotifyConnectionChanged:
        updateUIOnConnection();
        break;
    case kNotifyUssdUnavailable:
        pWindow->updateUSSDToolbarStatus(false);
        break;
    case kNotifyUssdAvailable:
        pWindow->updateUSSDToolbarStatus(true);
        break;
    case kNotifyDeviceSwitched:
        // The buttons are rebuilt before the USSD state is applied to them.
        updateUIOnDeviceSwitch();
        // The rebuilt connect button starts with its configured face.
        updateUIOnConnection();
        // The guarded pointer is read again because the raw pWindow would not turn null if the
        // window went away during the two updates.
        if (m_pCustomToolBarReg) {
            m_pCustomToolBarReg->updateUSSDToolbarStatus(true);
        }
        break;
    default:
        break;
    }
    return 0;
}

void CMainToolBarUIService::updateUIOnConnection()
{
    qCDebug(lcService, "%s: %s: called", kSrcService, __func__);
    IPluginContainer* pContainer = Startup::GetPluginContainer();
    if (!pContainer) {
        return;
    }
    qCDebug(lcService, "%s: %s: %s:Get plugin container success", MTB_TIME, kSrcService, __func__);
    // qobject_cast gives null both for a null object and for one without the dial-up interface;
    // either way the connect icon stays as it is.
    auto* pDialup = qobject_cast<IDialupUIService*>(
        pContainer->GetPlugin(mtb::kDialupPluginId, mtb::kDialupObject));
    if (!pDialup) {
        return;
    }
    // The state is asked for now, not taken from a notification, so this also serves after a
    // language change or a rebuild.
    const bool bConnected = pDialup->IsConnected();
    if (m_pCustomToolBarReg) {
        m_pCustomToolBarReg->UpdateConnectIcon(bConnected);
    }
    qCDebug(lcService, "%s: %s: Exit", kSrcService, __func__);
}

void CMainToolBarUIService::updateUIOnDeviceSwitch()
{
    qCDebug(lcService, "%s: %s: called", kSrcService, __func__);
    if (m_pCustomToolBarReg) {
        m_pCustomToolBarReg->UpdateItem();
    }
    qCDebug(lcService, "%s: %s: Exit", kSrcService, __func__);
}

void CMainToolBarUIService::unSDKRegisterEvent()
{
    qCDebug(lcService, "%s: %s called", kSrcService, __func__);
    CustomToolBar::getInstance()->unSDKRegisterEvent();
    qCDebug(lcService, "%s: %s exit", kSrcService, __func__);
}
