// SPDX-License-Identifier: BSD-3-Clause
#include "MockModemManager.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace mmmock {
namespace {

const QLatin1String kService("org.freedesktop.ModemManager1");
const QLatin1String kManagerPath("/org/freedesktop/ModemManager1");
const QLatin1String kMockInterface("org.freedesktop.DBus.Mock");

QString processOutput(QProcess& process)
{
    return QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput())
        .trimmed();
}

} // namespace

PrivateBus::~PrivateBus()
{
    stop();
}

bool PrivateBus::start(QString* pError)
{
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(10000)) {
        *pError = QStringLiteral("dbus-daemon does not start: ") + m_daemon.errorString();
        return false;
    }
    QDeadlineTimer deadline(10000);
    while (!m_daemon.canReadLine() && !deadline.hasExpired()) {
        m_daemon.waitForReadyRead(int(deadline.remainingTime()));
    }
    m_strAddress = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    if (m_strAddress.isEmpty()) {
        *pError = QStringLiteral("dbus-daemon printed no address: ") + processOutput(m_daemon);
        return false;
    }
    m_bHadOldAddress = qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS");
    m_baOldAddress = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_strAddress.toLocal8Bit());
    return true;
}

void PrivateBus::stop()
{
    if (m_daemon.state() == QProcess::NotRunning) {
        return;
    }
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    if (m_bHadOldAddress) {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_baOldAddress);
    } else {
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
}

MockModemManager::~MockModemManager()
{
    stop();
}

QString MockModemManager::templatePath()
{
    return QStringLiteral(MTB_MM_MOCK_TEMPLATE);
}

QString MockModemManager::python()
{
    // Debian's interpreter, which has python3-dbusmock; another may come first on PATH.
    const QString strOverride = qEnvironmentVariable("MTB_PYTHON");
    return strOverride.isEmpty() ? QStringLiteral("/usr/bin/python3") : strOverride;
}

bool MockModemManager::start(const QString& strBusAddress, const QByteArray& baParameters,
                             QString* pError)
{
    if (!QFileInfo(templatePath()).isFile()) {
        *pError = QStringLiteral("missing mock template: ") + templatePath();
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), strBusAddress);
    m_process.setProcessEnvironment(environment);
    QStringList listArguments = {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                                 QStringLiteral("--template"), templatePath()};
    if (!baParameters.isEmpty()) {
        listArguments << QStringLiteral("--parameters") << QString::fromUtf8(baParameters);
    }
    m_process.start(python(), listArguments);
    if (!m_process.waitForStarted(10000)) {
        *pError = python() + QStringLiteral(" does not start: ") + m_process.errorString();
        return false;
    }
    QDBusConnection::disconnectFromBus(m_strConnection);
    m_strConnection = QStringLiteral("mtb-mock-control-%1").arg(quintptr(this), 0, 16);
    QDBusConnection bus = QDBusConnection::connectToBus(strBusAddress, m_strConnection);
    if (!bus.isConnected()) {
        *pError = QStringLiteral("private bus not reachable: ") + bus.lastError().message();
        return false;
    }
    QDeadlineTimer deadline(20000);
    while (!bus.interface()->isServiceRegistered(kService)) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
            *pError = QStringLiteral("the ModemManager mock did not come up: ") +
                      processOutput(m_process);
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

void MockModemManager::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    if (!m_strConnection.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_strConnection);
        m_strConnection.clear();
    }
}

QDBusMessage MockModemManager::call(const QString& strPath, const QString& strMethod,
                                    const QVariantList& listArguments)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, strPath, kMockInterface, strMethod);
    message.setArguments(listArguments);
    const QDBusMessage reply = QDBusConnection(m_strConnection).call(message, QDBus::Block, 20000);
    m_strError = reply.type() == QDBusMessage::ErrorMessage
                     ? strMethod + QStringLiteral(": ") + reply.errorMessage()
                     : QString();
    return reply;
}

QString MockModemManager::addSim(const QVariantMap& mapProperties)
{
    const QDBusMessage reply = call(kManagerPath, QStringLiteral("AddSim"), {mapProperties});
    return reply.arguments().isEmpty() ? QString()
                                       : reply.arguments().first().value<QDBusObjectPath>().path();
}

QString MockModemManager::addModem(const QString& strSim, const QVariantMap& mapProperties)
{
    const QDBusMessage reply = call(kManagerPath, QStringLiteral("AddModem"),
                                    {QVariant::fromValue(QDBusObjectPath(strSim)), mapProperties});
    return reply.arguments().isEmpty() ? QString()
                                       : reply.arguments().first().value<QDBusObjectPath>().path();
}

bool MockModemManager::removeModem(const QString& strModem)
{
    call(kManagerPath, QStringLiteral("RemoveModem"),
         {QVariant::fromValue(QDBusObjectPath(strModem))});
    return m_strError.isEmpty();
}

bool MockModemManager::setProperties(const QString& strPath, const QString& strInterface,
                                     const QVariantMap& mapProperties)
{
    call(kManagerPath, QStringLiteral("SetProperties"),
         {QVariant::fromValue(QDBusObjectPath(strPath)), strInterface, mapProperties});
    return m_strError.isEmpty();
}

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

bool MockModemManager::failNextCall(const QString& strMethod, const QString& strError,
                                    const QString& strText)
{
    call(kManagerPath, QStringLiteral("FailNextCall"), {strMethod, strError, strText});
    return m_strError.isEmpty();
}

bool MockModemManager::stallNextCall(const QString& strMethod, double dSeconds)
{
    call(kManagerPath, QStringLiteral("StallNextCall"), {strMethod, dSeconds});
    return m_strError.isEmpty();
}

} // namespace mmmock
