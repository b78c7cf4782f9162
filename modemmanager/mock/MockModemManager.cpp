// SPDX-License-Identifier: BSD-3-Clause
#include "MockModemManager.h"

#include <ModemManager.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <csignal>

namespace mmmock {
namespace {

const QLatin1String kService(MM_DBUS_SERVICE);
const QLatin1String kManagerPath(MM_DBUS_PATH);
const QLatin1String kMockInterface("org.freedesktop.DBus.Mock");

// QtDBus leaves containers inside variants as QDBusArgument, to be read in the order
// they were sent; tests compare plain Qt values.
QVariant plain(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusVariant>()) {
        // Variants may be nested, so the content is unwrapped again until something other than a
        // variant is left.
        return plain(value.value<QDBusVariant>().variant());
    }
    if (value.userType() != qMetaTypeId<QDBusArgument>()) {
        return value;
    }
    // Reading moves through the argument: each asVariant() takes one element, and each begin must
    // be matched by its end before the next element of the outer container can be read.
    const QDBusArgument argument = value.value<QDBusArgument>();
    switch (argument.currentType()) {
    case QDBusArgument::MapType: {
        QVariantMap map;
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            // The key is read in a statement of its own because it is sent before the value, and
            // C++ does not fix the order in which function arguments are evaluated. A key that is
            // a number becomes text: 2 is stored under "2".
            const QString strKey = plain(argument.asVariant()).toString();
            map.insert(strKey, plain(argument.asVariant()));
            argument.endMapEntry();
        }
        argument.endMap();
        return map;
    }
    case QDBusArgument::ArrayType: {
        QVariantList list;
        argument.beginArray();
        while (!argument.atEnd()) {
            list << plain(argument.asVariant());
        }
        argument.endArray();
        return list;
    }
    // A structure becomes a list just as an array does: (ub) with 75 and true gives the list 75,
    // true.
    case QDBusArgument::StructureType: {
        QVariantList list;
        argument.beginStructure();
        while (!argument.atEnd()) {
            list << plain(argument.asVariant());
        }
        argument.endStructure();
        return list;
    }
    default:
        // A basic value or a variant: asVariant() takes it out, and a variant is then unwrapped by
        // the first test above.
        return plain(argument.asVariant());
    }
}

} // namespace

PrivateBus::~PrivateBus()
{
    stop();
}

bool PrivateBus::start(QString* pError, const QString& strListen)
{
    // With --nofork the daemon stays the very process that was spawned, so the signals of kill(),
    // freeze() and thaw() reach it. The address is printed to descriptor 1, the pipe that
    // readLine() reads.
    QStringList listArguments = {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                 QStringLiteral("--nopidfile"),
                                 QStringLiteral("--print-address=1")};
    if (!strListen.isEmpty()) {
        listArguments << QStringLiteral("--address=") + strListen;
    }
    if (!m_daemon.start(QStringLiteral("dbus-daemon"), listArguments, {},
                        ChildProcess::Output::Pipe, pError)) {
        return false;
    }
    m_strAddress = QString::fromLocal8Bit(m_daemon.readLine(10000)).trimmed();
    if (m_strAddress.isEmpty()) {
        *pError = QStringLiteral("dbus-daemon printed no address: ") + m_daemon.log();
        m_daemon.stop();
        return false;
    }
    // The environment is touched only once the daemon has given its address, so a failed start
    // leaves the variable as it was. Call stop() before starting again, or the private address
    // would be saved here as the old one.
    m_bHadOldAddress = qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS");
    m_baOldAddress = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_strAddress.toLocal8Bit());
    return true;
}

void PrivateBus::stop()
{
    // The address doubles as the mark that start() has changed the environment: without one there
    // is nothing to put back.
    if (m_strAddress.isEmpty()) {
        return;
    }
    m_daemon.stop();
    m_strAddress.clear();
    // A variable that was set to nothing and one that was not set both read as empty, so the flag
    // decides between restoring and removing.
    if (m_bHadOldAddress) {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_baOldAddress);
    } else {
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
}

// The daemon gets no chance to shut down in order, and its clients' connections break. The address
// is kept, so stop() is still needed to restore the environment.
bool PrivateBus::kill()
{
    return m_daemon.sendSignal(SIGKILL) && m_daemon.waitForExit(5000) == -1;
}

// The daemon's sockets stay open while it is stopped: clients see no disconnect, only calls that
// get no answer. stop() may follow without thaw(), as the child process is continued before it is
// ended.
bool PrivateBus::freeze()
{
    return m_daemon.sendSignal(SIGSTOP);
}

bool PrivateBus::thaw()
{
    return m_daemon.sendSignal(SIGCONT);
}

MockModemManager::~MockModemManager()
{
    stop();
}

QString MockModemManager::templatePath()
{
    // The macro has to be a string literal set by the build, since QStringLiteral takes nothing
    // else.
    return QStringLiteral(MTB_MM_MOCK_TEMPLATE);
}

