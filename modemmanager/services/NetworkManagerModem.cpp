// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/NetworkManagerModem.h>

#include <nm-dbus-interface.h>

#include <tuple>

namespace mm {

// Answers from the stored fields alone, without a D-Bus call, whether the modem's device is
// managed, connecting or connected, and whether two states are equal.
bool NetworkManagerModem::managesModem() const
{
    return service == Service::Present && bDevice && bManaged && nState > NM_DEVICE_STATE_UNMANAGED;
}

bool NetworkManagerModem::isActivated() const
{
    return bDevice && nState == NM_DEVICE_STATE_ACTIVATED;
}

bool NetworkManagerModem::isActivating() const
{
    // In NetworkManager's numbers this is 40 to 99, so disconnected (30) and deactivating (110)
    // are both outside.
    return bDevice && nState >= NM_DEVICE_STATE_PREPARE && nState < NM_DEVICE_STATE_ACTIVATED;
}

bool NetworkManagerModem::operator==(const NetworkManagerModem& other) const
{
    const auto fields = [](const NetworkManagerModem& m) {
        // A field left out here could change without the two states comparing as different.
        return std::tie(m.service, m.bDevice, m.strDevicePath, m.bManaged, m.nState, m.nStateReason,
                        m.strIpInterface, m.listAvailableConnections, m.strActivePath,
                        m.strConnectionName, m.listIpv4Addresses, m.listIpv6Addresses,
                        m.listDnsServers);
    };
    return fields(*this) == fields(other);
}

} // namespace mm
