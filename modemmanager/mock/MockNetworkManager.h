// SPDX-License-Identifier: BSD-3-Clause
// The project's NetworkManager mock (networkmanager.py) on the private bus of the
// ModemManager mock, for tests of the dial-up on NetworkManager: it follows the
// ModemManager mock's modems and connects them through it. No NetworkManager daemon is
// started and nothing touches the machine's own system bus or interfaces.
#pragma once

#include "ChildProcess.h"

#include <QByteArray>
#include <QDBusMessage>
#include <QList>
#include <QString>
#include <QVariantList>

namespace mmmock {

class MockNetworkManager
{
public:
    MockNetworkManager() = default;
    ~MockNetworkManager();
    MockNetworkManager(const MockNetworkManager&) = delete;
    MockNetworkManager& operator=(const MockNetworkManager&) = delete;

    // Starts the mock on the bus with the template's JSON parameters and waits until it
    // owns NetworkManager's name.
    bool start(const QString& strBusAddress, const QByteArray& baParameters, QString* pError);
    // Ends the mock: NetworkManager leaves the bus.
    void stop();
    bool isRunning() { return m_process.isRunning(); }

    // The control methods of the template; each is false (or empty) with error() set on
    // failure.
    QString addGsmConnection(const QString& strName, const QString& strApn, quint64 nTimestamp);
    bool failNextActivation(unsigned int nReason);
    bool failNextCall(const QString& strMethod, const QString& strError, const QString& strText);
    bool setModemManaged(bool bManaged);
    // A Device property of the modem's device, sent as it is whatever its declared type.
    bool setRawDeviceProperty(const QString& strName, const QVariant& value);
    // The arguments of each call of a NetworkManager method, oldest first.
    QList<QVariantList> calls(const QString& strMethod);
    bool clearCalls();
    QString error() const { return m_strError; }

    static QString templatePath();

private:
    QDBusMessage call(const QString& strMethod, const QVariantList& listArguments);

    ChildProcess m_process;
    QString m_strConnection;
    QString m_strError;
};

} // namespace mmmock
