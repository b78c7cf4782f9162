// SPDX-License-Identifier: BSD-3-Clause
#include "NetworkManagerProperties.h"

#include "ServicesLog.h"

#include <nm-dbus-interface.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QHash>

namespace mm {
namespace {

// Filters the properties NetworkManager sends and turns them into plain Qt values. A fixed table
// lists the interfaces and properties that are read, with the D-Bus type of each. readProperties
// looks each received property up there, compares its actual signature and passes only matching
// values to plain(), which unpacks them by that signature. A property with a new container type
// therefore needs both a table row and a branch in plain().
struct Declared
{
    const char* pszInterface;
    const char* pszName;
    const char* pszSignature;
};

// From org.freedesktop.NetworkManager.{Device,Connection.Active,IP4Config,IP6Config}.xml.
const Declared kDeclared[] = {
    {NM_DBUS_INTERFACE_DEVICE, "Udi", "s"},
    {NM_DBUS_INTERFACE_DEVICE, "IpInterface", "s"},
    {NM_DBUS_INTERFACE_DEVICE, "State", "u"},
    {NM_DBUS_INTERFACE_DEVICE, "StateReason", "(uu)"},
    {NM_DBUS_INTERFACE_DEVICE, "ActiveConnection", "o"},
    {NM_DBUS_INTERFACE_DEVICE, "Ip4Config", "o"},
    {NM_DBUS_INTERFACE_DEVICE, "Ip6Config", "o"},
    {NM_DBUS_INTERFACE_DEVICE, "Managed", "b"},
    {NM_DBUS_INTERFACE_DEVICE, "DeviceType", "u"},
    {NM_DBUS_INTERFACE_DEVICE, "AvailableConnections", "ao"},
    {NM_DBUS_INTERFACE_ACTIVE_CONNECTION, "Id", "s"},
    {NM_DBUS_INTERFACE_ACTIVE_CONNECTION, "State", "u"},
    {NM_DBUS_INTERFACE_IP4_CONFIG, "AddressData", "aa{sv}"},
    {NM_DBUS_INTERFACE_IP4_CONFIG, "NameserverData", "aa{sv}"},
    {NM_DBUS_INTERFACE_IP6_CONFIG, "AddressData", "aa{sv}"},
    {NM_DBUS_INTERFACE_IP6_CONFIG, "Nameservers", "aay"},
};

using DeclaredTable = QHash<QString, QHash<QString, QString>>;

// Built on the first call and shared from then on: interface to property name to signature. The
// reference stays valid, so iterators into it can be kept across calls.
const DeclaredTable& declaredTable()
{
    static const DeclaredTable table = [] {
        DeclaredTable built;
        for (const Declared& declared : kDeclared) {
            built[QLatin1String(declared.pszInterface)].insert(
                QLatin1String(declared.pszName), QLatin1String(declared.pszSignature));
        }
        return built;
    }();
    return table;
}

QString signatureOf(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        // Asks for the type without consuming the value, so plain() can still unpack it.
        return value.value<QDBusArgument>().currentSignature();
    }
    if (value.userType() == qMetaTypeId<QDBusObjectPath>()) {
        return QStringLiteral("o");
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const char* pszSignature = QDBusMetaType::typeToSignature(value.metaType());
#else
    const char* pszSignature = QDBusMetaType::typeToSignature(value.userType());
#endif
    // A type unknown to Qt's D-Bus layer has no signature; the empty string matches no table row,
    // so the property is ignored.
    return pszSignature ? QString::fromLatin1(pszSignature) : QString();
}

// An IPv6 address of 16 bytes in its usual text (RFC 5952): the longest run of two or
// more zero groups shortened to "::".
QString ipv6Text(const QByteArray& baAddress)
{
    // Needs 16 bytes, which plain() checks before calling. Each pair of bytes makes one group,
    // high byte first.
    int aGroups[8];
    for (int i = 0; i < 8; ++i) {
        const int nHigh = 2 * i;
        // The cast to quint8 matters: where char is signed, a byte like 0xfe would turn negative
        // and spoil the group. 0xfe and 0x80 give 0xfe80.
        aGroups[i] = (quint8(baAddress.at(nHigh)) << 8) | quint8(baAddress.at(nHigh + 1));
    }
    int nBestStart = -1;
    // Starting at 1 means a run must have at least two zero groups to count.
    int nBestLength = 1;
    for (int i = 0; i < 8;) {
        int nLength = 0;
        while (i + nLength < 8 && aGroups[i + nLength] == 0) {
            ++nLength;
        }
        // Strictly longer, so of two equal runs the first is shortened.
        if (nLength > nBestLength) {
            nBestStart = i;
            nBestLength = nLength;
        }
        // Jumps over the run just measured, or one step past a group that is not zero.
        i += nLength > 0 ? nLength : 1;
    }
    QString strText;
    for (int i = 0; i < 8; ++i) {
        if (i == nBestStart) {
            strText += QStringLiteral("::");
            // The loop's own ++i takes the last step. For fe80:0:0:0:0:0:0:1 the run starts at 1
            // with length 6: i becomes 6, then 7, and the text ends as "fe80::1".
            i += nBestLength - 1;
            continue;
        }
        // No colon at the start or right after "::", which already separates the groups. All zeros
        // give just "::".
        if (!strText.isEmpty() && !strText.endsWith(QLatin1Char(':'))) {
            strText += QLatin1Char(':');
        }
        strText += QString::number(aGroups[i], 16);
    }
    return strText;
}

// Marshalled values can be read only once: each is made plain as it comes.
QVariant plain(const QVariant& value, const QString& strSignature)
{
    // Simple values such as strings, numbers and booleans arrive unpacked and pass through; only
    // object paths become strings.
    if (value.userType() != qMetaTypeId<QDBusArgument>()) {
        if (value.userType() == qMetaTypeId<QDBusObjectPath>()) {
            return value.value<QDBusObjectPath>().path();
        }
        return value;
    }
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (strSignature == QLatin1String("ao")) {
        QStringList listPaths;
        for (const QDBusObjectPath& path : qdbus_cast<QList<QDBusObjectPath>>(argument)) {
            listPaths.append(path.path());
        }
        return listPaths;
    }
    // StateReason becomes a list of two numbers in the order received, so (100, 0) gives [100, 0].
    if (strSignature == QLatin1String("(uu)")) {
        uint nFirst = 0;
        uint nSecond = 0;
        argument.beginStructure();
        argument >> nFirst >> nSecond;
        argument.endStructure();
        return QVariantList{nFirst, nSecond};
    }
    if (strSignature == QLatin1String("aa{sv}")) {
        QVariantList listMaps;
        argument.beginArray();
        // Each pass must take one whole map, since that is what moves the argument on towards its
        // end.
        while (!argument.atEnd()) {
            QVariantMap map;
            argument >> map;
            listMaps.append(map);
        }
        argument.endArray();
        return listMaps;
    }
    // "aay": IPv6 addresses of 16 bytes each.
    QStringList listAddresses;
    for (const QByteArray& baAddress : qdbus_cast<QList<QByteArray>>(argument)) {
        // Entries of another length are left out, because ipv6Text reads bytes 0 to 15 without a
        // check of its own.
        if (baAddress.size() == 16) {
            listAddresses.append(ipv6Text(baAddress));
        }
    }
    return listAddresses;
}

} // namespace

// Uses the same table as readProperties, so for an interface that gives false here that method
// returns an empty map.
bool isReadInterface(const QString& strInterface)
{
    return declaredTable().contains(strInterface);
}

// Returns just the properties that are listed and have the declared type; the others are absent,
// not set to a default. Unlisted names are skipped silently, wrong types with a warning. strPath
// serves only that warning.
QVariantMap readProperties(const QString& strPath, const QString& strInterface,
                           const QVariantMap& mapReceived)
{
    QVariantMap mapRead;
    const auto itInterface = declaredTable().constFind(strInterface);
    if (itInterface == declaredTable().constEnd()) {
        return mapRead;
    }
    for (auto it = mapReceived.constBegin(); it != mapReceived.constEnd(); ++it) {
        const auto itDeclared = itInterface->constFind(it.key());
        if (itDeclared == itInterface->constEnd()) {
            continue;
        }
        // The type is compared before unpacking because plain() trusts the signature to pick its
        // branch. A State sent as "s" instead of "u" is dropped here.
        const QString strSignature = signatureOf(it.value());
        if (strSignature != itDeclared.value()) {
            qCWarning(lcModemServices,
                      "NetworkManager: %s: property %s.%s has type \"%s\", not \"%s\": ignored",
                      qUtf8Printable(strPath), qUtf8Printable(strInterface),
                      qUtf8Printable(it.key()), qUtf8Printable(strSignature),
                      qUtf8Printable(itDeclared.value()));
            continue;
        }
        mapRead.insert(it.key(), plain(it.value(), strSignature));
    }
    return mapRead;
}

} // namespace mm
