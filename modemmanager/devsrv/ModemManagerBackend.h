// SPDX-License-Identifier: BSD-3-Clause
// The VELT_* functions on ModemManager: answers from the last snapshot of the modem,
// prepared when the snapshot changes, so that no call waits for the bus; the callbacks
// hear of each change on the service's thread.
#pragma once

#include <modemmanager/ModemSnapshot.h>
#include <sim/DeviceBackend.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <mutex>
#include <vector>

namespace mm {

class ModemManagerBackend : public sim::DeviceBackend
{
public:
    explicit ModemManagerBackend(QHash<QString, QString> hashOperators);

    // The modem as it is now; when it changed, the callbacks hear of it before this
    // returns, on the calling thread.
    void publish(const ModemSnapshot& snapshot);
    ModemSnapshot snapshot() const;
    QString customisationName() const;
    // Called after the callbacks of each change, on the publishing thread. Set before
    // the first publish.
    void setChangeHook(std::function<void()> hook) { m_changeHook = std::move(hook); }

    int32_t registerDevInitCallback(VELT_DevEventCallback pCallback) override;
    int32_t registerDevMgrCallback(VELT_DevEventCallback pCallback) override;
    int32_t unregisterDevInitCallback(VELT_DevEventCallback pCallback) override;
    int32_t unregisterDevMgrCallback(VELT_DevEventCallback pCallback) override;
    int32_t registerNetCallback(VELT_NetEventCallback pCallback) override;
    int32_t unregisterNetCallback(VELT_NetEventCallback pCallback) override;

    int32_t srvStatus(int32_t* pStatus) override;
    int32_t imsi(char* pBuffer) override;
    int32_t customizeName(char* pBuffer) override;
    int32_t userNumMemAbility(int32_t* pValue1, int32_t* pValue2, int32_t* pValue3,
                              int32_t* pValue4, int32_t* pValue5) override;
    int32_t readUserNumItem(int32_t nIndex, UserNumItem* pItem) override;

private:
    // The bytes each function writes; null where the value is not available.
    struct Answers
    {
        bool bPresent = false;
        int32_t nSrvStatus = 0;
        QByteArray baImsi;
        QByteArray baCustomisation;
        QList<QByteArray> listNumbers;
    };

    Answers answersFor(const ModemSnapshot& snapshot) const;
    QString customisationFor(const ModemSnapshot& snapshot) const;
    int32_t writeText(QByteArray ModemManagerBackend::Answers::*pField, char* pBuffer);

    const QHash<QString, QString> m_hashOperators;
    mutable std::mutex m_mutex;
    ModemSnapshot m_snapshot;
    Answers m_answers;
    std::vector<VELT_DevEventCallback> m_devInitCallbacks;
    std::vector<VELT_DevEventCallback> m_devMgrCallbacks;
    std::vector<VELT_NetEventCallback> m_netCallbacks;
    std::function<void()> m_changeHook;
};

} // namespace mm