QString MockModemManager::python()
{
    // Debian's interpreter, which has python3-dbusmock; another may come first on PATH.
    const QString strOverride = qEnvironmentVariable("MTB_PYTHON");
    // MTB_PYTHON set to nothing counts as not set.
    return strOverride.isEmpty() ? QStringLiteral("/usr/bin/python3") : strOverride;
}

// Returns true only when the service name has an owner, so a test can call the mock straight away.
// baParameters is passed on as UTF-8 text, and left out when empty.
bool MockModemManager::start(const QString& strBusAddress, const QByteArray& baParameters,
                             QString* pError)
{
    if (!QFileInfo(templatePath()).isFile()) {
        *pError = QStringLiteral("missing mock template: ") + templatePath();
        return false;
    }
    QStringList listArguments = {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                                 QStringLiteral("--template"), templatePath()};
    if (!baParameters.isEmpty()) {
        listArguments << QStringLiteral("--parameters") << QString::fromUtf8(baParameters);
    }
    if (!m_process.start(
            python(), listArguments,
            {{QByteArrayLiteral("DBUS_SYSTEM_BUS_ADDRESS"), strBusAddress.toLocal8Bit()}},
            ChildProcess::Output::Log, pError)) {
        return false;
    }
    // A connection from an earlier start() may lead to a bus that is gone, and connectToBus()
    // would return it again under the same name.
    QDBusConnection::disconnectFromBus(m_strConnection);
    m_strConnection = QStringLiteral("mtb-mock-control-%1").arg(quintptr(this), 0, 16);
    QDBusConnection bus = QDBusConnection::connectToBus(strBusAddress, m_strConnection);
    if (!bus.isConnected()) {
        *pError = QStringLiteral("private bus not reachable: ") + bus.lastError().message();
        return false;
    }
    QDeadlineTimer deadline(20000);
    while (!bus.interface()->isServiceRegistered(kService)) {
        // isRunning() notices a Python process that ended early, for instance on an import error,
        // so the full 20 seconds are spent only on one that hangs.
        if (!m_process.isRunning() || deadline.hasExpired()) {
            *pError = QStringLiteral("the ModemManager mock did not come up: ") + m_process.log();
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

void MockModemManager::stop()
{
    m_process.stop();
    if (!m_strConnection.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_strConnection);
        m_strConnection.clear();
    }
}

// Each call overwrites m_strError, so it has to be read before the next one. Without a connection,
// before start() or after stop(), the reply is an error as well.
QDBusMessage MockModemManager::call(const QString& strPath, const QString& strMethod,
                                    const QVariantList& listArguments, QDBus::CallMode mode)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, strPath, kMockInterface, strMethod);
    message.setArguments(listArguments);
    // With QDBus::NoBlock the reply is an invalid message rather than an error, which clears
    // m_strError whatever the mock later answers.
    const QDBusMessage reply = QDBusConnection(m_strConnection).call(message, mode, 20000);
    m_strError = reply.type() == QDBusMessage::ErrorMessage
                     ? strMethod + QStringLiteral(": ") + reply.errorMessage()
                     : QString();
    return reply;
}

QString MockModemManager::addSim(const QVariantMap& mapProperties)
{
    const QDBusMessage reply = call(kManagerPath, QStringLiteral("AddSim"), {mapProperties});
    // Empty when the reply carries no argument; m_strError then tells why.
    return reply.arguments().isEmpty() ? QString()
                                       : reply.arguments().first().value<QDBusObjectPath>().path();
}

QString MockModemManager::addModem(const QString& strSim, const QVariantMap& mapProperties)
{
    // The SIM is wrapped so that it goes out as type o and not s. It must be a valid object path,
    // which an empty string is not; D-Bus services commonly use "/" for no object.
    const QDBusMessage reply = call(kManagerPath, QStringLiteral("AddModem"),
                                    {QVariant::fromValue(QDBusObjectPath(strSim)), mapProperties});
    return reply.arguments().isEmpty() ? QString()
                                       : reply.arguments().first().value<QDBusObjectPath>().path();
}

QString MockModemManager::addModemAt(const QString& strName, const QString& strSim,
                                     const QVariantMap& mapProperties)
{
    const QDBusMessage reply =
        call(kManagerPath, QStringLiteral("AddModemAt"),
             {strName, QVariant::fromValue(QDBusObjectPath(strSim)), mapProperties});
    return reply.arguments().isEmpty() ? QString()
                                       : reply.arguments().first().value<QDBusObjectPath>().path();
}

bool MockModemManager::removeModem(const QString& strModem)
{
    call(kManagerPath, QStringLiteral("RemoveModem"),
         {QVariant::fromValue(QDBusObjectPath(strModem))});
    return m_strError.isEmpty();
}

// Sent to the manager object, with the object to change as an argument. It waits for the answer,
// so on true the mock has handled the change.
bool MockModemManager::setProperties(const QString& strPath, const QString& strInterface,
                                     const QVariantMap& mapProperties)
{
    call(kManagerPath, QStringLiteral("SetProperties"),
         {QVariant::fromValue(QDBusObjectPath(strPath)), strInterface, mapProperties});
    return m_strError.isEmpty();
}

