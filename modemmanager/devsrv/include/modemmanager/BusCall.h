// SPDX-License-Identifier: BSD-3-Clause
// An asynchronous call on the bus whose answer comes to a function on the caller's
// thread, and is dropped when the caller is gone by then. The caller may go with calls
// still out: each call's receiver is its child, and QtDBus follows a receiver through a
// guarded pointer, as for any callWithCallback. A QDBusPendingCallWatcher deleted while
// the bus thread handed it its answer corrupted Qt 5's heap.
#pragma once

#include "ModemManagerExport.h"

#include <QDBusMessage>
#include <QObject>

#include <functional>

class QDBusConnection;
class QDBusError;

namespace mm {

class MM_DEVSRV_EXPORT BusCall : public QObject
{
    Q_OBJECT

public:
    // reply: the answer, or an error message when the call failed.
    using Answer = std::function<void(const QDBusMessage& reply)>;

    // Called on pOwner's thread; answer runs there, unless pOwner is deleted first.
    static void send(const QDBusConnection& bus, const QDBusMessage& call, int nTimeoutMs,
                     QObject* pOwner, Answer answer);
    // The system bus's address as libdbus finds it. libdbus reads it once per process;
    // read again for each connection, a bus that comes back at another address is found.
    static QString systemBusAddress();

private slots:
    void onReply(const QDBusMessage& reply);
    void onError(const QDBusError& error, const QDBusMessage& call);

private:
    BusCall(Answer answer, QObject* pOwner);
    void deliver(const QDBusMessage& reply);

    Answer m_answer;
};

} // namespace mm
