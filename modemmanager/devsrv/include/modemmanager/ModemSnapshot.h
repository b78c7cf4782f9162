// SPDX-License-Identifier: BSD-3-Clause
// What the host knows of its modem at one moment, as ModemManager last reported it.
// Values a property did not give (missing, or of the wrong type) stay at their defaults.
#pragma once

#include "ModemManagerExport.h"

#include <ModemManager.h>

#include <QMap>
#include <QString>
#include <QStringList>

namespace mm {

struct MM_DEVSRV_EXPORT ModemSnapshot
{
    // Whether ModemManager itself is on the bus: not known until the first answer.
    enum class Service { Unknown, Absent, Present };
    Service service = Service::Unknown;

    // False: no modem (none on the bus, none matching the setting, or ModemManager gone).
    bool bPresent = false;
    QString strModemPath;
    QString strEquipmentId;
    QString strManufacturer;
    QString strModel;
    MMModemState nState = MM_MODEM_STATE_UNKNOWN;
    MMModem3gppRegistrationState nRegistrationState = MM_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN;
    unsigned int nAccessTechnologies = 0; // MMModemAccessTechnology flags
    unsigned int nSignalQuality = 0;      // per cent
    QString strOperatorCode;              // 3GPP MCC+MNC of the network
    QString strOperatorName;
    QStringList listOwnNumbers;
    unsigned int nUnlockRequired = 0; // MMModemLock: the code the SIM or modem wants
    // MMModemLock -> tries left for that code.
    QMap<unsigned int, unsigned int> mapUnlockRetries;

    // "/" or empty: no SIM.
    QString strSimPath;
    QString strImsi;
    QString strSimOperatorId; // MCC+MNC of the SIM's operator
    QString strSimOperatorName;

    // The modem's first bearer; empty path: none.
    QString strBearerPath;
    bool bBearerConnected = false;
    QString strBearerInterface;
    QString strIpAddress; // IPv4 if the bearer has one, else IPv6
    // MMBearerIpMethod of that configuration: PPP, or one the host has to set up.
    unsigned int nBearerIpMethod = 0;

    MMModem3gppUssdSessionState nUssdState = MM_MODEM_3GPP_USSD_SESSION_STATE_UNKNOWN;
    // Counts the session's state reports since the service started: a USSD reply can
    // tell whether the state it sees came after its request.
    unsigned int nUssdStateReports = 0;
    QString strUssdNetworkRequest;
    QString strUssdNetworkNotification;

    bool hasSim() const
    {
        return bPresent && !strSimPath.isEmpty() && strSimPath != QLatin1String("/");
    }
    // Connected to the network for data: the modem's state says so.
    bool isConnected() const;
    // Tries left for the code the modem wants now; -1: not known.
    int unlockRetries() const;
    // The SIM's operator id, else the network's.
    QString operatorId() const;

    // ModemManager's numbers as its enums; a number outside an enum, as a newer or a
    // broken peer may send, is the enum's unknown value, never a state it does not name.
    static MMModemState modemState(qint64 nValue);
    static MMModem3gppRegistrationState registrationState(qint64 nValue);
    static MMModem3gppUssdSessionState ussdSessionState(qint64 nValue);

    bool operator==(const ModemSnapshot& other) const;
    bool operator!=(const ModemSnapshot& other) const { return !(*this == other); }
};

} // namespace mm
