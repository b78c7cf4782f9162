// SPDX-License-Identifier: BSD-3-Clause
// The host's registry of loaded plug-ins, handed out by Startup::GetPluginContainer.
#pragma once

#include <QObject>
#include <QString>

class IPluginContainer
{
public:
    virtual ~IPluginContainer() {}
    virtual bool IsPluginLoaded(const QString& strId) = 0;
    // The number selects which object of the plug-in is wanted; callers always apply
    // qobject_cast (the interface query) to the result.
    virtual QObject* GetPlugin(const QString& strId, qint32 nNumber) = 0;
    virtual QString GetPluginName(const QString& strId) = 0;
    virtual QString GetPluginId(const QString& strName) = 0;
};
