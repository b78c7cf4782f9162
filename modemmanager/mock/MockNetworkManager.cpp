// SPDX-License-Identifier: BSD-3-Clause
#include "MockNetworkManager.h"

#include "MockModemManager.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace mmmock {
namespace {

// Runs a python-dbusmock process with the NetworkManager template on a given private bus and
// drives it through a control connection of its own. start() has to succeed before the control
// methods are of use, since they go over the connection it opens and to the name it waits for.
// Each of them passes through call(), which sets or clears m_strError, and their results are read
// from that state or from the reply.
const QLatin1String kService("org.freedesktop.NetworkManager");
const QLatin1String kManagerPath("/org/freedesktop/NetworkManager");
const QLatin1String kMockInterface("org.freedesktop.DBus.Mock");

} // namespace

MockNetworkManager::~MockNetworkManager()
{
    stop();
}

QString MockNetworkManager::templatePath()
{
    return QStringLiteral(MTB_NM_MOCK_TEMPLATE);
}

// A failure after the process has started leaves the process and the control connection as they
// are; stop() or the destructor ends them.
bool MockNetworkManager::start(const QString& strBusAddress, const QByteArray& baParameters,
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
    // The variable is set for the child so that the mock joins the bus at strBusAddress. Its
    // output goes to the log, which the timeout message below quotes.
    if (!m_process.start(
            MockModemManager::python(), listArguments,
            {{QByteArrayLiteral("DBUS_SYSTEM_BUS_ADDRESS"), strBusAddress.toLocal8Bit()}},
            ChildProcess::Output::Log, pError)) {
        return false;
    }
    // connectToBus() hands back an existing connection when the name is already in use, so a
    // second start() must drop the old one first. The object's address in the name keeps several
    // mocks in one process apart.
    QDBusConnection::disconnectFromBus(m_strConnection);
    m_strConnection = QStringLiteral("mtb-nm-mock-control-%1").arg(quintptr(this), 0, 16);
    QDBusConnection bus = QDBusConnection::connectToBus(strBusAddress, m_strConnection);
    if (!bus.isConnected()) {
        *pError = QStringLiteral("private bus not reachable: ") + bus.lastError().message();
        return false;
    }
    QDeadlineTimer deadline(20000);
    // A running process is not yet a usable mock: calls can reach it only once it owns the name.
    // The name is polled about every 20 ms for up to 20 s, and a process that exits early ends the
    // wait at once.
    while (!bus.interface()->isServiceRegistered(kService)) {
        if (!m_process.isRunning() || deadline.hasExpired()) {
            *pError = QStringLiteral("the NetworkManager mock did not come up: ") + m_process.log();
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

void MockNetworkManager::stop()
{
    // Can be called repeatedly: the connection name is cleared below, so a later call finds
    // nothing to disconnect.
    m_process.stop();
    if (!m_strConnection.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_strConnection);
        m_strConnection.clear();
    }
}

// Blocks for up to 20 s. A success empties m_strError, so error() tells of the latest call only.
QDBusMessage MockNetworkManager::call(const QString& strMethod, const QVariantList& listArguments)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, kManagerPath, kMockInterface, strMethod);
    message.setArguments(listArguments);
    const QDBusMessage reply = QDBusConnection(m_strConnection).call(message, QDBus::Block, 20000);
    m_strError = reply.type() == QDBusMessage::ErrorMessage
                     ? strMethod + QStringLiteral(": ") + reply.errorMessage()
                     : QString();
    return reply;
}

QString MockNetworkManager::addGsmConnection(const QString& strName, const QString& strApn,
                                             quint64 nTimestamp)
{
    const QDBusMessage reply =
        call(QStringLiteral("AddGsmConnection"), {strName, strApn, nTimestamp});
    // A first argument that is not an object path, such as an error's text, converts to an empty
    // path, so failure gives an empty string in either case.
    return reply.arguments().isEmpty() ? QString()
                                       : reply.arguments().first().value<QDBusObjectPath>().path();
}

bool MockNetworkManager::failNextActivation(unsigned int nReason)
{
    call(QStringLiteral("FailNextActivation"), {nReason});
    return m_strError.isEmpty();
}

bool MockNetworkManager::failNextCall(const QString& strMethod, const QString& strError,
                                      const QString& strText)
{
    call(QStringLiteral("FailNextCall"), {strMethod, strError, strText});
    return m_strError.isEmpty();
}

bool MockNetworkManager::setModemManaged(bool bManaged)
{
    call(QStringLiteral("SetModemManaged"), {bManaged});
    return m_strError.isEmpty();
}

bool MockNetworkManager::setRawDeviceProperty(const QString& strName, const QVariant& value)
{
    // The QDBusVariant makes the argument a D-Bus variant, which carries the value's own type
    // along with it.
    call(QStringLiteral("SetRawDeviceProperty"),
         {strName, QVariant::fromValue(QDBusVariant(value))});
    return m_strError.isEmpty();
}

QList<QVariantList> MockNetworkManager::calls(const QString& strMethod)
{
    const QDBusMessage reply = call(QStringLiteral("GetCalls"), {strMethod});
    // Returning here keeps the call's error text; decodeCalls() reports a reply of the wrong type
    // through the same field.
    if (!m_strError.isEmpty()) {
        return {};
    }
    return decodeCalls(reply, &m_strError);
}

bool MockNetworkManager::clearCalls()
{
    call(QStringLiteral("ClearCalls"), {});
    return m_strError.isEmpty();
}

} // namespace mmmock
