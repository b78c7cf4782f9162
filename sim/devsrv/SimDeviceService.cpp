// SPDX-License-Identifier: BSD-3-Clause
#include <sim/BoundedRecord.h>
#include <sim/DeviceBackend.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace sim {
namespace {

// Answers the VELT_* C functions, either from an installed DeviceBackend or from the simulation.
// Without a backend, a VELT_* function locks the single ServiceState and goes through enter(),
// which records the call and then throws or yields the status; outputs are written only for status
// 0. The SimDeviceService methods set the answers and read the records under the same mutex.
// Events go to a copy of the registered callbacks with the mutex released, on the calling thread
// or on a worker that is joined.
constexpr std::size_t kFunctionCount = static_cast<std::size_t>(DevFn::ReadUserNumItem) + 1;

// The enumerators run from 0 without gaps and serve as array indexes. kFunctionCount is derived
// from ReadUserNumItem, 10 + 1 = 11, so that one must stay last, or the arrays become too short
// for the functions after it.
std::size_t indexOf(DevFn fn)
{
    return static_cast<std::size_t>(fn);
}

// Everything the service answers and records; every access holds the mutex, as the
// plug-in and the tests call in from several threads.
struct ServiceState
{
    std::mutex mutex;
    // An empty entry means that no status was set, which differs from a set 0: ReadUserNumItem
    // returns 1 for an unknown index in the first case and 0 in the second.
    std::array<std::optional<int32_t>, kFunctionCount> results;
    std::array<bool, kFunctionCount> throws{};
    int32_t nSrvStatus = 0;
    QByteArray baCustomizeName;
    QByteArray baImsi;
    std::array<int32_t, 5> ability{};
    QHash<int32_t, QByteArray> hashUserNumbers;
    BoundedRecord<QString> listCalls;
    // Unlike listCalls this has no bound: after 70000 calls of one function it says 70000, while
    // the list holds the latest 65536 names.
    std::array<int, kFunctionCount> callCounts{};
    BoundedRecord<int32_t> listReadIndexes;
    std::vector<VELT_DevEventCallback> devInitCallbacks;
    std::vector<VELT_DevEventCallback> devMgrCallbacks;
    std::vector<VELT_NetEventCallback> netCallbacks;

    // Shares the code of reset(), so the first test starts from the same state as every test that
    // resets.
    ServiceState() { restoreDefaults(); }

    // Sets every field but the mutex; a new field needs its default here too, or its value leaks
    // from one test into the next. Once the state is shared, the caller holds the mutex.
    void restoreDefaults()
    {
        results.fill(std::nullopt);
        throws.fill(false);
        nSrvStatus = 0;
        baCustomizeName = QByteArrayLiteral("common");
        baImsi = QByteArrayLiteral("262011234567890");
        ability = {0, 1, 1, 0, 0};
        hashUserNumbers.clear();
        hashUserNumbers.insert(1, QByteArrayLiteral("+4915112345678"));
        listCalls.clear();
        callCounts.fill(0);
        listReadIndexes.clear();
        devInitCallbacks.clear();
        devMgrCallbacks.clear();
        netCallbacks.clear();
    }
};

ServiceState& serviceState()
{
    static ServiceState state;
    return state;
}

// Kept outside ServiceState and read without its mutex. The release store pairs with the acquire
// load, so a thread that sees the pointer also sees the backend as it was built before the
// install.
std::atomic<DeviceBackend*> s_pBackend{nullptr};

DeviceBackend* backend()
{
    return s_pBackend.load(std::memory_order_acquire);
}

// Records the call, then throws if the test asked for it. The caller holds the lock;
// the journal has a lock of its own that is never held while calling here.
int32_t enter(ServiceState& state, DevFn fn, int32_t nDefaultStatus = 0)
{
    const QString strName = SimDeviceService::name(fn);
    state.listCalls.append(strName);
    ++state.callCounts[indexOf(fn)];
    // The journal observer runs inside this call, on this thread and with the service's mutex
    // still held. It must therefore not call SimDeviceService or a simulated VELT_* function,
    // which would lock the same mutex again. An entry reads "DevSrv::VELT_DevSrv_GetImsiInfo".
    SimHost::record(QStringLiteral("DevSrv::") + strName);
    // Comes after the recording, so a throwing call is counted as well, and before the result, so
    // setThrows() wins over setResult(). The caller's lock_guard frees the mutex as the exception
    // passes.
    if (state.throws[indexOf(fn)]) {
        throw std::runtime_error("simulated failure of " + strName.toStdString());
    }
    return state.results[indexOf(fn)].value_or(nDefaultStatus);
}

// Copies the raw bytes, at most nSize; a NUL follows only when there is room.
void copyRaw(const QByteArray& baRaw, char* pBuffer, std::size_t nSize)
{
    // With nSize 128, the 14 bytes of "+4915112345678" are copied and the NUL goes to index 14; a
    // value of 128 bytes or more fills the buffer and gets no NUL. The buffer must have room for
    // nSize bytes.
    const std::size_t nCopy = std::min(static_cast<std::size_t>(baRaw.size()), nSize);
    std::memcpy(pBuffer, baRaw.constData(), nCopy);
    if (nCopy < nSize) {
        pBuffer[nCopy] = '\0';
    }
}

// The member pointer picks the list, so one template serves the device and the network callback
// types. A null callback is recorded and gets the status but is not stored. A callback registered
// twice is stored twice and runs twice per event.
template <typename Callback>
int32_t registerCallback(DevFn fn, std::vector<Callback> ServiceState::*pList, Callback pCallback)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    const int32_t nStatus = enter(state, fn);
    if (nStatus == 0 && pCallback) {
        (state.*pList).push_back(pCallback);
    }
    return nStatus;
}

