// SPDX-License-Identifier: BSD-3-Clause
#include "ModemManagerRig.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QVariantMap>

namespace realdaemon {
namespace {

// Runs the installed ModemManager on a private D-Bus against a simulated modem and a mocked
// polkit. start() brings the parts up in order of need: bus, polkit, modem, daemon, and then the
// port, which is reported to the daemon by a D-Bus call. stop() takes them down in reverse. Calls
// to the modem script go through modemControl() and calls to the daemon through daemonCall(), both
// over one named connection that start() opens and stop() closes.
const QLatin1String kDaemon("/usr/sbin/ModemManager");
const QLatin1String kService("org.freedesktop.ModemManager1");
const QLatin1String kManagerPath("/org/freedesktop/ModemManager1");
const QLatin1String kPolkitService("org.freedesktop.PolicyKit1");
const QLatin1String kModemControl("org.example.maintoolbar.AtModem");
const QLatin1String kModemControlPath("/org/example/maintoolbar/AtModem");
const QLatin1String kConnection("realdaemon-rig");
// What at-modem.py exits with where umockdev cannot fake the device.
constexpr int kUnavailableExit = 77;

// Looks up the open connection by name and opens none itself, so it is of use only between the
// connect in start() and the disconnect in stop().
QDBusConnection rigBus()
{
    return QDBusConnection(kConnection);
}

// Polls every 20 ms and gives up early once the owner has exited, so a child that crashes at
// startup does not cost the full timeout. The name is checked before the deadline, so one already
// registered succeeds at once.
bool waitForName(const QString& strName, mmmock::ChildProcess& owner, int nTimeoutMs)
{
    QDeadlineTimer deadline(nTimeoutMs);
    while (!rigBus().interface()->isServiceRegistered(strName)) {
        if (!owner.isRunning() || deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

// An empty string means the reply is not an error; callers use that as their test for success.
QString replyError(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ErrorMessage
               ? reply.errorName() + QStringLiteral(": ") + reply.errorMessage()
               : QString();
}

} // namespace

// Ends the children even when a test returns early. After an explicit stop() the directory string
// is empty, so no directory is removed the second time.
ModemManagerRig::~ModemManagerRig()
{
    stop();
}

// Unavailable means that this machine lacks something the rig needs; Failed means that a part was
// there but did not come up. Neither path cleans up: what was started keeps running until stop()
// or the destructor.
ModemManagerRig::Start ModemManagerRig::start(QString* pError)
{
    if (!QFileInfo(kDaemon).isExecutable()) {
        *pError = QStringLiteral("Debian's ModemManager is not installed (no %1)").arg(kDaemon);
        return Start::Unavailable;
    }
    for (const char* pszProgram : {"umockdev-wrapper", "mmcli", "dbus-daemon"}) {
        if (QStandardPaths::findExecutable(QLatin1String(pszProgram)).isEmpty()) {
            *pError = QStringLiteral("%1 is not installed").arg(QLatin1String(pszProgram));
            return Start::Unavailable;
        }
    }
    if (!m_bus.start(pError)) {
        return Start::Failed;
    }
    // connectToBus() returns an existing connection of the same name instead of opening a new one,
    // so one left from an earlier bus has to go first.
    QDBusConnection::disconnectFromBus(kConnection);
    if (!QDBusConnection::connectToBus(m_bus.address(), kConnection).isConnected()) {
        *pError = QStringLiteral("the private bus cannot be reached");
        return Start::Failed;
    }
    if (!m_polkit.start(mmmock::MockModemManager::python(),
                        {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                         QStringLiteral("--system"), QStringLiteral("--template"),
                         QStringLiteral("polkitd")},
                        {}, mmmock::ChildProcess::Output::Log, pError)) {
        return Start::Failed;
    }
    // The mock can take the call only once it owns its name, and || keeps that order. Permission
    // is granted before the daemon starts, so its first requests are already allowed.
    if (!waitForName(kPolkitService, m_polkit, 20000) || !setAuthorised(true)) {
        *pError = QStringLiteral("python-dbusmock's polkitd did not come up: ") + m_polkit.log();
        return Start::Failed;
    }
    if (!m_modem.start(QStringLiteral("umockdev-wrapper"),
                       {mmmock::MockModemManager::python(), QStringLiteral(MTB_AT_MODEM)}, {},
                       mmmock::ChildProcess::Output::Pipe, pError)) {
        return Start::Failed;
    }
    // The script's first output line is the umockdev directory, which startDaemon() later hands to
    // the daemon. An empty result means no such line came within 20 seconds.
    m_strUmockdevDir = QString::fromLocal8Bit(m_modem.readLine(20000)).trimmed();
    if (m_strUmockdevDir.isEmpty()) {
        // Only exit status 77 marks the device as impossible to fake here; any other outcome is a
        // failure.
        const bool bUnavailable = m_modem.waitForExit(5000) == kUnavailableExit;
        *pError = QStringLiteral("the simulated modem did not start: ") + m_modem.log();
        return bUnavailable ? Start::Unavailable : Start::Failed;
    }
    if (!waitForName(kModemControl, m_modem, 20000)) {
        *pError = QStringLiteral("the simulated modem took no bus name: ") + m_modem.log();
        return Start::Failed;
    }
    // The daemon must own its name before plug() can report the port to it, so the order matters.
    if (!startDaemon(pError) || !plug(pError)) {
        return Start::Failed;
    }
    if (!waitForModem(true, 30000)) {
        *pError = QStringLiteral("ModemManager exported no modem: ") + daemonLog().right(4000);
        return Start::Failed;
    }
    return Start::Ready;
}

// The daemon goes first because it uses the modem, polkit and the bus; the rig's own connection is
// closed before the bus it belongs to.
void ModemManagerRig::stop()
{
    stopDaemon();
    m_modem.stop();
    m_polkit.stop();
    QDBusConnection::disconnectFromBus(kConnection);
    m_bus.stop();
    // The path came from a child's output and is deleted recursively, so only one under the
    // temporary directory that begins with "umockdev." qualifies, such as /tmp/umockdev.X where
    // the temporary directory is /tmp. An empty string does not match.
    if (m_strUmockdevDir.startsWith(QDir::tempPath() + QStringLiteral("/umockdev."))) {
        QDir(m_strUmockdevDir).removeRecursively();
    }
    m_strUmockdevDir.clear();
}

// Needs the bus, polkit and the modem running and m_strUmockdevDir filled in: the two environment
// variables make the daemon see the simulated device. With udev off, a daemon started again knows
// of no port until one is reported to it.
bool ModemManagerRig::startDaemon(QString* pError)
{
    // The normal system-bus mode, with polkit; no udev: the rig reports the ports.
    if (!m_daemon.start(
            kDaemon, {QStringLiteral("--test-no-udev"), QStringLiteral("--debug")},
            {{QByteArrayLiteral("UMOCKDEV_DIR"), m_strUmockdevDir.toLocal8Bit()},
             {QByteArrayLiteral("LD_PRELOAD"), QByteArrayLiteral("libumockdev-preload.so.0")}},
            mmmock::ChildProcess::Output::Log, pError)) {
        return false;
    }
    if (!waitForName(kService, m_daemon, 20000)) {
        *pError = QStringLiteral("ModemManager did not take its bus name: ") + daemonLog();
        return false;
    }
    return true;
}

void ModemManagerRig::stopDaemon()
{
    m_daemon.stop();
}

// The control argument is the modem's reply to Plug or Unplug, and its first value is the port
// name passed on to the daemon. If that call failed, the daemon is told nothing. On success
// *pError is left empty.
bool ModemManagerRig::reportPort(const QString& strAction, const QDBusMessage& control,
                                 QString* pError)
{
    *pError = replyError(control);
    if (!pError->isEmpty()) {
        *pError += QStringLiteral(" (the simulated modem: ") + m_modem.log() + QLatin1Char(')');
        return false;
    }
    const QVariantMap mapEvent = {{QStringLiteral("action"), strAction},
                                  {QStringLiteral("subsystem"), QStringLiteral("tty")},
                                  {QStringLiteral("name"), control.arguments().value(0)}};
    const QDBusMessage reply =
        daemonCall(kManagerPath, kService, QStringLiteral("ReportKernelEvent"), {mapEvent});
    *pError = replyError(reply);
    return pError->isEmpty();
}

bool ModemManagerRig::plug(QString* pError)
{
    // The Plug call is an argument, so it has finished before reportPort() runs: the device exists
    // by the time the daemon hears of it.
    return reportPort(QStringLiteral("add"), modemControl(QStringLiteral("Plug")), pError);
}

bool ModemManagerRig::unplug(QString* pError)
{
    // The device goes, then the daemon hears of it, as udev would tell it.
    return reportPort(QStringLiteral("remove"), modemControl(QStringLiteral("Unplug")), pError);
}

bool ModemManagerRig::waitForModem(bool bPresent, int nTimeoutMs)
{
    QDeadlineTimer deadline(nTimeoutMs);
    // The comparison serves both directions: with bPresent true it loops while the path is empty,
    // with false while there still is one. Each round may itself block for up to 5 seconds in
    // modemPath(), so the wait can outlast nTimeoutMs.
    while (modemPath().isEmpty() == bPresent) {
        if (deadline.hasExpired() || !m_daemon.isRunning()) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

// Reads the modem's number from the introspection data instead of assuming it: a child <node
// name="0" gives the manager path followed by /Modem/0. The first numeric child wins, and the
// result is empty when none is found.
QString ModemManagerRig::modemPath()
{
    const QString strModems = kManagerPath + QStringLiteral("/Modem");
    const QDBusMessage reply =
        daemonCall(strModems, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                   QStringLiteral("Introspect"), {}, 5000);
    static const QRegularExpression node(QStringLiteral("<node name=\"(\\d+)\""));
    const QRegularExpressionMatch match = node.match(reply.arguments().value(0).toString());
    return match.hasMatch() ? strModems + QLatin1Char('/') + match.captured(1) : QString();
}

bool ModemManagerRig::enableModem(bool bEnable, QString* pError)
{
    const QString strModem = modemPath();
    if (strModem.isEmpty()) {
        *pError = QStringLiteral("no modem to enable");
        return false;
    }
    *pError = replyError(daemonCall(strModem, QStringLiteral("org.freedesktop.ModemManager1.Modem"),
                                    QStringLiteral("Enable"), {bEnable}, 30000));
    return pError->isEmpty();
}

// Sets how the mock answers actions it has no rule for. It can be switched while the daemon runs,
// and returns true only if the mock confirmed the change.
bool ModemManagerRig::setAuthorised(bool bAuthorised)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        kPolkitService, QStringLiteral("/org/freedesktop/PolicyKit1/Authority"),
        QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AllowUnknown"));
    call.setArguments({bAuthorised});
    return rigBus().call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}

// Returns the raw reply, errors included, so that each caller decides what counts as failure.
QDBusMessage ModemManagerRig::modemControl(const QString& strMethod,
                                           const QVariantList& listArguments)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kModemControl, kModemControlPath, kModemControl, strMethod);
    call.setArguments(listArguments);
    return rigBus().call(call, QDBus::Block, 10000);
}

bool ModemManagerRig::setUssdReply(const QString& strRequest, const QString& strReply,
                                   bool bExpectsResponse)
{
    return modemControl(QStringLiteral("SetUssdReply"), {strRequest, strReply, bExpectsResponse})
               .type() == QDBusMessage::ReplyMessage;
}

QStringList ModemManagerRig::modemCommands()
{
    // A reply without arguments yields an invalid variant here, and so an empty list.
    return modemControl(QStringLiteral("Commands")).arguments().value(0).toStringList();
}

// Blocks the calling thread until the daemon replies or the timeout ends; a timeout comes back as
// an error message, which replyError() turns into text.
QDBusMessage ModemManagerRig::daemonCall(const QString& strPath, const QString& strInterface,
                                         const QString& strMethod,
                                         const QVariantList& listArguments, int nTimeoutMs)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, strPath, strInterface, strMethod);
    call.setArguments(listArguments);
    return rigBus().call(call, QDBus::Block, nTimeoutMs);
}

// Returns -1 with the start error in *pOutput if the tool cannot be launched; otherwise the result
// of the wait, with what the tool printed.
int ModemManagerRig::mmcli(const QStringList& listArguments, QString* pOutput)
{
    mmmock::ChildProcess process;
    QString strError;
    if (!process.start(QStringLiteral("mmcli"), listArguments, {},
                       mmmock::ChildProcess::Output::Log, &strError)) {
        *pOutput = strError;
        return -1;
    }
    const int nStatus = process.waitForExit(30000);
    *pOutput = process.log();
    return nStatus;
}

} // namespace realdaemon
