// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/ModemCommands.h>

#include "ServicesLog.h"

#include <ModemManager.h>
#include <modemmanager/BusCall.h>
#include <modemmanager/ModemManagerService.h>

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace mm {
namespace {

const QLatin1String kService(MM_DBUS_SERVICE);

int bit(ModemCommands::Command command)
{
    return 1 << int(command);
}

} // namespace

ModemCommands::ModemCommands(CommandTimeouts timeouts, QObject* pParent)
    : QObject(pParent)
    , m_timeouts(timeouts)
    , m_bus(QStringLiteral("mtb-modem-commands-%1").arg(quintptr(this), 0, 16))
    , m_busCheck(this)
    , m_waitBound(this)
{
    m_busCheck.setInterval(m_timeouts.nRetryIntervalMs);
    connect(&m_busCheck, &QTimer::timeout, this, &ModemCommands::checkBus);
    m_busCheck.start();
    m_waitBound.setSingleShot(true);
    connect(&m_waitBound, &QTimer::timeout, this, &ModemCommands::giveUpWaiting);
    connectToBus();
}

ModemCommands::~ModemCommands()
{
    if (!m_bus.finish("ModemManager: the commands' connection")) {
        ModemManagerService::noteThreadLeftBehind();
    }
}

void ModemCommands::checkBus()
{
    if (m_bus.isDone() && !QDBusConnection(m_bus.name()).isConnected()) {
        connectToBus();
    }
}

QString ModemCommands::describe(Command command)
{
    switch (command) {
    case Connect:
        return QStringLiteral("connect");
    case Disconnect:
        return QStringLiteral("disconnect");
    case UssdInitiate:
        return QStringLiteral("USSD request");
    case UssdRespond:
        return QStringLiteral("USSD answer");
    case UssdCancel:
        return QStringLiteral("USSD cancel");
    case SendPin:
        return QStringLiteral("PIN");
    case SendPuk:
        return QStringLiteral("PUK");
    }
    return QString();
}

bool ModemCommands::isPending(Command command) const
{
    return (m_nPending & bit(command)) != 0;
}

bool ModemCommands::connectModem(const QString& strModemPath, const QVariantMap& mapProperties,
                                 CallFailure* pFailure)
{
    return send(Connect, strModemPath, QStringLiteral(MM_DBUS_INTERFACE_MODEM_SIMPLE),
                QStringLiteral("Connect"), {mapProperties}, m_timeouts.nConnectMs, pFailure);
}

bool ModemCommands::disconnectModem(const QString& strModemPath, CallFailure* pFailure)
{
    // "/": every bearer of the modem.
    return send(Disconnect, strModemPath, QStringLiteral(MM_DBUS_INTERFACE_MODEM_SIMPLE),
                QStringLiteral("Disconnect"),
                {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))}, m_timeouts.nOtherMs,
                pFailure);
}

bool ModemCommands::initiateUssd(const QString& strModemPath, const QString& strCommand,
                                 CallFailure* pFailure)
{
    return send(UssdInitiate, strModemPath, QStringLiteral(MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD),
                QStringLiteral("Initiate"), {strCommand}, m_timeouts.nUssdMs, pFailure);
}

bool ModemCommands::respondUssd(const QString& strModemPath, const QString& strResponse,
                                CallFailure* pFailure)
{
    return send(UssdRespond, strModemPath, QStringLiteral(MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD),
                QStringLiteral("Respond"), {strResponse}, m_timeouts.nUssdMs, pFailure);
}

bool ModemCommands::cancelUssd(const QString& strModemPath, CallFailure* pFailure)
{
    return send(UssdCancel, strModemPath, QStringLiteral(MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD),
                QStringLiteral("Cancel"), {}, m_timeouts.nOtherMs, pFailure);
}

bool ModemCommands::sendPin(const QString& strSimPath, const QString& strPin, CallFailure* pFailure)
{
    return send(SendPin, strSimPath, QStringLiteral(MM_DBUS_INTERFACE_SIM),
                QStringLiteral("SendPin"), {strPin}, m_timeouts.nOtherMs, pFailure);
}

bool ModemCommands::sendPuk(const QString& strSimPath, const QString& strPuk,
                            const QString& strNewPin, CallFailure* pFailure)
{
    return send(SendPuk, strSimPath, QStringLiteral(MM_DBUS_INTERFACE_SIM),
                QStringLiteral("SendPuk"), {strPuk, strNewPin}, m_timeouts.nOtherMs, pFailure);
}

