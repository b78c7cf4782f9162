// SPDX-License-Identifier: BSD-3-Clause
// The dashboard's main window: the host's main frame with the toolbar plug-in and
// the UI plug-ins' pages, the simulator panel, the log pane and a status bar.
#pragma once

#include "DashboardOptions.h"
#include "DashboardTranslator.h"
#include "HostActions.h"
#include "LogRouter.h"
#include "ModemManagerHost.h"
#include "SimulatedHost.h"
#include "ToolbarPlugin.h"

#include <QByteArray>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QActionGroup;
class QEvent;
class QLabel;
class QMenu;
class QSettings;

namespace dashboard {

class LogPane;
class RootCheck;
class MainFrame;
class PluginPages;
class SimulatorPanel;

class DashboardWindow : public QMainWindow, public HostActions
{
    Q_OBJECT
public:
    explicit DashboardWindow(const DashboardOptions& options, QWidget* pParent = nullptr);
    // Shuts the plug-in down (UnSDKRegisterEvent, then Destroy) before anything else goes.
    ~DashboardWindow() override;

    // Loads the plug-in and places its toolbar window; false with a message.
    bool start(QString* pError);

    void sendNotification(quint32 nCode, void* pData = nullptr) override;
    void switchLanguage(const QString& strLanguage) override;
    void toggleConnection() override;

    sim::SimEnvironment& environment() { return m_host.environment(); }
    // The host on ModemManager (--modem modemmanager), or null.
    ModemManagerHost* modemHost() const { return m_pModem.get(); }
    // On ModemManager, runs the event loop until a modem is known and the toolbar has
    // followed it, ModemManager is known to be absent, or the time is up; NetworkManager
    // too, and the modem's device when it is there. At once on the simulated host.
    void waitForModem(int nTimeoutMs);
    // On ModemManager, runs the event loop while a connect is under way, up to the time
    // given; at once on the simulated host.
    void waitForConnect(int nTimeoutMs);
    // Makes the toolbar again, as after a new customisation name; false with a message.
    bool reloadToolbar(QString* pError);
    // Loads and starts the plug-in; the device switches compare with the customisation
    // it read. False with a message.
    bool startToolbar(QString* pError);
    // The plug-in's toolbar window in the main frame, or null.
    QWidget* toolbarWindow() const;
    QObject* toolbarService() const { return m_plugin.service(); }
    MainFrame* mainFrame() const { return m_pFrame; }
    PluginPages* pages() const { return m_pPages; }
    LogPane* logPane() const { return m_pLogPane; }
    // The checker's run over the root, or null when it was not asked for.
    RootCheck* rootCheck() const { return m_pRootCheck; }
    // Made on first use: when the docks join the window, right after its first frame, or
    // earlier when asked for (to set the simulated device up before start-up).
    SimulatorPanel* simulatorPanel();

    // Geometry now, the docks' layout once they are docked; a layout that leaves the page
    // too little room is dropped for the default one. Each modem kind keeps its own, in
    // the group layoutGroup() names.
    void restoreLayout(QSettings& settings);
    void saveLayout(QSettings& settings) const;
    // The settings group of the window's layout for the kind of modem, in this version
    // of the layout.
    static QString layoutGroup(bool bModemManager);
    // The About box's text: versions, licence, the loaded plug-in and its verification data.
    QString aboutText() const;
    // The About box last shown, or null.
    QMessageBox* aboutBox() const { return m_pAbout; }

public Q_SLOTS:
    // Docks the simulator and the log; called once the first frame is painted.
    void showDocks();
    // Non-modal: the host goes on while it shows.
    void showAbout();

protected:
    bool event(QEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void buildStatusBar();
    void buildMenus();
    // The window's own texts in the current language: title, menus, status bar, About.
    void retranslate();
    void showCurrentPlugin(const QString& strName);
    void addViewActions();
    // The docks as a start lays them out in the window's size and language: placed in
    // reading order, then sized. Queued by name after a switch of language.
    Q_INVOKABLE void arrangeDocks();
    void placeDocks();
    void sizeDocks();
    bool docksSideBySide() const;
    // Restores the docks' state unless it leaves the page less than it needs.
    void restoreDockState(const QByteArray& baState);
    void showConnection(bool bConnected);
    void showCustomisation();
    // Which modem the dashboard runs on, and why, in the current language.
    QString modemKindText() const;
    void showModemManager(mm::ModemSnapshot::Service before, mm::ModemSnapshot::Service now);
    void showModemManagerAbsent();
    void setUpModem();
    void bringToFront(const QString& strPlugin);
    IDialupUIService& dialup();

    DashboardOptions m_options;
    // First in, last out: it catches the log of everything below.
    LogRouter m_router;
    SimulatedHost m_host;
    // Before any widget: the first texts are already in the host's language.
    DashboardTranslator m_translator;
    // The access points chosen, for the dial-up's chooser; outlives it.
    std::unique_ptr<QSettings> m_pApnChoices;
    std::unique_ptr<ModemManagerHost> m_pModem;
    ToolbarPlugin m_plugin;
    PluginPages* m_pPages;
    MainFrame* m_pFrame;
    LogPane* m_pLogPane;
    SimulatorPanel* m_pSimulator = nullptr;
    QString m_strLanguage;
    // What the status bar shows, kept to say it again in another language.
    QString m_strCurrentPlugin;
    bool m_bConnected = false;
    bool m_bModemManagerAbsent = false;
    QLabel* m_pCurrentPlugin = nullptr;
    QLabel* m_pConnection = nullptr;
    QLabel* m_pLanguage = nullptr;
    QLabel* m_pCustomisation = nullptr;
    // Which modem auto chose at start; null for a modem named on the command line.
    QLabel* m_pModemKind = nullptr;
    RootCheck* m_pRootCheck = nullptr;
    QMenu* m_pFileMenu = nullptr;
    QAction* m_pQuitAction = nullptr;
    QMenu* m_pViewMenu = nullptr;
    QMenu* m_pLanguageMenu = nullptr;
    QActionGroup* m_pLanguageGroup = nullptr;
    QMenu* m_pHelpMenu = nullptr;
    QAction* m_pAboutAction = nullptr;
    QPointer<QMessageBox> m_pAbout;
    QByteArray m_baPendingState;
    bool m_bDocksShown = false;
};

} // namespace dashboard
