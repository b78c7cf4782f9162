// SPDX-License-Identifier: BSD-3-Clause
#include "PropertyTypes.h"

#include "ModemManagerLog.h"

#include <ModemManager.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QHash>

namespace mm {
namespace {

// Checks received property values against a table of D-Bus signatures and turns marshalled
// containers into plain Qt values. checkedProperties finds the interface's rows through
// declaredTable, asks dbusSignature for the type of each listed value that is present, and then
// drops, keeps or converts it. Interfaces and properties without a row pass through unchanged, so
// a newly read property is checked only once it has a row here.
struct Declared
{
    const char* pszInterface;
    const char* pszName;
    // In D-Bus notation: "o" is an object path, "s" a string, "b" a boolean, "i" and "u" signed
    // and unsigned 32-bit integers, "a" an array of what follows, "(ub)" a structure and "a{uu}" a
    // dictionary.
    const char* pszSignature;
};

// From org.freedesktop.ModemManager1.{Modem,Modem.Modem3gpp,Modem.Modem3gpp.Ussd,Sim,
// Bearer}.xml.
const Declared kDeclared[] = {
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_SIM, "o"},
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_STATE, "i"},
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_EQUIPMENTIDENTIFIER, "s"},
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_MANUFACTURER, "s"},
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_MODEL, "s"},
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_OWNNUMBERS, "as"},
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_ACCESSTECHNOLOGIES, "u"},
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_SIGNALQUALITY, "(ub)"},
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_BEARERS, "ao"},
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_UNLOCKREQUIRED, "u"},
    {MM_DBUS_INTERFACE_MODEM, MM_MODEM_PROPERTY_UNLOCKRETRIES, "a{uu}"},
    {MM_DBUS_INTERFACE_MODEM_MODEM3GPP, MM_MODEM_MODEM3GPP_PROPERTY_REGISTRATIONSTATE, "u"},
    {MM_DBUS_INTERFACE_MODEM_MODEM3GPP, MM_MODEM_MODEM3GPP_PROPERTY_OPERATORCODE, "s"},
    {MM_DBUS_INTERFACE_MODEM_MODEM3GPP, MM_MODEM_MODEM3GPP_PROPERTY_OPERATORNAME, "s"},
    {MM_DBUS_INTERFACE_SIM, MM_SIM_PROPERTY_IMSI, "s"},
    {MM_DBUS_INTERFACE_SIM, MM_SIM_PROPERTY_OPERATORIDENTIFIER, "s"},
    {MM_DBUS_INTERFACE_SIM, MM_SIM_PROPERTY_OPERATORNAME, "s"},
    {MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD, MM_MODEM_MODEM3GPP_USSD_PROPERTY_STATE, "u"},
    {MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD, MM_MODEM_MODEM3GPP_USSD_PROPERTY_NETWORKREQUEST, "s"},
    {MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD, MM_MODEM_MODEM3GPP_USSD_PROPERTY_NETWORKNOTIFICATION,
     "s"},
    {MM_DBUS_INTERFACE_BEARER, MM_BEARER_PROPERTY_CONNECTED, "b"},
    {MM_DBUS_INTERFACE_BEARER, MM_BEARER_PROPERTY_INTERFACE, "s"},
    {MM_DBUS_INTERFACE_BEARER, MM_BEARER_PROPERTY_IP4CONFIG, "a{sv}"},
    {MM_DBUS_INTERFACE_BEARER, MM_BEARER_PROPERTY_IP6CONFIG, "a{sv}"},
};

using DeclaredTable = QHash<QString, QHash<QString, QString>>;

// Indexes the rows by interface, then by property name. The static is initialised once, even when
// threads make the first call together, and is const from then on, so lookups need no lock.
const DeclaredTable& declaredTable()
{
    static const DeclaredTable table = [] {
        DeclaredTable built;
        for (const Declared& declared : kDeclared) {
            // operator[] creates the interface's inner hash at its first row; later rows of that
            // interface add to it.
            built[QLatin1String(declared.pszInterface)].insert(
                QLatin1String(declared.pszName), QLatin1String(declared.pszSignature));
        }
        return built;
    }();
    return table;
}

} // namespace

