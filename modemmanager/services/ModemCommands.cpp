// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/ModemCommands.h>

#include "ServicesLog.h"

#include <ModemManager.h>
#include <modemmanager/BusCall.h>

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <chrono>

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
    , m_strConnectionName(QStringLiteral("mtb-modem-commands-%1").arg(quintptr(this), 0, 16))
{
    connectToBus();
}

ModemCommands::~ModemCommands()
{
    if (m_connecting.valid()) {
        m_connecting.wait();
    }
    QDBusConnection::disconnectFromBus(m_strConnectionName);
}

void ModemCommands::connectToBus()
{
    // Off the caller's thread: connecting waits for the bus daemon's answer.
    m_connecting = std::async(std::launch::async, [strName = m_strConnectionName] {
        QDBusConnection::disconnectFromBus(strName);
        const QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SystemBus, strName);
        if (bus.isConnected()) {
            return QString();
        }
        const QString strError = bus.lastError().message();
        QDBusConnection::disconnectFromBus(strName);
        return strError.isEmpty() ? QStringLiteral("no connection") : strError;
    });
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
                                 QString* pError)
{
    return send(Connect, strModemPath, QStringLiteral(MM_DBUS_INTERFACE_MODEM_SIMPLE),
                QStringLiteral("Connect"), {mapProperties}, m_timeouts.nConnectMs, pError);
}

bool ModemCommands::disconnectModem(const QString& strModemPath, QString* pError)
{
    // "/": every bearer of the modem.
    return send(Disconnect, strModemPath, QStringLiteral(MM_DBUS_INTERFACE_MODEM_SIMPLE),
                QStringLiteral("Disconnect"),
                {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))}, m_timeouts.nOtherMs,
                pError);
}

bool ModemCommands::initiateUssd(const QString& strModemPath, const QString& strCommand,
                                 QString* pError)
{
    return send(UssdInitiate, strModemPath, QStringLiteral(MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD),
                QStringLiteral("Initiate"), {strCommand}, m_timeouts.nUssdMs, pError);
}

bool ModemCommands::respondUssd(const QString& strModemPath, const QString& strResponse,
                                QString* pError)
{
    return send(UssdRespond, strModemPath, QStringLiteral(MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD),
                QStringLiteral("Respond"), {strResponse}, m_timeouts.nUssdMs, pError);
}

bool ModemCommands::cancelUssd(const QString& strModemPath, QString* pError)
{
    return send(UssdCancel, strModemPath, QStringLiteral(MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD),
                QStringLiteral("Cancel"), {}, m_timeouts.nOtherMs, pError);
}

bool ModemCommands::sendPin(const QString& strSimPath, const QString& strPin, QString* pError)
{
    return send(SendPin, strSimPath, QStringLiteral(MM_DBUS_INTERFACE_SIM),
                QStringLiteral("SendPin"), {strPin}, m_timeouts.nOtherMs, pError);
}

bool ModemCommands::sendPuk(const QString& strSimPath, const QString& strPuk,
                            const QString& strNewPin, QString* pError)
{
    return send(SendPuk, strSimPath, QStringLiteral(MM_DBUS_INTERFACE_SIM),
                QStringLiteral("SendPuk"), {strPuk, strNewPin}, m_timeouts.nOtherMs, pError);
}

bool ModemCommands::send(Command command, const QString& strPath, const QString& strInterface,
                         const QString& strMethod, const QVariantList& listArguments,
                         int nTimeoutMs, QString* pError)
{
    if (strPath.isEmpty() || strPath == QLatin1String("/")) {
        *pError = QStringLiteral("no modem: the %1 was not sent").arg(describe(command));
        return false;
    }
    if (isPending(command)) {
        *pError = QStringLiteral("a %1 is on its way already").arg(describe(command));
        return false;
    }
    if (m_connecting.valid()) {
        if (m_connecting.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            *pError = QStringLiteral("the system bus is not reached yet: the %1 was not sent")
                          .arg(describe(command));
            return false;
        }
        m_strBusError = m_connecting.get();
    }
    QDBusConnection bus(m_strConnectionName);
    if (!bus.isConnected()) {
        *pError = QStringLiteral("the system bus cannot be reached (%1): the %2 was not sent")
                      .arg(m_strBusError, describe(command));
        connectToBus();
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, strPath, strInterface, strMethod);
    call.setArguments(listArguments);
    // The user waits for the answer: asking for a password from polkit is fine.
    call.setInteractiveAuthorizationAllowed(true);
    BusCall::send(bus, call, nTimeoutMs, this,
                  [this, command](const QDBusMessage& reply) { onFinished(command, reply); });
    m_nPending |= bit(command);
    qCInfo(lcModemServices, "ModemManager: %s sent to %s", qUtf8Printable(describe(command)),
           qUtf8Printable(strPath));
    return true;
}

void ModemCommands::onFinished(Command command, const QDBusMessage& reply)
{
    m_nPending &= ~bit(command);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError error(reply);
        QString strText;
        switch (error.type()) {
        case QDBusError::NoReply:
        case QDBusError::Timeout:
        case QDBusError::TimedOut:
            strText =
                QStringLiteral("ModemManager did not answer the %1 in time").arg(describe(command));
            break;
        case QDBusError::ServiceUnknown:
            strText =
                QStringLiteral("ModemManager is not running: the %1 failed").arg(describe(command));
            break;
        default:
            strText = QStringLiteral("the %1 failed: %2 (%3)")
                          .arg(describe(command), error.message(), error.name());
            break;
        }
        qCWarning(lcModemServices, "ModemManager: %s", qUtf8Printable(strText));
        emit failed(command, strText, error.name());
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
