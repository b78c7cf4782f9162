// SPDX-License-Identifier: BSD-3-Clause
#include "HyperLinkLabel.h"

#include "AddressText.h"
#include "LogLine.h"
#include "MainToolbarConfigParse.h"
#include "UrlLauncher.h"

using mtb::kSrcMainToolBar;

HyperLinkLabel::HyperLinkLabel(QWidget* pParent)
    : QLabel(pParent)
{
}

void HyperLinkLabel::mousePressEvent(QMouseEvent*)
{
    qCDebug(lcToolBar, "%s : %s: %s: Entered", MTB_TIME, kSrcMainToolBar, __func__);
    if (MainToolbarConfigParse* pConfig = MainToolbarConfigParse::getInstance()) {
        // Unlike a button's address, the whole logo address is lower-cased.
        QString strUrl = pConfig->m_strLogoUrl.trimmed().toLower();
        if (strUrl.isEmpty()) {
            strUrl = QStringLiteral("about:blank");
        }
        if (pConfig->m_strLogoLink == QLatin1String("true")) {
            // Parsed as a button's address is, so that it reaches the browser the same way.
            const QUrl url = mtb::parseAddress(strUrl);
            if (url.isValid()) {
                UrlLauncher().launchUrl(url);
            }
        }
    }
    qCDebug(lcToolBar, "%s : %s: %s: Exit", MTB_TIME, kSrcMainToolBar, __func__);
}