QString dbusSignature(const QVariant& value)
{
    // QtDBus hands over structures and most containers still marshalled; such a value carries its
    // signature in the argument itself, not in its Qt type.
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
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
    // A type without a D-Bus counterpart gives a null pointer, hence an empty text, which equals
    // no declared signature.
    return pszSignature ? QString::fromLatin1(pszSignature) : QString();
}

// Takes values as received, not ones already through here: a converted SignalQuality is a plain
// uint, whose "u" would fail against "(ub)" on a second pass, and the value would be dropped.
QVariantMap checkedProperties(const QString& strPath, const QString& strInterface,
                              const QVariantMap& mapReceived)
{
    const auto itInterface = declaredTable().constFind(strInterface);
    if (itInterface == declaredTable().constEnd()) {
        return mapReceived;
    }
    QVariantMap mapChecked = mapReceived;
    // Walks the declared rows, not the received map, so erasing from mapChecked below does not
    // disturb the loop.
    for (auto it = itInterface->constBegin(); it != itInterface->constEnd(); ++it) {
        const auto itValue = mapChecked.find(it.key());
        if (itValue == mapChecked.end()) {
            continue;
        }
        const QString strSignature = dbusSignature(itValue.value());
        if (strSignature != it.value()) {
            qCWarning(lcModemManager,
                      "ModemManager: %s: property %s.%s has type \"%s\", not \"%s\": ignored",
                      qUtf8Printable(strPath), qUtf8Printable(strInterface),
                      qUtf8Printable(it.key()), qUtf8Printable(strSignature),
                      qUtf8Printable(it.value()));
            mapChecked.erase(itValue);
        } else if (itValue.value().userType() != qMetaTypeId<QDBusArgument>()) {
            // The type matches and QtDBus has already unpacked the value, as it does for strings
            // and numbers: nothing to convert.
            continue;
        } else if (strSignature == QLatin1String("a{sv}")) {
            // Only the outer dictionary is checked; the types of its entries are not.
            itValue.value() = qdbus_cast<QVariantMap>(itValue.value().value<QDBusArgument>());
        } else if (strSignature == QLatin1String("ao")) {
            // Kept as the paths' texts.
            const auto listPaths =
                qdbus_cast<QList<QDBusObjectPath>>(itValue.value().value<QDBusArgument>());
            QStringList listTexts;
            for (const QDBusObjectPath& path : listPaths) {
                listTexts.append(path.path());
            }
            itValue.value() = listTexts;
        } else if (strSignature == QLatin1String("a{uu}")) {
            // Kept as a map of decimal keys, which a QVariant carries as it is.
            const auto mapRetries =
                qdbus_cast<QMap<uint, uint>>(itValue.value().value<QDBusArgument>());
            // QVariantMap has text keys, so {2: 3, 10: 5} becomes {"2": 3, "10": 5}. Its order is
            // that of text, with "10" before "2".
            QVariantMap mapTexts;
            for (auto itRetry = mapRetries.cbegin(); itRetry != mapRetries.cend(); ++itRetry) {
                mapTexts.insert(QString::number(itRetry.key()), itRetry.value());
            }
            itValue.value() = mapTexts;
        } else if (strSignature == QLatin1String("(ub)")) {
            // Kept as its plain first field. Marshalled values are converted here
            // because they can be read only once.
            const QDBusArgument argument = itValue.value().value<QDBusArgument>();
            uint nValue = 0;
            bool bFlag = false;
            // On a const argument this picks the overload that reads; the non-const one begins
            // writing a structure. The fields come in order, and the flag is read only to complete
            // the structure: (70, true) is kept as 70.
            argument.beginStructure();
            argument >> nValue >> bFlag;
            argument.endStructure();
            itValue.value() = QVariant(nValue);
        }
    }
    return mapChecked;
}

} // namespace mm
