// SPDX-License-Identifier: BSD-3-Clause
// The host's device service on ModemManager (org.freedesktop.ModemManager1 on the
// system bus). start() installs it behind the VELT_* functions and returns at once: a
// thread of the service talks to the bus, keeps a cache of the modem that the VELT_*
// functions answer from without waiting, and calls the registered callbacks on that
// thread when the modem, its SIM or its registration changes.
#pragma once

#include "ModemManagerExport.h"
#include "ModemSnapshot.h"
#include "ServiceOptions.h"

namespace mm {

class MM_DEVSRV_EXPORT ModemManagerService
{
public:
    // False when the service already runs. Call before the plug-in loads.
    static bool start(const ServiceOptions& options);
    // Stops the thread and puts the simulated service back; callbacks still registered
    // are dropped. Call after the plug-in has unregistered. Waits a bounded time
    // (timeouts::kExitWaitMs): a thread the bus holds is left behind.
    static void stop();
    // A thread of the host's bus services was left behind, held by the bus: static
    // teardown would wait for it (and QtDBus's own thread) for ever, so the host ends
    // its process without it once its own data is saved.
    static bool threadsLeftBehind();
    static void noteThreadLeftBehind();
    static bool isRunning();

    // The modem as the VELT_* functions see it now.
    static ModemSnapshot snapshot();
    // Customisation name for the modem now; empty when there is none.
    static QString customisationName();
};

} // namespace mm
