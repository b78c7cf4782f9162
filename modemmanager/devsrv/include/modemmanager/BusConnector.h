// SPDX-License-Identifier: BSD-3-Clause
// A named connection to the system bus, made by a thread of its own and not waited for:
// connecting waits for the bus daemon's answer, which a frozen daemon never gives. The
// thread may outlive the connector when the bus holds it: what the two share stays until
// both are done with it.
#pragma once

#include "ModemManagerExport.h"

#include <QString>

#include <functional>
#include <memory>

namespace mm {

class MM_DEVSRV_EXPORT BusConnector
{
public:
    // On the connecting thread, as the attempt ends; strError empty: connected.
    using Done = std::function<void(const QString& strError)>;

    explicit BusConnector(QString strName);
    BusConnector(const BusConnector&) = delete;
    BusConnector& operator=(const BusConnector&) = delete;

    // The connection's name, for QDBusConnection(name).
    const QString& name() const { return m_strName; }
    // A new attempt at the system bus's address as it is now; the name's connection is
    // dropped first. done runs unless finish() comes before the attempt ends.
    void connect(Done done = Done());
    // False while an attempt is out; else true, with why the last one failed in pError
    // (empty when it connected, or when none was made).
    bool isDone(QString* pError = nullptr) const;
    // The owner goes: done is called no more, the attempt out gets timeouts::kExitWaitMs
    // to end, and the connection is dropped. False, with a warning that names pszWhat
    // ("NetworkManager: the connection"), when the bus holds the thread: the connection
    // stays, as a disconnect would be held too.
    bool finish(const char* pszWhat);

private:
    struct Attempt;

    const QString m_strName;
    std::shared_ptr<Attempt> m_pAttempt;
};

} // namespace mm
