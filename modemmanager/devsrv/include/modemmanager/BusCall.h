// SPDX-License-Identifier: BSD-3-Clause
// An asynchronous call on the bus whose answer comes to a function on the caller's
// thread, and is dropped when the caller is gone by then. The caller may go at any
// time, with calls still out: Qt 5 corrupts the heap when a QDBusPendingCallWatcher is
// deleted while the bus thread hands it its answer, which a callback receiver does not.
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

    // answer runs on pOwner's thread, unless pOwner is deleted first.
    static void send(const QDBusConnection& bus, const QDBusMessage& call, int nTimeoutMs,
                     QObject* pOwner, Answer answer);

private slots:
    void onReply(const QDBusMessage& reply);
    void onError(const QDBusError& error, const QDBusMessage& call);

private:
    BusCall(Answer answer, QObject* pOwner);
    void deliver(const QDBusMessage& reply);

    Answer m_answer;
};

} // namespace mm
