// SPDX-License-Identifier: BSD-3-Clause
// Debian's own ModemManager daemon on a private bus that stands in for the system bus,
// in its normal system-bus mode, with a simulated USB serial modem (at-modem.py on
// umockdev) and python-dbusmock's polkit, which grants every action until a test
// refuses one. ModemManager runs without udev: the rig reports the modem's port to it
// as the kernel's events would.
#pragma once

#include <ChildProcess.h>
#include <MockModemManager.h>

#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace realdaemon {

class ModemManagerRig
{
public:
    ModemManagerRig() = default;
    ~ModemManagerRig();
    ModemManagerRig(const ModemManagerRig&) = delete;
    ModemManagerRig& operator=(const ModemManagerRig&) = delete;

    enum class Start { Ready, Unavailable, Failed };
    // The bus, polkit, the modem and the daemon, until the daemon has exported the
    // modem. Unavailable: this machine cannot run the rig (pError says why).
    Start start(QString* pError);
    void stop();

    bool startDaemon(QString* pError);
    void stopDaemon();
    // The daemon's own log (--debug), for a failure's message.
    QString daemonLog() const { return m_daemon.log(); }

    // The modem's USB device and port appear or go, and the daemon is told.
    bool plug(QString* pError);
    bool unplug(QString* pError);
    // Waits until the daemon exports a modem (or none, after an unplug).
    bool waitForModem(bool bPresent, int nTimeoutMs);
    // The modem's object path; empty while there is none.
    QString modemPath();

    // Modem.Enable, as mmcli -e and -d call it.
    bool enableModem(bool bEnable, QString* pError);
    // polkit's answer to every action from now on.
    bool setAuthorised(bool bAuthorised);

    // A control method of the simulated modem (see at-modem.py).
    QDBusMessage modemControl(const QString& strMethod, const QVariantList& listArguments = {});
    // What the network answers to a USSD command or answer.
    bool setUssdReply(const QString& strRequest, const QString& strReply, bool bExpectsResponse);
    // The command lines the modem received since the last ClearCommands.
    QStringList modemCommands();
    // A call to the daemon, as its other clients make them.
    QDBusMessage daemonCall(const QString& strPath, const QString& strInterface,
                            const QString& strMethod, const QVariantList& listArguments,
                            int nTimeoutMs = 20000);
    // mmcli with the arguments: its exit status, and what it printed in pOutput.
    int mmcli(const QStringList& listArguments, QString* pOutput);

    QString busAddress() const { return m_bus.address(); }

private:
    // Tells the daemon of the port that the modem's control call answered with.
    bool reportPort(const QString& strAction, const QDBusMessage& control, QString* pError);

    mmmock::PrivateBus m_bus;
    mmmock::ChildProcess m_polkit;
    mmmock::ChildProcess m_modem;
    mmmock::ChildProcess m_daemon;
    QString m_strUmockdevDir;
};

} // namespace realdaemon
