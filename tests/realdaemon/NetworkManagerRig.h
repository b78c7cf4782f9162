// SPDX-License-Identifier: BSD-3-Clause
// Debian's own NetworkManager daemon on the private bus of a ModemManagerRig, over the
// genuine ModemManager, in a network and mount namespace of its own
// (networkmanager-netns.sh), where it touches none of the machine's interfaces and a
// veth stands for the modem's network port. Making the namespace takes root.
#pragma once

#include <ChildProcess.h>

#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

namespace realdaemon {

class NetworkManagerRig
{
public:
    NetworkManagerRig() = default;
    ~NetworkManagerRig();
    NetworkManagerRig(const NetworkManagerRig&) = delete;
    NetworkManagerRig& operator=(const NetworkManagerRig&) = delete;

    // Whether this machine can run the daemon in its namespace; pError says why not.
    static bool canRun(QString* pError);
    // The daemon on the bus at strBusAddress (a path socket), until it owns its name.
    bool start(const QString& strBusAddress, QString* pError);
    void stop();
    // The daemon's own log (--debug), for a failure's message.
    QString daemonLog() const { return m_daemon.log(); }

    // The paths of the daemon's devices.
    QStringList devices();
    // The daemon's device for the ModemManager modem at strModemPath (its Udi), empty
    // while there is none.
    QString modemDevice(const QString& strModemPath);
    // A property as the daemon has it now; containers as QDBusArgument.
    QVariant property(const QString& strPath, const QString& strInterface, const QString& strName);
    uint deviceState(const QString& strDevice);
    // The id of the connection active on strDevice, empty with none.
    QString activeConnectionId(const QString& strDevice);
    // nmcli with the arguments on the private bus: its exit status, and what it printed
    // in pOutput.
    int nmcli(const QStringList& listArguments, QString* pOutput);
    // The ids of the connections the daemon has stored.
    QStringList connectionIds();
    // Every stored connection deleted, as a person would with nmcli.
    bool deleteConnections(QString* pError);

private:
    QDBusMessage call(const QString& strPath, const QString& strInterface, const QString& strMethod,
                      const QVariantList& listArguments);

    mmmock::ChildProcess m_daemon;
    QTemporaryDir m_stateDir;
    QString m_strBusAddress;
};

} // namespace realdaemon
