// SPDX-License-Identifier: BSD-3-Clause
// Arbitrary sequences of host notifications (known codes favoured, arbitrary
// UssdStateRecords or none), device-service callbacks with arbitrary events and
// statuses (or no data), arbitrary answers of the device service (statuses, IMSI and
// number fields without NUL) and the USSD plug-in, and button presses, all against one
// built toolbar window in the dynamic-SIM mode. Queued work runs at the end of
// each input; the window must survive every input with the same set of buttons.
#include <CustomToolBar.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>

#include <HostNotifications.h>
#include <HostRecords.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>
#include <sim/SimPlugins.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using sim::DevFn;
using sim::SimDeviceService;
using sim::SimHost;

const char kConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <toolbar name="xframe">
    <item module="DialupPlugin" icon="connect" id="IDS_CONNECT">43016</item>
    <item module="XFramePlugin" icon="email" id="IDS_XFRAME_EMAIL">43022</item>
    <item module="XFramePlugin" infixpos="SMS" icon="free" id="IDS_XFRAME_FREEUNITS">43023</item>
    <item module="XFramePlugin" type="DROPDOWNWHOLE" menu="ussdmenu" icon="ussd"
          id="IDS_XFRAME_USSDMENU"/>
    <item module="XFramePlugin" icon="ussd" id="IDS_XFRAME_USSD">43035</item>
    <item module="XFramePlugin" icon="ussd" id="IDS_XFRAME_USSD_POSTPAID">43047</item>
    <item module="XFramePlugin" icon="ussd" id="IDS_USSD_COMMON">43057</item>
    <item module="XFramePlugin" icon="ussd" id="IDS_XFRAME_SMSUSSD">43070</item>
  </toolbar>
  <customize name="common">
    <menu name="xframe">
      <popupmenu parent="ussdmenu">
        <item action="add" id="IDS_USSD_BALANCE" icon="balance.png">43035</item>
        <item action="add" id="IDS_USSD_TOPUP" icon="topup.png">43047</item>
      </popupmenu>
    </menu>
  </customize>
</config>
)";

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

[[noreturn]] void fail(const char* pWhat)
{
    std::fprintf(stderr, "fuzz_notify: invariant broken: %s\n", pWhat);
    std::abort();
}

// Consumes the input front to back; an exhausted input reads as zeros.
class Input
{
public:
    Input(const uint8_t* pData, size_t nSize)
        : m_pData(pData)
        , m_nSize(nSize)
    {
    }
    bool atEnd() const { return m_nSize == 0; }
    uint8_t byte()
    {
        if (m_nSize == 0) {
            return 0;
        }
        --m_nSize;
        return *m_pData++;
    }
    uint32_t u32()
    {
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i) {
            n |= uint32_t(byte()) << (8 * i);
        }
        return n;
    }
    QByteArray bytes(int nMax)
    {
        const int nLength = qMin<int>(byte() % (nMax + 1), int(m_nSize));
        const QByteArray ba(reinterpret_cast<const char*>(m_pData), nLength);
        m_pData += nLength;
        m_nSize -= size_t(nLength);
        return ba;
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
};

// The simulated host with the built and shown window, made once.
struct Host
{
    QTemporaryDir dir;
    sim::SimEnvironment env;
    QWidget frame;
    std::unique_ptr<sim::FakeLayoutPlugin> pLayout;
    std::unique_ptr<sim::FakeMainMenuPlugin> pMainMenu;
    int nActions = 0;

    // Fakes of its own, registered in place of the environment's.
    void installRecordingFakes()
    {
        pLayout = std::make_unique<sim::FakeLayoutPlugin>();
        pMainMenu = std::make_unique<sim::FakeMainMenuPlugin>();
        SimHost::setLayoutPlugin(pLayout.get());
        SimHost::container()->registerPlugin(QLatin1String(peerplugins::kMainMenuPluginId),
                                             QStringLiteral("MainMenuPlugin"), pMainMenu.get());
    }
};

Host* g_pHost = nullptr;

bool writePng(const QString& strPath)
{
    QDir().mkpath(strPath.left(strPath.lastIndexOf(QLatin1Char('/'))));
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    return image.save(strPath, "PNG");
}

MainToolBar* toolBar()
{
    CustomToolBar* pWindow = CMainToolBarUIService::registeredWindow();
    return pWindow ? pWindow->mainToolBar() : nullptr;
}

void notify(Input& in, CMainToolBarUIService* pService)
{
    const uint8_t nPick = in.byte();
    const quint32 nCode =
        nPick < 224 ? kHostNotifications[nPick % kHostNotificationCount].nCode : in.u32();
    UssdStateRecord record;
    const QByteArray baRecord = in.bytes(sizeof(record));
    std::memset(&record, 0, sizeof(record));
    std::memcpy(&record, baRecord.constData(), size_t(baRecord.size()));
    // A record is passed unless the input asks for none.
    void* pData = (in.byte() & 3) == 0 ? nullptr : &record;
    pService->Notify(nCode, pData, qint32(in.u32()));
}

void deviceEvent(Input& in)
{
    const uint8_t nPick = in.byte();
    const int32_t nEvent = nPick < 128 ? 0x19c9 : int32_t(in.u32());
    int32_t nPayload = int32_t(in.u32());
    OnDevMgrInitEventCB(nEvent, (nPick & 1) ? &nPayload : nullptr);
}

void networkEvent(Input& in)
{
    const uint8_t nPick = in.byte();
    const uint32_t nEvent = nPick < 192 ? nPick % 12 : in.u32();
    const uint8_t nData = in.byte();
    int32_t nStatus = (nData & 2) ? 2 : int32_t(in.u32());
    OnNetSrvEventCB(nEvent, (nData & 1) ? &nStatus : nullptr);
}

