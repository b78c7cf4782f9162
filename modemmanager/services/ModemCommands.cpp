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

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace mm {
namespace {

// Sends ModemManager the connect, disconnect, USSD and SIM unlock commands as asynchronous D-Bus
// calls. The public methods only fill in interface, method, arguments and timeout; send() checks
// path, pending state and bus, and onFinished() turns the reply into succeeded or failed. The
// calls use a named connection of their own, which a detached thread opens; a Connecting record
// held by both sides tells when it is done. A false return means that nothing was sent and that no
// signal follows.
const QLatin1String kService(MM_DBUS_SERVICE);

// Each command owns one bit of m_nPending: a command with the value 3 gets 1 << 3 = 8. The enum
// values must therefore stay distinct and small enough for an int.
int bit(ModemCommands::Command command)
{
    return 1 << int(command);
}

} // namespace

// Shared by the commands and the thread that connects: either may go first.
struct ModemCommands::Connecting
{
    // Guards bDone and strError: the thread writes both under it, and readers take it before they
    // look.
    std::mutex mutex;
    std::condition_variable done;
    // Goes from false to true once and never back: a new attempt gets a new record.
    bool bDone = false;
    // Empty when connected, else why not.
    QString strError;
};

// The connection name contains this object's address in hex, so two instances alive at the same
// time do not share a QtDBus connection.
ModemCommands::ModemCommands(CommandTimeouts timeouts, QObject* pParent)
    : QObject(pParent)
    , m_timeouts(timeouts)
    , m_strConnectionName(QStringLiteral("mtb-modem-commands-%1").arg(quintptr(this), 0, 16))
    , m_busCheck(this)
{
    // The timer keeps running after a success too, since it is also what finds a connection that
    // broke later.
    m_busCheck.setInterval(m_timeouts.nRetryIntervalMs);
    connect(&m_busCheck, &QTimer::timeout, this, &ModemCommands::checkBus);
    m_busCheck.start();
    connectToBus();
}

ModemCommands::~ModemCommands()
{
    // Disconnecting while the thread is still at work would be too early: it could open the
    // connection afterwards, and nobody would close it. Hence the wait, which has a limit so that
    // a silent bus cannot block the exit.
    if (m_pConnecting) {
        std::unique_lock<std::mutex> lock(m_pConnecting->mutex);
        // The condition is tested before any waiting, so a finished attempt costs no time. While
        // it waits, wait_for() releases the mutex, which the thread needs to set bDone.
        if (!m_pConnecting->done.wait_for(lock, std::chrono::milliseconds(timeouts::kExitWaitMs),
                                          [this] { return m_pConnecting->bDone; })) {
            // The bus holds the thread, and would hold a disconnect as well.
            qCWarning(lcModemServices,
                      "ModemManager: the commands' connection to the system bus is still being "
                      "made after %d ms (the bus does not answer): left behind",
                      timeouts::kExitWaitMs);
            ModemManagerService::noteThreadLeftBehind();
            return;
        }
    }
    QDBusConnection::disconnectFromBus(m_strConnectionName);
}

// Must not be called while an attempt is under way, as both threads would work on the same
// connection name; checkBus() and send() look at bDone first. The thread holds its own reference
// to the record and copies of name and address, so it touches nothing of this object and may
// outlive it.
void ModemCommands::connectToBus()
{
    auto pConnecting = std::make_shared<Connecting>();
    m_pConnecting = pConnecting;
    // Off the caller's thread, and not waited for: connecting waits for the bus daemon's
    // answer, which a frozen daemon never gives.
    std::thread([pConnecting, strName = m_strConnectionName,
                 strAddress = BusCall::systemBusAddress()] {
        // QtDBus hands back an existing connection of the same name instead of making a new one,
        // so a broken one has to go first.
        QDBusConnection::disconnectFromBus(strName);
        const QDBusConnection bus = QDBusConnection::connectToBus(strAddress, strName);
        QString strError;
        if (!bus.isConnected()) {
            strError = bus.lastError().message();
            QDBusConnection::disconnectFromBus(strName);
            // Readers take an empty text for success, so a failure without a message needs a text
            // of its own.
            if (strError.isEmpty()) {
                strError = QStringLiteral("no connection");
            }
        }
        const std::lock_guard<std::mutex> lock(pConnecting->mutex);
        pConnecting->strError = strError;
        pConnecting->bDone = true;
        pConnecting->done.notify_all();
    }).detach();
}

void ModemCommands::checkBus()
{
    // An attempt still under way is left alone, however many ticks it lasts.
    if (m_pConnecting) {
        const std::lock_guard<std::mutex> lock(m_pConnecting->mutex);
        if (!m_pConnecting->bDone) {
            return;
        }
    }
    // A name that was never connected, or was dropped after a failure, gives a connection that is
    // not connected. A failed attempt and a later break are thus handled alike.
    if (!QDBusConnection(m_strConnectionName).isConnected()) {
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

// Takes the object path of the SIM, not of the modem, because the method belongs to the Sim
// interface. The same holds for sendPuk().
bool ModemCommands::sendPin(const QString& strSimPath, const QString& strPin, CallFailure* pFailure)
{
    return send(SendPin, strSimPath, QStringLiteral(MM_DBUS_INTERFACE_SIM),
                QStringLiteral("SendPin"), {strPin}, m_timeouts.nOtherMs, pFailure);
}

bool ModemCommands::sendPuk(const QString& strSimPath, const QString& strPuk,
                            const QString& strNewPin, CallFailure* pFailure)
{
    // The PUK goes first and the new PIN second. Both are strings, so D-Bus would not notice them
    // swapped.
    return send(SendPuk, strSimPath, QStringLiteral(MM_DBUS_INTERFACE_SIM),
                QStringLiteral("SendPuk"), {strPuk, strNewPin}, m_timeouts.nOtherMs, pFailure);
}

// The checks run from the cheapest to the bus: no path, the same command still pending, bus not
// reached yet, bus lost. The first that applies fills *pFailure, which must not be null, and
// nothing is sent. Different commands may be pending together, but only one of each kind.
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
    if (m_pConnecting) {
        const std::lock_guard<std::mutex> lock(m_pConnecting->mutex);
        if (!m_pConnecting->bDone) {
            *pFailure = CallFailure::local(
                CallFailure::Kind::NoBus,
                QStringLiteral("the system bus is not reached yet: the %1 was not sent")
                    .arg(describe(command)));
            return false;
        }
        // Kept to explain a missing bus below. When it is empty the last attempt had succeeded, so
        // the connection must have broken since.
        m_strBusError = m_pConnecting->strError;
    }
    QDBusConnection bus(m_strConnectionName);
    if (!bus.isConnected()) {
        *pFailure = CallFailure::local(
            CallFailure::Kind::NoBus,
            QStringLiteral("the system bus cannot be reached (%1): the %2 was not sent")
                .arg(m_strBusError.isEmpty() ? QStringLiteral("the connection broke")
                                             : m_strBusError,
                     describe(command)));
        // Starts the next attempt now instead of at the next tick. The refused command is not
        // queued: the caller has to send it again.
        connectToBus();
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, strPath, strInterface, strMethod);
    call.setArguments(listArguments);
    // The user waits for the answer: asking for a password from polkit is fine.
    call.setInteractiveAuthorizationAllowed(true);
    // Read in onFinished() to tell an early error from a timeout; one timer for each command is
    // enough, as a command cannot be pending twice.
    m_aSent[command].start();
    BusCall::send(bus, call, nTimeoutMs, this,
                  [this, command, nTimeoutMs](const QDBusMessage& reply) {
                      onFinished(command, nTimeoutMs, reply);
                  });
    m_nPending |= bit(command);
    qCInfo(lcModemServices, "ModemManager: %s sent to %s", qUtf8Printable(describe(command)),
           qUtf8Printable(strPath));
    return true;
}

void ModemCommands::onFinished(Command command, int nTimeoutMs, const QDBusMessage& reply)
{
    // Cleared before any signal goes out, so a slot on failed or succeeded can send the same
    // command again at once.
    m_nPending &= ~bit(command);
    // The limit is nine tenths of the timeout: with 10000 ms, an error after 8999 ms counts as
    // early and one after 9000 ms does not.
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
    // Reduces the first argument to text, whether it is an object path or a string. A reply
    // without arguments gives an empty text and still counts as a success.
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
