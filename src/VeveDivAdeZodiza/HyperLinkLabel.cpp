#include "HyperLinkLabel.h"

#include "LogLine.h"
#include "MainToolbarConfigParse.h"

#include <CommonUtils.h>

using mtb::kSrcMainToolBar;

HyperLinkLabel::HyperLinkLabel(QWidget* pParent)
    : QLabel(pParent)
{
}

void HyperLinkLabel::mousePressEvent(QMouseEvent*)
{
    qCDebug(lcToolBar, "%s : %s: %s: Entered", MTB_TIME, kSrcMainToolBar, __func__);
    if (MainToolbarConfigParse* pConfig = MainToolbarConfigParse::getInstance()) {
        const QString strLink = pConfig->m_strLogoLink;
        // Unlike a button's address, the whole logo address is lower-cased.
        QString strUrl = pConfig->m_strLogoUrl.trimmed().toLower();
        if (strUrl.isEmpty()) {
            strUrl = QStringLiteral("about:blank");
        } else if (strUrl != QLatin1String("about:blank") &&
                   (strUrl.length() <= 4 || !strUrl.startsWith(QLatin1String("http")))) {
            strUrl.prepend(QLatin1String("http://"));
        }
        if (strLink == QLatin1String("true")) {
            CommonUtils::OpenUrl(strUrl);
        }
    }
    qCDebug(lcToolBar, "%s : %s: %s: Exit", MTB_TIME, kSrcMainToolBar, __func__);
}
