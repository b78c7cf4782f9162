// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/BusCall.h>

#include <QDBusConnection>
#include <QDBusError>
#include <QThread>

namespace mm {

BusCall::BusCall(Answer answer, QObject* pOwner)
    : QObject(pOwner)
    , m_answer(std::move(answer))
{
}

void BusCall::send(const QDBusConnection& bus, const QDBusMessage& call, int nTimeoutMs,
                   QObject* pOwner, Answer answer)
{
    // The receiver is made a child of pOwner, which takes pOwner's thread.
    Q_ASSERT(pOwner && pOwner->thread() == QThread::currentThread());
    auto* pCall = new BusCall(std::move(answer), pOwner);
    if (!bus.callWithCallback(call, pCall, SLOT(onReply(QDBusMessage)),
                              SLOT(onError(QDBusError, QDBusMessage)), nTimeoutMs)) {
        // Not sent: the answer still comes later, as a sent call's would.
        QDBusError lastError = bus.lastError();
        if (!lastError.isValid()) {
            lastError =
                QDBusError(QDBusError::Disconnected, QStringLiteral("not connected to the bus"));
        }
        const QDBusMessage error = QDBusMessage::createError(lastError);
        QMetaObject::invokeMethod(
            pCall, [pCall, error] { pCall->deliver(error); }, Qt::QueuedConnection);
    }
}

QString BusCall::systemBusAddress()
{
    const QString strAddress = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    return strAddress.isEmpty() ? QStringLiteral("unix:path=/var/run/dbus/system_bus_socket")
                                : strAddress;
}

void BusCall::onReply(const QDBusMessage& reply)
{
    deliver(reply);
}

void BusCall::onError(const QDBusError& error, const QDBusMessage&)
{
    deliver(QDBusMessage::createError(error));
}

void BusCall::deliver(const QDBusMessage& reply)
{
    // Once: the owner learns of one answer per call.
    const Answer answer = std::move(m_answer);
    m_answer = nullptr;
    deleteLater();
    if (answer) {
        answer(reply);
    }
}

} // namespace mm
