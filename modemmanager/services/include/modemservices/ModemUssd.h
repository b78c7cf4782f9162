// SPDX-License-Identifier: BSD-3-Clause
// The host's USSD plug-in on ModemManager, with its UI face (USSDUIPlugin). StartUssd
// sends the service code UssdSettings gives the mode (Modem3gpp.Ussd.Initiate) and
// brings the USSD page to the front; the page answers (Respond) or ends the session
// (Cancel). Each change of the session's state, and of the service's availability (a
// modem that is enabled), is reported as the record of notification 0x180
// (stateReported), and once more after each GetUssdStatus, as a host does when the
// toolbar asks.
#pragma once

#include "ModemCommands.h"
#include "ModemServicesExport.h"

#include <HostRecords.h>
#include <ModemManager.h>
#include <PeerPlugins.h>
#include <PluginInterfaces.h>
#include <UIPluginDefaults.h>

#include <QObject>
#include <QString>
#include <QTimer>

namespace mm {

class ModemWatch;
struct ModemSnapshot;

class MM_SERVICES_EXPORT ModemUssd : public QObject, public IUSSD, public UIPluginDefaults
{
    Q_OBJECT
    Q_INTERFACES(IUSSD IUIPlugin)

public:
    ModemUssd(ModemCommands& commands, ModemWatch& watch, QObject* pParent = nullptr);

    int GetUssdStatus(bool* pbFlag1, bool* pbFlag2, qint32* pnValue, qint32 nMode) override;
    // 0: sent (or the page opened for a code of the user's own); 1: nothing sent.
    int StartUssd(qint32 nMode) override;
    bool IsImsiDynamicMatch() override;
    bool GetImsiDynamicFlags(const QString& strImsi, int* pnFlags) override;

    // The page's requests; false when nothing was sent (failed() says why).
    bool initiate(const QString& strCode);
    bool respond(const QString& strAnswer);
    bool cancel();
    MMModem3gppUssdSessionState sessionState() const;

    // IUIPlugin face: Launch brings the USSD page to the front.
    QString GetName() override { return QStringLiteral("USSDUIPlugin"); }
    int Launch() override;

signals:
    void stateReported(const UssdStateRecord& record);
    void launched();
    void requestSent(const QString& strText);
    // The network's reply; bAwaitingAnswer: the network asks for an answer.
    void replyArrived(const QString& strText, bool bAwaitingAnswer);
    // A message the network sent on its own (NetworkNotification, NetworkRequest).
    void networkMessage(const QString& strText);
    void sessionEnded();
    // A request that did not happen: the host tells the user in words.
    void failed(mm::ModemCommands::Command command, const mm::CallFailure& failure);

private:
    // Queued by name from GetUssdStatus.
    Q_INVOKABLE void reportState();
    void onModemChanged(const mm::ModemSnapshot& before, const mm::ModemSnapshot& now);
    void onSucceeded(mm::ModemCommands::Command command, const QString& strReply);
    void onFailed(mm::ModemCommands::Command command, const mm::CallFailure& failure);
    bool report(mm::ModemCommands::Command command, bool bSent, const mm::CallFailure& failure);
    // The session's state in the snapshot came after the last request and settled.
    bool sessionAnswered(const ModemSnapshot& snapshot) const;
    // ModemManager runs USSD on an enabled modem only.
    static bool isAvailable(const ModemSnapshot& snapshot);
    void deliverReply(MMModem3gppUssdSessionState nState);

    ModemCommands& m_commands;
    QString m_strLastReply;
    unsigned int m_nStateReportsAtRequest = 0;
    // Runs while a reply waits for the session's final state, which ModemManager sets
    // after its answer, so that the page knows whether the network asks for an answer.
    QTimer m_replyWait;
};

} // namespace mm
