// SPDX-License-Identifier: BSD-3-Clause
// The one rule for the access point of a connect, whichever service connects: an "Apn"
// of the configuration (ModemManager.Connect, its operator's section first) wins;
// without one, the SIM's operator is looked up in the provider database (host setting
// ModemManager/ProviderDatabase, else the Debian package's file), once per SIM, off
// this object's thread; among several internet access points the person chooses
// (apnChoiceWanted), once, and the choice is remembered per operator id and provider.
#pragma once

#include "ConnectSettings.h"
#include "ModemServicesExport.h"
#include "ProviderDatabase.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>

class QSettings;

namespace mm {

struct ModemSnapshot;

class MM_SERVICES_EXPORT ApnChooser : public QObject
{
    Q_OBJECT

public:
    using Then = std::function<void(const ConnectSettings&)>;

    explicit ApnChooser(QObject* pParent = nullptr);
    // Waits for a lookup still running: it holds no lock and ends by itself.
    ~ApnChooser() override;

    // Where choices are kept beyond this object (group "ApnChoices"); null: for its own
    // life only. Not owned.
    void setChoiceStore(QSettings* pStore);

    // The settings for a connect of the modem, given to then on this object's thread: at
    // once when the configuration names an access point or the SIM's lookup is known,
    // else when it is done and, among several, the person has chosen. A newer request
    // replaces one still waiting; a cancelled choice calls nothing.
    void settingsThen(const ModemSnapshot& modem, const QString& strCustomisation, Then then);

    // The person's answer to apnChoiceWanted: an index into its names.
    void choose(int nIndex);
    void cancelChoice();
    bool isChoosing() const { return m_bChoosing; }

    // The settings last handed on, for the connection details.
    const ConnectSettings& lastSettings() const { return m_last; }

    static QString databasePath();

signals:
    void apnChoiceWanted(const QString& strProvider, const QStringList& listNames);
    void settingsChosen(const mm::ConnectSettings& settings);
    // From the lookup's thread, queued to this object's.
    void lookupFinished(QPrivateSignal);

private:
    struct Lookup
    {
        QString strKey;
        ProviderMatch match;
    };

    void lookUp();
    void onLookupFinished();
    void decide();
    void hand(const ConnectSettings& settings);
    QString rememberedKey() const;

    QSettings* m_pStore = nullptr;
    // Remembered key -> access point and entry name.
    QHash<QString, QStringList> m_hashChoices;
    std::future<ProviderMatch> m_running;
    QString m_strRunningKey;
    // The SIM's lookup: key = SIM path, operator id and name.
    Lookup m_lookup;
    bool m_bLookedUp = false;
    // The request waiting.
    ConnectSettings m_configured;
    QString m_strSimPath;
    QString m_strOperatorId;
    QString m_strOperatorName;
    QString m_strWantedKey;
    Then m_then;
    bool m_bChoosing = false;
    ConnectSettings m_last;
};

} // namespace mm
