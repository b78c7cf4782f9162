// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/CallFailure.h>

#include <ModemManager.h>
#include <nm-dbus-interface.h>

#include <QDBusMessage>

namespace mm {
namespace {

using Kind = CallFailure::Kind;

// One rule of the table: an error name, or the start of one, and the kind it is reported as.
struct Entry
{
    const char* pszName;
    // A prefix stands for every name that starts with it.
    bool bPrefix;
    Kind kind;
};

// The first entry that matches counts: exact names and narrow prefixes come before the
// wide ones. Names from ModemManager-errors.h, from NetworkManager's interfaces
// (nm-dbus-interface.h) and from D-Bus itself.
const Entry kTable[] = {
    {MM_CORE_ERROR_DBUS_PREFIX ".Unauthorized", false, Kind::NotAuthorized},
    {MM_CORE_ERROR_DBUS_PREFIX ".WrongState", false, Kind::WrongState},
    {MM_CORE_ERROR_DBUS_PREFIX ".Connected", false, Kind::WrongState},
    {MM_CORE_ERROR_DBUS_PREFIX ".WrongSimState", false, Kind::SimProblem},
    {MM_CORE_ERROR_DBUS_PREFIX ".InProgress", false, Kind::InProgress},
    {MM_CORE_ERROR_DBUS_PREFIX ".Retry", false, Kind::InProgress},
    {MM_CORE_ERROR_DBUS_PREFIX ".Unsupported", false, Kind::Unsupported},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".IncorrectPassword", false, Kind::WrongCode},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".SimPin", false, Kind::SimCodeWanted},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".SimPuk", false, Kind::SimCodeWanted},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".SimPin2", false, Kind::SimCodeWanted},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".SimPuk2", false, Kind::SimCodeWanted},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".SimFailure", false, Kind::SimBlocked},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".SimWrong", false, Kind::SimBlocked},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".Sim", true, Kind::SimProblem},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".PhSimPin", false, Kind::SimProblem},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".PhFsimPin", false, Kind::SimProblem},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".PhFsimPuk", false, Kind::SimProblem},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".NotSupported", false, Kind::Unsupported},
    {MM_MOBILE_EQUIPMENT_ERROR_DBUS_PREFIX ".", true, Kind::NetworkRefused},
    {MM_CONNECTION_ERROR_DBUS_PREFIX ".", true, Kind::NoConnection},
    {NM_DBUS_INTERFACE ".PermissionDenied", false, Kind::NotAuthorized},
    {NM_DBUS_INTERFACE_SETTINGS ".PermissionDenied", false, Kind::NotAllowedToStore},
    {NM_DBUS_INTERFACE ".UnknownConnection", false, Kind::UnknownConnection},
    {NM_DBUS_INTERFACE ".UnknownDevice", false, Kind::NoModem},
    {NM_DBUS_INTERFACE ".ConnectionNotActive", false, Kind::WrongState},
    {NM_DBUS_INTERFACE_DEVICE ".NotActive", false, Kind::WrongState},
    {NM_DBUS_INTERFACE_SETTINGS_CONNECTION ".InvalidProperty", false, Kind::InvalidSetting},
    {NM_DBUS_INTERFACE_SETTINGS ".InvalidConnection", false, Kind::InvalidSetting},
    {"org.freedesktop.DBus.Error.NoReply", false, Kind::TimedOut},
    {"org.freedesktop.DBus.Error.Timeout", false, Kind::TimedOut},
    {"org.freedesktop.DBus.Error.TimedOut", false, Kind::TimedOut},
    {"org.freedesktop.DBus.Error.ServiceUnknown", false, Kind::NoModemManager},
    {"org.freedesktop.DBus.Error.NameHasNoOwner", false, Kind::NoModemManager},
    {"org.freedesktop.DBus.Error.AccessDenied", false, Kind::NotAuthorized},
    {"org.freedesktop.DBus.Error.AuthFailed", false, Kind::NotAuthorized},
    {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", false, Kind::NotAuthorized},
    {"org.freedesktop.DBus.Error.UnknownObject", false, Kind::NoModem},
    {"org.freedesktop.DBus.Error.UnknownMethod", false, Kind::Unsupported},
    {"org.freedesktop.DBus.Error.UnknownInterface", false, Kind::Unsupported},
    {"org.freedesktop.DBus.Error.Disconnected", false, Kind::NoBus},
    {"org.freedesktop.DBus.Error.NoServer", false, Kind::NoBus},
};

} // namespace

// Walks the table from the top and compares case-sensitively. For ModemManager's mobile equipment
// errors, ".SimPuk2" hits its exact entry and gives SimCodeWanted, ".SimBusy" has none and falls
// to the ".Sim" prefix as SimProblem, and ".NoNetwork" gets as far as the "." prefix and becomes
// NetworkRefused. Moving a prefix above its exact names would hide them.
CallFailure::Kind CallFailure::kindOf(const QString& strErrorName)
{
    for (const Entry& entry : kTable) {
        const QLatin1String name(entry.pszName);
        // An exact entry does not cover longer names: ".SimPin" leaves ".SimPin2" to its own
        // entry.
        if (entry.bPrefix ? strErrorName.startsWith(name) : strErrorName == name) {
            return entry.kind;
        }
    }
    // Reached by an empty name and by names no entry covers. ModemManager's core errors have no
    // catch-all prefix, unlike the mobile equipment and connection errors, so a core error that is
    // not listed ends here.
    return Kind::Failed;
}

// The caller says through bBeforeTimeout whether the reply came before the call's time was up, as
// the message itself does not tell. NoReply with true gives ModemManagerLeft, with false it stays
// TimedOut.
CallFailure CallFailure::fromReply(const QDBusMessage& reply, bool bBeforeTimeout)
{
    CallFailure failure;
    failure.strName = reply.errorName();
    failure.strMessage = reply.errorMessage();
    failure.kind = kindOf(failure.strName);
    // The bus daemon answers a call whose recipient left with the error of a timeout;
    // a real timeout comes only once the call's time is up.
    if (failure.kind == Kind::TimedOut && bBeforeTimeout) {
        // Only the kind changes; strName keeps the D-Bus name, so describe still shows what was
        // received.
        failure.kind = Kind::ModemManagerLeft;
    }
    return failure;
}

// For failures that did not come from a D-Bus reply. strName stays empty, which makes describe
// return the message alone.
CallFailure CallFailure::local(Kind kind, const QString& strMessage)
{
    CallFailure failure;
    failure.kind = kind;
    failure.strMessage = strMessage;
    return failure;
}

QString CallFailure::describe() const
{
    // Both texts go into one arg call, which fills the places in a single pass: a "%2" inside the
    // message stays as it is, where chained calls would replace it. Message "Timed out" with the
    // NoReply name gives "Timed out (org.freedesktop.DBus.Error.NoReply)".
    return strName.isEmpty() ? strMessage : QStringLiteral("%1 (%2)").arg(strMessage, strName);
}

} // namespace mm
