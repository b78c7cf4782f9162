// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/DeviceSwitchWatch.h>

#include "ModemManagerLog.h"

#include <DeviceService.h>

#include <QMetaObject>

#include <mutex>

namespace mm {
namespace {

// The callback posts to the watch while holding the lock, and the watch clears the
// pointer under it before it goes: no post reaches a deleted watch. Posting does not
// wait for the watch's thread.
std::mutex s_mutex;
// The watch that onDeviceEvent posts to; a plain C callback brings no object of its own.
DeviceSwitchWatch* s_pWatch = nullptr;

// A failed call counts as no name, so losing a device that had none is no change.
QByteArray currentCustomisation()
{
    char szName[VELT_CUSTOMIZE_NAME_BUFFER_SIZE] = {};
    return VELT_DevSrv_GetCustomizeName(szName) == VELT_OK ? QByteArray(szName) : QByteArray();
}

} // namespace

DeviceSwitchWatch::DeviceSwitchWatch(QObject* pParent)
    : QObject(pParent)
    , m_baCustomisation(currentCustomisation())
{
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        if (s_pWatch) {
            qCWarning(lcModemManager, "A device-switch watch exists already: this one stays idle");
            return;
        }
        // Set before registering, so that an event arriving at once finds its watch; the lock is
        // released first because the callback takes it too.
        s_pWatch = this;
    }
    m_bRegistered = VELT_DevSrv_RegisterDevMgrCallback(&DeviceSwitchWatch::onDeviceEvent) == 0;
    if (!m_bRegistered) {
        qCWarning(lcModemManager, "The device service refused the device-manager callback: "
                                  "device switches go unnoticed");
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_pWatch = nullptr;
    }
}

DeviceSwitchWatch::~DeviceSwitchWatch()
{
    // An idle watch skips this: the pointer and the registration belong to another one.
    if (m_bRegistered) {
        VELT_DevSrv_UnRegisterDevMgrCallback(&DeviceSwitchWatch::onDeviceEvent);
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_pWatch = nullptr;
    }
}

bool DeviceSwitchWatch::onDeviceEvent(int32_t nEvent, void*)
{
    if (nEvent != VELT_DEV_EVENT_ARRIVED && nEvent != VELT_DEV_EVENT_REMOVED &&
        nEvent != VELT_DEV_EVENT_SIM_CHANGED) {
        return true;
    }
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (s_pWatch) {
        // Queued, so the name is read and the signal emitted on the watch's own thread, not the
        // service's.
        QMetaObject::invokeMethod(s_pWatch, "handleDeviceEvent", Qt::QueuedConnection);
    }
    return true;
}

// Emits for each posted event, also with false. If removal and arrival are both queued before this
// runs, the first call may already see the new name and report true, the second false.
void DeviceSwitchWatch::handleDeviceEvent()
{
    const QByteArray baNow = currentCustomisation();
    const bool bChanged = baNow != m_baCustomisation;
    m_baCustomisation = baNow;
    emit deviceSwitched(bChanged);
}

} // namespace mm
