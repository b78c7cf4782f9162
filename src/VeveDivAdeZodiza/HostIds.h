// Ids of the host's plug-ins and the numbers of their objects in the container.
#pragma once

#include <QLatin1String>

namespace mtb {

inline const QLatin1String kDialupPluginId("92804312-432E-401F-96BB-1C20D852815D");
inline const QLatin1String kUssdPluginId("6ADFE6DA-E212-4087-8466-043AB06DF4EB");
inline const QLatin1String kMainMenuPluginId("FCDC307E-06DC-4dfa-AC83-834D0E306D48");
inline const QLatin1String kUssdUiPluginName("USSDUIPlugin");

enum : qint32 {
    kDialupObject = 0x4011,
    kUssdObject = 0x1001,
    kMainMenuObject = 0x1003,
    kUssdUiObject = 0
};

// Object names other code finds widgets and actions by.
inline const QLatin1String kUiPluginActionName("MainToolBar_ActionToolBar");
inline const QLatin1String kConfigActionName("MainToolBar_ActionConfigToolbar");
inline const QLatin1String kMenuItemName("MainToolBar_MenuItem");

} // namespace mtb
