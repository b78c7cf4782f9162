// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/ConnectSettings.h>

#include "OperatorSetting.h"

#include <ModemManager.h>

namespace mm {
namespace {

const QLatin1String kSection("ModemManager.Connect");

// Any text other than "ipv4" or "ipv6" maps to IPv4v6. fromHostSettings() lets only the three
// known words through, and connectProperties() skips an empty one, so settings read from the host
// reach the last line only with "ipv4v6".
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

} // namespace

// An invalid IpType or AllowRoaming leaves its field at the default and adds a line to pProblems,
// which may be null; the other settings are still used.
ConnectSettings ConnectSettings::fromHostSettings(const QString& strCustomisation,
                                                  QStringList* pProblems)
{
    ConnectSettings settings;
    // Only the APN is trimmed; user name and password keep any spaces they were read with.
    settings.strApn = operatorSetting(kSection, strCustomisation, QStringLiteral("Apn")).trimmed();
    settings.strUser = operatorSetting(kSection, strCustomisation, QStringLiteral("User"));
    settings.strPassword = operatorSetting(kSection, strCustomisation, QStringLiteral("Password"));
    // Handed to both checked lookups below, so that a problem line can name the section along with
    // the key.
    QString strSection;
    const QString strIpType =
        operatorSetting(kSection, strCustomisation, QStringLiteral("IpType"), &strSection)
            .trimmed()
            .toLower();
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
        // Three-valued: 1 allows, 0 forbids, and a negative value counts as not set in
        // connectProperties().
        settings.nAllowRoaming = strRoaming == QLatin1String("true") ? 1 : 0;
    } else if (!strRoaming.isEmpty() && pProblems) {
        pProblems->append(QStringLiteral("%1/AllowRoaming: \"%2\" is not true or false; "
                                         "ModemManager's default applies")
                              .arg(strSection, strRoaming));
    }
    return settings;
}

// A setting without a value gets no key at all, rather than an empty one, which leaves that choice
// to ModemManager.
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
        // ipFamily() returns a uint, so the variant travels as D-Bus type "u", the type
        // ModemManager declares for ip-type.
        map.insert(QStringLiteral("ip-type"), ipFamily(strIpType));
    }
    if (nAllowRoaming >= 0) {
        map.insert(QStringLiteral("allow-roaming"), nAllowRoaming == 1);
    }
    return map;
}

} // namespace mm
