// SPDX-License-Identifier: BSD-3-Clause
#include "ModemManagerHost.h"

#include "DashboardLog.h"

#include <modemmanager/ModemManagerService.h>
#include <modemmanager/ServiceOptions.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>

#include <CommonUtils.h>
#include <PeerPlugins.h>

namespace dashboard {

namespace {

// Starts the ModemManager service, builds the dial-up and USSD objects on top of it and registers
// two of them with the plug-in container. Member order carries the sequence: m_service comes
// first, so the defaults are written, the options read and the service started before another
// member takes its timeouts. A default is written only where the stored setting is empty, so a
// value already set stays.
void setDefault(const QString& strSection, const QString& strKey, const QString& strValue)
{
    if (CommonUtils::GetSettings(strSection, strKey).isEmpty()) {
        sim::SimHost::setSetting(strSection, strKey, strValue);
    }
}

} // namespace

void ModemManagerHost::setDefaultSettings()
{
    // The sample root's operators, and the codes of the usual balance services. No APN:
    // the provider database gives the SIM's.
    setDefault(QStringLiteral("ModemManager"), QStringLiteral("Operators"),
               QStringLiteral("26201=Quillnet_C54 23410=Brasko_C123"));
    setDefault(QStringLiteral("ModemManager.Ussd"), QStringLiteral("Mode0"),
               QStringLiteral("*100#"));
    setDefault(QStringLiteral("ModemManager.Ussd"), QStringLiteral("Mode1"),
               QStringLiteral("*101#"));
}

ModemManagerHost::ServiceRun::ServiceRun()
{
    // Before the two reads below, so that they see the defaults when the settings were empty.
    setDefaultSettings();
    // Both readers report into this list; the problems are logged and the service starts all the
    // same.
    QStringList listProblems;
    const mm::ServiceOptions options = mm::ServiceOptions::fromHostSettings(&listProblems);
    dialupMode = mm::DialupChooser::modeFromHostSettings(&listProblems);
    for (const QString& strProblem : qAsConst(listProblems)) {
        qCWarning(lcDashboard, "maintoolbar-dashboard: %s", qUtf8Printable(strProblem));
    }
    // Copied out because options ends with this constructor, while the later members still need
    // the values. nOtherMs is not set here and keeps what CommandTimeouts gives it.
    nRetryIntervalMs = options.nRetryIntervalMs;
    timeouts.nConnectMs = options.nConnectTimeoutMs;
    timeouts.nUssdMs = options.nUssdTimeoutMs;
    timeouts.nRetryIntervalMs = options.nRetryIntervalMs;
    mm::ModemManagerService::start(options);
}

ModemManagerHost::ServiceRun::~ServiceRun()
{
    mm::ModemManagerService::stop();
}

// The initialisers pass on members declared earlier, so the field order in the class must keep
// each one below those it takes.
ModemManagerHost::ModemManagerHost()
    : commands(m_service.timeouts)
    , unlock(commands, watch)
    , modemManagerDialup(commands, watch, unlock, apnChooser)
    , networkManager(m_service.timeouts.nOtherMs, m_service.nRetryIntervalMs)
    , networkManagerDialup(networkManager, watch, unlock, apnChooser, m_service.timeouts.nConnectMs)
    , dialup(modemManagerDialup, networkManagerDialup, networkManager, watch, m_service.dialupMode)
    , ussd(commands, watch)
{
    sim::SimPluginContainer* pContainer = sim::SimHost::container();
    // The container gets addresses of members: the host has to live as long as these plug-ins are
    // used.
    pContainer->registerPlugin(QLatin1String(peerplugins::kDialupPluginId),
                               QStringLiteral("DialupPlugin"), &dialup);
    pContainer->registerPlugin(QLatin1String(peerplugins::kUssdPluginId),
                               QStringLiteral("USSDPlugin"), &ussd);
}

} // namespace dashboard
