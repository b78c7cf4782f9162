// SPDX-License-Identifier: BSD-3-Clause
// The USSD service's host settings. Section "ModemManager.Ussd" (overridden key by key
// by "ModemManager.Ussd.<customisation name>"): "Mode0", "Mode1", "Mode5" give the
// service code each of the toolbar's start modes sends (e.g. "*100#"); a mode without
// a code opens the USSD page for a code of the user's own. "DynamicFlags" (common
// section only) is the SIM table of the toolbar's dynamic USSD buttons: space-separated
// "KEY=FLAGS" pairs, KEY an IMSI prefix or an operator id (MCC+MNC), FLAGS a number
// (decimal or 0x hex) of the button bits. The longest key that matches wins.
#pragma once

#include "ModemServicesExport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mm {

struct MM_SERVICES_EXPORT UssdSettings
{
    struct DynamicEntry
    {
        QString strKey;
        int nFlags;
    };

    QString strMode0;
    QString strMode1;
    QString strMode5;
    QList<DynamicEntry> listDynamic;

    static UssdSettings fromHostSettings(const QString& strCustomisation,
                                         QStringList* pProblems = nullptr);
    static QList<DynamicEntry> parseDynamicFlags(const QString& strText, QStringList* pProblems);

    // Empty when the mode has no code.
    QString codeForMode(int nMode) const;
    // The flags of the longest key that the IMSI starts with or the operator id equals.
    std::optional<int> dynamicFlags(const QString& strImsi, const QString& strOperatorId) const;
};

} // namespace mm
