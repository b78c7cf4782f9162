// SPDX-License-Identifier: BSD-3-Clause
// What a connect asks ModemManager for: the access point, its login, the IP family and
// whether roaming is allowed, from the host settings. Section "ModemManager.Connect"
// holds the common values; "ModemManager.Connect.<customisation name>" overrides any of
// them for that operator. Keys: "Apn", "User", "Password", "IpType" (ipv4, ipv6 or
// ipv4v6), "AllowRoaming" (true or false). Without an "Apn" there, the access point may
// come from the provider database (ApnChooser), and the settings say so.
#pragma once

#include "ModemServicesExport.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace mm {

struct ProviderApn;

struct MM_SERVICES_EXPORT ConnectSettings
{
    // Where the access point came from.
    enum class Source { Configuration, Database, Choice, Nowhere };

    Source source = Source::Configuration;
    // The provider database's provider and entry, for Database and Choice.
    QString strProvider;
    QString strEntryName;
    QString strApn;
    QString strUser;
    QString strPassword;
    // Empty: ModemManager's choice.
    QString strIpType;
    // Unset: ModemManager's default.
    int nAllowRoaming = -1;
    // "pap", "chap", "mschap", "mschapv2", "eap" or "none"; empty: any.
    QString strAuth;
    // From the provider database: Simple.Connect has no such property, NetworkManager's
    // ipv4.dns has.
    QStringList listDns;

    static ConnectSettings fromHostSettings(const QString& strCustomisation,
                                            QStringList* pProblems = nullptr);
    // These settings with the database's access point and its login in place of the
    // configured ones; the IP family and roaming stay.
    ConnectSettings withProviderApn(const ProviderApn& apn, const QString& strProviderName,
                                    Source from) const;
    // The properties of Modem.Simple.Connect; only what is set goes in.
    QVariantMap connectProperties() const;
    // For the log and the home page: the access point and where it came from, never the
    // password.
    QString describe() const;
    static QString sourceName(Source source);
};

} // namespace mm
