// SPDX-License-Identifier: BSD-3-Clause
#include "UrlLauncher.h"

#include "AddressText.h"

bool UrlLauncher::launchUrl(const QUrl& url)
{
    QString strUrl = url.toString(QUrl::None).trimmed();
    if (strUrl != QLatin1String("about:blank") &&
        (strUrl.length() <= 4 || !strUrl.startsWith(QLatin1String("http")))) {
        strUrl.prepend(QLatin1String("http://"));
    }
    return mtb::openAddress(strUrl);
}
