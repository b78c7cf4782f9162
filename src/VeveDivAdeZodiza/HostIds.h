// SPDX-License-Identifier: BSD-3-Clause
// Ids of the host's plug-ins as the plug-in compares them, and the object names
// other code finds widgets and actions by.
#pragma once

#include <PeerPlugins.h>

#include <QLatin1String>

namespace mtb {

inline const QLatin1String kDialupPluginId(peerplugins::kDialupPluginId);
inline const QLatin1String kUssdPluginId(peerplugins::kUssdPluginId);
inline const QLatin1String kMainMenuPluginId(peerplugins::kMainMenuPluginId);
inline const QLatin1String kUssdUiPluginName(peerplugins::kUssdUiPluginName);

using peerplugins::kDialupObject;
using peerplugins::kMainMenuObject;
using peerplugins::kUssdObject;
using peerplugins::kUssdUiObject;

// Object names other code finds widgets and actions by.
inline const QLatin1String kUiPluginActionName("MainToolBar_ActionToolBar");
inline const QLatin1String kConfigActionName("MainToolBar_ActionConfigToolbar");
inline const QLatin1String kMenuItemName("MainToolBar_MenuItem");

} // namespace mtb
