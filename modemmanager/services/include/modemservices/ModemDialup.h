// SPDX-License-Identifier: BSD-3-Clause
// The host's dial-up plug-in on ModemManager. ToggleConnection connects the modem with
// Modem.Simple.Connect, after the SIM's unlock (SimUnlock) and with the settings of
// ApnChooser for the current customisation, or disconnects it. connectionChanged follows the
// modem, whoever changed it (this plug-in, mmcli, NetworkManager): the host then sends
// notification 0x211. IsConnected answers from the same watch, not from the device service's
// newer state: a connection that came and went before the watch heard of it was never told,
// and an answer of "connected" then would never be taken back.
#pragma once

#include "ModemCommands.h"
#include "ModemServicesExport.h"

#include <PeerPlugins.h>

#include <QObject>
#include <QString>

namespace mm {

class ApnChooser;
class ModemWatch;
class SimUnlock;
struct ConnectSettings;
struct ModemSnapshot;

class MM_SERVICES_EXPORT ModemDialup : public QObject, public IDialupUIService
{
    Q_OBJECT
    Q_INTERFACES(IDialupUIService)

public:
    // All on this object's thread, and outliving it.
    ModemDialup(ModemCommands& commands, ModemWatch& watch, SimUnlock& unlock, ApnChooser& chooser,
                QObject* pParent = nullptr);

    // 0: the connect or disconnect was sent, or waits for the SIM's code or the choice of
    // an access point; 1: nothing sent (failed() says why).
    int ToggleConnection() override;
    bool IsConnected() override;

signals:
    void connectionChanged(bool bConnected);
    // A connect or disconnect that did not happen: the host tells the user in words.
    void failed(mm::ModemCommands::Command command, const mm::CallFailure& failure);

private:
    void onModemChanged(const mm::ModemSnapshot& before, const mm::ModemSnapshot& now);
    void onFailed(mm::ModemCommands::Command command, const mm::CallFailure& failure);
    void connectWith(const mm::ConnectSettings& settings);

    ModemCommands& m_commands;
    ModemWatch& m_watch;
    SimUnlock& m_unlock;
    ApnChooser& m_chooser;
};

} // namespace mm
