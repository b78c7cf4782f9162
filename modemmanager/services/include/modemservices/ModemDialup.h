// SPDX-License-Identifier: BSD-3-Clause
// The host's dial-up plug-in on ModemManager. ToggleConnection connects the modem with
// Modem.Simple.Connect (properties from ConnectSettings for the current customisation)
// or disconnects it; IsConnected answers from the modem's state as the device service
// sees it now, which may be ahead of the watch. connectionChanged follows the modem, whoever
// changed it (this plug-in, mmcli, NetworkManager): the host then sends notification 0x211.
#pragma once

#include "ModemCommands.h"
#include "ModemServicesExport.h"

#include <PeerPlugins.h>

#include <QObject>
#include <QString>

namespace mm {

class ModemWatch;
struct ModemSnapshot;

class MM_SERVICES_EXPORT ModemDialup : public QObject, public IDialupUIService
{
    Q_OBJECT
    Q_INTERFACES(IDialupUIService)

public:
    // Both on this object's thread, and outliving it; the watch tells of changes only.
    ModemDialup(ModemCommands& commands, ModemWatch& watch, QObject* pParent = nullptr);

    // 0: the connect or disconnect was sent; 1: nothing sent (failed() says why).
    int ToggleConnection() override;
    bool IsConnected() override;

signals:
    void connectionChanged(bool bConnected);
    // A connect or disconnect that did not happen: the host tells the user in words.
    void failed(mm::ModemCommands::Command command, const mm::CallFailure& failure);

private:
    void onModemChanged(const mm::ModemSnapshot& before, const mm::ModemSnapshot& now);
    void onFailed(mm::ModemCommands::Command command, const mm::CallFailure& failure);

    ModemCommands& m_commands;
};

} // namespace mm
