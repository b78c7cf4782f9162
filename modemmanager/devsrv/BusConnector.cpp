// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/BusConnector.h>

#include "ModemManagerLog.h"

#include <modemmanager/BusCall.h>
#include <modemmanager/Timeouts.h>

#include <QDBusConnection>
#include <QDBusError>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace mm {

// Shared by the connector and the thread that connects: either may go first.
struct BusConnector::Attempt
{
    std::mutex mutex;
    std::condition_variable ended;
    bool bDone = false;
    // Empty when connected, else why not.
    QString strError;
    // Cleared by the connector as it goes, under the mutex.
    Done done;
};

BusConnector::BusConnector(QString strName)
    : m_strName(std::move(strName))
{
}

// The thread captures its own share of the attempt plus copies of the name and address, never the
// connector itself, so the connector may be destroyed while connecting still blocks. The callback
// runs on that thread.
void BusConnector::connect(Done done)
{
    auto pAttempt = std::make_shared<Attempt>();
    pAttempt->done = std::move(done);
    m_pAttempt = pAttempt;
    std::thread([pAttempt, strName = m_strName, strAddress = BusCall::systemBusAddress()] {
        // connectToBus returns an existing connection when the name is already in use, so the name
        // is dropped first to get a fresh one.
        QDBusConnection::disconnectFromBus(strName);
        const QDBusConnection bus = QDBusConnection::connectToBus(strAddress, strName);
        QString strError;
        if (!bus.isConnected()) {
            strError = bus.lastError().message();
            QDBusConnection::disconnectFromBus(strName);
            // An empty text means success to isDone and to the callback, so a failure without a
            // message gets one here.
            if (strError.isEmpty()) {
                strError = QStringLiteral("no connection");
            }
        }
        const std::lock_guard<std::mutex> lock(pAttempt->mutex);
        pAttempt->strError = strError;
        pAttempt->bDone = true;
        pAttempt->ended.notify_all();
        // The mutex is still held here, so the callback must not call isDone or finish, which lock
        // it too. In return, finish cannot clear the callback while it is running.
        if (pAttempt->done) {
            pAttempt->done(strError);
        }
    }).detach();
}

// While the attempt runs, pError is left untouched. With no attempt made, the result is true with
// an empty error.
bool BusConnector::isDone(QString* pError) const
{
    QString strError;
    if (m_pAttempt) {
        const std::lock_guard<std::mutex> lock(m_pAttempt->mutex);
        if (!m_pAttempt->bDone) {
            return false;
        }
        strError = m_pAttempt->strError;
    }
    if (pError) {
        *pError = strError;
    }
    return true;
}

bool BusConnector::finish(const char* pszWhat)
{
    if (m_pAttempt) {
        std::unique_lock<std::mutex> lock(m_pAttempt->mutex);
        // Cleared before the wait, because wait_for releases the mutex and the thread could
        // otherwise still call back.
        m_pAttempt->done = nullptr;
        if (!m_pAttempt->ended.wait_for(lock, std::chrono::milliseconds(timeouts::kExitWaitMs),
                                        [this] { return m_pAttempt->bDone; })) {
            qCWarning(lcModemManager,
                      "%s to the system bus is still being made after %d ms (the bus does not "
                      "answer): left behind",
                      pszWhat, timeouts::kExitWaitMs);
            return false;
        }
    }
    QDBusConnection::disconnectFromBus(m_strName);
    return true;
}

} // namespace mm
