// SPDX-License-Identifier: BSD-3-Clause
// The host's side of a device switch. A modem plugged in or unplugged, or a new SIM,
// reaches the device-manager callbacks on a thread of the device service; the watch
// carries it to its own thread and says whether the customisation name changed with
// it. The toolbar reads its configuration once, when it is made: on a new
// customisation name the host makes the toolbar again, otherwise notification 0x249
// is enough. Events in quick succession (a SIM swap, a storm of operator changes) are
// one device switch, with the state they leave, once they have settled:
// timeouts::kDeviceSwitchSettleMs (200 ms) after the last. Rebuilding the toolbar for
// each would stall the host's GUI thread for as long as the storm lasts.
#pragma once

#include "ModemManagerExport.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <cstdint>

namespace mm {

class MM_DEVSRV_EXPORT DeviceSwitchWatch : public QObject
{
    Q_OBJECT

public:
    // Registers with VELT_DevSrv_RegisterDevMgrCallback; one watch at a time.
    explicit DeviceSwitchWatch(QObject* pParent = nullptr);
    ~DeviceSwitchWatch() override;

    bool isRegistered() const { return m_bRegistered; }
    // The customisation name the host's toolbar has: the one noted last or the one of the
    // last switch; empty when there was none (the common section).
    QByteArray customisationName() const { return m_baCustomisation; }
    // The host is about to make its toolbar, which reads the customisation name as it
    // starts: the next switch compares with the name the device service gives now, not
    // with the state the watch last settled on. Called before the toolbar reads it, a
    // change in between is a switch still to come.
    void noteToolbarCustomisation();
    // The host has made its toolbar. Where the name changed or a switch came meanwhile,
    // the toolbar may have read either name: the next switch counts as a change.
    void noteToolbarMade();

signals:
    // On the watch's thread, once the device events have settled; changed against what
    // the toolbar has.
    void deviceSwitched(bool bCustomisationChanged);

private:
    static bool onDeviceEvent(int32_t nEvent, void* pData);
    // Queued to the watch's thread by name from the service's thread.
    Q_INVOKABLE void handleDeviceEvent();
    void settle();

    QByteArray m_baCustomisation;
    std::uint64_t m_nEventsAtNote = 0;
    bool m_bToolbarUncertain = false;
    bool m_bRegistered = false;
    QTimer m_settle;
};

} // namespace mm
