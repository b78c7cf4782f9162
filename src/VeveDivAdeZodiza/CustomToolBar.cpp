// SPDX-License-Identifier: BSD-3-Clause
#include "CustomToolBar.h"

#include "HyperLinkLabel.h"
#include "ImageFile.h"
#include "LogLine.h"
#include "MainToolBar.h"
#include "MainToolbarConfigParse.h"

#include <CommonUtils.h>

#include <QHBoxLayout>
#include <QPixmap>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <new>

using mtb::kSrcMainToolBar;

namespace {

// Guards the process-wide window pointer against deletion while a device-service
// thread emits on the window: held around read-and-emit there and around clearing
// before deletion here. An emission on the window's own thread takes no lock: the
// window is deleted on that thread, so the two cannot meet, and the slot it runs at
// once may call into a host plug-in that waits for a service thread.
std::mutex& instanceMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::atomic<CustomToolBar*> s_pInstance{nullptr};
// The thread the window lives on, recorded when it is made.
std::atomic<QThread*> s_pWindowThread{nullptr};

template <typename Signal> void emitOnWindow(Signal signal)
{
    if (QThread::currentThread() == s_pWindowThread.load()) {
        if (CustomToolBar* pWindow = s_pInstance.load()) {
            Q_EMIT(pWindow->*signal)(true);
        }
        return;
    }
    const std::lock_guard<std::mutex> lock(instanceMutex());
    if (CustomToolBar* pWindow = s_pInstance.load()) {
        Q_EMIT(pWindow->*signal)(true);
    }
}

const int kLogoHeight = 47;

} // namespace

CustomToolBar* CustomToolBar::getInstance()
{
    if (CustomToolBar* pWindow = s_pInstance.load()) {
        return pWindow;
    }
    auto* pWindow = new CustomToolBar;
    const std::lock_guard<std::mutex> lock(instanceMutex());
    s_pWindowThread.store(pWindow->thread());
    s_pInstance.store(pWindow);
    return pWindow;
}

void CustomToolBar::releaseInstance()
{
    CustomToolBar* pWindow = nullptr;
    {
        const std::lock_guard<std::mutex> lock(instanceMutex());
        pWindow = s_pInstance.exchange(nullptr);
    }
    delete pWindow;
}

void CustomToolBar::emitRefeshUssd()
{
    emitOnWindow(&CustomToolBar::RefeshUssd);
}

void CustomToolBar::emitRefreshUssdWithUssdCmd()
{
    emitOnWindow(&CustomToolBar::RefreshUssdWithUssdCmd);
}

CustomToolBar::CustomToolBar()
    : QDialog(nullptr)
    , m_pMainToolBar(nullptr)
    , m_pHLayoutToolBar(nullptr)
    , m_pHyperLinkLabel(nullptr)
    , m_pQueryUssdTimer(nullptr)
    , m_bUssdQueryReady(false)
{
}

CustomToolBar::~CustomToolBar()
{
    {
        // The host may delete its frame, and this child window with it, before it
        // tears the plug-in down: no callback may find the window afterwards.
        const std::lock_guard<std::mutex> lock(instanceMutex());
        CustomToolBar* pThis = this;
        s_pInstance.compare_exchange_strong(pThis, nullptr);
    }
    delete m_pHyperLinkLabel;
    m_pHyperLinkLabel = nullptr;
    delete m_pHLayoutToolBar;
    m_pHLayoutToolBar = nullptr;
    delete m_pMainToolBar;
    m_pMainToolBar = nullptr;
    delete m_pQueryUssdTimer;
    m_pQueryUssdTimer = nullptr;
}

bool CustomToolBar::getLogoIndex()
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    const QString strLogo =
        CommonUtils::GetSettings(QStringLiteral("system"), QStringLiteral("logoconfig"));
    const QString strPng =
        CommonUtils::GetSettings(QStringLiteral("system"), QStringLiteral("supportpnglogo"));
    return strLogo == QLatin1String("1") && strPng == QLatin1String("1");
}

