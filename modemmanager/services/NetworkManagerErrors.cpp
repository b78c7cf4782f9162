// SPDX-License-Identifier: BSD-3-Clause
#include "NetworkManagerErrors.h"

#include <QCoreApplication>
#include <QDBusError>

namespace mm {
namespace {

constexpr const char kContext[] = "mm::NetworkManagerErrors";

struct Meaning
{
    const char* pszName;
    const char* pszText;
};

// D-Bus error name -> meaning. NetworkManager's own names come first; the bus daemon's
// after them.
const Meaning kMeanings[] = {
    {"org.freedesktop.NetworkManager.PermissionDenied",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                       "you may not control the network connections (polkit said no)")},
    {"org.freedesktop.NetworkManager.Settings.PermissionDenied",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                       "you may not store network connections (polkit said no)")},
    {"org.freedesktop.NetworkManager.UnknownConnection",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                       "NetworkManager does not know the connection, or cannot use it on the "
                       "modem")},
    {"org.freedesktop.NetworkManager.UnknownDevice",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "NetworkManager has no device for the modem")},
    {"org.freedesktop.NetworkManager.ConnectionNotActive",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "the connection was not active")},
    {"org.freedesktop.NetworkManager.Device.NotActive",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "the modem was not connected")},
    {"org.freedesktop.NetworkManager.Settings.Connection.InvalidProperty",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                       "NetworkManager refused a setting of the connection (APN, user or "
                       "password)")},
    {"org.freedesktop.NetworkManager.Settings.InvalidConnection",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                       "NetworkManager refused the connection's settings")},
    {"org.freedesktop.DBus.Error.ServiceUnknown",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "NetworkManager is not running")},
    {"org.freedesktop.DBus.Error.NameHasNoOwner",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "NetworkManager is not running")},
    {"org.freedesktop.DBus.Error.NoReply",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "NetworkManager did not answer in time")},
    {"org.freedesktop.DBus.Error.Timeout",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "NetworkManager did not answer in time")},
    {"org.freedesktop.DBus.Error.AccessDenied",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "the system bus did not let the call through")},
    {"org.freedesktop.DBus.Error.Disconnected",
     QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "the system bus cannot be reached")},
};

} // namespace

QString networkManagerErrorText(const QDBusError& error)
{
    for (const Meaning& meaning : kMeanings) {
        if (error.name() == QLatin1String(meaning.pszName)) {
            return QCoreApplication::translate(kContext, meaning.pszText);
        }
    }
    return QCoreApplication::translate(kContext, "NetworkManager refused it");
}

} // namespace mm
