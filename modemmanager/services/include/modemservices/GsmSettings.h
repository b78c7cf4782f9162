// SPDX-License-Identifier: BSD-3-Clause
// The NetworkManager connection a connect adds when NetworkManager has none for the
// modem: a "gsm" connection made from the same connect settings as Simple.Connect,
// autoconnect off, named after the operator. It holds only keys NetworkManager knows:
// one unknown key makes NetworkManager drop every setting given and store one of its own.
#pragma once

#include "ConnectSettings.h"
#include "ModemServicesExport.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

namespace mm {

// Setting name ("connection", "gsm", "ipv4", "ipv6") -> its keys, as a{sa{sv}}.
using NetworkManagerSettings = QMap<QString, QVariantMap>;

// strName: the connection's id; strUuid: its uuid.
MM_SERVICES_EXPORT NetworkManagerSettings gsmConnectionSettings(const ConnectSettings& settings,
                                                                const QString& strName,
                                                                const QString& strUuid);

} // namespace mm

Q_DECLARE_METATYPE(mm::NetworkManagerSettings)
