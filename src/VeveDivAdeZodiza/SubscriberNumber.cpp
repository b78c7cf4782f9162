// SPDX-License-Identifier: BSD-3-Clause
#include "SubscriberNumber.h"

#include <QByteArray>

namespace mtb {

QString encodeSubscriberNumber(const QString& strNumber)
{
    static const char kHex[] = "0123456789ABCDEF";
    // The number was read as 8-bit text, so Latin-1 gives back the SIM's bytes.
    const QByteArray baRaw = strNumber.toLatin1();
    QString strEncoded;
    strEncoded.reserve(baRaw.size());
    for (const char c : baRaw) {
        const auto uc = static_cast<unsigned char>(c);
        if ((uc >= '0' && uc <= '9') || uc == '+' || uc == '*') {
            strEncoded.append(QLatin1Char(c));
        } else {
            strEncoded.append(QLatin1Char('%'));
            strEncoded.append(QLatin1Char(kHex[uc >> 4]));
            strEncoded.append(QLatin1Char(kHex[uc & 0xF]));
        }
    }
    return strEncoded;
}

} // namespace mtb
