// SPDX-License-Identifier: BSD-3-Clause
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>
#include <sim/SimPlugins.h>

namespace sim {

// Wires a complete simulated host for the lifetime of one object. The constructor resets the
// process-wide host and device service, registers the fake members under their peer ids, then
// publishes the embedded list, layout and device manager. Because that state is static, a second
// live instance would reset the first one's registrations.
SimEnvironment::SimEnvironment(const QStringList& listUiPlugins)
{
    SimHost::reset();
    SimDeviceService::reset();

    SimPluginContainer* pContainer = SimHost::container();
    pContainer->registerPlugin(QLatin1String(peerplugins::kDialupPluginId),
                               QStringLiteral("DialupPlugin"), &dialup);
    pContainer->registerPlugin(QLatin1String(peerplugins::kUssdPluginId),
                               QStringLiteral("USSDPlugin"), &ussd);
    pContainer->registerPlugin(QLatin1String(peerplugins::kMainMenuPluginId),
                               QStringLiteral("MainMenuPlugin"), &mainMenu);
    pContainer->registerPlugin(QStringLiteral("XFRAME-PLUGIN-ID"), QStringLiteral("XFramePlugin"));

    QStringList listIds;
    for (const QString& strName : listUiPlugins) {
        const QString strId = uiPluginId(strName);
        pContainer->registerPlugin(strId, strName);
        listIds.append(strId);
    }
    SimHost::setUIEmbedPluginList(listIds);
    SimHost::setLayoutPlugin(&layout);
    SimHost::setDeviceMgrPlugin(&deviceMgr);
}

// The body runs before the fakes are destroyed, so the host lets go of its unowned pointers while
// they still point to live objects.
SimEnvironment::~SimEnvironment()
{
    SimHost::reset();
    SimDeviceService::reset();
}

// Clears records only: registrations, settings and the fakes' answers stay, unlike after a reset.
void SimEnvironment::clearRecords()
{
    SimHost::clearJournal();
    SimDeviceService::clearCalls();
    ussd.clearRecords();
    mainMenu.clearCalls();
    layout.clearCalls();
}

QStringList SimEnvironment::defaultUiPlugins()
{
    return {QStringLiteral("Home"), QStringLiteral("Statistics"), QStringLiteral("SMS"),
            QStringLiteral("Contacts"), QStringLiteral("USSDUIPlugin")};
}

QString SimEnvironment::uiPluginId(const QString& strName)
{
    return QStringLiteral("UI-") + strName.toUpper();
}

} // namespace sim
