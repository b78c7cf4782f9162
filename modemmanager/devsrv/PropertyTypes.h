// SPDX-License-Identifier: BSD-3-Clause
// The D-Bus types of the ModemManager properties the service reads, as the
// introspection files declare them, and the check every received value goes through.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace mm {

// D-Bus signature of a received value ("s", "au", "(ub)", ...); empty when unknown.
QString dbusSignature(const QVariant& value);

// The properties of one interface of one object as received, with every value the
// service reads checked against its declared type: a value of another type is logged
// and left out, so that it reads as missing.
QVariantMap checkedProperties(const QString& strPath, const QString& strInterface,
                              const QVariantMap& mapReceived);

} // namespace mm
