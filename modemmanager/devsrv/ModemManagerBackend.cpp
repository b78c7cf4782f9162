// SPDX-License-Identifier: BSD-3-Clause
#include "ModemManagerBackend.h"

#include "ModemManagerLog.h"
#include "ServiceEvents.h"

#include <algorithm>
#include <cstring>

namespace mm {
namespace {

// Turns each modem snapshot into ready-made answers, and hands out both the answers and the events
// that tell of a change. publish compares the new snapshot with the last, prepares the bytes with
// answersFor, swaps them in under m_mutex, and then calls the registered callbacks and the change
// hook unlocked. The query methods copy from m_answers under the same mutex, so they never see
// half of a change. The callback lists are kept by two templates: a null is refused here, and a
// callback added twice is stored and called twice.
template <typename Callback>
int32_t addCallback(std::mutex& mutex, std::vector<Callback>& list, Callback pCallback)
{
    if (!pCallback) {
        return VELT_ERROR_INVALID_ARGUMENT;
    }
    const std::lock_guard<std::mutex> lock(mutex);
    list.push_back(pCallback);
    return VELT_OK;
}

// Takes out one entry, the first match, so a callback registered twice needs two removals. One
// that is not in the list, null included, still gets VELT_OK.
template <typename Callback>
int32_t removeCallback(std::mutex& mutex, std::vector<Callback>& list, Callback pCallback)
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto it = std::find(list.begin(), list.end(), pCallback);
    if (it != list.end()) {
        list.erase(it);
    }
    return VELT_OK;
}

// The value's bytes, or null with a log line when they do not fit the caller's buffer
// with their NUL: a cut IMSI or number would be a wrong one.
QByteArray fitting(const QString& strValue, std::size_t nBufferSize, const char* pszWhat,
                   const QString& strPath)
{
    QByteArray baValue = strValue.toUtf8();
    // Strictly less leaves room for the NUL: a 16-byte buffer takes 15 bytes of UTF-8, and a value
    // of 16 is refused whole. Bytes count here, not characters.
    if (static_cast<std::size_t>(baValue.size()) < nBufferSize) {
        return baValue;
    }
    qCWarning(lcModemManager,
              "ModemManager: %s: %s of %d bytes does not fit its %d-byte buffer: not reported",
              qUtf8Printable(strPath), pszWhat, int(baValue.size()), int(nBufferSize));
    return QByteArray();
}

} // namespace

ModemManagerBackend::ModemManagerBackend(QHash<QString, QString> hashOperators)
    : m_hashOperators(std::move(hashOperators))
{
}

// Looks the SIM's operator id up as an exact key; without a SIM, or with an id that is not in the
// table, the result is empty.
QString ModemManagerBackend::customisationFor(const ModemSnapshot& snapshot) const
{
    return snapshot.hasSim() ? m_hashOperators.value(snapshot.operatorId()) : QString();
}

ModemManagerBackend::Answers ModemManagerBackend::answersFor(const ModemSnapshot& snapshot) const
{
    Answers answers;
    answers.bPresent = snapshot.bPresent;
    answers.nSrvStatus = serviceStatus(snapshot);
    // Without a modem the texts stay null and the number list empty, but the status computed above
    // is still filled in.
    if (!snapshot.bPresent) {
        return answers;
    }
    if (snapshot.hasSim() && !snapshot.strImsi.isEmpty()) {
        answers.baImsi =
            fitting(snapshot.strImsi, VELT_IMSI_BUFFER_SIZE, "the IMSI", snapshot.strSimPath);
    }
    const QString strCustomisation = customisationFor(snapshot);
    if (!strCustomisation.isEmpty()) {
        answers.baCustomisation = fitting(strCustomisation, VELT_CUSTOMIZE_NAME_BUFFER_SIZE,
                                          "the customisation name", snapshot.strModemPath);
    } else if (snapshot.hasSim()) {
        qCInfo(lcModemManager,
               "ModemManager: %s: operator id \"%s\" has no customisation name in the "
               "ModemManager/Operators setting: the common configuration applies",
               qUtf8Printable(snapshot.strModemPath), qUtf8Printable(snapshot.operatorId()));
    }
    // An own number that does not fit is kept as a null entry, so the numbers after it keep their
    // index: with three numbers and the second too long, the third is still record 3, and
    // readUserNumItem reports record 2 as not available.
    for (const QString& strNumber : snapshot.listOwnNumbers) {
        answers.listNumbers.append(fitting(strNumber, VELT_USER_NUMBER_FIELD_SIZE, "an own number",
                                           snapshot.strModemPath));
    }
    return answers;
}

