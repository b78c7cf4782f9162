// SPDX-License-Identifier: BSD-3-Clause
#include "DashboardWindow.h"

#include "ApnChoiceDialog.h"
#include "BidiText.h"
#include "DashboardLog.h"
#include "FailureText.h"
#include "LogPane.h"
#include "MainFrame.h"
#include "ModemHomePage.h"
#include "PluginPages.h"
#include "RootCheck.h"
#include "SimCodeDialog.h"
#include "SimulatorPanel.h"
#include "UssdPage.h"

#include <CommonUtils.h>
#include <HostNotifications.h>
#include <sim/SimHost.h>
#include <sim/SimPlugins.h>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>

#include <cstdio>

// Resources of a static library are registered by hand, outside any namespace.
static void initDashboardResources()
{
    Q_INIT_RESOURCE(dashboard);
}

namespace dashboard {

namespace {

const QString kGeometryKey = QStringLiteral("geometry");
const QString kStateKey = QStringLiteral("state");
// Up with every change of the docks that makes an older state mean another layout.
constexpr int kLayoutVersion = 2;

} // namespace

DashboardWindow::DashboardWindow(const DashboardOptions& options, QWidget* pParent)
    : QMainWindow(pParent)
    , m_options(options)
    , m_router(options.bEchoLog)
    , m_host(options)
    , m_translator(options.strTranslations, options.strLanguage)
    , m_pModem(options.bModemManager ? std::make_unique<ModemManagerHost>() : nullptr)
    , m_pPages(new PluginPages(m_host.uiPlugins(), options.strRoot))
    , m_pFrame(new MainFrame(m_pPages))
    , m_pLogPane(new LogPane(this))
    , m_strLanguage(options.strLanguage)
{
    setObjectName(QStringLiteral("dashboardWindow"));
    initDashboardResources();
    setWindowIcon(QIcon(QStringLiteral(":/dashboard/icon.png")));
    setCentralWidget(m_pFrame);
    // Docked right after the first frame (showDocks): until then it stays out of sight.
    // The log pane exists from the start, to gather the log; the simulator panel is made
    // when first asked for.
    m_pLogPane->hide();
    buildStatusBar();
    buildMenus();
    // The whole window, docks, menus and status bar included, follows the direction of
    // the host's language; so does every text of its own.
    retranslate();

    connect(&m_router, &LogRouter::lineArrived, m_pLogPane, &LogPane::appendLine);
    // Reset with the simulated host when m_host goes, before the pane does.
    sim::SimHost::setOpenUrlHandler(
        [this](const QString& strUrl) { return m_pLogPane->openUrl(strUrl); });

    sim::SimEnvironment& environment = m_host.environment();
    connect(&environment.layout, &sim::FakeLayoutPlugin::pluginShown, m_pPages,
            &PluginPages::showPlugin);
    connect(&environment.mainMenu, &sim::FakeMainMenuPlugin::currentPluginChanged, this,
            [this](const QString& strName) { showCurrentPlugin(strName); });
    connect(&environment.ussd, &sim::FakeUssdPlugin::ussdStarted, m_pPages,
            &PluginPages::showUssdStarted);
    connect(&environment.ussd, &sim::FakeUssdPlugin::launched, m_pPages,
            &PluginPages::showUssdLaunched);
    // A real host hears of the new connection state from its dial-up service later,
    // not from within the toolbar's own click.
    connect(
        &environment.dialup, &sim::FakeDialupPlugin::connectionToggled, this,
        [this](bool bConnected) {
            showConnection(bConnected);
            sendNotification(kNotifyConnectionChanged);
        },
        Qt::QueuedConnection);
    connect(m_pFrame, &MainFrame::toolbarRectChanged, this,
            [this](const QRect& rect) { m_plugin.fitSize(rect); });
    if (m_pModem) {
        setUpModem();
    }
    resize(options.size);
}

void DashboardWindow::setUpModem()
{
    ModemManagerHost& modem = *m_pModem;
    auto* pHome = new ModemHomePage;
    pHome->showModem(modem.watch.snapshot());
    connect(
        &modem.watch, &mm::ModemWatch::changed, pHome,
        [pHome](const mm::ModemSnapshot&, const mm::ModemSnapshot& now) { pHome->showModem(now); });
    // On a small screen, or with a tall log, the rows scroll rather than squash; a few of
    // them always show.
    auto* pHomeScroll = new QScrollArea;
    pHomeScroll->setObjectName(QStringLiteral("modemHomeScroll"));
    pHomeScroll->setFrameShape(QFrame::NoFrame);
    pHomeScroll->setWidgetResizable(true);
    pHomeScroll->setWidget(pHome);
    // On the page's own background, as the other pages' texts are.
    pHomeScroll->viewport()->setAutoFillBackground(false);
    pHome->setAutoFillBackground(false);
    pHomeScroll->setMinimumHeight(pHome->fontMetrics().lineSpacing() * 6);
    pHome->showNetworkManager(modem.networkManager.modem());
    connect(&modem.networkManager, &mm::NetworkManagerClient::changed, pHome,
            [pHome](const mm::NetworkManagerModem&, const mm::NetworkManagerModem& now) {
                pHome->showNetworkManager(now);
            });
    m_pPages->setPageBody(QStringLiteral("Home"), pHomeScroll);
    connect(&modem.watch, &mm::ModemWatch::changed, this,
            [this](const mm::ModemSnapshot& before, const mm::ModemSnapshot& now) {
                showModemManager(before.service, now.service);
            });
    m_pPages->setPageBody(QStringLiteral("USSDUIPlugin"), new UssdPage(modem.ussd));

    // The host tells the toolbar of every change of the connection, whoever made it.
    connect(&modem.dialup, &mm::DialupChooser::connectionChanged, this, [this](bool bConnected) {
        showConnection(bConnected);
        sendNotification(kNotifyConnectionChanged);
    });
    const auto showInStatusBar = [this](const QString& strText) {
        statusBar()->showMessage(strText, 15000);
    };
    const auto showFailure = [this](mm::ModemCommands::Command command,
                                    const mm::CallFailure& failure) {
        statusBar()->showMessage(failureText(command, failure), 15000);
    };
    connect(&modem.dialup, &mm::DialupChooser::failed, this, showFailure);
    connect(&modem.dialup, &mm::DialupChooser::networkManagerFailed, this, showInStatusBar);
    connect(&modem.dialup, &mm::DialupChooser::notice, this, showInStatusBar);
    connect(&modem.ussd, &mm::ModemUssd::failed, this, showFailure);
    // Before a connect: the SIM's code, and the access point among several.
    auto* pCodeDialog = new SimCodeDialog(modem.unlock, this);
    connect(&modem.unlock, &mm::SimUnlock::codeWanted, pCodeDialog, &SimCodeDialog::ask);
    connect(&modem.unlock, &mm::SimUnlock::blocked, pCodeDialog, &SimCodeDialog::showBlocked);
    connect(&modem.unlock, &mm::SimUnlock::failed, this, showFailure);
    connect(pHome, &ModemHomePage::unlockRequested, this,
            [this] { m_pModem->unlock.unlockThen(nullptr); });
    auto* pApnDialog = new ApnChoiceDialog(modem.apnChooser, this);
    connect(&modem.apnChooser, &mm::ApnChooser::apnChoiceWanted, pApnDialog, &ApnChoiceDialog::ask);
    connect(&modem.apnChooser, &mm::ApnChooser::settingsChosen, pHome,
            &ModemHomePage::showConnectSettings);
    // Remembered where the window's layout is: a run that keeps no layout keeps the
    // choice for itself only.
    if (m_options.bSaveLayout) {
        m_pApnChoices = std::make_unique<QSettings>(QString::fromLatin1(kSettingsOrganisation),
                                                    QString::fromLatin1(kSettingsApplication));
        modem.apnChooser.setChoiceStore(m_pApnChoices.get());
    }
    connect(&modem.ussd, &mm::ModemUssd::stateReported, this,
            [this](UssdStateRecord record) { sendNotification(kNotifyUssdState, &record); });
    connect(&modem.ussd, &mm::ModemUssd::launched, this,
            [this] { bringToFront(QStringLiteral("USSDUIPlugin")); });
    // The toolbar reads its configuration once: a new customisation needs a new one.
    connect(&modem.deviceSwitches, &mm::DeviceSwitchWatch::deviceSwitched, this,
            [this](bool bCustomisationChanged) {
                showCustomisation();
                QString strError;
                if (!bCustomisationChanged) {
                    sendNotification(kNotifyDeviceSwitched);
                } else if (!reloadToolbar(&strError)) {
                    qCWarning(lcDashboard, "maintoolbar-dashboard: %s", qPrintable(strError));
                }
            });
}

void DashboardWindow::waitForModem(int nTimeoutMs)
{
    if (!m_pModem) {
        return;
    }
    QElapsedTimer wait;
    wait.start();
    const auto known = [this] {
        const mm::ModemSnapshot& modem = m_pModem->watch.snapshot();
        const mm::NetworkManagerModem& device = m_pModem->networkManager.modem();
        using NetworkManager = mm::NetworkManagerModem::Service;
        return (modem.bPresent || modem.service == mm::ModemSnapshot::Service::Absent) &&
               (device.service == NetworkManager::Absent ||
                (device.service == NetworkManager::Present && (device.bDevice || !modem.bPresent)));
    };
    while (!known() && wait.elapsed() < nTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The device switch came before the change (the service calls the device callbacks
    // first), so a new toolbar is in place; it only has to lay out.
    QCoreApplication::processEvents();
}

void DashboardWindow::waitForConnect(int nTimeoutMs)
{
    if (!m_pModem) {
        return;
    }
    QElapsedTimer wait;
    wait.start();
    while (m_pModem->dialup.isConnecting() && wait.elapsed() < nTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The toolbar hears of the new state from the host, queued.
    QCoreApplication::processEvents();
}

void DashboardWindow::showModemManager(mm::ModemSnapshot::Service before,
                                       mm::ModemSnapshot::Service now)
{
    using Service = mm::ModemSnapshot::Service;
    if (now == before) {
        return;
    }
    // On the terminal too, whatever the log's echo: without it nothing else works.
    if (now == Service::Absent) {
        std::fprintf(stderr, "maintoolbar-dashboard: ModemManager (org.freedesktop.ModemManager1) "
                             "is not on the system bus; waiting for it\n");
        m_bModemManagerAbsent = true;
        showModemManagerAbsent();
    } else if (now == Service::Present && before == Service::Absent) {
        std::fprintf(stderr, "maintoolbar-dashboard: ModemManager is on the system bus\n");
        m_bModemManagerAbsent = false;
        statusBar()->clearMessage();
    }
}

bool DashboardWindow::reloadToolbar(QString* pError)
{
    m_plugin.shutdown();
    if (!startToolbar(pError)) {
        return false;
    }
    m_plugin.setFocusPlugin(m_pPages->currentPlugin());
    // A new toolbar shows its configured connect button: tell it the connection's state.
    showConnection(dialup().IsConnected());
    sendNotification(kNotifyConnectionChanged);
    return true;
}

void DashboardWindow::bringToFront(const QString& strPlugin)
{
    environment().layout.ShowPlugin(strPlugin);
    environment().mainMenu.SetCurrentPlugin(strPlugin);
    m_plugin.setFocusPlugin(strPlugin);
}

IDialupUIService& DashboardWindow::dialup()
{
    if (m_pModem) {
        return m_pModem->dialup;
    }
    return environment().dialup;
}

DashboardWindow::~DashboardWindow()
{
    m_plugin.shutdown();
}

SimulatorPanel* DashboardWindow::simulatorPanel()
{
    if (!m_pSimulator) {
        m_pSimulator = new SimulatorPanel(m_host.environment(), *this, m_options, this);
        // Out of sight until docked; a script may have switched the language before.
        m_pSimulator->hide();
        if (m_strLanguage != m_options.strLanguage) {
            m_pSimulator->showLanguage(m_strLanguage);
        }
    }
    return m_pSimulator;
}

void DashboardWindow::showDocks()
{
    if (m_bDocksShown) {
        return;
    }
    m_bDocksShown = true;
    if (!m_pModem) {
        simulatorPanel();
    }
    placeDocks();
    // Shown once docked: before, a dock would show loose on the frame.
    if (m_pSimulator) {
        m_pSimulator->show();
    }
    m_pLogPane->show();
    sizeDocks();
    addViewActions();
}

void DashboardWindow::arrangeDocks()
{
    if (!m_bDocksShown) {
        return;
    }
    // Wherever the docks were; a dock the user closed stays closed.
    placeDocks();
    sizeDocks();
}

bool DashboardWindow::docksSideBySide() const
{
    return m_pSimulator->contentSizeHint().width() + m_pLogPane->readableWidth() <= width();
}

void DashboardWindow::placeDocks()
{
    if (!m_pSimulator) {
        // The modem is real: nothing to simulate.
        addDockWidget(Qt::BottomDockWidgetArea, m_pLogPane);
        return;
    }
    const bool bSimulatorHidden = m_pSimulator->isHidden();
    const bool bLogHidden = m_pLogPane->isHidden();
    addDockWidget(Qt::BottomDockWidgetArea, m_pSimulator);
    addDockWidget(Qt::BottomDockWidgetArea, m_pLogPane);
    // The simulator's groups side by side, all of them in sight; the log beside them when
    // both fit in the width, else below them. The simulator first in reading order: the
    // dock area puts the second to the right, whatever the direction, so right to left
    // the log goes to the left of it.
    const bool bSideBySide = docksSideBySide();
    if (bSideBySide && isRightToLeft()) {
        splitDockWidget(m_pLogPane, m_pSimulator, Qt::Horizontal);
    } else {
        splitDockWidget(m_pSimulator, m_pLogPane, bSideBySide ? Qt::Horizontal : Qt::Vertical);
    }
    m_pSimulator->setHidden(bSimulatorHidden);
    m_pLogPane->setHidden(bLogHidden);
}

void DashboardWindow::sizeDocks()
{
    if (!m_pSimulator) {
        resizeDocks({m_pLogPane}, {height() * 3 / 10}, Qt::Vertical);
        return;
    }
    const QSize controls = m_pSimulator->contentSizeHint();
    if (docksSideBySide()) {
        resizeDocks({m_pSimulator, m_pLogPane}, {controls.width(), width() - controls.width()},
                    Qt::Horizontal);
        resizeDocks({m_pSimulator}, {qMax(controls.height(), height() * 3 / 10)}, Qt::Vertical);
    } else {
        resizeDocks({m_pSimulator, m_pLogPane},
                    {controls.height(), m_pLogPane->minimumSizeHint().height()}, Qt::Vertical);
    }
}

void DashboardWindow::addViewActions()
{
    // The docks exist now: showing one before would put it loose on the frame.
    if (m_pSimulator) {
        QAction* pSimulator = m_pSimulator->toggleViewAction();
        pSimulator->setObjectName(QStringLiteral("viewSimulatorAction"));
        m_pViewMenu->insertAction(m_pLanguageMenu->menuAction(), pSimulator);
    }
    QAction* pLog = m_pLogPane->toggleViewAction();
    pLog->setObjectName(QStringLiteral("viewLogAction"));
    m_pViewMenu->insertAction(m_pLanguageMenu->menuAction(), pLog);
    m_pViewMenu->insertAction(m_pLanguageMenu->menuAction(), m_pLogPane->addressesAction());
    if (!m_baPendingState.isEmpty()) {
        restoreDockState(m_baPendingState);
        m_baPendingState.clear();
    }
}

void DashboardWindow::buildMenus()
{
    // The texts come with retranslate().
    m_pFileMenu = menuBar()->addMenu(QString());
    m_pFileMenu->setObjectName(QStringLiteral("fileMenu"));
    m_pQuitAction = m_pFileMenu->addAction(QString(), this, &QWidget::close);
    m_pQuitAction->setObjectName(QStringLiteral("quitAction"));
    m_pQuitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_pQuitAction->setShortcutContext(Qt::ApplicationShortcut);
    // The docks' entries join when the docks do (addViewActions), before the languages.
    m_pViewMenu = menuBar()->addMenu(QString());
    m_pViewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_pLanguageMenu = m_pViewMenu->addMenu(QString());
    m_pLanguageMenu->setObjectName(QStringLiteral("languageMenu"));
    m_pLanguageMenu->menuAction()->setObjectName(QStringLiteral("languageMenuAction"));
    m_pLanguageGroup = new QActionGroup(m_pLanguageMenu);
    // Each language by its own name, whatever the language shown.
    const QList<Language> listLanguages = languages();
    for (const Language& language : listLanguages) {
        QAction* pLanguage = m_pLanguageMenu->addAction(language.strName);
        pLanguage->setObjectName(QStringLiteral("languageAction_") + language.strCode);
        pLanguage->setCheckable(true);
        pLanguage->setChecked(language.strCode == m_strLanguage);
        m_pLanguageGroup->addAction(pLanguage);
        const QString strCode = language.strCode;
        connect(pLanguage, &QAction::triggered, this, [this, strCode] {
            if (strCode != m_strLanguage) {
                switchLanguage(strCode);
            }
        });
    }
    m_pHelpMenu = menuBar()->addMenu(QString());
    m_pHelpMenu->setObjectName(QStringLiteral("helpMenu"));
    m_pAboutAction = m_pHelpMenu->addAction(QString(), this, &DashboardWindow::showAbout);
    m_pAboutAction->setObjectName(QStringLiteral("aboutAction"));
}

QString DashboardWindow::aboutText() const
{
    const PluginLibrary& library = m_plugin.library();
    const QString strData = QString::fromLatin1(library.verificationData()).trimmed();
    // The first line, the versions and the verification data are the program's own words.
    return QStringLiteral("maintoolbar-dashboard %1\n").arg(QStringLiteral(MTB_VERSION)) +
           tr("Host application of the main-toolbar plug-in.") + QStringLiteral("\n\n") +
           tr("Qt %1 (built with Qt %2)")
               .arg(QLatin1String(qVersion()), QStringLiteral(QT_VERSION_STR)) +
           QLatin1Char('\n') + tr("Licence: %1").arg(QStringLiteral("BSD-3-Clause")) +
           QStringLiteral("\n\n") + modemKindText() + QLatin1Char('\n') +
           tr("Plug-in: %1")
               .arg(library.path().isEmpty() ? tr("not loaded") : leftToRight(library.path())) +
           QLatin1Char('\n') + tr("Verification data:") + QLatin1Char('\n') +
           (strData.isEmpty() ? tr("none", "no verification data") : strData);
}

void DashboardWindow::showAbout()
{
    if (!m_pAbout) {
        m_pAbout = new QMessageBox(QMessageBox::Information, tr("About maintoolbar-dashboard"),
                                   QString(), QMessageBox::Close, this);
        m_pAbout->setObjectName(QStringLiteral("aboutBox"));
        m_pAbout->setAttribute(Qt::WA_DeleteOnClose);
        m_pAbout->setModal(false);
        m_pAbout->setIconPixmap(windowIcon().pixmap(64, 64));
    }
    // The plug-in may have been loaded again since.
    m_pAbout->setText(aboutText());
    m_pAbout->show();
    m_pAbout->raise();
}

QString DashboardWindow::layoutGroup(bool bModemManager)
{
    return QStringLiteral("window-v%1/%2")
        .arg(kLayoutVersion)
        .arg(bModemManager ? QStringLiteral("modemmanager") : QStringLiteral("simulated"));
}

void DashboardWindow::restoreLayout(QSettings& settings)
{
    settings.beginGroup(layoutGroup(m_pModem != nullptr));
    const QByteArray baGeometry = settings.value(kGeometryKey).toByteArray();
    const QByteArray baState = settings.value(kStateKey).toByteArray();
    settings.endGroup();
    if (!baGeometry.isEmpty()) {
        restoreGeometry(baGeometry);
    }
    if (m_bDocksShown) {
        restoreDockState(baState);
    } else {
        m_baPendingState = baState;
    }
}

void DashboardWindow::restoreDockState(const QByteArray& baState)
{
    const QByteArray baDefault = saveState(kLayoutVersion);
    if (baState.isEmpty() || !restoreState(baState, kLayoutVersion)) {
        return;
    }
    // Placed at once in a window on screen; the page must stay readable.
    const QWidget* pPage = m_pPages->currentWidget();
    if (pPage && m_pPages->height() < pPage->minimumSizeHint().height()) {
        qCInfo(lcDashboard,
               "maintoolbar-dashboard: the saved layout leaves the page %d of %d "
               "pixels; the default layout instead",
               m_pPages->height(), pPage->minimumSizeHint().height());
        restoreState(baDefault, kLayoutVersion);
    }
}

void DashboardWindow::saveLayout(QSettings& settings) const
{
    settings.beginGroup(layoutGroup(m_pModem != nullptr));
    settings.setValue(kGeometryKey, saveGeometry());
    // Before the docks joined, the state would say there are none.
    if (m_bDocksShown) {
        settings.setValue(kStateKey, saveState(kLayoutVersion));
    }
    settings.endGroup();
}

void DashboardWindow::closeEvent(QCloseEvent* pEvent)
{
    if (m_options.bSaveLayout) {
        QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                           QString::fromLatin1(kSettingsApplication));
        saveLayout(settings);
    }
    QMainWindow::closeEvent(pEvent);
}

void DashboardWindow::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QMainWindow::changeEvent(pEvent);
}

void DashboardWindow::retranslate()
{
    setWindowTitle(m_pModem ? tr("Main toolbar dashboard (modem on ModemManager)")
                            : tr("Main toolbar dashboard (%1)").arg(m_options.strCustomize));
    m_pFileMenu->setTitle(tr("&File"));
    m_pQuitAction->setText(tr("&Quit"));
    m_pViewMenu->setTitle(tr("&View"));
    m_pLanguageMenu->setTitle(tr("&Language"));
    m_pHelpMenu->setTitle(tr("&Help"));
    m_pAboutAction->setText(tr("&About maintoolbar-dashboard"));
    showCurrentPlugin(m_strCurrentPlugin);
    showConnection(m_bConnected);
    showCustomisation();
    m_pLanguage->setText(tr("Language: %1").arg(m_strLanguage));
    if (m_pModemKind) {
        m_pModemKind->setText(modemKindText());
    }
    if (m_bModemManagerAbsent) {
        showModemManagerAbsent();
    }
    if (m_pAbout) {
        m_pAbout->setWindowTitle(tr("About maintoolbar-dashboard"));
        m_pAbout->setText(aboutText());
    }
}

QString DashboardWindow::modemKindText() const
{
    if (!m_options.bModemAuto) {
        return m_pModem ? tr("Modem: ModemManager") : tr("Modem: simulated");
    }
    return m_pModem ? tr("Modem: ModemManager (it was on the system bus at start)")
                    : tr("Modem: simulated (ModemManager was not on the system bus at start)");
}

void DashboardWindow::showModemManagerAbsent()
{
    statusBar()->showMessage(tr("ModemManager (org.freedesktop.ModemManager1) is not on the "
                                "system bus; waiting for it"));
}

void DashboardWindow::showCurrentPlugin(const QString& strName)
{
    m_strCurrentPlugin = strName;
    if (m_pModem) {
        // For the modem's user: the page as the toolbar names it.
        m_pCurrentPlugin->setText(
            tr("Page: %1")
                .arg(strName.isEmpty() ? tr("none", "no page") : m_pPages->pageTitle(strName)));
        return;
    }
    m_pCurrentPlugin->setText(
        tr("Current plug-in: %1").arg(strName.isEmpty() ? tr("none", "no plug-in") : strName));
}

bool DashboardWindow::event(QEvent* pEvent)
{
    const bool bDone = QMainWindow::event(pEvent);
    // The host's frame with the toolbar comes first; the engineer's tools join it as the
    // next thing the event loop does.
    if (pEvent->type() == QEvent::Paint && !m_bDocksShown) {
        QMetaObject::invokeMethod(this, "showDocks", Qt::QueuedConnection);
    }
    return bDone;
}

bool DashboardWindow::startToolbar(QString* pError)
{
    // The device-switch watch learns what the toolbar read its configuration for.
    if (m_pModem) {
        m_pModem->deviceSwitches.noteToolbarCustomisation();
    }
    if (!m_plugin.load(m_options.strPluginDir, pError) ||
        !m_plugin.start(m_pFrame, m_pFrame->toolbarRect(), pError)) {
        return false;
    }
    if (m_pModem) {
        m_pModem->deviceSwitches.noteToolbarMade();
    }
    return true;
}

bool DashboardWindow::start(QString* pError)
{
    if (!startToolbar(pError)) {
        return false;
    }
    // The host opens on its first UI plug-in, as after a start of the real host.
    if (m_options.bCheckRoot) {
        m_pRootCheck = new RootCheck(this);
        connect(m_pRootCheck, &RootCheck::lineReady, m_pLogPane, &LogPane::appendLine);
        const QString strCustomisation =
            m_pModem ? QStringLiteral("common") : m_options.strCustomize;
        m_pRootCheck->start(
            RootCheck::toolPath(), m_options.strRoot, strCustomisation,
            CommonUtils::GetSettings(QStringLiteral("xframe"), QStringLiteral("iconsuffix")));
    }
    // A root without UI plug-ins has no page to open on.
    if (!m_host.uiPlugins().isEmpty()) {
        bringToFront(m_host.uiPlugins().constFirst());
    }
    return true;
}

void DashboardWindow::sendNotification(quint32 nCode, void* pData)
{
    m_plugin.notify(nCode, pData);
}

void DashboardWindow::switchLanguage(const QString& strLanguage)
{
    if (!m_host.setLanguage(strLanguage)) {
        qCWarning(lcDashboard, "maintoolbar-dashboard: no translation \"%s.qm\" in %s",
                  qPrintable(strLanguage), qPrintable(m_host.translationsDir()));
    }
    // The window's own texts, beside the host's; the widgets say them again when the
    // LanguageChange of the two translators reaches them.
    m_translator.setLanguage(strLanguage);
    m_strLanguage = strLanguage;
    m_pLanguage->setText(tr("Language: %1").arg(strLanguage));
    if (auto* pAction =
            m_pLanguageMenu->findChild<QAction*>(QStringLiteral("languageAction_") + strLanguage)) {
        pAction->setChecked(true);
    }
    if (m_pSimulator) {
        m_pSimulator->showLanguage(strLanguage);
    }
    sendNotification(kNotifyLanguageChanged);
    // Once the widgets speak the language, which they learn from events still on their
    // way: the docks take the room and the order of a start in it.
    QMetaObject::invokeMethod(this, "arrangeDocks", Qt::QueuedConnection);
}

void DashboardWindow::toggleConnection()
{
    dialup().ToggleConnection();
}

QWidget* DashboardWindow::toolbarWindow() const
{
    return m_pFrame->findChild<QWidget*>(QStringLiteral("MainToolBarUIPlugin_CustomToolBar"),
                                         Qt::FindDirectChildrenOnly);
}

void DashboardWindow::buildStatusBar()
{
    // The texts come with retranslate().
    m_pCurrentPlugin = new QLabel;
    m_pCurrentPlugin->setObjectName(QStringLiteral("currentPluginLabel"));
    m_pConnection = new QLabel;
    m_pConnection->setObjectName(QStringLiteral("connectionLabel"));
    m_pLanguage = new QLabel;
    m_pLanguage->setObjectName(QStringLiteral("languageLabel"));
    statusBar()->addWidget(m_pCurrentPlugin, 1);
    m_pCustomisation = new QLabel;
    m_pCustomisation->setObjectName(QStringLiteral("customisationLabel"));
    if (m_options.bModemAuto) {
        m_pModemKind = new QLabel;
        m_pModemKind->setObjectName(QStringLiteral("modemKindLabel"));
        statusBar()->addPermanentWidget(m_pModemKind);
    }
    statusBar()->addPermanentWidget(m_pCustomisation);
    statusBar()->addPermanentWidget(m_pConnection);
    statusBar()->addPermanentWidget(m_pLanguage);
    m_bConnected = dialup().IsConnected();
}

void DashboardWindow::showCustomisation()
{
    QString strName = m_options.strCustomize;
    if (m_pModem) {
        const QByteArray baName = m_pModem->deviceSwitches.customisationName();
        strName = baName.isEmpty() ? QStringLiteral("common") : QString::fromUtf8(baName);
    }
    m_pCustomisation->setText(tr("Customisation: %1").arg(strName));
}

void DashboardWindow::showConnection(bool bConnected)
{
    m_bConnected = bConnected;
    m_pConnection->setText(bConnected ? tr("Connected") : tr("Not connected"));
}

} // namespace dashboard
