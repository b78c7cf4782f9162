// SPDX-License-Identifier: BSD-3-Clause
#include "AddressText.h"

#include "LogLine.h"

#include <CommonUtils.h>

namespace mtb {

// Prepares address text for the browser: parsing with a warning on failure, prefixing, and
// escaping just before the host opens it. Empty or blank text also comes back invalid, so callers
// test isValid().
QUrl parseAddress(const QString& strText)
{
    QUrl url(strText.trimmed(), QUrl::TolerantMode);
    if (!url.isValid()) {
        qCWarning(lcToolBar, "Address \"%s\" is not a valid address: nothing opened",
                  qUtf8Printable(strText));
    }
    return url;
}

QString withHttpPrefix(QString strAddress)
{
    if (strAddress != QLatin1String("about:blank") &&
        (strAddress.length() <= 4 || !strAddress.startsWith(QLatin1String("http")))) {
        strAddress.prepend(QLatin1String("http://"));
    }
    return strAddress;
}

bool openAddress(const QString& strAddress)
{
    static const char kHex[] = "0123456789ABCDEF";
    QString strSafe;
    strSafe.reserve(strAddress.size());
    for (const QChar ch : strAddress) {
        if (ch.category() != QChar::Other_Control) {
            strSafe.append(ch);
            continue;
        }
        // One character can give several bytes, each escaped separately: a line feed becomes
        // "%0A", U+0085 becomes "%C2%85".
        const QByteArray baUtf8 = QString(ch).toUtf8();
        for (const char c : baUtf8) {
            const auto uc = static_cast<unsigned char>(c);
            strSafe.append(QLatin1Char('%'));
            strSafe.append(QLatin1Char(kHex[uc >> 4]));
            strSafe.append(QLatin1Char(kHex[uc & 0xF]));
        }
    }
    return CommonUtils::OpenUrl(strSafe);
}

} // namespace mtb
