// SPDX-License-Identifier: BSD-3-Clause
// The host on a real modem: the device service on ModemManager, and the dial-up and
// USSD plug-ins on it in the plug-in container in place of the simulated ones; the
// dial-up goes through NetworkManager when it manages the modem. Made before the toolbar
// plug-in loads; goes after it has shut down.
#pragma once

#include <modemmanager/DeviceSwitchWatch.h>
#include <modemmanager/ModemWatch.h>
#include <modemservices/ApnChooser.h>
#include <modemservices/DialupChooser.h>
#include <modemservices/ModemCommands.h>
#include <modemservices/ModemDialup.h>
#include <modemservices/ModemUssd.h>
#include <modemservices/NetworkManagerClient.h>
#include <modemservices/NetworkManagerDialup.h>
#include <modemservices/SimUnlock.h>

namespace dashboard {

class ModemManagerHost
{
public:
    ModemManagerHost();
    ModemManagerHost(const ModemManagerHost&) = delete;
    ModemManagerHost& operator=(const ModemManagerHost&) = delete;

    // The host settings the dashboard gives the services unless set already.
    static void setDefaultSettings();

private:
    // First in, last out: the service runs while the parts below exist.
    struct ServiceRun
    {
        ServiceRun();
        ~ServiceRun();
        ServiceRun(const ServiceRun&) = delete;
        ServiceRun& operator=(const ServiceRun&) = delete;
        mm::CommandTimeouts timeouts;
        int nRetryIntervalMs = 2000;
        mm::DialupChooser::Mode dialupMode = mm::DialupChooser::Mode::Auto;
    } m_service;

public:
    mm::ModemWatch watch;
    mm::ModemCommands commands;
    // The steps before any dial-up's connect.
    mm::SimUnlock unlock;
    mm::ApnChooser apnChooser;
    mm::ModemDialup modemManagerDialup;
    mm::NetworkManagerClient networkManager;
    mm::NetworkManagerDialup networkManagerDialup;
    // The host's dial-up plug-in: one of the two above.
    mm::DialupChooser dialup;
    mm::ModemUssd ussd;
    mm::DeviceSwitchWatch deviceSwitches;
};

} // namespace dashboard
