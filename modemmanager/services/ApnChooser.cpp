// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/ApnChooser.h>

#include "ServicesLog.h"

#include <modemmanager/ModemSnapshot.h>

#include <CommonUtils.h>

#include <QSettings>
#include <QUrl>

namespace mm {

// Finds the connect settings for a modem's SIM and passes them to a callback and a signal. An APN
// in the host settings wins at once; otherwise the provider database is searched on a worker
// thread and decide() takes its only internet APN, a remembered choice, or asks through
// apnChoiceWanted. One request is pending at a time, held in m_then, and hand() completes it.
// Apart from the search and the emit of lookupFinished, the work is done in slots and calls
// outside the worker.
ApnChooser::ApnChooser(QObject* pParent)
    : QObject(pParent)
{
    // The signal is emitted by the worker. Run directly there, the slot's get() would wait for the
    // very task it is running in.
    connect(this, &ApnChooser::lookupFinished, this, &ApnChooser::onLookupFinished,
            Qt::QueuedConnection);
}

ApnChooser::~ApnChooser()
{
    // The worker still uses this object to emit its signal, so it has to end before the object
    // goes.
    if (m_running.valid()) {
        m_running.wait();
    }
}

void ApnChooser::setChoiceStore(QSettings* pStore)
{
    m_pStore = pStore;
}

QString ApnChooser::databasePath()
{
    const QString strPath =
        CommonUtils::GetSettings(QStringLiteral("ModemManager"), QStringLiteral("ProviderDatabase"))
            .trimmed();
    return strPath.isEmpty() ? ProviderDatabase::defaultPath() : strPath;
}

// A new request replaces a pending one, whose callback is then never called, and closes an open
// question. With a configured APN the callback runs before this method returns.
void ApnChooser::settingsThen(const ModemSnapshot& modem, const QString& strCustomisation,
                              Then then)
{
    QStringList listProblems;
    ConnectSettings configured = ConnectSettings::fromHostSettings(strCustomisation, &listProblems);
    for (const QString& strProblem : qAsConst(listProblems)) {
        qCWarning(lcModemServices, "%s", qUtf8Printable(strProblem));
    }
    m_bChoosing = false;
    m_then = std::move(then);
    if (!configured.strApn.isEmpty()) {
        configured.source = ConnectSettings::Source::Configuration;
        hand(configured);
        return;
    }
    m_configured = configured;
    m_strSimPath = modem.strSimPath;
    m_strOperatorId = modem.strSimOperatorId;
    m_strOperatorName = modem.strSimOperatorName;
    lookUp();
}

void ApnChooser::lookUp()
{
    const QString strPath = databasePath();
    // The key holds all that a lookup depends on, plus the SIM path, so a changed SIM or database
    // path brings a new search. The operator id must stay second: onLookupFinished() reads it back
    // as element 1.
    m_strWantedKey = QStringList{m_strSimPath, m_strOperatorId, m_strOperatorName, strPath}.join(
        QLatin1Char('\n'));
    if (m_bLookedUp && m_lookup.strKey == m_strWantedKey) {
        decide();
        return;
    }
    // The answer for another SIM brings this one's lookup after it.
    if (m_running.valid()) {
        return;
    }
    // m_strWantedKey may change while the worker runs, so the key of the running search is kept
    // apart. The lambda copies its strings for the same reason.
    m_strRunningKey = m_strWantedKey;
    m_running = std::async(
        std::launch::async, [this, strPath, strId = m_strOperatorId, strName = m_strOperatorName] {
            ProviderMatch match = ProviderDatabase::lookup(strPath, strId, strName);
            // The slot waits for the return, which follows at once.
            emit lookupFinished(QPrivateSignal());
            return match;
        });
}

void ApnChooser::onLookupFinished()
{
    // get() also makes m_running invalid, which lets lookUp() start the next search.
    const ProviderMatch match = m_running.get();
    const QString strKey = m_strRunningKey;
    const QStringList listKey = strKey.split(QLatin1Char('\n'));
    for (const QString& strProblem : match.listProblems) {
        qCWarning(lcModemServices, "%s", qUtf8Printable(strProblem));
    }
    if (match.strProvider.isEmpty()) {
        qCInfo(lcModemServices, "Provider database: no provider for operator id %s",
               qUtf8Printable(listKey.value(1)));
    } else {
        qCInfo(lcModemServices, "Provider database: operator id %s is \"%s\", %d internet APN(s)",
               qUtf8Printable(listKey.value(1)), qUtf8Printable(match.strProvider),
               int(match.listApns.size()));
    }
    // Results without a provider are kept too, so the same key is not searched again.
    m_lookup = Lookup{strKey, match};
    m_bLookedUp = true;
    // A request answered from the configuration meanwhile has cleared m_then; the result just
    // stays for later.
    if (!m_then) {
        return;
    }
    // A newer request for another SIM came meanwhile.
    if (strKey != m_strWantedKey) {
        // With A running and B asked for, A's result is stored, its key differs from B's, and B's
        // search starts here.
        lookUp();
        return;
    }
    decide();
}

// Expects m_lookup to belong to the wanted key. Without an APN the callback still runs, with
// source Nowhere and an empty strApn.
void ApnChooser::decide()
{
    const ProviderMatch& match = m_lookup.match;
    if (match.listApns.isEmpty()) {
        ConnectSettings settings = m_configured;
        settings.source = ConnectSettings::Source::Nowhere;
        hand(settings);
        return;
    }
    if (match.listApns.size() == 1) {
        hand(m_configured.withProviderApn(match.listApns.constFirst(), match.strProvider,
                                          ConnectSettings::Source::Database));
        return;
    }
    const QString strKey = rememberedKey();
    // A choice made in this object comes before the stored one; without a store an unknown key
    // gives an empty list.
    const QStringList listRemembered = m_hashChoices.contains(strKey) || !m_pStore
                                           ? m_hashChoices.value(strKey)
                                           : m_pStore->value(strKey).toStringList();
    if (!listRemembered.isEmpty()) {
        for (const ProviderApn& apn : match.listApns) {
            // Both APN and entry name must match. If "internet"/"Contract" was remembered and the
            // database now has only "internet"/"Prepaid" and others, the question is asked again.
            if (listRemembered == QStringList{apn.strApn, apn.strName}) {
                hand(m_configured.withProviderApn(apn, match.strProvider,
                                                  ConnectSettings::Source::Choice));
                return;
            }
        }
    }
    QStringList listNames;
    for (const ProviderApn& apn : match.listApns) {
        listNames.append(apn.strName);
    }
    // Set before the signal, as a directly connected slot may call choose() at once.
    m_bChoosing = true;
    qCInfo(lcModemServices, "Provider database: \"%s\" has %d internet APNs: asking which",
           qUtf8Printable(match.strProvider), int(listNames.size()));
    emit apnChoiceWanted(match.strProvider, listNames);
}

// nIndex counts in the order of the names sent with apnChoiceWanted. An index out of range is
// ignored and the question stays open.
void ApnChooser::choose(int nIndex)
{
    const ProviderMatch& match = m_lookup.match;
    if (!m_bChoosing || nIndex < 0 || nIndex >= match.listApns.size()) {
        return;
    }
    m_bChoosing = false;
    const ProviderApn& apn = match.listApns.at(nIndex);
    m_hashChoices.insert(rememberedKey(), QStringList{apn.strApn, apn.strName});
    if (m_pStore) {
        m_pStore->setValue(rememberedKey(), QStringList{apn.strApn, apn.strName});
        m_pStore->sync();
    }
    hand(m_configured.withProviderApn(apn, match.strProvider, ConnectSettings::Source::Choice));
}

// The callback is dropped without being called and nothing is remembered, so the next request asks
// again.
void ApnChooser::cancelChoice()
{
    if (!m_bChoosing) {
        return;
    }
    m_bChoosing = false;
    m_then = nullptr;
    qCInfo(lcModemServices, "Provider database: no APN chosen: not connecting");
}

// The SIM path is not part of the key, so a choice holds for other SIMs with the same operator id
// and provider. Id 26201 and provider "A/B Tel" give "ApnChoices/26201-A%2FB%20Tel".
QString ApnChooser::rememberedKey() const
{
    // Provider names may hold '/', which would make a group of the key.
    return QStringLiteral("ApnChoices/%1-%2")
        .arg(m_strOperatorId,
             QString::fromLatin1(QUrl::toPercentEncoding(m_lookup.match.strProvider)));
}

void ApnChooser::hand(const ConnectSettings& settings)
{
    qCInfo(lcModemServices, "Connect settings: %s", qUtf8Printable(settings.describe()));
    m_last = settings;
    emit settingsChosen(settings);
    // Emptied before the call, so that a callback which makes a new request does not have its new
    // m_then wiped afterwards.
    const Then then = std::move(m_then);
    m_then = nullptr;
    if (then) {
        then(settings);
    }
}

} // namespace mm
