// SPDX-License-Identifier: BSD-3-Clause
#include "NetworkManagerRig.h"

#include <nm-dbus-interface.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace realdaemon {
namespace {

// Runs a NetworkManager daemon as a child process on a given bus and asks it about its devices and
// stored connections. canRun() only probes the machine, while start() launches the daemon, opens a
// named Qt bus connection and keeps the bus address. Queries then take one of two ways: call(),
// and property() on top of it, use the named connection, while nmcli() starts a process that gets
// the address in its environment. Both ways need start() first, and stop() ends the daemon and the
// connection.
const QLatin1String kDaemon("/usr/sbin/NetworkManager");
const QLatin1String kService(NM_DBUS_SERVICE);
const QLatin1String kConnection("realdaemon-nm-rig");

// Looked up by name on each use, so before start() and after stop() this is a disconnected
// connection, on which calls fail.
QDBusConnection rigBus()
{
    return QDBusConnection(kConnection);
}

// Whether this machine lets a namespace be made, as the daemon's will be.
bool canMakeNamespace(QString* pError)
{
    // The trial runs true under the same unshare options as start() uses, so a missing privilege
    // shows here and not as a daemon that fails to come up.
    mmmock::ChildProcess trial;
    if (!trial.start(QStringLiteral("unshare"),
                     {QStringLiteral("--net"), QStringLiteral("--mount"),
                      QStringLiteral("--propagation"), QStringLiteral("private"),
                      QStringLiteral("true")},
                     {}, mmmock::ChildProcess::Output::Log, pError)) {
        return false;
    }
    if (trial.waitForExit(10000) != 0) {
        *pError = QStringLiteral("no network and mount namespace can be made: ") + trial.log();
        return false;
    }
    return true;
}

} // namespace

NetworkManagerRig::~NetworkManagerRig()
{
    stop();
}

bool NetworkManagerRig::canRun(QString* pError)
{
    if (!QFileInfo(kDaemon).isExecutable()) {
        *pError = QStringLiteral("Debian's NetworkManager is not installed (no %1)").arg(kDaemon);
        return false;
    }
    for (const char* pszProgram : {"unshare", "ip", "nmcli"}) {
        if (QStandardPaths::findExecutable(QLatin1String(pszProgram)).isEmpty()) {
            *pError = QStringLiteral("%1 is not installed").arg(QLatin1String(pszProgram));
            return false;
        }
    }
    if (geteuid() != 0) {
        *pError = QStringLiteral("NetworkManager's namespace is made by root only");
        return false;
    }
    return canMakeNamespace(pError);
}

