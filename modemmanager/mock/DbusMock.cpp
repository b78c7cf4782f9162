// SPDX-License-Identifier: BSD-3-Clause
#include "DbusMock.h"

#include "MockModemManager.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <utility>

namespace mmmock {
namespace {

// Runs a dbusmock template as a child process on a given bus and steers it over a second, named
// connection to the same bus. start() spawns the process, connects, then polls the bus until the
// service name has an owner; call() works only after that. stop() ends the process and closes the
// connection.
const QLatin1String kMockInterface("org.freedesktop.DBus.Mock");

} // namespace

DbusMock::DbusMock(QString strService, QString strWhat)
    : m_strService(std::move(strService))
    , m_strWhat(std::move(strWhat))
{
}

DbusMock::~DbusMock()
{
    stop();
}

// Blocks for up to 20 seconds while the name is awaited. When it fails after the spawn, the
// process and the connection name are kept until stop() or the next start().
bool DbusMock::start(const QString& strTemplate, const QString& strBusAddress,
                     const QByteArray& baParameters, QString* pError)
{
    if (!QFileInfo(strTemplate).isFile()) {
        *pError = QStringLiteral("missing mock template: ") + strTemplate;
        return false;
    }
    QStringList listArguments = {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                                 QStringLiteral("--template"), strTemplate};
    if (!baParameters.isEmpty()) {
        listArguments << QStringLiteral("--parameters") << QString::fromUtf8(baParameters);
    }
    if (!m_process.start(
            MockModemManager::python(), listArguments,
            {{QByteArrayLiteral("DBUS_SYSTEM_BUS_ADDRESS"), strBusAddress.toLocal8Bit()}},
            ChildProcess::Output::Log, pError)) {
        return false;
    }
    // connectToBus() hands back an existing connection of the same name, whatever the address, so
    // one from an earlier start() has to go first.
    QDBusConnection::disconnectFromBus(m_strConnection);
    // Made from the object's address, so two living mocks do not share a connection.
    m_strConnection = QStringLiteral("mtb-mock-control-%1").arg(quintptr(this), 0, 16);
    QDBusConnection bus = QDBusConnection::connectToBus(strBusAddress, m_strConnection);
    if (!bus.isConnected()) {
        *pError = QStringLiteral("private bus not reachable: ") + bus.lastError().message();
        return false;
    }
    QDeadlineTimer deadline(20000);
    while (!bus.interface()->isServiceRegistered(m_strService)) {
        // A template that fails at once ends the wait early, with the process's log as the reason.
        if (!m_process.isRunning() || deadline.hasExpired()) {
            *pError =
                QStringLiteral("the %1 mock did not come up: ").arg(m_strWhat) + m_process.log();
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

void DbusMock::stop()
{
    m_process.stop();
    if (!m_strConnection.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_strConnection);
        m_strConnection.clear();
    }
}

QDBusMessage DbusMock::call(const QString& strPath, const QString& strMethod,
                            const QVariantList& listArguments, QDBus::CallMode mode,
                            QString* pError)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(m_strService, strPath, kMockInterface, strMethod);
    message.setArguments(listArguments);
    // QDBus::NoBlock returns at once with an invalid message, not an error, so pError is cleared
    // even if the mock refuses the call. In a blocking mode, no answer within 20 seconds is an
    // error.
    const QDBusMessage reply = QDBusConnection(m_strConnection).call(message, mode, 20000);
    *pError = reply.type() == QDBusMessage::ErrorMessage
                  ? strMethod + QStringLiteral(": ") + reply.errorMessage()
                  : QString();
    return reply;
}

} // namespace mmmock
