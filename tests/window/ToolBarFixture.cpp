/*
 * Builds the toolbar window on a simulated host for the window tests and finds the records and
 * actions in it. A test first writes a configuration and icons under the root, then calls build(),
 * which runs the service's Init and shows the window in the frame. The lookups go through the
 * service's registered window and the tool bar's action list, and give null while there is none.
 * The log, environment, root and frame are open members that tests use directly.
 */
#include "ToolBarFixture.h"

#include <CustomToolBar.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <sim/SimHost.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>

namespace windowtest {

// Joins the pieces without escaping them, so markup characters in plain text must be escaped by
// the caller.
QByteArray configXml(const QByteArray& baItems, const QByteArray& baFunction,
                     const QByteArray& baCommandMap, const QByteArray& baMenuEntries)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config>\n<function>") +
           baFunction + QByteArrayLiteral("</function>\n<toolbar name=\"xframe\">") + baItems +
           QByteArrayLiteral("</toolbar>\n<commandmap>") + baCommandMap +
           QByteArrayLiteral("</commandmap>\n<customize name=\"common\"><menu name=\"xframe\">"
                             "<popupmenu parent=\"ussdmenu\">") +
           baMenuEntries + QByteArrayLiteral("</popupmenu></menu></customize>\n</config>\n");
}

QString translationsDir()
{
    return QStringLiteral(MTB_TRANSLATIONS_DIR);
}

QStringList texts(const QList<QAction*>& listActions)
{
    QStringList list;
    for (const QAction* pAction : listActions) {
        list.append(pAction->text());
    }
    return list;
}

QColor topLeftColour(const QIcon& icon)
{
    const QImage image = icon.pixmap(QSize(kIconSide, kIconSide)).toImage();
    if (image.isNull()) {
        return QColor();
    }
    // One pixel in from the corner: left of column 8 and above the band that starts at row 12.
    return image.pixelColor(1, 1);
}

ToolBarFixture::ToolBarFixture()
{
    sim::SimHost::setLanguage(QStringLiteral("en"), translationsDir());
}

void ToolBarFixture::setEmbedded(const QStringList& listNames)
{
    QStringList listIds;
    for (const QString& strName : listNames) {
        listIds.append(sim::SimEnvironment::uiPluginId(strName));
    }
    sim::SimHost::setUIEmbedPluginList(listIds);
}

bool ToolBarFixture::writeIcon(const QString& strRelative) const
{
    QImage image(kIconSide, kIconSide, QImage::Format_ARGB32);
    // Later fills cover earlier ones, so the band must be painted last to cross both halves.
    image.fill(kRight);
    {
        QPainter painter(&image);
        painter.fillRect(0, 0, kIconSide / 2, kIconSide, kLeft);
        painter.fillRect(0, kIconSide * 3 / 4, kIconSide, kIconSide / 4, kBottom);
    }
    const QString strPath = root.filePath(strRelative);
    // Creates the parent folders and names the format, as the path may lack an extension.
    return QDir().mkpath(QFileInfo(strPath).absolutePath()) && image.save(strPath, "PNG");
}

bool ToolBarFixture::writeUiPluginIcon(const QString& strName) const
{
    return writeIcon(QStringLiteral("plugins/%1/%1_001").arg(strName));
}

bool ToolBarFixture::build()
{
    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    // The tool bar is checked after Init, because looking it up depends on the window registered
    // by then.
    if (!pService || !pService->Init() || !toolBar()) {
        return false;
    }
    // Placed like the host places it, wide enough for every button to fit.
    frame.resize(1600, 80);
    pService->ShowWindow(&frame, QRect(0, 0, 1600, 80));
    frame.show();
    // Does not wait for the frame to appear on screen; true means that the tool bar exists.
    return true;
}

CustomToolBar* ToolBarFixture::window() const
{
    return CMainToolBarUIService::registeredWindow();
}

MainToolBar* ToolBarFixture::toolBar() const
{
    CustomToolBar* pWindow = window();
    return pWindow ? pWindow->mainToolBar() : nullptr;
}

const ActionInfo* ToolBarFixture::record(const QString& strResId,
                                         const QString& strPluginName) const
{
    if (!toolBar()) {
        return nullptr;
    }
    // Taken by const reference, so the list is neither copied nor detached.
    const QList<ActionInfo*>& list = toolBar()->actionList();
    for (const ActionInfo* pInfo : list) {
        if (pInfo->strResId == strResId &&
            (strPluginName.isEmpty() || pInfo->strPluginName == strPluginName)) {
            return pInfo;
        }
    }
    return nullptr;
}

QAction* ToolBarFixture::action(const QString& strResId, const QString& strPluginName) const
{
    const ActionInfo* pInfo = record(strResId, strPluginName);
    return pInfo ? pInfo->pAction : nullptr;
}

QAction* ToolBarFixture::uiAction(const QString& strName) const
{
    // The UI plug-in buttons are looked up by one common resource id, so the plug-in name decides
    // which is found.
    return action(QStringLiteral("IDS_PLUGIN_NAME"), strName);
}

bool ToolBarFixture::dispatches(QAction* pAction)
{
    // Removes earlier lines, so a match can only come from this trigger. The action must not be
    // null.
    log.clear();
    pAction->trigger();
    return log.contains(
        QStringLiteral("src/VeveDivAdeZodiza/MainToolBar: onTriggeredConfigItems: entered"));
}

} // namespace windowtest
