// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/DeviceSwitchWatch.h>

#include "ModemManagerLog.h"

#include <modemmanager/Timeouts.h>

#include <DeviceService.h>

#include <QMetaObject>

#include <atomic>
#include <mutex>

namespace mm {
namespace {

// The callback posts to the watch while holding the lock, and the watch clears the
// pointer under it before it goes: no post reaches a deleted watch. Posting does not
// wait for the watch's thread. One post at a time is out: a storm of events is not a
// storm of posts.
std::mutex s_mutex;
DeviceSwitchWatch* s_pWatch = nullptr;
bool s_bPosted = false;
// Every switch event the service told, posted or not: a toolbar made while one came
// may have read either side of it.
std::atomic<std::uint64_t> s_nEvents{0};

// A failed call counts as no name, so losing a device that had none is no change.
QByteArray currentCustomisation()
{
    char szName[VELT_CUSTOMIZE_NAME_BUFFER_SIZE] = {};
    return VELT_DevSrv_GetCustomizeName(szName) == VELT_OK ? QByteArray(szName) : QByteArray();
}

} // namespace

DeviceSwitchWatch::DeviceSwitchWatch(QObject* pParent)
    : QObject(pParent)
    , m_settle(this)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(timeouts::kDeviceSwitchSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &DeviceSwitchWatch::settle);
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        if (s_pWatch) {
            qCWarning(lcModemManager, "A device-switch watch exists already: this one stays idle");
            return;
        }
        s_pWatch = this;
    }
    m_bRegistered = VELT_DevSrv_RegisterDevMgrCallback(&DeviceSwitchWatch::onDeviceEvent) == 0;
    // Read once the callback is in: a modem or SIM that comes in between is an event, not a
    // switch the watch never hears of.
    m_baCustomisation = currentCustomisation();
    if (!m_bRegistered) {
        qCWarning(lcModemManager, "The device service refused the device-manager callback: "
                                  "device switches go unnoticed");
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_pWatch = nullptr;
    }
}

DeviceSwitchWatch::~DeviceSwitchWatch()
{
    if (m_bRegistered) {
        VELT_DevSrv_UnRegisterDevMgrCallback(&DeviceSwitchWatch::onDeviceEvent);
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_pWatch = nullptr;
        s_bPosted = false;
    }
}

bool DeviceSwitchWatch::onDeviceEvent(int32_t nEvent, void*)
{
    if (nEvent != VELT_DEV_EVENT_ARRIVED && nEvent != VELT_DEV_EVENT_REMOVED &&
        nEvent != VELT_DEV_EVENT_SIM_CHANGED) {
        return true;
    }
    ++s_nEvents;
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (s_pWatch && !s_bPosted) {
        s_bPosted = true;
        QMetaObject::invokeMethod(s_pWatch, "handleDeviceEvent", Qt::QueuedConnection);
    }
    return true;
}

void DeviceSwitchWatch::handleDeviceEvent()
{
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_bPosted = false;
    }
    // Each event puts the switch off again, until they settle.
    m_settle.start();
}

void DeviceSwitchWatch::noteToolbarCustomisation()
{
    // The count before the name: an event whose answers the name already shows is
    // counted by the time the toolbar is made.
    m_nEventsAtNote = s_nEvents;
    m_baCustomisation = currentCustomisation();
}

void DeviceSwitchWatch::noteToolbarMade()
{
    // The name before the count: a name that went and came back while the toolbar was
    // made has counted its first event by then.
    const QByteArray baNow = currentCustomisation();
    if (baNow != m_baCustomisation || s_nEvents != m_nEventsAtNote) {
        m_bToolbarUncertain = true;
        m_settle.start();
    }
}

void DeviceSwitchWatch::settle()
{
    const QByteArray baNow = currentCustomisation();
    const bool bChanged = baNow != m_baCustomisation || m_bToolbarUncertain;
    m_bToolbarUncertain = false;
    // Before the signal: a host that makes its toolbar again notes the name anew.
    m_baCustomisation = baNow;
    emit deviceSwitched(bChanged);
}

} // namespace mm
