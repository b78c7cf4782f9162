// SPDX-License-Identifier: BSD-3-Clause
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>

namespace sim {

// Keeps the registered plug-ins in a list and finds them through two hashes that map an id and a
// name to a position in it. Because the hashes hold positions, they have to be brought up to date
// with every change to the list's order or to an entry's name. The host-side queries note
// themselves in the journal and then answer from the entries that registration filled. Nothing
// here locks.
void SimPluginContainer::registerPlugin(const QString& strId, const QString& strName,
                                        QObject* pObject, bool bLoaded)
{
    Entry entry;
    entry.strId = strId;
    entry.strName = strName;
    entry.bLoaded = bLoaded;
    entry.pObject = pObject;
    // A known id keeps its position, but its whole entry is replaced, including the objects set by
    // number.
    if (Entry* pExisting = find(strId)) {
        *pExisting = entry;
        // The new entry may carry another name, so the name index can't be kept.
        reindex();
    } else {
        m_listEntries.append(entry);
        const int nIndex = int(m_listEntries.size()) - 1;
        m_hashById.insert(strId, nIndex);
        // When two plug-ins share a name, the one registered first keeps it.
        if (!m_hashByName.contains(strName)) {
            m_hashByName.insert(strName, nIndex);
        }
    }
}

// Rebuilt from scratch because a removal shifts positions: with entry 1 of 0 to 2 gone, the former
// entry 2 sits at 1.
void SimPluginContainer::reindex()
{
    // By id, and by name to the first entry that carries it.
    m_hashById.clear();
    m_hashByName.clear();
    for (int i = 0; i < int(m_listEntries.size()); ++i) {
        m_hashById.insert(m_listEntries.at(i).strId, i);
        if (!m_hashByName.contains(m_listEntries.at(i).strName)) {
            m_hashByName.insert(m_listEntries.at(i).strName, i);
        }
    }
}

// An unknown id is ignored, so registerPlugin() has to come first.
void SimPluginContainer::setPluginObject(const QString& strId, qint32 nNumber, QObject* pObject)
{
    if (Entry* pEntry = find(strId)) {
        pEntry->hashNumbered.insert(nNumber, pObject);
    }
}

void SimPluginContainer::setLoaded(const QString& strId, bool bLoaded)
{
    if (Entry* pEntry = find(strId)) {
        pEntry->bLoaded = bLoaded;
    }
}

void SimPluginContainer::unregisterPlugin(const QString& strId)
{
    for (int i = 0; i < m_listEntries.size(); ++i) {
        if (m_listEntries.at(i).strId == strId) {
            m_listEntries.removeAt(i);
            reindex();
            // Ids are unique in the list, so there is no second match to look for.
            return;
        }
    }
}

void SimPluginContainer::clear()
{
    m_listEntries.clear();
    reindex();
}

bool SimPluginContainer::IsPluginLoaded(const QString& strId)
{
    SimHost::record(QStringLiteral("Container::IsPluginLoaded(%1)").arg(strId));
    const Entry* pEntry = find(strId);
    return pEntry && pEntry->bLoaded;
}

QObject* SimPluginContainer::GetPlugin(const QString& strId, qint32 nNumber)
{
    // The cast prints a negative number as its 32-bit pattern: -1 is logged as 0xffffffff.
    SimHost::record(QStringLiteral("Container::GetPlugin(%1,0x%2)")
                        .arg(strId, QString::number(static_cast<quint32>(nNumber), 16)));
    // A host hands out loaded plug-ins only.
    const Entry* pEntry = find(strId);
    if (!pEntry || !pEntry->bLoaded) {
        return nullptr;
    }
    const auto it = pEntry->hashNumbered.constFind(nNumber);
    // A number without an object of its own gets the plug-in's main object.
    return it != pEntry->hashNumbered.constEnd() ? it.value().data() : pEntry->pObject.data();
}

QString SimPluginContainer::GetPluginName(const QString& strId)
{
    SimHost::record(QStringLiteral("Container::GetPluginName(%1)").arg(strId));
    const Entry* pEntry = find(strId);
    return pEntry ? pEntry->strName : QString();
}

QString SimPluginContainer::GetPluginId(const QString& strName)
{
    SimHost::record(QStringLiteral("Container::GetPluginId(%1)").arg(strName));
    const auto it = m_hashByName.constFind(strName);
    return it != m_hashByName.constEnd() ? m_listEntries.at(it.value()).strId : QString();
}

// The pointer leads into the list and is good only until the list next changes.
SimPluginContainer::Entry* SimPluginContainer::find(const QString& strId)
{
    // Looked up as a real host does, not by walking every plug-in.
    const auto it = m_hashById.constFind(strId);
    return it != m_hashById.constEnd() ? &m_listEntries[it.value()] : nullptr;
}

} // namespace sim