// Removes the callback even when the call fails, so that none outlives its owner.
template <typename Callback>
int32_t unregisterCallback(DevFn fn, std::vector<Callback> ServiceState::*pList, Callback pCallback)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    std::vector<Callback>& list = state.*pList;
    // Erases the first match only, so a callback registered twice stays registered once. An
    // unknown one changes nothing and gets the same status.
    const auto it = std::find(list.begin(), list.end(), pCallback);
    if (it != list.end()) {
        list.erase(it);
    }
    // Has to follow the removal, because enter() throws when the test asked for it.
    return enter(state, fn);
}

// Returns a copy, so the caller can walk it without the lock while other threads register and
// unregister.
template <typename Callback>
std::vector<Callback> callbacks(std::vector<Callback> ServiceState::*pList)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.*pList;
}

template <typename Callback> int registeredCount(std::vector<Callback> ServiceState::*pList)
{
    return static_cast<int>(callbacks(pList).size());
}

// The callbacks run without the lock: a callback may call back into the service.
int deliverDev(std::vector<VELT_DevEventCallback> ServiceState::*pList, int32_t nEvent)
{
    // The copy fixes who gets this event: a callback unregistered during the delivery may still
    // run, and one registered meanwhile waits for the next event.
    const std::vector<VELT_DevEventCallback> list = callbacks(pList);
    for (VELT_DevEventCallback pCallback : list) {
        pCallback(nEvent, nullptr);
    }
    return static_cast<int>(list.size());
}

template <typename Delivery> int onWorkerThread(Delivery delivery)
{
    int nDelivered = 0;
    std::thread worker([&nDelivered, &delivery] { nDelivered = delivery(); });
    // Joining first makes it valid to read nDelivered and to capture locals by reference. The
    // calling thread blocks here, so a callback must not wait for that thread. An exception
    // leaving a callback would end the process, as it cannot cross from the worker.
    worker.join();
    return nDelivered;
}

} // namespace

void installDeviceBackend(DeviceBackend* pBackend)
{
    // Only swaps the pointer: callbacks registered with the simulation stay in its lists and are
    // not handed to the backend.
    s_pBackend.store(pBackend, std::memory_order_release);
}

DeviceBackend* installedDeviceBackend()
{
    return backend();
}

// Also drops the registered callbacks, without telling their owners, but leaves an installed
// backend in place.
void SimDeviceService::reset()
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.restoreDefaults();
}

void SimDeviceService::setResult(DevFn fn, int32_t nStatus)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // A set status stays until the next reset(); setting 0 does not bring back the default of
    // ReadUserNumItem.
    state.results[indexOf(fn)] = nStatus;
}

void SimDeviceService::setThrows(DevFn fn, bool bThrows)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.throws[indexOf(fn)] = bThrows;
}

// This is the value written through pStatus, not the return code of the call, which setResult()
// controls.
void SimDeviceService::setSrvStatus(int32_t nStatus)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.nSrvStatus = nStatus;
}

void SimDeviceService::setCustomizeName(const QByteArray& baRaw)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.baCustomizeName = baRaw;
}

void SimDeviceService::setImsi(const QByteArray& baRaw)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.baImsi = baRaw;
}

void SimDeviceService::setUserNumMemAbility(int32_t n1, int32_t n2, int32_t n3, int32_t n4,
                                            int32_t n5)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.ability = {n1, n2, n3, n4, n5};
}

void SimDeviceService::setUserNumber(int32_t nIndex, const QByteArray& baRaw)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Makes the index known and replaces an earlier number. An empty array counts as a number too:
    // the read returns 0 and writes just a NUL.
    state.hashUserNumbers.insert(nIndex, baRaw);
}

QStringList SimDeviceService::calls()
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.listCalls.entries();
}

int SimDeviceService::callCount(DevFn fn)
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.callCounts[indexOf(fn)];
}