bool NetworkManagerRig::start(const QString& strBusAddress, QString* pError)
{
    // QTemporaryDir makes its folder when the rig is constructed, so a failure to make it is first
    // told here.
    if (!m_stateDir.isValid()) {
        *pError =
            QStringLiteral("no folder for NetworkManager's files: ") + m_stateDir.errorString();
        return false;
    }
    m_strBusAddress = strBusAddress;
    // connectToBus() hands back an existing connection of the same name, so without this a second
    // start() could stay on the earlier bus.
    QDBusConnection::disconnectFromBus(kConnection);
    if (!QDBusConnection::connectToBus(strBusAddress, kConnection).isConnected()) {
        *pError = QStringLiteral("the private bus cannot be reached");
        return false;
    }
    // The bus has to listen on a path socket: abstract sockets belong to a network namespace and
    // could not be reached from the daemon's new one.
    if (!m_daemon.start(
            QStringLiteral("unshare"),
            {QStringLiteral("--net"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
             QStringLiteral("private"), QStringLiteral(MTB_NETWORKMANAGER_NETNS),
             m_stateDir.path()},
            {{QByteArrayLiteral("DBUS_SYSTEM_BUS_ADDRESS"), strBusAddress.toLocal8Bit()}},
            mmmock::ChildProcess::Output::Log, pError)) {
        return false;
    }
    // A running process does not answer calls yet, so the bus name is polled every 20 ms for up to
    // 20 seconds. A daemon that exits early ends the wait at once.
    QDeadlineTimer deadline(20000);
    while (!rigBus().interface()->isServiceRegistered(kService)) {
        if (!m_daemon.isRunning() || deadline.hasExpired()) {
            *pError = QStringLiteral("NetworkManager did not take its bus name: ") + daemonLog();
            m_daemon.stop();
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

void NetworkManagerRig::stop()
{
    // The namespace, its veth and the bind mounts end with the daemon.
    m_daemon.stop();
    QDBusConnection::disconnectFromBus(kConnection);
}

QDBusMessage NetworkManagerRig::call(const QString& strPath, const QString& strInterface,
                                     const QString& strMethod, const QVariantList& listArguments)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, strPath, strInterface, strMethod);
    message.setArguments(listArguments);
    // Blocks for up to 10 seconds. A failure comes back as an error message, not as a reply.
    return rigBus().call(message, QDBus::Block, 10000);
}

QVariant NetworkManagerRig::property(const QString& strPath, const QString& strInterface,
                                     const QString& strName)
{
    // Get wraps its value in a D-Bus variant, which is unpacked here. An error reply holds none,
    // so the result is an invalid QVariant, which callers read as 0, an empty string or an empty
    // list.
    return call(strPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                {strInterface, strName})
        .arguments()
        .value(0)
        .value<QDBusVariant>()
        .variant();
}

QStringList NetworkManagerRig::devices()
{
    QStringList listPaths;
    const auto listDevices = qdbus_cast<QList<QDBusObjectPath>>(
        property(QStringLiteral(NM_DBUS_PATH), QStringLiteral(NM_DBUS_INTERFACE),
                 QStringLiteral("Devices")));
    for (const QDBusObjectPath& device : listDevices) {
        listPaths.append(device.path());
    }
    return listPaths;
}

QString NetworkManagerRig::modemDevice(const QString& strModemPath)
{
    for (const QString& strDevice : devices()) {
        // One blocking call for each device until the first match. A Udi that cannot be read
        // counts as empty, so strModemPath must not be empty.
        if (property(strDevice, QStringLiteral(NM_DBUS_INTERFACE_DEVICE), QStringLiteral("Udi"))
                .toString() == strModemPath) {
            return strDevice;
        }
    }
    return QString();
}

uint NetworkManagerRig::deviceState(const QString& strDevice)
{
    // The number is an NMDeviceState; 0 means unknown, and is also what a failed read gives.
    return property(strDevice, QStringLiteral(NM_DBUS_INTERFACE_DEVICE), QStringLiteral("State"))
        .toUInt();
}

QString NetworkManagerRig::activeConnectionId(const QString& strDevice)
{
    const auto active = qdbus_cast<QDBusObjectPath>(property(
        strDevice, QStringLiteral(NM_DBUS_INTERFACE_DEVICE), QStringLiteral("ActiveConnection")));
    // D-Bus has no null object path, so NetworkManager gives "/" for no active connection.
    if (active.path() == QLatin1String("/")) {
        return QString();
    }
    return property(active.path(), QStringLiteral(NM_DBUS_INTERFACE_ACTIVE_CONNECTION),
                    QStringLiteral("Id"))
        .toString();
}

int NetworkManagerRig::nmcli(const QStringList& listArguments, QString* pOutput)
{
    mmmock::ChildProcess process;
    QString strError;
    if (!process.start(
            QStringLiteral("nmcli"), listArguments,
            {{QByteArrayLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_strBusAddress.toLocal8Bit()}},
            mmmock::ChildProcess::Output::Log, &strError)) {
        *pOutput = strError;
        // Exit statuses are not negative, so -1 tells that nmcli never started; pOutput then holds
        // the reason.
        return -1;
    }
    const int nStatus = process.waitForExit(30000);
    *pOutput = process.log();
    return nStatus;
}

QStringList NetworkManagerRig::connectionIds()
{
    QString strOutput;
    // Terse output of the one field has no header: "a", newline, "b", newline becomes the list a,
    // b, with the empty piece after the last newline skipped.
    if (nmcli({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME"),
               QStringLiteral("connection"), QStringLiteral("show")},
              &strOutput) != 0) {
        return {};
    }
    return strOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool NetworkManagerRig::deleteConnections(QString* pError)
{
    // The ids are read once, before the first delete. The first failure ends the loop and leaves
    // the later connections stored. pError takes nmcli's output each time, so it can hold text
    // after a success too.
    for (const QString& strId : connectionIds()) {
        if (nmcli({QStringLiteral("connection"), QStringLiteral("delete"), QStringLiteral("id"),
                   strId},
                  pError) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace realdaemon
