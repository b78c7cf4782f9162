// SPDX-License-Identifier: BSD-3-Clause
// What the host knows of its modem at one moment, as ModemManager last reported it.
// Values a property did not give (missing, or of the wrong type) stay at their defaults.
#pragma once

#include <QString>
#include <QStringList>

namespace mm {

struct ModemSnapshot
{
    // False: no modem (none on the bus, none matching the setting, or ModemManager gone).
    bool bPresent = false;
    QString strModemPath;
    QString strEquipmentId;
    QString strManufacturer;
    QString strModel;
    int nState = 0;                       // MMModemState
    unsigned int nRegistrationState = 0;  // MMModem3gppRegistrationState
    unsigned int nAccessTechnologies = 0; // MMModemAccessTechnology flags
    unsigned int nSignalQuality = 0;      // per cent
    QString strOperatorCode;              // 3GPP MCC+MNC of the network
    QString strOperatorName;
    QStringList listOwnNumbers;

    // "/" or empty: no SIM.
    QString strSimPath;
    QString strImsi;
    QString strSimOperatorId; // MCC+MNC of the SIM's operator
    QString strSimOperatorName;

    bool hasSim() const
    {
        return bPresent && !strSimPath.isEmpty() && strSimPath != QLatin1String("/");
    }
    // The SIM's operator id, else the network's.
    QString operatorId() const;

    bool operator==(const ModemSnapshot& other) const;
    bool operator!=(const ModemSnapshot& other) const { return !(*this == other); }
};

} // namespace mm
