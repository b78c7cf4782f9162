// SPDX-License-Identifier: BSD-3-Clause
// The internet access points that the mobile-broadband provider database
// (serviceproviders.xml of mobile-broadband-provider-info) lists for a SIM's operator,
// by MCC and MNC. One pass of the XML reader; only the providers whose network ids
// match are kept. Bad input ends in a problem line and no access point, never in a
// wrong one.
#pragma once

#include "ModemServicesExport.h"

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace mm {

struct MM_SERVICES_EXPORT ProviderApn
{
    QString strApn;
    // The entry's name in the file, else its access point name.
    QString strName;
    QString strUser;
    QString strPassword;
    // "pap", "chap", ... as the file gives it; empty: any.
    QString strAuth;
    QStringList listDns;
};

struct MM_SERVICES_EXPORT ProviderMatch
{
    // Empty: no provider of the file has the operator's network id.
    QString strProvider;
    // Its internet access points, in the file's order.
    QList<ProviderApn> listApns;
    // What was wrong, one log line each.
    QStringList listProblems;
};

class MM_SERVICES_EXPORT ProviderDatabase
{
public:
    // A larger file is refused: no provider list comes near it.
    static constexpr qint64 kMaxBytes = qint64(16) * 1024 * 1024;

    // The file the Debian package installs.
    static QString defaultPath();
    // True for an operator id of 5 or 6 digits (MCC+MNC).
    static bool isOperatorId(const QString& strOperatorId);

    // Several providers may share a network id (virtual operators): the one named like
    // the SIM's operator wins, then the first with an internet access point.
    static ProviderMatch lookup(const QString& strPath, const QString& strOperatorId,
                                const QString& strOperatorName);
    // The same on bytes already read; strSource names them in problems.
    static ProviderMatch lookupIn(QIODevice& device, const QString& strSource,
                                  const QString& strOperatorId, const QString& strOperatorName);
};

} // namespace mm
