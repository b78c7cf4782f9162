// SPDX-License-Identifier: BSD-3-Clause
// What a configured button or drop-down menu entry does when pressed.
#include "AddressText.h"
#include "CommandIds.h"
#include "HostIds.h"
#include "LogLine.h"
#include "MainToolBar.h"
#include "UrlLauncher.h"

#include <IPluginContainer.h>

#include <QUrl>

#include <memory>

using mtb::kSrcMainToolBar;

void MainToolBar::onTriggeredConfigItems()
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    auto* pAction = qobject_cast<QAction*>(sender());
    QString strCommandId;
    const int nIndex = getActionIndex(pAction);
    if (nIndex < 0) {
        qCWarning(lcToolBar, "%s: %s: \"%s\" no action info in m_pActionList! ", kSrcMainToolBar,
                  __func__, pAction ? pAction->iconText().toLocal8Bit().constData() : "");
        return;
    }
    strCommandId = m_pActionList.at(nIndex)->strCommandId;

    // A web address configured for the button wins over its command id.
    const auto itUrl = m_hashActionUrl.constFind(pAction);
    if (itUrl != m_hashActionUrl.constEnd()) {
        QString strUrl = itUrl.value();
        if (strUrl.trimmed().isEmpty()) {
            strUrl = QStringLiteral("about:blank");
        }
        // An address that is no address even without its blanks opens nothing.
        const QUrl url = mtb::parseAddress(strUrl);
        if (url.isValid()) {
            const auto pLauncher = std::make_unique<UrlLauncher>();
            pLauncher->launchUrl(url);
        }
        qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
        return;
    }

    if (strCommandId == mtb::kCommandConnect) {
        onConnect();
    } else if (strCommandId == mtb::kCommandEmail) {
        onEmail();
    } else if (strCommandId == mtb::kCommandFreeUnits) {
        onFreivolumen();
    } else if (mtb::isUssdCommand(strCommandId)) {
        if (!m_pPluginContainer) {
            return;
        }
        if (m_pPluginContainer->IsPluginLoaded(
                m_pPluginContainer->GetPluginId(mtb::kUssdUiPluginName))) {
            launchUssd(strCommandId);
        }
    } else {
        // The text speaks of a plug-in name but has always carried the command id.
        const QString strLine =
            QStringLiteral("%1: %2: No case is matched for the plugin name: %3")
                .arg(QLatin1String(kSrcMainToolBar), QLatin1String(__func__), strCommandId);
        qCDebug(lcToolBar).noquote().nospace() << mtb::streamed(strLine);
    }
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}
