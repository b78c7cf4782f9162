// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/ModemDialup.h>

#include "ServicesLog.h"

#include <modemmanager/ModemManagerService.h>
#include <modemmanager/ModemWatch.h>
#include <modemservices/ApnChooser.h>
#include <modemservices/ConnectSettings.h>
#include <modemservices/SimUnlock.h>

#include <ModemManager.h>

namespace mm {

// Dials through ModemManager's Simple interface. A toggle reads the newest snapshot and then
// either disconnects or goes through three steps in turn: SIM unlock, APN choice, connect.
// Outcomes come back by two ways: the watch's snapshots lead to connectionChanged, and the
// commands' failures lead to failed.
ModemDialup::ModemDialup(ModemCommands& commands, ModemWatch& watch, SimUnlock& unlock,
                         ApnChooser& chooser, QObject* pParent)
    : QObject(pParent)
    , m_commands(commands)
    , m_watch(watch)
    , m_unlock(unlock)
    , m_chooser(chooser)
{
    connect(&m_watch, &ModemWatch::changed, this, &ModemDialup::onModemChanged);
    connect(&m_commands, &ModemCommands::failed, this, &ModemDialup::onFailed);
}

// Returning 0 means that the work was started, not that it is done; the outcome comes as a signal.
// With 1, failed has been emitted already.
int ModemDialup::ToggleConnection()
{
    const ModemSnapshot modem = ModemManagerService::snapshot();
    CallFailure failure;
    // Connecting counts as connected: a second click stops it.
    if (modem.isConnected() || modem.nState == MM_MODEM_STATE_CONNECTING) {
        if (!m_commands.disconnectModem(modem.strModemPath, &failure)) {
            qCWarning(lcModemServices, "Dial-up: %s", qUtf8Printable(failure.describe()));
            emit failed(ModemCommands::Disconnect, failure);
            return 1;
        }
        return 0;
    }
    // Tested before the steps below, so neither the unlock nor the APN choice is started for a
    // modem that is not there.
    if (!modem.bPresent) {
        failure = CallFailure::local(CallFailure::Kind::NoModem,
                                     QStringLiteral("no modem: the connect was not sent"));
        qCWarning(lcModemServices, "Dial-up: %s", qUtf8Printable(failure.describe()));
        emit failed(ModemCommands::Connect, failure);
        return 1;
    }
    // After the unlock the SIM's operator, and so the customisation, may be another.
    m_unlock.unlockThen([this] {
        m_chooser.settingsThen(ModemManagerService::snapshot(),
                               ModemManagerService::customisationName(),
                               [this](const ConnectSettings& settings) { connectWith(settings); });
    });
    return 0;
}

// The modem path is read anew, because time may have passed since the toggle. A refusal by
// connectModem() brings no signal from ModemCommands, so failed is emitted here; an error in the
// reply comes through onFailed() instead.
void ModemDialup::connectWith(const ConnectSettings& settings)
{
    CallFailure failure;
    if (!m_commands.connectModem(ModemManagerService::snapshot().strModemPath,
                                 settings.connectProperties(), &failure)) {
        qCWarning(lcModemServices, "Dial-up: %s", qUtf8Printable(failure.describe()));
        emit failed(ModemCommands::Connect, failure);
    }
}

bool ModemDialup::IsConnected()
{
    return m_watch.snapshot().isConnected();
}

void ModemDialup::onModemChanged(const ModemSnapshot& before, const ModemSnapshot& now)
{
    // The watch tells of all kinds of changes; those that leave the connected state as it was end
    // here.
    if (before.isConnected() != now.isConnected()) {
        qCInfo(lcModemServices, "Dial-up: %s", now.isConnected() ? "connected" : "not connected");
        emit connectionChanged(now.isConnected());
    }
}

void ModemDialup::onFailed(ModemCommands::Command command, const CallFailure& failure)
{
    // The signal covers every command, USSD and PIN included, and only the two that belong to
    // dialling are passed on.
    if (command == ModemCommands::Connect || command == ModemCommands::Disconnect) {
        emit failed(command, failure);
    }
}

} // namespace mm
