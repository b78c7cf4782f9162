// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/ConnectSettings.h>

#include "OperatorSetting.h"

#include <modemservices/ProviderDatabase.h>

#include <ModemManager.h>

#include <utility>

namespace mm {
namespace {

// Builds the settings of a mobile data connection and turns them into the property map for
// ModemManager. fromHostSettings() reads and checks the configured values, withProviderApn() lays
// a provider's entry over a copy of them, and connectProperties() emits only what is set. Values
// that are not understood are left unset on the way in, so they do not reach the map.
const QLatin1String kSection("ModemManager.Connect");

// "ipv4v6" has no branch of its own: it takes the final return, as does any text not listed.
// connectProperties() asks only for a non-empty type.
uint ipFamily(const QString& strType)
{
    if (strType == QLatin1String("ipv4")) {
        return MM_BEARER_IP_FAMILY_IPV4;
    }
    if (strType == QLatin1String("ipv6")) {
        return MM_BEARER_IP_FAMILY_IPV6;
    }
    return MM_BEARER_IP_FAMILY_IPV4V6;
}

// The match is exact and in lower case, so "PAP" gives UNKNOWN, as does an empty text. "none" is a
// real method, distinct from UNKNOWN, which here means that nothing is to be sent.
uint allowedAuth(const QString& strAuth)
{
    const std::pair<const char*, uint> kMethods[] = {
        {"none", MM_BEARER_ALLOWED_AUTH_NONE},         {"pap", MM_BEARER_ALLOWED_AUTH_PAP},
        {"chap", MM_BEARER_ALLOWED_AUTH_CHAP},         {"mschap", MM_BEARER_ALLOWED_AUTH_MSCHAP},
        {"mschapv2", MM_BEARER_ALLOWED_AUTH_MSCHAPV2}, {"eap", MM_BEARER_ALLOWED_AUTH_EAP}};
    for (const auto& method : kMethods) {
        if (strAuth == QLatin1String(method.first)) {
            return method.second;
        }
    }
    return MM_BEARER_ALLOWED_AUTH_UNKNOWN;
}

} // namespace

// Credentials, authentication and DNS come from the entry even where it leaves them empty, so a
// configured user is not mixed with a provider's APN. IP type and roaming stay as configured.
ConnectSettings ConnectSettings::withProviderApn(const ProviderApn& apn,
                                                 const QString& strProviderName, Source from) const
{
    ConnectSettings settings = *this;
    settings.source = from;
    settings.strProvider = strProviderName;
    settings.strEntryName = apn.strName;
    settings.strApn = apn.strApn;
    settings.strUser = apn.strUser;
    settings.strPassword = apn.strPassword;
    settings.strAuth =
        allowedAuth(apn.strAuth) == MM_BEARER_ALLOWED_AUTH_UNKNOWN ? QString() : apn.strAuth;
    settings.listDns = apn.listDns;
    return settings;
}

QString ConnectSettings::sourceName(Source source)
{
    switch (source) {
    case Source::Configuration:
        return QStringLiteral("configuration");
    case Source::Database:
        return QStringLiteral("provider database");
    case Source::Choice:
        return QStringLiteral("choice");
    // Nowhere shares the return after the switch; without a default label, compilers can warn
    // about an enumerator that is not handled.
    case Source::Nowhere:
        break;
    }
    return QStringLiteral("none");
}

// Meant for the log, so user and password stay out. A database entry reads: APN "internet" from
// the provider database (Tel: "Contract").
QString ConnectSettings::describe() const
{
    if (strApn.isEmpty()) {
        return QStringLiteral("no APN");
    }
    // One arg() call with both values keeps a "%2" inside the APN from being taken as a
    // placeholder.
    QString strText = QStringLiteral("APN \"%1\" from the %2").arg(strApn, sourceName(source));
    if (source == Source::Database || source == Source::Choice) {
        strText += QStringLiteral(" (%1: \"%2\")").arg(strProvider, strEntryName);
    }
    return strText;
}

// Does not set source; the caller does so once it knows that an APN is configured. Problems are
// dropped when pProblems is null, and the bad value is left out either way.
ConnectSettings ConnectSettings::fromHostSettings(const QString& strCustomisation,
                                                  QStringList* pProblems)
{
    ConnectSettings settings;
    settings.strApn = operatorSetting(kSection, strCustomisation, QStringLiteral("Apn")).trimmed();
    // User and password are not trimmed, since blanks may belong to them.
    settings.strUser = operatorSetting(kSection, strCustomisation, QStringLiteral("User"));
    settings.strPassword = operatorSetting(kSection, strCustomisation, QStringLiteral("Password"));
    QString strSection;
    const QString strIpType =
        operatorSetting(kSection, strCustomisation, QStringLiteral("IpType"), &strSection)
            .trimmed()
            .toLower();
    // Case and outer blanks do not matter: " IPv4 " arrives here as "ipv4". "ip4" is reported and
    // strIpType stays as it was.
    if (strIpType == QLatin1String("ipv4") || strIpType == QLatin1String("ipv6") ||
        strIpType == QLatin1String("ipv4v6")) {
        settings.strIpType = strIpType;
    } else if (!strIpType.isEmpty() && pProblems) {
        pProblems->append(QStringLiteral("%1/IpType: \"%2\" is not ipv4, ipv6 or ipv4v6; "
                                         "ModemManager chooses")
                              .arg(strSection, strIpType));
    }
    const QString strRoaming =
        operatorSetting(kSection, strCustomisation, QStringLiteral("AllowRoaming"), &strSection)
            .trimmed()
            .toLower();
    if (strRoaming == QLatin1String("true") || strRoaming == QLatin1String("false")) {
        // Three states: 1 allows, 0 forbids, and a negative value counts as not set in
        // connectProperties().
        settings.nAllowRoaming = strRoaming == QLatin1String("true") ? 1 : 0;
    } else if (!strRoaming.isEmpty() && pProblems) {
        pProblems->append(QStringLiteral("%1/AllowRoaming: \"%2\" is not true or false; "
                                         "ModemManager's default applies")
                              .arg(strSection, strRoaming));
    }
    return settings;
}

// A key is left out when its setting is empty, which leaves that point to ModemManager. listDns is
// not part of the map.
QVariantMap ConnectSettings::connectProperties() const
{
    QVariantMap map;
    if (!strApn.isEmpty()) {
        map.insert(QStringLiteral("apn"), strApn);
    }
    if (!strUser.isEmpty()) {
        map.insert(QStringLiteral("user"), strUser);
    }
    if (!strPassword.isEmpty()) {
        map.insert(QStringLiteral("password"), strPassword);
    }
    if (!strIpType.isEmpty()) {
        map.insert(QStringLiteral("ip-type"), ipFamily(strIpType));
    }
    if (nAllowRoaming >= 0) {
        // The comparison makes the value a bool; the plain int would go out with another D-Bus
        // type.
        map.insert(QStringLiteral("allow-roaming"), nAllowRoaming == 1);
    }
    const uint nAuth = allowedAuth(strAuth);
    // "none" passes this test and is sent, while an empty or unknown method adds no key.
    if (nAuth != MM_BEARER_ALLOWED_AUTH_UNKNOWN) {
        map.insert(QStringLiteral("allowed-auth"), nAuth);
    }
    return map;
}

} // namespace mm
