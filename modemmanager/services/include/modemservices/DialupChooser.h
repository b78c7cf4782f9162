// SPDX-License-Identifier: BSD-3-Clause
// The host's dial-up plug-in: NetworkManager's dial-up when NetworkManager is on the bus
// and manages the modem's device, ModemManager's Simple.Connect otherwise. The choice
// follows NetworkManager arriving, leaving and (un)managing the device; the host setting
// "ModemManager/Dialup" (auto, networkmanager or modemmanager) overrides it.
#pragma once

#include "ModemCommands.h"
#include "ModemServicesExport.h"

#include <modemmanager/CallFailure.h>

#include <PeerPlugins.h>

#include <QObject>
#include <QString>
#include <QStringList>

namespace mm {

class ModemDialup;
class ModemWatch;
class NetworkManagerClient;
class NetworkManagerDialup;
struct ModemSnapshot;
struct NetworkManagerModem;

class MM_SERVICES_EXPORT DialupChooser : public QObject, public IDialupUIService
{
    Q_OBJECT
    Q_INTERFACES(IDialupUIService)

public:
    enum class Mode { Auto, NetworkManager, ModemManager };

    // All on this object's thread, and outliving it.
    DialupChooser(ModemDialup& modemManager, NetworkManagerDialup& networkManager,
                  NetworkManagerClient& client, ModemWatch& watch, Mode mode,
                  QObject* pParent = nullptr);

    // "ModemManager/Dialup"; anything else than the three words is described in pProblems
    // and read as auto.
    static Mode modeFromHostSettings(QStringList* pProblems = nullptr);

    int ToggleConnection() override;
    bool IsConnected() override;
    bool usesNetworkManager() const { return m_bNetworkManager; }
    // A connect is under way: sent and not answered, or the connection coming up.
    bool isConnecting() const;

signals:
    void connectionChanged(bool bConnected);
    // A connect or disconnect through ModemManager's Simple.Connect that did not happen.
    void failed(mm::ModemCommands::Command command, const mm::CallFailure& failure);
    // One through NetworkManager that did not happen, or an activation that failed, in
    // words.
    void networkManagerFailed(const QString& strText);
    // Something the user should know that is no failure.
    void notice(const QString& strText);
    void choiceChanged(bool bNetworkManager);

private:
    void choose();
    void report(bool bConnected);
    void onModemChanged(const mm::ModemSnapshot& before, const mm::ModemSnapshot& now);
    IDialupUIService& chosen();

    ModemDialup& m_modemManager;
    NetworkManagerDialup& m_networkManager;
    NetworkManagerClient& m_client;
    const Mode m_mode;
    bool m_bNetworkManager = false;
    bool m_bConnected = false;
    // The bearer already told of as configured by nobody.
    QString m_strToldBearer;
};

} // namespace mm
