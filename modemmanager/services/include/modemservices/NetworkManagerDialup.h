// SPDX-License-Identifier: BSD-3-Clause
// The host's dial-up plug-in on NetworkManager, where desktops keep mobile broadband:
// NetworkManager asks ModemManager for the bearer and then configures the interface,
// routes and DNS. ToggleConnection activates the modem's most recently used gsm
// connection (adding one from the connect settings when it has none) or deactivates the
// active one; IsConnected is the device in NM_DEVICE_STATE_ACTIVATED. connectionChanged
// follows the device, whoever changed it (nmcli, a desktop applet, autoconnect).
#pragma once

#include "ModemServicesExport.h"
#include "NetworkManagerModem.h"

#include <PeerPlugins.h>

#include <QObject>
#include <QString>
#include <QStringList>

class QDBusMessage;

namespace mm {

class ApnChooser;
class ModemWatch;
class NetworkManagerClient;
class SimUnlock;
struct ConnectSettings;
struct ModemSnapshot;

class MM_SERVICES_EXPORT NetworkManagerDialup : public QObject, public IDialupUIService
{
    Q_OBJECT
    Q_INTERFACES(IDialupUIService)

public:
    // All on this object's thread, and outliving it. The client follows the watch's modem;
    // a connect unlocks the SIM first, and a connection of our own takes the chooser's
    // settings.
    NetworkManagerDialup(NetworkManagerClient& client, ModemWatch& watch, SimUnlock& unlock,
                         ApnChooser& chooser, int nCallTimeoutMs, QObject* pParent = nullptr);

    // 0: the activation or deactivation is on its way, or waits for the SIM's code or the
    // choice of an access point; 1: nothing sent (failed() says why).
    int ToggleConnection() override;
    bool IsConnected() override;
    // A connect or disconnect of ours waits for NetworkManager's answer.
    bool isBusy() const { return m_bPending || !m_strRequested.isEmpty(); }

signals:
    void connectionChanged(bool bConnected);
    // A connect or disconnect that did not happen, or an activation that failed, in words.
    void failed(const QString& strText);

private:
    void activate(const NetworkManagerModem& modem);
    void onSettings(const QString& strPath, const QDBusMessage& reply);
    void activateChosen();
    void addAndActivate();
    void addAndActivateWith(const mm::ConnectSettings& settings);
    void deactivate(const NetworkManagerModem& modem);
    // Sends a call of the manager; false with failed() when it could not go.
    bool send(const char* pszWhat, const QString& strMethod, const QVariantList& listArguments);
    void onAnswer(const char* pszWhat, const QDBusMessage& reply);
    void fail(const QString& strText);
    void onChanged(const mm::NetworkManagerModem& before, const mm::NetworkManagerModem& now);
    void onActivationFailed(unsigned int nReason);

    NetworkManagerClient& m_client;
    ModemWatch& m_watch;
    SimUnlock& m_unlock;
    ApnChooser& m_chooser;
    const int m_nCallTimeoutMs;
    // A call of ours is on its way: a second click waits for it.
    bool m_bPending = false;
    // The active connection our last activation made, until it is up or has ended.
    QString m_strRequested;
    // The connections whose settings are still asked for, and the best gsm one so far.
    QStringList m_listAsked;
    QString m_strBest;
    quint64 m_nBestTimestamp = 0;
};

} // namespace mm
