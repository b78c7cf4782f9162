// SPDX-License-Identifier: BSD-3-Clause
#include "UrlLauncher.h"

#include "AddressText.h"

// Trims the URL's full text before withHttpPrefix sees it, then returns openAddress's result.
bool UrlLauncher::launchUrl(const QUrl& url)
{
    return mtb::openAddress(mtb::withHttpPrefix(url.toString(QUrl::None).trimmed()));
}
