// SPDX-License-Identifier: BSD-3-Clause
// Control and recording API of the simulated host core library (CommonUtils,
// Startup, Change). Tests and the demo dashboard set what the host answers here.
#pragma once

#include "SimExport.h"

#include <QString>
#include <QStringList>

#include <functional>

class ILayoutPlugin;
class IDeviceMgrPlugin;

namespace sim {

class SimPluginContainer;

class SIM_CORE_EXPORT SimHost
{
public:
    // Back to a fresh host: no settings, no plug-ins, empty lists and journal,
    // container present, OpenUrl answering true, translators removed, left-to-right.
    static void reset();

    static void setPluginLibraryPath(const QString& strPath);
    static void setSetting(const QString& strSection, const QString& strKey,
                           const QString& strValue);
    static void removeSetting(const QString& strSection, const QString& strKey);
    // Reads every key of an INI file as section/key settings; false when unreadable.
    static bool loadSettingsFile(const QString& strFile);
    static void setUIEmbedPluginList(const QStringList& listIds);

    // Not owned. Null makes the accessor answer null.
    static void setLayoutPlugin(ILayoutPlugin* pPlugin);
    static void setDeviceMgrPlugin(IDeviceMgrPlugin* pPlugin);

    // The container that Startup::GetPluginContainer hands out while available.
    static SimPluginContainer* container();
    static void setContainerAvailable(bool bAvailable);

    // OpenUrl records every address, then answers the handler's result (or the
    // preset result when no handler is set).
    static void setOpenUrlResult(bool bResult);
    static void setOpenUrlHandler(std::function<bool(const QString&)> handler);
    static QStringList openedUrls();

    // Loads "<strDirectory>/<strLanguage>.qm" as the one installed translator and sets
    // the application's layout direction from the language (right-to-left for ar, he).
    // "" or "en" without a file removes the translator. False when the file is missing
    // or unreadable; then no translator is installed, but language() and the layout
    // direction still follow strLanguage.
    static bool setLanguage(const QString& strLanguage, const QString& strDirectory);
    static QString language();

    // Ordered journal of every host, plug-in and device-service call, thread-safe.
    // Entries look like "CommonUtils::OpenUrl(http://x)" or "Dialup::ToggleConnection()".
    // It keeps the latest BoundedRecord::kLimit entries (so do the other records of the
    // simulated host): a test reads its own run whole, a long run stays bounded.
    static void record(const QString& strEntry);
    // Called with each new entry, on the thread that records it; empty to stop.
    static void setJournalObserver(std::function<void(const QString&)> observer);
    static QStringList journal();
    static void clearJournal();
    // Number of journal entries that start with the prefix, of those kept.
    static int count(const QString& strPrefix);
};

} // namespace sim
