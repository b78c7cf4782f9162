// SPDX-License-Identifier: BSD-3-Clause
// The D-Bus types a client's properties are declared with in a daemon's introspection
// files, and the type of a value as received: what every received property is checked
// against before it is read.
#pragma once

#include "ModemManagerExport.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <cstddef>

namespace mm {

struct DeclaredProperty
{
    const char* pszInterface;
    const char* pszName;
    const char* pszSignature;
};

// Interface -> property name -> signature.
using DeclaredTable = QHash<QString, QHash<QString, QString>>;

MM_DEVSRV_EXPORT DeclaredTable declaredTable(const DeclaredProperty* pDeclared, std::size_t nCount);

template <std::size_t N> DeclaredTable declaredTable(const DeclaredProperty (&aDeclared)[N])
{
    return declaredTable(aDeclared, N);
}

// D-Bus signature of a received value ("s", "au", "(ub)", ...); empty when unknown.
MM_DEVSRV_EXPORT QString dbusSignature(const QVariant& value);

} // namespace mm
