// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/GsmSettings.h>

#include "ServicesLog.h"

#include <QByteArray>
#include <QDBusMetaType>
#include <QList>

#include <arpa/inet.h>

#include <cstring>

namespace mm {
namespace {

// NetworkManager's names of the PPP methods, each of which a connection may refuse.
const char* const kPppMethods[] = {"pap", "chap", "mschap", "mschapv2", "eap"};

// One authentication method: every other one refused; "none": all of them.
QVariantMap pppSettings(const QString& strAuth)
{
    QVariantMap mapPpp;
    for (const char* pszMethod : kPppMethods) {
        mapPpp.insert(QStringLiteral("refuse-") + QLatin1String(pszMethod),
                      strAuth != QLatin1String(pszMethod));
    }
    return mapPpp;
}

// The provider's name servers as NetworkManager takes them: IPv4 as "au" in network
// byte order, IPv6 as "aay".
void addDns(const QStringList& listDns, QList<uint>* pIpv4, QList<QByteArray>* pIpv6)
{
    for (const QString& strDns : listDns) {
        const QByteArray baText = strDns.trimmed().toLatin1();
        in_addr address4{};
        in6_addr address6{};
        if (inet_pton(AF_INET, baText.constData(), &address4) == 1) {
            uint nAddress = 0;
            std::memcpy(&nAddress, &address4, sizeof nAddress);
            pIpv4->append(nAddress);
        } else if (inet_pton(AF_INET6, baText.constData(), &address6) == 1) {
            pIpv6->append(
                QByteArray(reinterpret_cast<const char*>(&address6), int(sizeof address6)));
        } else {
            qCWarning(lcModemServices,
                      "NetworkManager: the name server \"%s\" is no address: left out",
                      qUtf8Printable(strDns));
        }
    }
}

} // namespace

NetworkManagerSettings gsmConnectionSettings(const ConnectSettings& settings,
                                             const QString& strName, const QString& strUuid)
{
    // ipv6.dns goes as "aay"; QtDBus knows "au" of its own.
    [[maybe_unused]] static const auto s_byteArrays = qDBusRegisterMetaType<QList<QByteArray>>();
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
    if (settings.nAllowRoaming >= 0) {
        mapGsm.insert(QStringLiteral("home-only"), settings.nAllowRoaming == 0);
    }
    mapSettings.insert(QStringLiteral("gsm"), mapGsm);
    // NetworkManager hands the methods not refused on to ModemManager's allowed-auth.
    if (!settings.strAuth.isEmpty()) {
        mapSettings.insert(QStringLiteral("ppp"), pppSettings(settings.strAuth));
    }
    const bool bIpv4 = settings.strIpType != QLatin1String("ipv6");
    const bool bIpv6 = settings.strIpType != QLatin1String("ipv4");
    QList<uint> listIpv4Dns;
    QList<QByteArray> listIpv6Dns;
    addDns(settings.listDns, &listIpv4Dns, &listIpv6Dns);
    QVariantMap mapIpv4{
        {QStringLiteral("method"), bIpv4 ? QStringLiteral("auto") : QStringLiteral("disabled")}};
    if (bIpv4 && !listIpv4Dns.isEmpty()) {
        mapIpv4.insert(QStringLiteral("dns"), QVariant::fromValue(listIpv4Dns));
    }
    QVariantMap mapIpv6{
        {QStringLiteral("method"), bIpv6 ? QStringLiteral("auto") : QStringLiteral("ignore")}};
    if (bIpv6 && !listIpv6Dns.isEmpty()) {
        mapIpv6.insert(QStringLiteral("dns"), QVariant::fromValue(listIpv6Dns));
    }
    mapSettings.insert(QStringLiteral("ipv4"), mapIpv4);
    mapSettings.insert(QStringLiteral("ipv6"), mapIpv6);
    return mapSettings;
}

} // namespace mm
