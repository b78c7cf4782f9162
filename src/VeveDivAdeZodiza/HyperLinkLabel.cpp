// SPDX-License-Identifier: BSD-3-Clause
#include "HyperLinkLabel.h"

#include "AddressText.h"
#include "LogLine.h"
#include "MainToolbarConfigParse.h"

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
            // Opened as written: no QUrl round trip, which would re-encode every '%'
            // after a stray one and turn an international host into punycode.
            mtb::openAddress(mtb::withHttpPrefix(strUrl));
        }
    }
    qCDebug(lcToolBar, "%s : %s: %s: Exit", MTB_TIME, kSrcMainToolBar, __func__);
}
