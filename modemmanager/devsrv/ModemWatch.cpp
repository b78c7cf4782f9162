// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/ModemManagerService.h>
#include <modemmanager/ModemWatch.h>

#include <QMetaObject>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace mm {
namespace {

// Posts are made under the lock, and a watch leaves the list under it before it goes:
// no post reaches a deleted watch.
std::mutex s_mutex;
std::vector<ModemWatch*> s_listWatches;

} // namespace

ModemWatch::ModemWatch(QObject* pParent)
    : QObject(pParent)
    , m_snapshot(ModemManagerService::snapshot())
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    s_listWatches.push_back(this);
}

ModemWatch::~ModemWatch()
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    s_listWatches.erase(std::remove(s_listWatches.begin(), s_listWatches.end(), this),
                        s_listWatches.end());
}

void ModemWatch::notifyAll()
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    for (ModemWatch* pWatch : s_listWatches) {
        QMetaObject::invokeMethod(pWatch, "handleChange", Qt::QueuedConnection);
    }
}

void ModemWatch::handleChange()
{
    ModemSnapshot now = ModemManagerService::snapshot();
    if (now == m_snapshot) {
        return;
    }
    const ModemSnapshot before = std::exchange(m_snapshot, std::move(now));
    emit changed(before, m_snapshot);
}

} // namespace mm
