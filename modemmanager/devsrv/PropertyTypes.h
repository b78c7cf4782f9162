// SPDX-License-Identifier: BSD-3-Clause
// The D-Bus types of the ModemManager properties the service reads, as the
// introspection files declare them, and the check every received value goes through.
#pragma once

#include <modemmanager/DeclaredProperties.h>

#include <QString>
#include <QVariantMap>

namespace mm {

// The properties of one interface of one object as received, with every value the
// service reads checked against its declared type: a value of another type is logged
// and left out, so that it reads as missing.
QVariantMap checkedProperties(const QString& strPath, const QString& strInterface,
                              const QVariantMap& mapReceived);

} // namespace mm