// For changes in quick succession: nothing is waited for, and a refusal by the mock goes unseen.
// Messages on one connection keep their order, so a blocking call made afterwards is answered
// after these have been delivered.
void MockModemManager::postProperties(const QString& strPath, const QString& strInterface,
                                      const QVariantMap& mapProperties)
{
    call(kManagerPath, QStringLiteral("SetProperties"),
         {QVariant::fromValue(QDBusObjectPath(strPath)), strInterface, mapProperties},
         QDBus::NoBlock);
}

// Unlike setProperties(), this goes to the object at strPath itself and calls UpdateProperties
// there. QtDBus picks the D-Bus type from the Qt type of each value: an int is sent as i, a uint
// as u, so the caller decides which type is sent.
bool MockModemManager::setRawProperties(const QString& strPath, const QString& strInterface,
                                        const QVariantMap& mapProperties)
{
    call(strPath, QStringLiteral("UpdateProperties"), {strInterface, mapProperties});
    return m_strError.isEmpty();
}

bool MockModemManager::setModemSim(const QString& strModem, const QString& strSim)
{
    call(kManagerPath, QStringLiteral("SetModemSim"),
         {QVariant::fromValue(QDBusObjectPath(strModem)),
          QVariant::fromValue(QDBusObjectPath(strSim))});
    return m_strError.isEmpty();
}

bool MockModemManager::lockSim(const QString& strSim, const QVariantMap& mapLock)
{
    call(kManagerPath, QStringLiteral("LockSim"),
         {QVariant::fromValue(QDBusObjectPath(strSim)), mapLock});
    return m_strError.isEmpty();
}

// True means that the mock took the instruction, not that a call has failed yet. strError is the
// D-Bus error name, strText its message.
bool MockModemManager::failNextCall(const QString& strMethod, const QString& strError,
                                    const QString& strText)
{
    call(kManagerPath, QStringLiteral("FailNextCall"), {strMethod, strError, strText});
    return m_strError.isEmpty();
}

// The time is sent as a D-Bus double and counts seconds, not milliseconds as the timeouts in this
// file do: 0.25 is a quarter of a second.
bool MockModemManager::stallNextCall(const QString& strMethod, double dSeconds)
{
    call(kManagerPath, QStringLiteral("StallNextCall"), {strMethod, dSeconds});
    return m_strError.isEmpty();
}

bool MockModemManager::neverAnswerGetAll(const QString& strPath)
{
    call(kManagerPath, QStringLiteral("NeverAnswerGetAll"),
         {QVariant::fromValue(QDBusObjectPath(strPath))});
    return m_strError.isEmpty();
}

bool MockModemManager::delayUssdStates(double dSeconds)
{
    call(kManagerPath, QStringLiteral("DelayUssdStates"), {dSeconds});
    return m_strError.isEmpty();
}

bool MockModemManager::setUssdReply(const QString& strRequest, const QString& strReply,
                                    bool bExpectsResponse)
{
    call(kManagerPath, QStringLiteral("SetUssdReply"), {strRequest, strReply, bExpectsResponse});
    return m_strError.isEmpty();
}

// An empty list can mean no calls or a failed query; m_strError tells which.
QList<QVariantList> MockModemManager::calls(const QString& strMethod)
{
    const QDBusMessage reply = call(kManagerPath, QStringLiteral("GetCalls"), {strMethod});
    if (!m_strError.isEmpty()) {
        return {};
    }
    return decodeCalls(reply, &m_strError);
}

// The answer is an array of calls, each an array of variants holding that call's arguments. Two
// calls, one with "*100#" and one without arguments, give a list of two entries, the second one
// empty. pError is written only on a wrong type and is otherwise left alone.
QList<QVariantList> decodeCalls(const QDBusMessage& reply, QString* pError)
{
    QList<QVariantList> listCalls;
    const QVariant varCalls = reply.arguments().value(0);
    const QDBusArgument argument = varCalls.value<QDBusArgument>();
    // The type is tested before the signature is asked for: a reply without arguments gives an
    // invalid QVariant here, which stops at the first test.
    if (varCalls.userType() != qMetaTypeId<QDBusArgument>() ||
        argument.currentSignature() != QLatin1String("aav")) {
        *pError = QStringLiteral("GetCalls: the answer is not of type aav");
        return listCalls;
    }
    argument.beginArray();
    while (!argument.atEnd()) {
        QVariantList listArguments;
        argument.beginArray();
        while (!argument.atEnd()) {
            listArguments << plain(argument.asVariant());
        }
        argument.endArray();
        listCalls << listArguments;
    }
    argument.endArray();
    return listCalls;
}

bool MockModemManager::clearCalls()
{
    call(kManagerPath, QStringLiteral("ClearCalls"), {});
    return m_strError.isEmpty();
}

qint64 MockModemManager::lastSignalTime(const QString& strMember)
{
    const QDBusMessage reply = call(kManagerPath, QStringLiteral("LastSignalTime"), {strMember});
    // Zero also stands for a failed call and for an answer that is no number, so m_strError has to
    // be looked at to tell a failure apart.
    return m_strError.isEmpty() ? reply.arguments().value(0).toLongLong() : 0;
}

} // namespace mmmock
