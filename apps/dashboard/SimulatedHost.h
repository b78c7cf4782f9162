// SPDX-License-Identifier: BSD-3-Clause
// The simulated host the dashboard runs on: its plug-ins, plug-in library path,
// settings, device and language.
#pragma once

#include <sim/SimPlugins.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace dashboard {

struct DashboardOptions;

struct Language
{
    QString strCode;
    QString strName;
};

// The languages the host has translations for, in menu order.
QList<Language> languages();
bool isLanguage(const QString& strCode);

// The SIM the simulated device starts with.
inline constexpr const char kDefaultImsi[] = "262011234567890";
inline constexpr const char kDefaultNumber[] = "+4915112345678";
inline constexpr int kOwnNumberRecord = 1;
// Host settings of the sample root.
inline constexpr const char kIconSuffix[] = "32.png";

class SimulatedHost
{
public:
    explicit SimulatedHost(const DashboardOptions& options);

    // The UI plug-ins embedded in the main frame, in display order: the root's.
    QStringList uiPlugins() const { return m_listUiPlugins; }

    sim::SimEnvironment& environment() { return m_environment; }
    // False when the language's translation cannot be loaded; the layout direction
    // follows the language all the same.
    bool setLanguage(const QString& strLanguage);
    QString translationsDir() const { return m_strTranslations; }

private:
    const QStringList m_listUiPlugins;
    sim::SimEnvironment m_environment;
    QString m_strTranslations;
};

} // namespace dashboard
