// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/GsmSettings.h>

namespace mm {

// Turns connect settings into the nested map, setting name to properties, that describes a GSM
// connection profile for NetworkManager. Empty credentials are left out rather than written as
// empty texts, and the one IP type becomes a method for each of the two IP families.
NetworkManagerSettings gsmConnectionSettings(const ConnectSettings& settings,
                                             const QString& strName, const QString& strUuid)
{
    NetworkManagerSettings mapSettings;
    mapSettings.insert(QStringLiteral("connection"),
                       {{QStringLiteral("id"), strName},
                        {QStringLiteral("uuid"), strUuid},
                        {QStringLiteral("type"), QStringLiteral("gsm")},
                        // Connected when the user says so, as with Simple.Connect.
                        {QStringLiteral("autoconnect"), false}});
    QVariantMap mapGsm;
    // Without an APN NetworkManager would connect with an empty one: the provider
    // database chooses instead.
    if (settings.strApn.isEmpty()) {
        mapGsm.insert(QStringLiteral("auto-config"), true);
    } else {
        mapGsm.insert(QStringLiteral("apn"), settings.strApn);
    }
    if (!settings.strUser.isEmpty()) {
        mapGsm.insert(QStringLiteral("username"), settings.strUser);
    }
    if (!settings.strPassword.isEmpty()) {
        mapGsm.insert(QStringLiteral("password"), settings.strPassword);
    }
    // Three cases: a negative value leaves the key out, 0 gives home-only true, and 1 gives
    // home-only false, as the two settings have opposite senses.
    if (settings.nAllowRoaming >= 0) {
        mapGsm.insert(QStringLiteral("home-only"), settings.nAllowRoaming == 0);
    }
    mapSettings.insert(QStringLiteral("gsm"), mapGsm);
    // Each family is on unless the type names the other one: "ipv6" turns only IPv4 off, "ipv4"
    // only IPv6, and an empty or other text leaves both on auto.
    const bool bIpv4 = settings.strIpType != QLatin1String("ipv6");
    const bool bIpv6 = settings.strIpType != QLatin1String("ipv4");
    mapSettings.insert(
        QStringLiteral("ipv4"),
        {{QStringLiteral("method"), bIpv4 ? QStringLiteral("auto") : QStringLiteral("disabled")}});
    mapSettings.insert(
        QStringLiteral("ipv6"),
        {{QStringLiteral("method"), bIpv6 ? QStringLiteral("auto") : QStringLiteral("ignore")}});
    return mapSettings;
}

} // namespace mm
