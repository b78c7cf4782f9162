// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/DeclaredProperties.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace mm {

// Turns a table of declared D-Bus properties into a lookup by interface, then name, and finds a
// value's D-Bus type signature, so that declared and received types can be compared. A name
// declared twice in one interface keeps its last signature.
DeclaredTable declaredTable(const DeclaredProperty* pDeclared, std::size_t nCount)
{
    DeclaredTable table;
    for (std::size_t i = 0; i < nCount; ++i) {
        table[QLatin1String(pDeclared[i].pszInterface)].insert(
            QLatin1String(pDeclared[i].pszName), QLatin1String(pDeclared[i].pszSignature));
    }
    return table;
}

// A value still marshalled tells its own signature, and an object path is "o" at once. A type
// QtDBus does not know gives a null string.
QString dbusSignature(const QVariant& value)
{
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
    return pszSignature ? QString::fromLatin1(pszSignature) : QString();
}

} // namespace mm
