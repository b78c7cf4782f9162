// SPDX-License-Identifier: BSD-3-Clause
// What the simulated host answers, shared by the core library's classes.
#pragma once

#include <sim/BoundedRecord.h>
#include <sim/SimPluginContainer.h>

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>
#include <mutex>

class ILayoutPlugin;
class IDeviceMgrPlugin;

namespace sim {

struct HostState
{
    // Guards every field but the container and the translator, which only the GUI
    // thread touches; the journal is written from device-service threads too.
    std::mutex mutex;
    QString strPluginLibraryPath;
    QHash<QPair<QString, QString>, QString> hashSettings;
    QStringList listEmbedded;
    ILayoutPlugin* pLayout = nullptr;
    IDeviceMgrPlugin* pDeviceMgr = nullptr;
    bool bContainerAvailable = true;
    bool bOpenUrlResult = true;
    std::function<bool(const QString&)> openUrlHandler;
    BoundedRecord<QString> listOpenedUrls;
    QString strLanguage;
    BoundedRecord<QString> listJournal;
    std::function<void(const QString&)> journalObserver;

    SimPluginContainer container;
    std::unique_ptr<QTranslator> pTranslator;
};

HostState& hostState();

} // namespace sim
