// SPDX-License-Identifier: BSD-3-Clause
// The calls that change a modem: connect and disconnect (Modem.Simple), a USSD
// session (Modem.Modem3gpp.Ussd) and the SIM's unlock codes (Sim). Each call is asynchronous, with
// a timeout, on a system-bus connection of the commands' own, made on a thread of its own; the
// answer comes as a signal on the commands' thread, so that a GUI thread never waits for the bus.
#pragma once

#include "ModemServicesExport.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <future>

class QDBusMessage;

namespace mm {

struct CommandTimeouts
{
    // A connect waits for the network: ModemManager may take a while.
    int nConnectMs = 60000;
    int nUssdMs = 30000;
    int nOtherMs = 20000;
};

class MM_SERVICES_EXPORT ModemCommands : public QObject
{
    Q_OBJECT

public:
    enum Command { Connect, Disconnect, UssdInitiate, UssdRespond, UssdCancel, SendPin, SendPuk };
    Q_ENUM(Command)

    explicit ModemCommands(CommandTimeouts timeouts = CommandTimeouts(),
                           QObject* pParent = nullptr);
    ~ModemCommands() override;

    // Each is false, with the reason in pError and nothing sent, when there is no modem
    // or no bus, or the same command is still on its way.
    bool connectModem(const QString& strModemPath, const QVariantMap& mapProperties,
                      QString* pError);
    bool disconnectModem(const QString& strModemPath, QString* pError);
    bool initiateUssd(const QString& strModemPath, const QString& strCommand, QString* pError);
    bool respondUssd(const QString& strModemPath, const QString& strResponse, QString* pError);
    bool cancelUssd(const QString& strModemPath, QString* pError);
    // To the SIM object. The codes go into the call only: nothing here keeps or logs them.
    bool sendPin(const QString& strSimPath, const QString& strPin, QString* pError);
    bool sendPuk(const QString& strSimPath, const QString& strPuk, const QString& strNewPin,
                 QString* pError);

    bool isPending(Command command) const;
    // "connect", "USSD request", ... for messages.
    static QString describe(Command command);

signals:
    // strReply: the bearer's path for Connect, the network's reply for USSD requests.
    void succeeded(mm::ModemCommands::Command command, const QString& strReply);
    // strErrorName: the D-Bus error's name, for callers that tell errors apart.
    void failed(mm::ModemCommands::Command command, const QString& strError,
                const QString& strErrorName);

private:
    bool send(Command command, const QString& strPath, const QString& strInterface,
              const QString& strMethod, const QVariantList& listArguments, int nTimeoutMs,
              QString* pError);
    void onFinished(Command command, const QDBusMessage& reply);
    void connectToBus();

    const CommandTimeouts m_timeouts;
    const QString m_strConnectionName;
    // The connection being made: empty when made, else why not.
    std::future<QString> m_connecting;
    QString m_strBusError;
    int m_nPending = 0; // bit per command
};

} // namespace mm
