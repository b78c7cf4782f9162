// SPDX-License-Identifier: BSD-3-Clause
// What a connect asks ModemManager for: the access point, its login, the IP family and
// whether roaming is allowed, from the host settings. Section "ModemManager.Connect"
// holds the common values; "ModemManager.Connect.<customisation name>" overrides any of
// them for that operator. Keys: "Apn", "User", "Password", "IpType" (ipv4, ipv6 or
// ipv4v6), "AllowRoaming" (true or false).
#pragma once

#include "ModemServicesExport.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace mm {

struct MM_SERVICES_EXPORT ConnectSettings
{
    QString strApn;
    QString strUser;
    QString strPassword;
    // Empty: ModemManager's choice.
    QString strIpType;
    // Unset: ModemManager's default.
    int nAllowRoaming = -1;

    static ConnectSettings fromHostSettings(const QString& strCustomisation,
                                            QStringList* pProblems = nullptr);
    // The properties of Modem.Simple.Connect; only what is set goes in.
    QVariantMap connectProperties() const;
};

} // namespace mm
