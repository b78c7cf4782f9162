// SPDX-License-Identifier: BSD-3-Clause
#include "DashboardFixture.h"

#include <ModemHomePage.h>
#include <sim/SimHost.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace testsupport {

// Builds a dashboard window on the sample root for a test and drives it as a user would: options
// from here go into startDashboard, and the shown window it returns is what the other helpers
// search and press. Toolbar lookups go through toolBar, which finds the plug-in's QToolBar by
// object name and yields null without one, so that callers get empty lists or null instead of a
// crash. The click helpers end in settle, so that queued effects have arrived before the caller
// checks. An application object has to exist first.
dashboard::DashboardOptions sampleOptions(const QString& strCustomize)
{
    dashboard::DashboardOptions options;
    options.strPluginDir = QStringLiteral(MTB_PLUGIN_DIR);
    options.strRoot = QStringLiteral(MTB_SAMPLE_ROOT);
    options.strTranslations = QStringLiteral(MTB_TRANSLATIONS_DIR);
    options.strCustomize = strCustomize;
    // Room for every button whatever the default font of the Qt version.
    options.size = QSize(2560, 1200);
    options.bEchoLog = false;
    // The tests that want the checker's findings ask for them.
    options.bCheckRoot = false;
    return options;
}

std::unique_ptr<dashboard::DashboardWindow>
startDashboard(const dashboard::DashboardOptions& options)
{
    auto pWindow = std::make_unique<dashboard::DashboardWindow>(options);
    QString strError;
    if (!pWindow->start(&strError)) {
        // qFail records the failure but does not leave the function, so null goes back to the
        // caller, who has to check it before using the window.
        QTest::qFail(qPrintable(strError), __FILE__, __LINE__);
        return nullptr;
    }
    pWindow->show();
    settle();
    // Emptied after settle has delivered what start-up queued, so that a test reads just the
    // entries its own steps cause.
    sim::SimHost::clearJournal();
    return pWindow;
}

QToolBar* toolBar(const dashboard::DashboardWindow& window)
{
    QWidget* pToolbarWindow = window.toolbarWindow();
    return pToolbarWindow ? pToolbarWindow->findChild<QToolBar*>(
                                QStringLiteral("MainToolBarUIPlugin_MainToolBar"))
                          : nullptr;
}

QStringList visibleButtonTexts(const dashboard::DashboardWindow& window)
{
    QStringList listTexts;
    QToolBar* pToolBar = toolBar(window);
    const QList<QAction*> listActions = pToolBar ? pToolBar->actions() : QList<QAction*>();
    for (QAction* pAction : listActions) {
        // A hidden button stays in the toolbar's action list; asking the action leaves it out of
        // the texts.
        if (pAction->isVisible()) {
            listTexts.append(pAction->text());
        }
    }
    return listTexts;
}

QAction* findAction(const dashboard::DashboardWindow& window, const QString& strObjectName,
                    const QString& strText)
{
    QToolBar* pToolBar = toolBar(window);
    // findChildren goes through all levels below the toolbar, so menu entries turn up too, and so
    // do hidden actions: a result says nothing about being on screen.
    const QList<QAction*> listActions =
        pToolBar ? pToolBar->findChildren<QAction*>(strObjectName) : QList<QAction*>();
    for (QAction* pAction : listActions) {
        if (pAction->text() == strText) {
            return pAction;
        }
    }
    return nullptr;
}

QAction* configButton(const dashboard::DashboardWindow& window, const QString& strText)
{
    return findAction(window, QStringLiteral("MainToolBar_ActionConfigToolbar"), strText);
}

QAction* dropDownButton(const dashboard::DashboardWindow& window)
{
    QToolBar* pToolBar = toolBar(window);
    const QList<QAction*> listActions = pToolBar ? pToolBar->actions() : QList<QAction*>();
    for (QAction* pAction : listActions) {
        if (pAction->menu()) {
            return pAction;
        }
    }
    return nullptr;
}

bool clickButton(const dashboard::DashboardWindow& window, QAction* pAction)
{
    QToolBar* pToolBar = toolBar(window);
    auto* pButton = pToolBar && pAction
                        ? qobject_cast<QToolButton*>(pToolBar->widgetForAction(pAction))
                        : nullptr;
    // The widget is asked, not the action: a button that does not fit in the toolbar is hidden
    // while its action still counts as visible.
    if (!pButton || !pButton->isVisible()) {
        return false;
    }
    QTest::mouseClick(pButton, Qt::LeftButton);
    settle();
    return true;
}

bool hasButton(const dashboard::DashboardWindow& window, const QString& strText)
{
    return visibleButtonTexts(window).contains(strText);
}

QString connectButtonText(const dashboard::DashboardWindow& window)
{
    const QStringList listTexts = visibleButtonTexts(window);
    return listTexts.contains(kDisconnect) ? kDisconnect
           : listTexts.contains(kConnect)  ? kConnect
                                           : QString();
}

QString connectionLabel(const dashboard::DashboardWindow& window)
{
    const auto* pLabel = window.findChild<QLabel*>(QStringLiteral("connectionLabel"));
    return pLabel ? pLabel->text() : QString();
}

QString homeField(const dashboard::DashboardWindow& window, const QString& strKey)
{
    const auto* pHome = window.findChild<dashboard::ModemHomePage*>();
    return pHome ? pHome->field(strKey) : QString();
}

bool clickControl(dashboard::DashboardWindow& window, const QString& strName)
{
    window.simulatorPanel();
    auto* pButton = window.findChild<QAbstractButton*>(strName);
    if (!pButton) {
        return false;
    }
    QTest::mouseClick(pButton, Qt::LeftButton);
    settle();
    return true;
}

void useLayoutFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A point is 1/72 inch, so 12 pixels are 12 * 72 / dpi points: 12 at 72 dots per inch, 6 at
    // 144.
    font.setPointSizeF(12.0 * 72.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    QApplication::setFont(font);
}

void settle()
{
    // The second pass gives work queued by handlers of the first one its turn. Neither pass waits
    // for something another thread has yet to post.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace testsupport
