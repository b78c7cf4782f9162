// SPDX-License-Identifier: BSD-3-Clause
// A private D-Bus daemon that stands in for the system bus, with the project's
// ModemManager mock on it, for tests of the host on ModemManager. Nothing here touches
// the machine's own system bus: DBUS_SYSTEM_BUS_ADDRESS names the private one while the
// bus runs.
#pragma once

#include "ChildProcess.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace mmmock {

class PrivateBus
{
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Starts dbus-daemon and points DBUS_SYSTEM_BUS_ADDRESS at it; it listens on
    // strListen (a D-Bus server address) when given, else on an address of its own.
    bool start(QString* pError, const QString& strListen = QString());
    void stop();
    QString address() const { return m_strAddress; }
    // The daemon dies at once (SIGKILL): its clients see the socket close, with no
    // NameOwnerChanged before; DBUS_SYSTEM_BUS_ADDRESS still names the dead bus.
    bool kill();
    // The daemon stops answering (SIGSTOP) and goes on (SIGCONT).
    bool freeze();
    bool thaw();

private:
    ChildProcess m_daemon;
    QString m_strAddress;
    QByteArray m_baOldAddress;
    bool m_bHadOldAddress = false;
};

// The answer of a mock's GetCalls (type aav) as plain Qt values; empty with pError set
// when it is not of that type.
QList<QVariantList> decodeCalls(const QDBusMessage& reply, QString* pError);

class MockModemManager
{
public:
    MockModemManager() = default;
    ~MockModemManager();
    MockModemManager(const MockModemManager&) = delete;
    MockModemManager& operator=(const MockModemManager&) = delete;

    // Starts the mock on the private bus with the template's JSON parameters and waits
    // until it owns ModemManager's name.
    bool start(const QString& strBusAddress, const QByteArray& baParameters, QString* pError);
    // Ends the mock: ModemManager leaves the bus.
    void stop();
    bool isRunning() { return m_process.isRunning(); }

    // The control methods of the template; each is false with error() set on failure.
    QString addSim(const QVariantMap& mapProperties = QVariantMap());
    // Modem3gpp properties go as "Modem3gpp.Name", Ussd ones as "Ussd.Name".
    QString addModem(const QString& strSim, const QVariantMap& mapProperties = QVariantMap());
    // The same at MM_DBUS_MODEM_PREFIX "/" + strName, a path without ModemManager's number.
    QString addModemAt(const QString& strName, const QString& strSim,
                       const QVariantMap& mapProperties = QVariantMap());
    bool removeModem(const QString& strModem);
    // Typed by the introspection files' declarations.
    bool setProperties(const QString& strPath, const QString& strInterface,
                       const QVariantMap& mapProperties);
    // The same, sent without waiting for the mock's answer.
    void postProperties(const QString& strPath, const QString& strInterface,
                        const QVariantMap& mapProperties);
    // Sent as they are, whatever type the property is declared with.
    bool setRawProperties(const QString& strPath, const QString& strInterface,
                          const QVariantMap& mapProperties);
    bool setModemSim(const QString& strModem, const QString& strSim);
    // The SIM wants a code ("Lock" sim-pin or sim-puk, "Pin", "Puk", "PinRetries",
    // "PukRetries", "AfterUnlock"); its modems go to the locked state.
    bool lockSim(const QString& strSim, const QVariantMap& mapLock);
    bool failNextCall(const QString& strMethod, const QString& strError, const QString& strText);
    bool stallNextCall(const QString& strMethod, double dSeconds);
    // GetAll on the object is never answered, while the mock answers everything else.
    bool neverAnswerGetAll(const QString& strPath);
    // The USSD session's changes of the next Initiate or Respond come that long after
    // its answer.
    bool delayUssdStates(double dSeconds);
    // What the network answers to a USSD command or response.
    bool setUssdReply(const QString& strRequest, const QString& strReply, bool bExpectsResponse);
    // The arguments of each call of a ModemManager method, oldest first; containers come
    // out as QVariantMap and QVariantList, object paths as QDBusObjectPath.
    QList<QVariantList> calls(const QString& strMethod);
    bool clearCalls();
    // When the mock last put the signal (by name) on the bus, as a steady_clock count of
    // nanoseconds (both are CLOCK_MONOTONIC); 0 before the first, or on an error.
    qint64 lastSignalTime(const QString& strMember);
    QString error() const { return m_strError; }

    // The template file and the interpreter the mock runs with.
    static QString templatePath();
    static QString python();

private:
    QDBusMessage call(const QString& strPath, const QString& strMethod,
                      const QVariantList& listArguments, QDBus::CallMode mode = QDBus::Block);

    ChildProcess m_process;
    QString m_strConnection;
    QString m_strError;
};

} // namespace mmmock
