// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "SimExport.h"

#include <IPluginContainer.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace sim {

// IPluginContainer of the simulated host. Every call is recorded in the journal.
class SIM_CORE_EXPORT SimPluginContainer : public IPluginContainer
{
public:
    // A plug-in with an id and a name; the object answers GetPlugin for every number,
    // unless an object is set for a specific number with setPluginObject (a null one
    // makes that number answer null). Re-registering an id replaces its entry in place.
    void registerPlugin(const QString& strId, const QString& strName, QObject* pObject = nullptr,
                        bool bLoaded = true);
    void setPluginObject(const QString& strId, qint32 nNumber, QObject* pObject);
    void setLoaded(const QString& strId, bool bLoaded);
    void unregisterPlugin(const QString& strId);
    void clear();

    bool IsPluginLoaded(const QString& strId) override;
    // Null for a plug-in that is not loaded.
    QObject* GetPlugin(const QString& strId, qint32 nNumber) override;
    QString GetPluginName(const QString& strId) override;
    QString GetPluginId(const QString& strName) override;

private:
    struct Entry
    {
        QString strId;
        QString strName;
        bool bLoaded = true;
        QPointer<QObject> pObject;
        QHash<qint32, QPointer<QObject>> hashNumbered;
    };
    Entry* find(const QString& strId);
    void reindex();
    QList<Entry> m_listEntries;
    QHash<QString, int> m_hashById;
    QHash<QString, int> m_hashByName;
};

} // namespace sim
