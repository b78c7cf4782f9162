// SPDX-License-Identifier: BSD-3-Clause
// What NetworkManager reports of the modem at one moment: its device (the one of type
// NM_DEVICE_TYPE_MODEM whose Udi is the modem's ModemManager path), the device's state,
// the connection active on it and its IP configuration.
#pragma once

#include "ModemServicesExport.h"

#include <QString>
#include <QStringList>

namespace mm {

struct MM_SERVICES_EXPORT NetworkManagerModem
{
    // Whether NetworkManager itself is on the bus: not known until the first answer.
    enum class Service { Unknown, Absent, Present };
    Service service = Service::Unknown;

    // False: NetworkManager has no device for the modem (or no modem is followed).
    bool bDevice = false;
    QString strDevicePath;
    bool bManaged = false;
    unsigned int nState = 0;       // NMDeviceState
    unsigned int nStateReason = 0; // NMDeviceStateReason of the last state
    QString strIpInterface;
    // The device's AvailableConnections, as NetworkManager lists them.
    QStringList listAvailableConnections;

    // The connection active on the device; empty path: none.
    QString strActivePath;
    QString strConnectionName;
    // "address/prefix", from the device's IP4Config and IP6Config.
    QStringList listIpv4Addresses;
    QStringList listIpv6Addresses;
    QStringList listDnsServers;

    // NetworkManager runs the modem: the dial-up goes through it.
    bool managesModem() const;
    // NM_DEVICE_STATE_ACTIVATED.
    bool isActivated() const;
    // On its way up, from NM_DEVICE_STATE_PREPARE to NM_DEVICE_STATE_SECONDARIES.
    bool isActivating() const;

    bool operator==(const NetworkManagerModem& other) const;
    bool operator!=(const NetworkManagerModem& other) const { return !(*this == other); }
};

} // namespace mm