bool ModemCommands::send(Command command, const QString& strPath, const QString& strInterface,
                         const QString& strMethod, const QVariantList& listArguments,
                         int nTimeoutMs, CallFailure* pFailure)
{
    if (strPath.isEmpty() || strPath == QLatin1String("/")) {
        *pFailure = CallFailure::local(
            CallFailure::Kind::NoModem,
            QStringLiteral("no modem: the %1 was not sent").arg(describe(command)));
        return false;
    }
    if (isPending(command)) {
        *pFailure =
            CallFailure::local(CallFailure::Kind::InProgress,
                               QStringLiteral("a %1 is on its way already").arg(describe(command)));
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, strPath, strInterface, strMethod);
    call.setArguments(listArguments);
    // The user waits for the answer: asking for a password from polkit is fine.
    call.setInteractiveAuthorizationAllowed(true);
    if (!m_bus.isDone()) {
        // The connection is still being made (just after the start): the call goes once
        // it is, as a click a moment later would, or fails when it is not made in time.
        m_listWaiting.append({command, call, nTimeoutMs, QDeadlineTimer(nTimeoutMs)});
        m_nPending |= bit(command);
        boundTheWait();
        qCInfo(lcModemServices, "ModemManager: the %s waits for the connection to the system bus",
               qUtf8Printable(describe(command)));
        return true;
    }
    return dispatch(command, call, nTimeoutMs, pFailure);
}

bool ModemCommands::dispatch(Command command, const QDBusMessage& call, int nTimeoutMs,
                             CallFailure* pFailure)
{
    QString strBusError;
    m_bus.isDone(&strBusError);
    QDBusConnection bus(m_bus.name());
    if (!bus.isConnected()) {
        *pFailure = CallFailure::local(
            CallFailure::Kind::NoBus,
            QStringLiteral("the system bus cannot be reached (%1): the %2 was not sent")
                .arg(strBusError.isEmpty() ? QStringLiteral("the connection broke") : strBusError,
                     describe(command)));
        connectToBus();
        return false;
    }
    m_aSent[command].start();
    BusCall::send(bus, call, nTimeoutMs, this,
                  [this, command, nTimeoutMs](const QDBusMessage& reply) {
                      onFinished(command, nTimeoutMs, reply);
                  });
    m_nPending |= bit(command);
    qCInfo(lcModemServices, "ModemManager: %s sent to %s", qUtf8Printable(describe(command)),
           qUtf8Printable(call.path()));
    return true;
}

void ModemCommands::connectToBus()
{
    // One attempt at a time: the calls waiting for it go when it ends.
    if (!m_bus.isDone()) {
        return;
    }
    m_bus.connect([this](const QString&) {
        QMetaObject::invokeMethod(this, "onBusReady", Qt::QueuedConnection);
    });
}

void ModemCommands::onBusReady()
{
    const QList<Waiting> listWaiting = std::exchange(m_listWaiting, {});
    m_waitBound.stop();
    for (const Waiting& waiting : listWaiting) {
        m_nPending &= ~bit(waiting.command);
        CallFailure failure;
        if (!dispatch(waiting.command, waiting.call, waiting.nTimeoutMs, &failure)) {
            fail(waiting.command, failure);
        }
    }
}

void ModemCommands::boundTheWait()
{
    if (m_listWaiting.isEmpty()) {
        m_waitBound.stop();
        return;
    }
    qint64 nNextMs = m_listWaiting.constFirst().deadline.remainingTime();
    for (const Waiting& waiting : std::as_const(m_listWaiting)) {
        nNextMs = std::min(nNextMs, waiting.deadline.remainingTime());
    }
    m_waitBound.start(int(nNextMs));
}

void ModemCommands::giveUpWaiting()
{
    QList<Waiting> listExpired;
    for (auto it = m_listWaiting.begin(); it != m_listWaiting.end();) {
        if (it->deadline.hasExpired()) {
            listExpired.append(*it);
            it = m_listWaiting.erase(it);
        } else {
            ++it;
        }
    }
    boundTheWait();
    for (const Waiting& waiting : listExpired) {
        m_nPending &= ~bit(waiting.command);
        fail(waiting.command,
             CallFailure::local(CallFailure::Kind::NoBus,
                                QStringLiteral("the system bus was not reached within %1 ms: the "
                                               "%2 was not sent")
                                    .arg(waiting.nTimeoutMs)
                                    .arg(describe(waiting.command))));
    }
}

void ModemCommands::fail(Command command, const CallFailure& failure)
{
    qCWarning(lcModemServices, "ModemManager: the %s failed: %s", qUtf8Printable(describe(command)),
              qUtf8Printable(failure.describe()));
    emit failed(command, failure);
}

void ModemCommands::onFinished(Command command, int nTimeoutMs, const QDBusMessage& reply)
{
    m_nPending &= ~bit(command);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // Qt's timers may fire a little early: well before the time is up, a missing
        // answer is ModemManager leaving, not being slow.
        const CallFailure failure =
            CallFailure::fromReply(reply, m_aSent[command].elapsed() < nTimeoutMs * 9 / 10);
        qCWarning(lcModemServices, "ModemManager: the %s failed after %lld ms: %s",
                  qUtf8Printable(describe(command)), qint64(m_aSent[command].elapsed()),
                  qUtf8Printable(failure.describe()));
        emit failed(command, failure);
        return;
    }
    QString strReply;
    if (!reply.arguments().isEmpty()) {
        const QVariant first = reply.arguments().constFirst();
        strReply = first.userType() == qMetaTypeId<QDBusObjectPath>()
                       ? first.value<QDBusObjectPath>().path()
                       : first.toString();
    }
    emit succeeded(command, strReply);
}

} // namespace mm
