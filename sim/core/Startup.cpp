// SPDX-License-Identifier: BSD-3-Clause
#include "HostState.h"

#include <Startup.h>
#include <sim/SimHost.h>

#include <mutex>

// Hands out the shared container, or null while it is set unavailable; recording precedes locking
// because both use one mutex.
IPluginContainer* Startup::GetPluginContainer()
{
    sim::SimHost::record(QStringLiteral("Startup::GetPluginContainer()"));
    sim::HostState& state = sim::hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.bContainerAvailable ? &state.container : nullptr;
}
