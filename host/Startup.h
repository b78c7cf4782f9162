// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "HostCoreExport.h"

class IPluginContainer;

class HOST_CORE_EXPORT Startup
{
public:
    // The host's plug-in container; null while the host has none.
    static IPluginContainer* GetPluginContainer();
};
