// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/ModemManagerService.h>

#include "ModemManagerBackend.h"
#include "ModemManagerClient.h"
#include "ModemManagerLog.h"

#include <modemmanager/ModemWatch.h>
#include <modemmanager/Timeouts.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace mm {
namespace {

// Started and stopped on the host's GUI thread.
struct Running
{
    ModemManagerBackend backend;
    QThread thread;

    explicit Running(const ServiceOptions& options)
        : backend(options.hashOperators)
    {
    }
};

std::unique_ptr<Running>& running()
{
    static std::unique_ptr<Running> s_running;
    return s_running;
}

std::atomic<bool>& leftBehind()
{
    static std::atomic<bool> s_bLeftBehind{false};
    return s_bLeftBehind;
}

// Services whose thread the bus held when they were stopped: kept until the thread
// ends, should the bus let it go.
std::vector<std::unique_ptr<Running>>& stranded()
{
    static std::vector<std::unique_ptr<Running>> s_listStranded;
    return s_listStranded;
}

void reapStranded()
{
    auto& listStranded = stranded();
    listStranded.erase(std::remove_if(listStranded.begin(), listStranded.end(),
                                      [](const std::unique_ptr<Running>& pService) {
                                          return pService->thread.isFinished();
                                      }),
                       listStranded.end());
}

} // namespace

bool ModemManagerService::start(const ServiceOptions& options)
{
    if (running()) {
        return false;
    }
    reapStranded();
    running() = std::make_unique<Running>(options);
    Running& service = *running();
    service.thread.setObjectName(QStringLiteral("ModemManager"));
    ModemManagerBackend* pBackend = &service.backend;
    pBackend->setChangeHook(&ModemWatch::notifyAll);
    auto* pClient = new ModemManagerClient(
        options, [pBackend](const ModemSnapshot& snapshot) { pBackend->publish(snapshot); });
    pClient->moveToThread(&service.thread);
    QObject::connect(&service.thread, &QThread::started, pClient, &ModemManagerClient::start);
    QObject::connect(&service.thread, &QThread::finished, pClient, &QObject::deleteLater);
    sim::installDeviceBackend(pBackend);
    service.thread.start();
    return true;
}

void ModemManagerService::stop()
{
    if (!running()) {
        return;
    }
    running()->thread.quit();
    if (!running()->thread.wait(timeouts::kExitWaitMs)) {
        // The bus holds the thread (a frozen bus daemon): it is left behind with what it
        // uses, and the simulated service takes over; the host ends without it.
        qCWarning(lcModemManager,
                  "ModemManager: the service's thread did not end within %d ms (the system bus "
                  "does not answer): left behind",
                  timeouts::kExitWaitMs);
        sim::installDeviceBackend(nullptr);
        leftBehind() = true;
        stranded().push_back(std::move(running()));
        return;
    }
    // The thread's last writes were made under the backend's lock; taking it once more
    // orders them before the teardown for any checker that cannot see into QThread::wait.
    running()->backend.snapshot();
    sim::installDeviceBackend(nullptr);
    running().reset();
}

bool ModemManagerService::threadsLeftBehind()
{
    return leftBehind();
}

void ModemManagerService::noteThreadLeftBehind()
{
    leftBehind() = true;
}

bool ModemManagerService::isRunning()
{
    return bool(running());
}

ModemSnapshot ModemManagerService::snapshot()
{
    return running() ? running()->backend.snapshot() : ModemSnapshot();
}

QString ModemManagerService::customisationName()
{
    return running() ? running()->backend.customisationName() : QString();
}

} // namespace mm
