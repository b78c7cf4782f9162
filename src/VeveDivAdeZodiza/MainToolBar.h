// SPDX-License-Identifier: BSD-3-Clause
// The tool bar that carries every button of the toolbar window: one per embedded UI
// plug-in and the configured command buttons, with the registry of their actions.
#pragma once

#include "IconStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QToolBar>

class IPluginContainer;
class IUSSD;
class MainToolbarConfigParse;
class QAction;
class QMenu;

// One record for every action the tool bar creates, in creation order.
struct ActionInfo
{
    QString strPluginName;
    QString strCommandId;
    QString strResId;
    QString strIconPath;
    QAction* pAction;
};

class MainToolBar : public QToolBar
{
    Q_OBJECT
public:
    // Each group is implemented in the file that its heading names.

    // MainToolBar.cpp: building (once per window) and the action registry
    explicit MainToolBar(QWidget* pParent = nullptr);
    ~MainToolBar() override;
    void CreateToolBar();
    void setExtensionButtonIcon();
    void addActionToList(QString strPluginName, QString strCommandId, QString strResId,
                         QString strIconPath, QAction* pAction);
    int getActionIndex(QAction* action);

    // ConfigToolItems.cpp: configured buttons, and the USSD plug-in's IMSI answers
    void generateConfigToolItems();
    void getInfixPos(QString strInfixPos, QString strResId, QString strIconPath, QString strModule,
                     QString strCommandId);
    void createDropDownMenu(QString strModule, QString strResId, QString strIconPath,
                            QString strMenu);
    QString getIconSuffix();
    bool isImsiDynamicMatch();
    void initUssdInterface();
    bool getImsiDynamicFlags(int* flags);

    // UiPluginToolItems.cpp: UI-plug-in buttons
    void generateUIPluginsToolItems(QString id);
    QAction* getDefaultUIPlugin();
    void showUIPlugin(QAction* action);
    void SetFocusPlugin(QString name);

    // ToolItemsRebuild.cpp: rebuild and language
    void UpdateItem();
    void deleteToolItems();
    void SetLanguage();

    // ConnectionButton.cpp: connection button
    void onConnect();
    void UpdateConnectIcon(bool bConnect);
    void enableToolItem(QString strCommandId, bool bEnable);

    // UssdToolItems.cpp: USSD buttons
    void launchUssd(QString strCommandId);
    void initUssdToolState();
    bool IsBothUssdInstance();
    void RefeshUssdTooItem(bool bFlag1, bool bFlag2, unsigned int nUssdState, bool bFlag3);
    void RefreshUssdTool(bool bWithUssdCmd);
    void updateUSSDToolbarStatus(bool bRefresh);

    // OperatorPages.cpp: operator web pages
    QString getMSIDNNumber();
    void onEmail();
    void onFreivolumen();

    // Read by the tests and the demo; the tool bar itself uses the fields directly.
    const QList<ActionInfo*>& actionList() const { return m_pActionList; }
    const QHash<QAction*, QString>& actionUrls() const { return m_hashActionUrl; }
    QAction* ussdPluginAction() const { return m_pUssdPluginAction; }
    QMenu* ussdMenu() const { return m_pUssdMenu; }
    bool imsiDynamicMatch() const { return m_bImsiDynamicMatch; }
    int ussdLaunchParam() const { return m_nUssdLaunchParam; }
    bool ussdStatus() const { return m_bUssdStatus; }
    QString iconSuffix() const { return m_strIconSuffix; }
    mtb::IconStore& iconStore() { return m_iconStore; }

private Q_SLOTS:
    // UiPluginToolItems.cpp
    void onTriggeraction();
    // CommandDispatch.cpp: what a configured button or menu entry runs
    void onTriggeredConfigItems();

private:
    // MainToolBar.cpp: hides and shows the tool bar so that it lays out changed buttons.
    void relayout();
    // ConfigToolItems.cpp: attaches the command map's address for the command id, if it
    // has one.
    void mapActionUrl(QAction* pAction, const QString& strCommandId);
    // UssdToolItems.cpp
    void fetchUssdInterface(IPluginContainer* pContainer);
    // OperatorPages.cpp
    QString operatorPageHost(const QString& strSetting) const;

    IPluginContainer* m_pPluginContainer;
    IUSSD* m_pUssd;
    QMenu* m_pUssdMenu;
    MainToolbarConfigParse* m_pConfigParse;
    QString m_strXFramePlugin;
    QString m_strPluginPath;
    int m_nUssdLaunchParam;
    bool m_bUssdStatus;
    QString m_strIconSuffix;
    QHash<QAction*, QString> m_hashActionUrl;
    bool m_bImsiDynamicMatch;
    QAction* m_pUssdPluginAction;
    QList<ActionInfo*> m_pActionList;
    // Drop-down menus of the current build; several drop-down buttons each keep one.
    QList<QMenu*> m_listDropDownMenus;
    // Every icon the tool bar has shown, for its whole life: rebuilds and language
    // switches decode no unchanged file again.
    mtb::IconStore m_iconStore;
};
