// SPDX-License-Identifier: BSD-3-Clause
#include "SimulatedHost.h"

#include "DashboardLog.h"
#include "DashboardOptions.h"
#include "RootContents.h"

#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QtGlobal>

namespace dashboard {

// The code is what the rest of the dashboard passes around; the name is for display only. Each
// name is in its own language and is not passed to tr.
QList<Language> languages()
{
    return {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("ar"), QString::fromUtf8("\u0627\u0644\u0639\u0631\u0628\u064a\u0629")}};
}

// The comparison is exact and case-sensitive: "de" is a language, "DE" is not.
bool isLanguage(const QString& strCode)
{
    const QList<Language> listLanguages = languages();
    for (const Language& language : listLanguages) {
        if (language.strCode == strCode) {
            return true;
        }
    }
    return false;
}

SimulatedHost::SimulatedHost(const DashboardOptions& options)
    : m_listUiPlugins(uiPluginFolders(options.strRoot))
    , m_environment(m_listUiPlugins)
    , m_strTranslations(options.strTranslations)
{
    sim::SimHost::setPluginLibraryPath(options.strRoot);
    sim::SimHost::setSetting(QStringLiteral("system"), QStringLiteral("logoconfig"),
                             QStringLiteral("1"));
    sim::SimHost::setSetting(QStringLiteral("system"), QStringLiteral("supportpnglogo"),
                             QStringLiteral("1"));
    sim::SimHost::setSetting(QStringLiteral("xframe"), QStringLiteral("iconsuffix"),
                             QLatin1String(kIconSuffix));
    // Example hosts, so that no operator page leaves the example domains.
    sim::SimHost::setSetting(QStringLiteral("maintoolbar"), QStringLiteral("QuillnetSelfCareHost"),
                             QStringLiteral("selfcare.quillnet.example"));
    sim::SimHost::setSetting(QStringLiteral("maintoolbar"), QStringLiteral("BraskoBillingHost"),
                             QStringLiteral("billing.brasko.example"));

    if (!options.strSettings.isEmpty() && !sim::SimHost::loadSettingsFile(options.strSettings)) {
        qCWarning(lcDashboard, "maintoolbar-dashboard: the settings file %s cannot be read",
                  qPrintable(options.strSettings));
    }

    sim::SimDeviceService::setCustomizeName(options.strCustomize.toUtf8());
    sim::SimDeviceService::setImsi(kDefaultImsi);
    sim::SimDeviceService::setUserNumMemAbility(0, kOwnNumberRecord, 1, 0, 0);
    sim::SimDeviceService::setUserNumber(kOwnNumberRecord, kDefaultNumber);
    if (!setLanguage(options.strLanguage)) {
        qCWarning(lcDashboard,
                  "maintoolbar-dashboard: no translation \"%s.qm\" in %s; texts stay untranslated",
                  qPrintable(options.strLanguage), qPrintable(m_strTranslations));
    }
}

bool SimulatedHost::setLanguage(const QString& strLanguage)
{
    // Later switches look in the same directory as the first one, since it is fixed at
    // construction.
    return sim::SimHost::setLanguage(strLanguage, m_strTranslations);
}

} // namespace dashboard
