// SPDX-License-Identifier: BSD-3-Clause
// The D-Bus types of the NetworkManager properties the dial-up reads, as the
// introspection files of network-manager-dev declare them, and the check every received
// value goes through.
#pragma once

#include <QString>
#include <QVariantMap>

namespace mm {

// Whether the dial-up reads any property of the interface.
bool isReadInterface(const QString& strInterface);

// The properties the dial-up reads, of one interface of one object as received, each
// checked against its declared type and made a plain value: "ao" a QStringList, "(uu)" a
// QVariantList of two uints, "aa{sv}" a QVariantList of QVariantMap, "aay" a QStringList
// of IPv6 addresses. A value of another type is logged and left out; so is every
// property the dial-up does not read.
QVariantMap readProperties(const QString& strPath, const QString& strInterface,
                           const QVariantMap& mapReceived);

} // namespace mm
