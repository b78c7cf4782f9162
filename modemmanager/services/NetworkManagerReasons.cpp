// SPDX-License-Identifier: BSD-3-Clause
#include "NetworkManagerReasons.h"

#include <nm-dbus-interface.h>

#include <QCoreApplication>

namespace mm {
namespace {

constexpr const char kContext[] = "mm::NetworkManagerReasons";

struct Reason
{
    unsigned int nReason;
    const char* pszText;
};

// The reasons a modem's activation ends with.
const Reason kReasons[] = {
    {NM_DEVICE_STATE_REASON_UNKNOWN,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "an unknown error (ModemManager may have "
                                                    "refused the connect)")},
    {NM_DEVICE_STATE_REASON_CONFIG_FAILED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the modem could not be configured")},
    {NM_DEVICE_STATE_REASON_IP_CONFIG_UNAVAILABLE,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "no IP address came from the network")},
    {NM_DEVICE_STATE_REASON_IP_CONFIG_EXPIRED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the IP address expired")},
    {NM_DEVICE_STATE_REASON_NO_SECRETS,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons",
                       "the password or PIN was needed and not given")},
    {NM_DEVICE_STATE_REASON_PPP_START_FAILED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the PPP session could not start")},
    {NM_DEVICE_STATE_REASON_PPP_DISCONNECT,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the PPP session was ended")},
    {NM_DEVICE_STATE_REASON_PPP_FAILED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the PPP session failed")},
    {NM_DEVICE_STATE_REASON_MODEM_BUSY,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the modem is busy")},
    {NM_DEVICE_STATE_REASON_MODEM_NO_DIAL_TONE,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the modem has no dial tone")},
    {NM_DEVICE_STATE_REASON_MODEM_NO_CARRIER,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the network dropped the call")},
    {NM_DEVICE_STATE_REASON_MODEM_DIAL_TIMEOUT,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the dial timed out")},
    {NM_DEVICE_STATE_REASON_MODEM_DIAL_FAILED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the dial failed")},
    {NM_DEVICE_STATE_REASON_MODEM_INIT_FAILED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the modem could not be initialised")},
    {NM_DEVICE_STATE_REASON_GSM_APN_FAILED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons",
                       "the access point (APN) refused the connection")},
    {NM_DEVICE_STATE_REASON_GSM_REGISTRATION_NOT_SEARCHING,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the modem is not searching for a network")},
    {NM_DEVICE_STATE_REASON_GSM_REGISTRATION_DENIED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the network denied the registration")},
    {NM_DEVICE_STATE_REASON_GSM_REGISTRATION_TIMEOUT,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the registration with the network timed out")},
    {NM_DEVICE_STATE_REASON_GSM_REGISTRATION_FAILED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the registration with the network failed")},
    {NM_DEVICE_STATE_REASON_GSM_PIN_CHECK_FAILED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the SIM's PIN check failed")},
    {NM_DEVICE_STATE_REASON_GSM_SIM_NOT_INSERTED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "no SIM card is inserted")},
    {NM_DEVICE_STATE_REASON_GSM_SIM_PIN_REQUIRED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the SIM needs its PIN")},
    {NM_DEVICE_STATE_REASON_GSM_SIM_PUK_REQUIRED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the SIM needs its PUK")},
    {NM_DEVICE_STATE_REASON_GSM_SIM_WRONG,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the SIM card is wrong")},
    {NM_DEVICE_STATE_REASON_SIM_PIN_INCORRECT,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the SIM's PIN is wrong")},
    {NM_DEVICE_STATE_REASON_REMOVED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the modem was removed")},
    {NM_DEVICE_STATE_REASON_MODEM_NOT_FOUND,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the modem was not found")},
    {NM_DEVICE_STATE_REASON_MODEM_MANAGER_UNAVAILABLE,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "ModemManager is not running")},
    {NM_DEVICE_STATE_REASON_MODEM_FAILED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the modem failed")},
    {NM_DEVICE_STATE_REASON_CONNECTION_REMOVED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "the connection was deleted")},
    {NM_DEVICE_STATE_REASON_NEW_ACTIVATION,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "another connection was started")},
    {NM_DEVICE_STATE_REASON_USER_REQUESTED,
     QT_TRANSLATE_NOOP("mm::NetworkManagerReasons", "it was disconnected on request")},
};

} // namespace

QString deviceStateReasonText(unsigned int nReason)
{
    for (const Reason& reason : kReasons) {
        if (reason.nReason == nReason) {
            return QCoreApplication::translate(kContext, reason.pszText);
        }
    }
    return QCoreApplication::translate(kContext, "reason %1 of NetworkManager").arg(nReason);
}

} // namespace mm