void deviceServiceAnswers(Input& in)
{
    const uint8_t nPick = in.byte();
    SimDeviceService::setResult(DevFn::GetSrvStatus, (nPick & 1) ? int32_t(in.u32()) : 0);
    SimDeviceService::setSrvStatus((nPick & 2) ? 2 : int32_t(in.u32()));
    SimDeviceService::setResult(DevFn::GetImsiInfo, (nPick & 4) ? int32_t(in.u32()) : 0);
    // Up to 40 bytes: more than the buffer, so also without any NUL.
    SimDeviceService::setImsi(in.bytes(40));
}

void ussdAnswers(Input& in)
{
    const uint8_t nPick = in.byte();
    g_pHost->env.ussd.setStatus(nPick & 1, nPick & 2);
    g_pHost->env.ussd.setDynamicFlags(nPick & 4, int(in.u32()));
}

// The SIM's own-number memory: its description, the read status and the raw number
// field (up to 130 bytes, so also a full field without any NUL).
void numberMemoryAnswers(Input& in)
{
    const uint8_t nPick = in.byte();
    SimDeviceService::setUserNumMemAbility(in.byte() % 4, in.byte() % 4, in.byte() % 4,
                                           in.byte() % 4, in.byte() % 4);
    SimDeviceService::setResult(DevFn::GetUserNumMemAbility, (nPick & 1) ? int32_t(in.u32()) : 0);
    SimDeviceService::setResult(DevFn::ReadUserNumItem, (nPick & 2) ? int32_t(in.u32()) : 0);
    SimDeviceService::setUserNumber(nPick % 4, in.bytes(130));
}

// A press on one of the buttons or menu entries, as the user makes it.
void press(Input& in)
{
    const QList<ActionInfo*>& listActions = toolBar()->actionList();
    const uint8_t nPick = in.byte();
    if (!listActions.isEmpty()) {
        listActions.at(nPick % int(listActions.size()))->pAction->trigger();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(discardMessages);
    new QApplication(*pArgc, *pArgv);
    // Pixmaps of every rebuild would pile up in Qt's cache across runs, and libFuzzer
    // checks for leaks after every run that leaves more allocations than it found.
    QPixmapCache::setCacheLimit(0);

    g_pHost = new Host;
    const QString strRoot = g_pHost->dir.path();
    SimHost::setPluginLibraryPath(strRoot);
    SimHost::setSetting(QStringLiteral("xframe"), QStringLiteral("iconsuffix"),
                        QStringLiteral("s"));
    QDir().mkpath(strRoot + QStringLiteral("/plugins/XFramePlugin"));
    QFile file(strRoot + QStringLiteral("/plugins/XFramePlugin/Config.xml"));
    if (!file.open(QIODevice::WriteOnly) || file.write(kConfig) != qint64(sizeof(kConfig) - 1)) {
        fail("cannot write the configuration");
    }
    file.close();
    const QStringList listIcons = {QStringLiteral("DialupPlugin/connect_s"),
                                   QStringLiteral("XFramePlugin/email_s"),
                                   QStringLiteral("XFramePlugin/free_s"),
                                   QStringLiteral("XFramePlugin/ussd_s"),
                                   QStringLiteral("XFramePlugin/balance.png"),
                                   QStringLiteral("Home/Home_001"),
                                   QStringLiteral("SMS/SMS_001")};
    for (const QString& strIcon : listIcons) {
        if (!writePng(strRoot + QStringLiteral("/plugins/") + strIcon)) {
            fail("cannot write an icon");
        }
    }
    g_pHost->installRecordingFakes();
    // The dynamic-SIM mode: the USSD buttons then follow the SIM's IMSI as well.
    g_pHost->env.ussd.setDynamicMatch(true);

    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    if (!pService || !pService->Init() ||
        !pService->ShowWindow(&g_pHost->frame, QRect(0, 0, 799, 59)) || !toolBar()) {
        fail("the window was not built");
    }
    g_pHost->frame.show();
    g_pHost->nActions = int(toolBar()->actionList().size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    Input in(pData, nSize);
    for (int nStep = 0; nStep < 64 && !in.atEnd(); ++nStep) {
        switch (in.byte() % 12) {
        case 0:
        case 1:
        case 2:
            notify(in, pService);
            break;
        case 3:
            deviceEvent(in);
            break;
        case 4:
            networkEvent(in);
            break;
        case 5:
            deviceServiceAnswers(in);
            break;
        case 6:
            ussdAnswers(in);
            break;
        case 7:
            // A language without a file still switches the layout direction.
            SimHost::setLanguage((in.byte() & 1) ? QStringLiteral("ar") : QStringLiteral("en"),
                                 QString());
            break;
        case 8:
            pService->SetFocusPlugin(QString::fromUtf8(in.bytes(16)));
            break;
        case 9:
            press(in);
            break;
        case 10:
            numberMemoryAnswers(in);
            break;
        default:
            QCoreApplication::processEvents();
            break;
        }
    }
    QCoreApplication::processEvents();

    // Nothing the host or the device says takes the window apart, and every rebuild
    // makes the same buttons again.
    MainToolBar* pToolBar = toolBar();
    if (!pToolBar) {
        fail("the window is gone");
    }
    if (int(pToolBar->actionList().size()) != g_pHost->nActions) {
        fail("the set of buttons changed");
    }
    for (const ActionInfo* pInfo : pToolBar->actionList()) {
        if (!pInfo->pAction || pToolBar->getActionIndex(pInfo->pAction) < 0) {
            fail("a record lost its action");
        }
    }

    // What the simulated host recorded goes after each input: a long run stays flat.
    g_pHost->env.clearRecords();
    g_pHost->pLayout->clearCalls();
    g_pHost->pMainMenu->clearCalls();
    return 0;
}
