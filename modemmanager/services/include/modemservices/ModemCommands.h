// SPDX-License-Identifier: BSD-3-Clause
// The calls that change a modem: connect and disconnect (Modem.Simple), a USSD
// session (Modem.Modem3gpp.Ussd) and the SIM's unlock codes (Sim). Each call is asynchronous, with
// a timeout, on a system-bus connection of the commands' own, made on a thread of its own; the
// answer comes as a signal on the commands' thread, so that a GUI thread never waits for the bus.
#pragma once

#include "ModemServicesExport.h"

#include <modemmanager/CallFailure.h>
#include <modemmanager/Timeouts.h>

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <memory>

class QDBusMessage;

namespace mm {

// The reasons for each are in modemmanager/Timeouts.h.
struct CommandTimeouts
{
    int nConnectMs = timeouts::kConnectMs;
    int nUssdMs = timeouts::kUssdMs;
    // Disconnect and USSD cancel.
    int nOtherMs = timeouts::kDisconnectMs;
    // A connection to the bus that broke or could not be made is made again this often.
    int nRetryIntervalMs = timeouts::kRetryIntervalMs;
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

    // Each is false, with the reason in pFailure and nothing sent, when there is no modem
    // or no bus, or the same command is still on its way.
    bool connectModem(const QString& strModemPath, const QVariantMap& mapProperties,
                      CallFailure* pFailure);
    bool disconnectModem(const QString& strModemPath, CallFailure* pFailure);
    bool initiateUssd(const QString& strModemPath, const QString& strCommand,
                      CallFailure* pFailure);
    bool respondUssd(const QString& strModemPath, const QString& strResponse,
                     CallFailure* pFailure);
    bool cancelUssd(const QString& strModemPath, CallFailure* pFailure);
    // To the SIM object. The codes go into the call only: nothing here keeps or logs them.
    bool sendPin(const QString& strSimPath, const QString& strPin, CallFailure* pFailure);
    bool sendPuk(const QString& strSimPath, const QString& strPuk, const QString& strNewPin,
                 CallFailure* pFailure);

    bool isPending(Command command) const;
    // "connect", "USSD request", ... for messages.
    static QString describe(Command command);

signals:
    // strReply: the bearer's path for Connect, the network's reply for USSD requests.
    void succeeded(mm::ModemCommands::Command command, const QString& strReply);
    void failed(mm::ModemCommands::Command command, const mm::CallFailure& failure);

private:
    struct Connecting;

    bool send(Command command, const QString& strPath, const QString& strInterface,
              const QString& strMethod, const QVariantList& listArguments, int nTimeoutMs,
              CallFailure* pFailure);
    void onFinished(Command command, int nTimeoutMs, const QDBusMessage& reply);
    void connectToBus();
    // Connects again when the connection broke and none is being made.
    void checkBus();

    const CommandTimeouts m_timeouts;
    const QString m_strConnectionName;
    // The connection being made, by a thread that may outlive the commands when the bus
    // holds it; null when none is.
    std::shared_ptr<Connecting> m_pConnecting;
    QString m_strBusError;
    QTimer m_busCheck;
    int m_nPending = 0; // bit per command
    QElapsedTimer m_aSent[SendPuk + 1];
};

} // namespace mm
