// SPDX-License-Identifier: BSD-3-Clause
// Ids of the host's plug-ins as the plug-in compares them, and the object names
// other code finds widgets and actions by.
#pragma once

#include <PeerPlugins.h>

#include <QLatin1String>

namespace mtb {

inline const QLatin1String kDialupPluginId(host::kDialupPluginId);
inline const QLatin1String kUssdPluginId(host::kUssdPluginId);
inline const QLatin1String kMainMenuPluginId(host::kMainMenuPluginId);
inline const QLatin1String kUssdUiPluginName(host::kUssdUiPluginName);

using host::kDialupObject;
using host::kMainMenuObject;
using host::kUssdObject;
using host::kUssdUiObject;

// Object names other code finds widgets and actions by.
inline const QLatin1String kUiPluginActionName("MainToolBar_ActionToolBar");
inline const QLatin1String kConfigActionName("MainToolBar_ActionConfigToolbar");
inline const QLatin1String kMenuItemName("MainToolBar_MenuItem");

} // namespace mtb
