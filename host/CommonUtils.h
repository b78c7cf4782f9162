// SPDX-License-Identifier: BSD-3-Clause
// Core library of the host: paths, settings, plug-in lists and the browser.
// Called on the GUI thread only.
#pragma once

#include "HostCoreExport.h"

#include <QString>
#include <QStringList>

class ILayoutPlugin;
class IDeviceMgrPlugin;

class HOST_CORE_EXPORT CommonUtils
{
public:
    // Root of every configuration, logo and icon path; no trailing slash.
    static QString GetPluginLibraryPath();
    // The setting's text; empty when it is not set.
    static QString GetSettings(const QString& strSection, const QString& strKey);
    // Ids of the UI plug-ins embedded in the main frame, in display order.
    static QStringList GetUIEmbedPlugibList();
    static ILayoutPlugin* GetLayoutPlugin();
    static IDeviceMgrPlugin* GetDeviceMgrPlugin();
    // Opens the address in the user's browser.
    static bool OpenUrl(const QString& strUrl);
};
