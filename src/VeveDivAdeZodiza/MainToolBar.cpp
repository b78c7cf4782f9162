// SPDX-License-Identifier: BSD-3-Clause
#include "MainToolBar.h"

#include "IconStore.h"
#include "LogLine.h"
#include "MainToolbarConfigParse.h"

#include <CommonUtils.h>
#include <Startup.h>

#include <QMenu>
#include <QToolButton>

using mtb::kSrcMainToolBar;

// Builds the tool bar and keeps a list of ActionInfo records for its actions. CreateToolBar makes
// the buttons, first one call per embedded plug-in id, then the configured ones; addActionToList
// files a record and getActionIndex finds it again by action pointer. The matching mode is read
// once here and later decides whether CreateToolBar applies a USSD status. The destructor frees
// the menu, the configuration and the records.
MainToolBar::MainToolBar(QWidget* pParent)
    : QToolBar(pParent)
    , m_pPluginContainer(nullptr)
    , m_pUssd(nullptr)
    , m_pUssdMenu(nullptr)
    , m_pConfigParse(nullptr)
    , m_strXFramePlugin(QStringLiteral("XFramePlugin"))
    , m_strPluginPath(CommonUtils::GetPluginLibraryPath())
    , m_nUssdLaunchParam(0)
    , m_bUssdStatus(false)
    , m_bImsiDynamicMatch(false)
    , m_pUssdPluginAction(nullptr)
{
    // Decided once: a rebuild keeps the mode the tool bar was made in.
    m_bImsiDynamicMatch = isImsiDynamicMatch();
}

MainToolBar::~MainToolBar()
{
    delete m_pUssdMenu;
    m_pUssdMenu = nullptr;
    MainToolbarConfigParse::destroyInstance(m_pConfigParse);
    m_pConfigParse = nullptr;
    // The actions themselves are children of the tool bar and go with it.
    qDeleteAll(m_pActionList);
    m_pActionList.clear();
}

void MainToolBar::CreateToolBar()
{
    qCDebug(lcToolBar, "%s: %s: entered", kSrcMainToolBar, __func__);
    setStyleSheet(QStringLiteral("QToolBar {Border:Opx none black;}"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(mtb::kToolIconSide, mtb::kToolIconSide));
    m_pPluginContainer = Startup::GetPluginContainer();
    const QStringList listIds = CommonUtils::GetUIEmbedPlugibList();
    for (const QString& strId : listIds) {
        generateUIPluginsToolItems(strId);
    }
    generateConfigToolItems();
    // Comes after both generate steps, so the status is applied once the buttons have been made;
    // without dynamic matching this step is skipped.
    if (m_bImsiDynamicMatch) {
        updateUSSDToolbarStatus(false);
    }
    setExtensionButtonIcon();
    qCDebug(lcToolBar, "%s: %s: exit", kSrcMainToolBar, __func__);
}

void MainToolBar::setExtensionButtonIcon()
{
    // QToolBar makes this button itself, so it is looked up by the object name Qt gives it. When
    // no such child is found, nothing is changed.
    QToolButton* pButton = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (!pButton) {
        return;
    }
    pButton->setIcon(m_iconStore.mirrored(CommonUtils::GetPluginLibraryPath() +
                                          QStringLiteral("/skin/default/images/"
                                                         "toolbar_arrow_normal.png")));
}

void MainToolBar::relayout()
{
    hide();
    show();
}

void MainToolBar::addActionToList(QString strPluginName, QString strCommandId, QString strResId,
                                  QString strIconPath, QAction* pAction)
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    if (!pAction) {
        qCDebug(lcToolBar, "%s: %s: %s: pAction == NULL exit!", MTB_TIME, kSrcMainToolBar,
                __func__);
        return;
    }
    // The list owns the record, while pAction is only borrowed. An action added twice gets two
    // records, and getActionIndex returns the earlier one.
    m_pActionList.append(
        new ActionInfo{strPluginName, strCommandId, strResId, strIconPath, pAction});
    qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
}

int MainToolBar::getActionIndex(QAction* action)
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    // First match wins: the registry is searched from the front everywhere.
    for (int i = 0; i < m_pActionList.size(); ++i) {
        if (m_pActionList.at(i)->pAction == action) {
            return i;
        }
    }
    qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
    // -1 is not a valid index, so callers have to test for it before reading m_pActionList.
    return -1;
}
