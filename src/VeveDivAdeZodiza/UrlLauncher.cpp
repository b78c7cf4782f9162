#include "UrlLauncher.h"

#include <CommonUtils.h>

bool UrlLauncher::launchUrl(const QUrl& url)
{
    QString strUrl = url.toString(QUrl::None).trimmed();
    if (strUrl != QLatin1String("about:blank")) {
        if (strUrl.length() <= 4 || !strUrl.startsWith(QLatin1String("http"))) {
            strUrl.prepend(QLatin1String("http://"));
        }
    }
    return CommonUtils::OpenUrl(strUrl);
}
