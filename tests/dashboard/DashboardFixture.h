// SPDX-License-Identifier: BSD-3-Clause
// A dashboard window on the sample root, and the ways a user reaches into it:
// the plug-in's buttons by their text, menu entries, the simulator's controls.
#pragma once

#include <DashboardWindow.h>

#include <QAction>
#include <QList>
#include <QString>
#include <QStringList>
#include <QToolBar>

#include <memory>

namespace testsupport {

// The toolbar's connect button, as it reads in English.
inline const QString kConnect = QStringLiteral("Connect");
inline const QString kDisconnect = QStringLiteral("Disconnect");
// The sample root's Quillnet section adds an e-mail button; the common part has none:
// shown, it says that the SIM's data have come.
inline const QString kQuillnetOnly = QStringLiteral("E-mail");

dashboard::DashboardOptions sampleOptions(const QString& strCustomize = QStringLiteral("common"));

// Builds, starts and shows the window; null (with a failed check) when it cannot
// start. The host's journal is cleared afterwards.
std::unique_ptr<dashboard::DashboardWindow>
startDashboard(const dashboard::DashboardOptions& options);

QToolBar* toolBar(const dashboard::DashboardWindow& window);
// Texts of the visible buttons, in the order on screen.
QStringList visibleButtonTexts(const dashboard::DashboardWindow& window);
// The first action of the kind ("MainToolBar_ActionConfigToolbar" and the others)
// with the text, or null.
QAction* findAction(const dashboard::DashboardWindow& window, const QString& strObjectName,
                    const QString& strText);
QAction* configButton(const dashboard::DashboardWindow& window, const QString& strText);
QAction* dropDownButton(const dashboard::DashboardWindow& window);
// Presses the action's tool button with the mouse; false when it has none on screen.
bool clickButton(const dashboard::DashboardWindow& window, QAction* pAction);
bool hasButton(const dashboard::DashboardWindow& window, const QString& strText);
// "Connect" or "Disconnect", whichever the toolbar shows; empty when neither.
QString connectButtonText(const dashboard::DashboardWindow& window);
// The status bar's connection label.
QString connectionLabel(const dashboard::DashboardWindow& window);
// A field of the modem's home page by its key; empty without the page.
QString homeField(const dashboard::DashboardWindow& window, const QString& strKey);

// Clicks a simulator or log-pane control found by its object name. The simulator panel
// is made first if it is not yet.
bool clickControl(dashboard::DashboardWindow& window, const QString& strName);
template <typename T> T* control(dashboard::DashboardWindow& window, const QString& strName)
{
    window.simulatorPanel();
    return window.findChild<T*>(strName);
}

// The window's layouts are measured in one font whatever the Qt version's own default and
// its offscreen resolution: 12 pixels high, 9 points on a screen of 96 dots per inch.
void useLayoutFont();

// Lets queued work arrive: 0x211 after a toggle, log lines, event signals.
void settle();

} // namespace testsupport