void ModemManagerBackend::publish(const ModemSnapshot& snapshot)
{
    ModemSnapshot before;
    std::vector<VELT_DevEventCallback> devInit;
    std::vector<VELT_DevEventCallback> devMgr;
    std::vector<VELT_NetEventCallback> net;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // An equal snapshot calls neither callbacks nor hook. The result still holds at the second
        // lock below, as m_snapshot is written nowhere but in this method.
        if (snapshot == m_snapshot) {
            return;
        }
    }
    // Prepared outside the lock: the VELT_* calls keep the answers of the last snapshot
    // until the new ones are complete. Only the service's thread publishes.
    Answers answers = answersFor(snapshot);
    {
        // The snapshot, its answers and the callbacks told of it change together: a
        // callback registered meanwhile hears of the change, or reads its answers.
        const std::lock_guard<std::mutex> lock(m_mutex);
        before = m_snapshot;
        m_snapshot = snapshot;
        m_answers = std::move(answers);
        devInit = m_devInitCallbacks;
        devMgr = m_devMgrCallbacks;
        net = m_netCallbacks;
    }
    // The callbacks run without the lock: they may call back into the service.
    for (const ServiceEvent& event : eventsBetween(before, snapshot)) {
        switch (event.target) {
        case ServiceEvent::DeviceInit:
            for (VELT_DevEventCallback pCallback : devInit) {
                pCallback(event.nEvent, nullptr);
            }
            break;
        case ServiceEvent::DeviceManager:
            for (VELT_DevEventCallback pCallback : devMgr) {
                pCallback(event.nEvent, nullptr);
            }
            break;
        case ServiceEvent::Network:
            for (VELT_NetEventCallback pCallback : net) {
                // Each callback gets its own copy, so that none sees what another wrote.
                int32_t nStatus = event.nStatus;
                pCallback(uint32_t(event.nEvent), &nStatus);
            }
            break;
        }
    }
    // Last, so that the hook runs after the callbacks and finds the new snapshot in place. It too
    // runs without the lock, as snapshot() and customisationName() take it.
    if (m_changeHook) {
        m_changeHook();
    }
}

ModemSnapshot ModemManagerBackend::snapshot() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_snapshot;
}

QString ModemManagerBackend::customisationName() const
{
    return customisationFor(snapshot());
}

int32_t ModemManagerBackend::registerDevInitCallback(VELT_DevEventCallback pCallback)
{
    return addCallback(m_mutex, m_devInitCallbacks, pCallback);
}

int32_t ModemManagerBackend::registerDevMgrCallback(VELT_DevEventCallback pCallback)
{
    return addCallback(m_mutex, m_devMgrCallbacks, pCallback);
}

int32_t ModemManagerBackend::unregisterDevInitCallback(VELT_DevEventCallback pCallback)
{
    return removeCallback(m_mutex, m_devInitCallbacks, pCallback);
}

int32_t ModemManagerBackend::unregisterDevMgrCallback(VELT_DevEventCallback pCallback)
{
    return removeCallback(m_mutex, m_devMgrCallbacks, pCallback);
}

