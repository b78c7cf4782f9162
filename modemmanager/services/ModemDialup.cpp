// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/ModemDialup.h>

#include "ServicesLog.h"

#include <modemmanager/ModemManagerService.h>
#include <modemmanager/ModemWatch.h>
#include <modemservices/ConnectSettings.h>

#include <ModemManager.h>

namespace mm {

ModemDialup::ModemDialup(ModemCommands& commands, ModemWatch& watch, QObject* pParent)
    : QObject(pParent)
    , m_commands(commands)
{
    connect(&watch, &ModemWatch::changed, this, &ModemDialup::onModemChanged);
    connect(&m_commands, &ModemCommands::failed, this, &ModemDialup::onFailed);
}

int ModemDialup::ToggleConnection()
{
    const ModemSnapshot modem = ModemManagerService::snapshot();
    CallFailure failure;
    bool bSent = false;
    // Connecting counts as connected: a second click stops it.
    const ModemCommands::Command command =
        modem.isConnected() || modem.nState == MM_MODEM_STATE_CONNECTING ? ModemCommands::Disconnect
                                                                         : ModemCommands::Connect;
    if (command == ModemCommands::Disconnect) {
        bSent = m_commands.disconnectModem(modem.strModemPath, &failure);
    } else {
        QStringList listProblems;
        const ConnectSettings settings = ConnectSettings::fromHostSettings(
            ModemManagerService::customisationName(), &listProblems);
        for (const QString& strProblem : qAsConst(listProblems)) {
            qCWarning(lcModemServices, "%s", qUtf8Printable(strProblem));
        }
        bSent = m_commands.connectModem(modem.strModemPath, settings.connectProperties(), &failure);
    }
    if (!bSent) {
        qCWarning(lcModemServices, "Dial-up: %s", qUtf8Printable(failure.describe()));
        emit failed(command, failure);
        return 1;
    }
    return 0;
}

bool ModemDialup::IsConnected()
{
    return ModemManagerService::snapshot().isConnected();
}

void ModemDialup::onModemChanged(const ModemSnapshot& before, const ModemSnapshot& now)
{
    if (before.isConnected() != now.isConnected()) {
        qCInfo(lcModemServices, "Dial-up: %s", now.isConnected() ? "connected" : "not connected");
        emit connectionChanged(now.isConnected());
    }
}

void ModemDialup::onFailed(ModemCommands::Command command, const CallFailure& failure)
{
    if (command == ModemCommands::Connect || command == ModemCommands::Disconnect) {
        emit failed(command, failure);
    }
}

} // namespace mm
