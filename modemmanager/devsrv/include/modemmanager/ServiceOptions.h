// SPDX-License-Identifier: BSD-3-Clause
// Settings of the device service on ModemManager.
#pragma once

#include "ModemManagerExport.h"
#include "Timeouts.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace mm {

struct MM_DEVSRV_EXPORT ServiceOptions
{
    // Operator id (MCC+MNC) -> customisation name.
    QHash<QString, QString> hashOperators;
    // Equipment id (IMEI) or object path of the modem to use; empty: the first modem.
    QString strModem;
    // The defaults' reasons are in Timeouts.h. Every read of the service gives up after
    // nCallTimeoutMs; the next try of a failed one comes after nRetryIntervalMs.
    int nCallTimeoutMs = timeouts::kCallMs;
    int nRetryIntervalMs = timeouts::kRetryIntervalMs;
    // The host's dial-up and USSD calls wait for the network, so longer.
    int nConnectTimeoutMs = timeouts::kConnectMs;
    int nUssdTimeoutMs = timeouts::kUssdMs;

    // Host settings, section "ModemManager": "Operators" (space-separated
    // "26201=Quillnet_C54" pairs), "Modem", "CallTimeoutMs", "RetryIntervalMs",
    // "ConnectTimeoutMs", "UssdTimeoutMs". Entries that cannot be read are left out and
    // described in pProblems.
    static ServiceOptions fromHostSettings(QStringList* pProblems = nullptr);
    // The "Operators" text as a table; bad entries are left out and described.
    static QHash<QString, QString> parseOperators(const QString& strText, QStringList* pProblems);
};

} // namespace mm
