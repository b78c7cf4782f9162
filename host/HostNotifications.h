// SPDX-License-Identifier: BSD-3-Clause
// The notifications the host sends the toolbar through INotify::Notify: each code,
// what its data pointer points to, and what the plug-in does with it. Everything that
// sends, scripts or fuzzes notifications takes the codes from kHostNotifications.
#pragma once

#include <QtGlobal>

enum HostNotification : quint32 {
    // No data. USSD may be queried from now on: the toolbar asks the network service
    // for its status and starts the USSD query (status 2) or asks the USSD plug-in.
    kNotifyUssdQueryReady = 0x102,
    // No data. Language or layout direction changed: every text and icon is made again.
    kNotifyLanguageChanged = 0x140,
    // Data: a UssdStateRecord (HostRecords.h). The USSD plug-in's state: the USSD
    // buttons are enabled or disabled by it.
    kNotifyUssdState = 0x180,
    // No data. The connection state changed: the toolbar asks the dial-up plug-in and
    // shows the connect or disconnect face.
    kNotifyConnectionChanged = 0x211,
    // No data. USSD is not offered: a dynamically matched SIM's USSD buttons go.
    kNotifyUssdUnavailable = 0x243,
    // No data. USSD is offered again: the SIM's flags decide which USSD buttons show.
    kNotifyUssdAvailable = 0x245,
    // No data. The host switched to another device: every button is made again for
    // its customisation, then the USSD state is applied.
    kNotifyDeviceSwitched = 0x249
};

struct HostNotificationInfo
{
    quint32 nCode;
    // A few words for people: panel buttons, usage texts.
    const char* pszName;
    // The record the data points to, or null when the code carries none.
    const char* pszRecord;
};

inline constexpr HostNotificationInfo kHostNotifications[] = {
    {kNotifyUssdQueryReady, "USSD query ready", nullptr},
    {kNotifyLanguageChanged, "language changed", nullptr},
    {kNotifyUssdState, "USSD state", "UssdStateRecord"},
    {kNotifyConnectionChanged, "connection changed", nullptr},
    {kNotifyUssdUnavailable, "USSD unavailable", nullptr},
    {kNotifyUssdAvailable, "USSD available", nullptr},
    {kNotifyDeviceSwitched, "device switched", nullptr}};

inline constexpr int kHostNotificationCount =
    int(sizeof(kHostNotifications) / sizeof(kHostNotifications[0]));