QList<int32_t> SimDeviceService::readUserNumIndexes()
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Holds failed and throwing reads as well, since the index is noted before the status is
    // known.
    return state.listReadIndexes.entries();
}

void SimDeviceService::clearCalls()
{
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The three records are cleared under one lock so that they keep agreeing with each other.
    // Answers, callbacks and the host's journal stay.
    state.listCalls.clear();
    state.callCounts.fill(0);
    state.listReadIndexes.clear();
}

int SimDeviceService::registeredDevInitCallbacks()
{
    return registeredCount(&ServiceState::devInitCallbacks);
}

int SimDeviceService::registeredDevMgrCallbacks()
{
    return registeredCount(&ServiceState::devMgrCallbacks);
}

int SimDeviceService::registeredNetCallbacks()
{
    return registeredCount(&ServiceState::netCallbacks);
}

int SimDeviceService::deliverDevInitEvent(int32_t nEvent)
{
    return deliverDev(&ServiceState::devInitCallbacks, nEvent);
}

int SimDeviceService::deliverDevMgrEvent(int32_t nEvent)
{
    return deliverDev(&ServiceState::devMgrCallbacks, nEvent);
}

int SimDeviceService::deliverNetEvent(uint32_t nEvent, std::optional<int32_t> status)
{
    const std::vector<VELT_NetEventCallback> list = callbacks(&ServiceState::netCallbacks);
    for (VELT_NetEventCallback pCallback : list) {
        // Each callback gets its own copy, so that none sees what another wrote.
        std::optional<int32_t> data = status;
        // The pointer leads to a local of this loop pass, so a callback that needs the status
        // later has to copy the value.
        pCallback(nEvent, data ? &*data : nullptr);
    }
    return static_cast<int>(list.size());
}

int SimDeviceService::fireDevInitEvent(int32_t nEvent)
{
    return onWorkerThread([nEvent] { return deliverDevInitEvent(nEvent); });
}

int SimDeviceService::fireDevMgrEvent(int32_t nEvent)
{
    return onWorkerThread([nEvent] { return deliverDevMgrEvent(nEvent); });
}

int SimDeviceService::fireNetEvent(uint32_t nEvent, std::optional<int32_t> status)
{
    return onWorkerThread([nEvent, status] { return deliverNetEvent(nEvent, status); });
}

QString SimDeviceService::name(DevFn fn)
{
    // Without a default label, a compiler that checks enum switches can report an enumerator that
    // has no name yet. The names end up in calls() and in the journal, so tests may compare them
    // literally.
    switch (fn) {
    case DevFn::RegisterDevInitEventCallback:
        return QStringLiteral("VELT_DevSrv_RegisterDevInitEventCallback");
    case DevFn::RegisterDevMgrCallback:
        return QStringLiteral("VELT_DevSrv_RegisterDevMgrCallback");
    case DevFn::UnRegisterDevInitEventCallback:
        return QStringLiteral("VELT_DevSrv_UnRegisterDevInitEventCallback");
    case DevFn::UnRegisterDevMgrCallback:
        return QStringLiteral("VELT_DevSrv_UnRegisterDevMgrCallback");
    case DevFn::RegisterNetSrvEvent:
        return QStringLiteral("VELT_NetSrv_RegisterNetSrvEvent");
    case DevFn::UnRegisterNetSrvEvent:
        return QStringLiteral("VELT_NetSrv_UnRegisterNetSrvEvent");
    case DevFn::GetSrvStatus:
        return QStringLiteral("VELT_NetSrv_GetSrvStatus");
    case DevFn::GetImsiInfo:
        return QStringLiteral("VELT_DevSrv_GetImsiInfo");
    case DevFn::GetCustomizeName:
        return QStringLiteral("VELT_DevSrv_GetCustomizeName");
    case DevFn::GetUserNumMemAbility:
        return QStringLiteral("VELT_DevSrv_GetUserNumMemAbility");
    case DevFn::ReadUserNumItem:
        return QStringLiteral("VELT_DevSrv_ReadUserNumItem");
    }
    return QString();
}

} // namespace sim

using sim::backend;
using sim::DevFn;
using sim::ServiceState;
using sim::serviceState;

extern "C" {

int32_t VELT_DevSrv_RegisterDevInitEventCallback(VELT_DevEventCallback pCallback)
{
    // The backend is looked up on each call, here and in the functions below, so an install takes
    // effect at the next call. A call that goes to the backend adds nothing to the simulation's
    // records or the journal.
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->registerDevInitCallback(pCallback);
    }
    return sim::registerCallback(DevFn::RegisterDevInitEventCallback,
                                 &ServiceState::devInitCallbacks, pCallback);
}

