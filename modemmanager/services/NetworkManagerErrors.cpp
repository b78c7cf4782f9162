// SPDX-License-Identifier: BSD-3-Clause
#include "NetworkManagerErrors.h"

#include <modemmanager/CallFailure.h>

#include <QCoreApplication>
#include <QDBusError>

namespace mm {
namespace {

// Turns a D-Bus error into a translated phrase for the user. The error's name is sorted into a
// CallFailure kind, the kind picks an English source text, and that text is looked up in the
// translations under this context. The context must stay equal to the one written in each
// QT_TRANSLATE_NOOP below, or the lookup misses and the English text is shown.
constexpr const char kContext[] = "mm::NetworkManagerErrors";

// Returns the untranslated literal, never null, so the result can go straight into translate().
const char* meaning(CallFailure::Kind kind)
{
    using Kind = CallFailure::Kind;
    switch (kind) {
    case Kind::NotAuthorized:
        return QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                                 "you may not control the network connections (polkit said no)");
    case Kind::NotAllowedToStore:
        return QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                                 "you may not store network connections (polkit said no)");
    case Kind::UnknownConnection:
        return QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                                 "NetworkManager does not know the connection, or cannot use it "
                                 "on the modem");
    case Kind::NoModem:
        return QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                                 "NetworkManager has no device for the modem");
    case Kind::WrongState:
        return QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "the connection was not active");
    case Kind::InvalidSetting:
        return QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                                 "NetworkManager refused a setting of the connection (APN, user "
                                 "or password)");
    // The kinds are shared with ModemManager's failures; in this file the missing service is
    // NetworkManager.
    case Kind::NoModemManager:
        return QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "NetworkManager is not running");
    case Kind::TimedOut:
    // A service that left before replying looks the same to the user as one that was too slow.
    case Kind::ModemManagerLeft:
        return QT_TRANSLATE_NOOP("mm::NetworkManagerErrors",
                                 "NetworkManager did not answer in time");
    case Kind::NoBus:
        return QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "the system bus cannot be reached");
    // Kinds without a phrase of their own, including those added later, still give a readable
    // text.
    default:
        return QT_TRANSLATE_NOOP("mm::NetworkManagerErrors", "NetworkManager refused it");
    }
}

} // namespace

QString networkManagerErrorText(const QDBusError& error)
{
    // The names are told apart by the one table of every failure.
    return QCoreApplication::translate(kContext, meaning(CallFailure::kindOf(error.name())));
}

} // namespace mm