int32_t ModemManagerBackend::registerNetCallback(VELT_NetEventCallback pCallback)
{
    return addCallback(m_mutex, m_netCallbacks, pCallback);
}

int32_t ModemManagerBackend::unregisterNetCallback(VELT_NetEventCallback pCallback)
{
    return removeCallback(m_mutex, m_netCallbacks, pCallback);
}

int32_t ModemManagerBackend::srvStatus(int32_t* pStatus)
{
    if (!pStatus) {
        return VELT_ERROR_INVALID_ARGUMENT;
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_answers.bPresent) {
        return VELT_ERROR_NOT_AVAILABLE;
    }
    *pStatus = m_answers.nSrvStatus;
    return VELT_OK;
}

// Shared by imsi and customizeName: the member pointer picks which answer is copied. The buffer
// must be as large as the limit answersFor checked that field against, since no size is passed
// here.
int32_t ModemManagerBackend::writeText(QByteArray Answers::*pField, char* pBuffer)
{
    if (!pBuffer) {
        return VELT_ERROR_INVALID_ARGUMENT;
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    const QByteArray& baValue = m_answers.*pField;
    // A value that is absent, empty or too long ends here, as fitting turns the last into null.
    if (baValue.isEmpty()) {
        return VELT_ERROR_NOT_AVAILABLE;
    }
    // Sizes were checked when the answers were made: the NUL always fits.
    std::memcpy(pBuffer, baValue.constData(), static_cast<std::size_t>(baValue.size()) + 1);
    return VELT_OK;
}

int32_t ModemManagerBackend::imsi(char* pBuffer)
{
    return writeText(&Answers::baImsi, pBuffer);
}

int32_t ModemManagerBackend::customizeName(char* pBuffer)
{
    return writeText(&Answers::baCustomisation, pBuffer);
}

// With two own numbers the outputs are 0, 1, 2, 0 and 0. With a modem but no numbers the count is
// 0 and the call still succeeds. Any of the pointers may be null and is then skipped.
int32_t ModemManagerBackend::userNumMemAbility(int32_t* pValue1, int32_t* pValue2, int32_t* pValue3,
                                               int32_t* pValue4, int32_t* pValue5)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_answers.bPresent) {
        return VELT_ERROR_NOT_AVAILABLE;
    }
    // Records 1..n hold the modem's own numbers; the second value names the first.
    const int32_t anValues[] = {0, 1, int32_t(m_answers.listNumbers.size()), 0, 0};
    int32_t* const apValues[] = {pValue1, pValue2, pValue3, pValue4, pValue5};
    for (std::size_t i = 0; i < std::size(apValues); ++i) {
        if (apValues[i]) {
            *apValues[i] = anValues[i];
        }
    }
    return VELT_OK;
}

int32_t ModemManagerBackend::readUserNumItem(int32_t nIndex, UserNumItem* pItem)
{
    if (!pItem) {
        return VELT_ERROR_INVALID_ARGUMENT;
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_answers.bPresent) {
        return VELT_ERROR_NOT_AVAILABLE;
    }
    // Records count from 1 while the list counts from 0: of two numbers, index 2 reads list entry
    // 1, and 0 or 3 gives VELT_ERROR_NO_RECORD.
    if (nIndex < 1 || nIndex > m_answers.listNumbers.size()) {
        return VELT_ERROR_NO_RECORD;
    }
    const QByteArray& baNumber = m_answers.listNumbers.at(nIndex - 1);
    if (baNumber.isNull()) {
        return VELT_ERROR_NOT_AVAILABLE;
    }
    // The zeroed item supplies the NUL, as the copy below leaves it out; fitting kept the number
    // shorter than VELT_USER_NUMBER_FIELD_SIZE.
    std::memset(pItem, 0, sizeof(*pItem));
    std::memcpy(pItem->szNumber, baNumber.constData(), static_cast<std::size_t>(baNumber.size()));
    return VELT_OK;
}

} // namespace mm