int32_t VELT_DevSrv_RegisterDevMgrCallback(VELT_DevEventCallback pCallback)
{
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->registerDevMgrCallback(pCallback);
    }
    return sim::registerCallback(DevFn::RegisterDevMgrCallback, &ServiceState::devMgrCallbacks,
                                 pCallback);
}

int32_t VELT_DevSrv_UnRegisterDevInitEventCallback(VELT_DevEventCallback pCallback)
{
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->unregisterDevInitCallback(pCallback);
    }
    return sim::unregisterCallback(DevFn::UnRegisterDevInitEventCallback,
                                   &ServiceState::devInitCallbacks, pCallback);
}

int32_t VELT_DevSrv_UnRegisterDevMgrCallback(VELT_DevEventCallback pCallback)
{
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->unregisterDevMgrCallback(pCallback);
    }
    return sim::unregisterCallback(DevFn::UnRegisterDevMgrCallback, &ServiceState::devMgrCallbacks,
                                   pCallback);
}

int32_t VELT_NetSrv_RegisterNetSrvEvent(VELT_NetEventCallback pCallback)
{
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->registerNetCallback(pCallback);
    }
    return sim::registerCallback(DevFn::RegisterNetSrvEvent, &ServiceState::netCallbacks,
                                 pCallback);
}

int32_t VELT_NetSrv_UnRegisterNetSrvEvent(VELT_NetEventCallback pCallback)
{
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->unregisterNetCallback(pCallback);
    }
    return sim::unregisterCallback(DevFn::UnRegisterNetSrvEvent, &ServiceState::netCallbacks,
                                   pCallback);
}

int32_t VELT_NetSrv_GetSrvStatus(int32_t* pStatus)
{
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->srvStatus(pStatus);
    }
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    const int32_t nStatus = sim::enter(state, DevFn::GetSrvStatus);
    // A null pStatus is accepted: the call is still recorded and returns its status.
    if (nStatus == 0 && pStatus) {
        *pStatus = state.nSrvStatus;
    }
    return nStatus;
}

int32_t VELT_DevSrv_GetImsiInfo(char* pBuffer)
{
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->imsi(pBuffer);
    }
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    const int32_t nStatus = sim::enter(state, DevFn::GetImsiInfo);
    if (nStatus == 0 && pBuffer) {
        // The function gets no size from its caller, so the buffer must hold VELT_IMSI_BUFFER_SIZE
        // bytes.
        sim::copyRaw(state.baImsi, pBuffer, VELT_IMSI_BUFFER_SIZE);
    }
    return nStatus;
}

int32_t VELT_DevSrv_GetCustomizeName(char* pBuffer)
{
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->customizeName(pBuffer);
    }
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    const int32_t nStatus = sim::enter(state, DevFn::GetCustomizeName);
    if (nStatus == 0 && pBuffer) {
        sim::copyRaw(state.baCustomizeName, pBuffer, VELT_CUSTOMIZE_NAME_BUFFER_SIZE);
    }
    return nStatus;
}

int32_t VELT_DevSrv_GetUserNumMemAbility(int32_t* pValue1, int32_t* pValue2, int32_t* pValue3,
                                         int32_t* pValue4, int32_t* pValue5)
{
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->userNumMemAbility(pValue1, pValue2, pValue3, pValue4, pValue5);
    }
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    const int32_t nStatus = sim::enter(state, DevFn::GetUserNumMemAbility);
    if (nStatus != 0) {
        return nStatus;
    }
    // Keeps the order of the parameters, matching the five values of ability. A null pointer skips
    // its own value only.
    int32_t* const apValues[] = {pValue1, pValue2, pValue3, pValue4, pValue5};
    for (std::size_t i = 0; i < state.ability.size(); ++i) {
        if (apValues[i]) {
            *apValues[i] = state.ability[i];
        }
    }
    return nStatus;
}

int32_t VELT_DevSrv_ReadUserNumItem(int32_t nIndex, UserNumItem* pItem)
{
    if (sim::DeviceBackend* pBackend = backend()) {
        return pBackend->readUserNumItem(nIndex, pItem);
    }
    ServiceState& state = serviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.listReadIndexes.append(nIndex);
    // The iterator stays valid up to the copy below, as the lock is held and enter() does not
    // touch the numbers.
    const auto it = state.hashUserNumbers.constFind(nIndex);
    const bool bKnown = it != state.hashUserNumbers.constEnd();
    const int32_t nStatus = sim::enter(state, DevFn::ReadUserNumItem, bKnown ? 0 : 1);
    // bKnown is checked besides the status because setResult() can force 0 for an index without a
    // number; the iterator is then the end and must not be read, and the item stays untouched.
    if (nStatus == 0 && bKnown && pItem) {
        sim::copyRaw(it.value(), pItem->szNumber, VELT_USER_NUMBER_FIELD_SIZE);
    }
    return nStatus;
}
}