void CustomToolBar::InitLayout()
{
    const bool bLogo = getLogoIndex();
    const QString strLogoPath = CommonUtils::GetPluginLibraryPath() + QStringLiteral("/logo.png");
    // The first access to the model reads the configuration file.
    MainToolbarConfigParse* pConfig = MainToolbarConfigParse::getInstance();
    if (!pConfig) {
        return;
    }
    m_strToolbarBlankSize = pConfig->m_strBlankSize;
    // The default single space, like any text that is not a number, gives 0; so does a
    // negative number, which the layout would take for "the style's default margin".
    const int nBlankSize = qMax(0, m_strToolbarBlankSize.toInt(nullptr, 10));

    // Made a child from the start: filled first and reparented at setLayout, every
    // button would be polished and given fonts and palettes a second time.
    m_pMainToolBar = new MainToolBar(this);
    m_pMainToolBar->CreateToolBar();
    m_pMainToolBar->move(0, 0);
    m_pMainToolBar->setObjectName(QStringLiteral("MainToolBarUIPlugin_MainToolBar"));

    m_pHLayoutToolBar = new QHBoxLayout;
    m_pHyperLinkLabel = new HyperLinkLabel;
    if (m_pHLayoutToolBar && m_pHyperLinkLabel) {
        m_pHLayoutToolBar->setObjectName(QStringLiteral("MainToolBarUIPlugin_pHLayoutToolBar"));
        m_pHyperLinkLabel->setObjectName(QStringLiteral("MainToolBarUIPlugin_HyperLinkLabel"));
        if (bLogo) {
            // Decoded at the height shown; an unreadable file, or one that is no regular
            // file or too large, leaves the label without a picture.
            mtb::FileStamp stamp;
            const QString strLogoFile =
                mtb::imageFilePath(strLogoPath, &stamp, mtb::ImageLookup::AtPathOnly);
            const QPixmap pixmapLogo =
                strLogoFile.isEmpty() ? QPixmap()
                                      : mtb::cachedPixmap(strLogoFile, stamp, QSize(0, kLogoHeight),
                                                          mtb::ImageFit::Height, false);
            if (!pixmapLogo.isNull()) {
                m_pHyperLinkLabel->setPixmap(pixmapLogo);
            }
        }
        if (pConfig->m_strLogoLink == QLatin1String("true")) {
            m_pHyperLinkLabel->setCursor(Qt::PointingHandCursor);
        }
        m_pHLayoutToolBar->addWidget(m_pMainToolBar, 0);
        m_pHLayoutToolBar->addWidget(m_pHyperLinkLabel, 0, Qt::AlignRight);
        m_pHLayoutToolBar->setContentsMargins(0, 0, 0, 0);
        m_pHLayoutToolBar->setContentsMargins(0, 0, nBlankSize, 0);
        m_pHLayoutToolBar->update();
    }
    setLayout(m_pHLayoutToolBar);
}

void CustomToolBar::connectUssdSignals()
{
    CustomToolBar* pWindow = getInstance();
    connect(pWindow, &CustomToolBar::RefeshUssd, this, &CustomToolBar::refreshUssd);
    connect(pWindow, &CustomToolBar::RefreshUssdWithUssdCmd, this,
            &CustomToolBar::refreshUssdWithUssdCmd);
}

void CustomToolBar::SetLanguage()
{
    if (m_pMainToolBar) {
        m_pMainToolBar->SetLanguage();
    }
}

void CustomToolBar::UpdateItem()
{
    if (m_pMainToolBar) {
        m_pMainToolBar->UpdateItem();
    }
}

void CustomToolBar::SetFocusPlugin(QString name)
{
    if (m_pMainToolBar) {
        m_pMainToolBar->SetFocusPlugin(name);
    }
}

void CustomToolBar::UpdateConnectIcon(bool bConnect)
{
    if (m_pMainToolBar) {
        m_pMainToolBar->UpdateConnectIcon(bConnect);
    }
}

void CustomToolBar::RefeshUssdTooItem(bool bFlag1, bool bFlag2, unsigned int nUssdState,
                                      bool bFlag3)
{
    if (m_pMainToolBar) {
        m_pMainToolBar->RefeshUssdTooItem(bFlag1, bFlag2, nUssdState, bFlag3);
    }
}

void CustomToolBar::updateUSSDToolbarStatus(bool bRefresh)
{
    if (m_pMainToolBar) {
        m_pMainToolBar->updateUSSDToolbarStatus(bRefresh);
    }
}

void CustomToolBar::refreshUssd(bool bRefresh)
{
    if (bRefresh && m_pMainToolBar) {
        m_pMainToolBar->RefreshUssdTool(false);
    }
}

void CustomToolBar::refreshUssdWithUssdCmd(bool bRefresh)
{
    if (!bRefresh) {
        return;
    }
    if (!m_pQueryUssdTimer) {
        m_pQueryUssdTimer = new (std::nothrow) QTimer;
        if (!m_pQueryUssdTimer) {
            return;
        }
        connect(m_pQueryUssdTimer, &QTimer::timeout, this, &CustomToolBar::queryUssd);
    }
    // A running timer is left alone: two requests within a second make one query.
    if (!m_pQueryUssdTimer->isActive()) {
        m_pQueryUssdTimer->start(1000);
    }
}

void CustomToolBar::queryUssd()
{
    qCDebug(lcToolBar, "Start : %s %s: %s:", kSrcMainToolBar, __func__, MTB_TIME);
    // Until the host reports that USSD may be queried (0x102), the timer keeps asking.
    if (!m_bUssdQueryReady) {
        return;
    }
    if (m_pMainToolBar) {
        m_pMainToolBar->RefreshUssdTool(true);
    }
    if (m_pQueryUssdTimer) {
        m_pQueryUssdTimer->stop();
    }
    qCDebug(lcToolBar, "End: %s %s: %s:", kSrcMainToolBar, __func__, MTB_TIME);
}
