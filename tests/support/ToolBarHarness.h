// SPDX-License-Identifier: BSD-3-Clause
// The toolbar window built the way the host builds it, through the service on a
// simulated host with a plug-in root, for the tests of the window, its buttons, the
// commands they run and the state they follow. One harness per test: made in init(),
// dropped in cleanup(); dropping it releases the service, its window and the host.
#pragma once

#include <FixtureRoot.h>
#include <LogCapture.h>
#include <sim/SimPlugins.h>

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

class CustomToolBar;
class MainToolBar;
class QAction;
struct ActionInfo;

namespace testsupport {

// Colours of the test icons: left and right half, with a bottom band across both so
// that an icon turned upside down shows in its top-left corner too.
inline const QColor kLeft(0xd0, 0x20, 0x20);
inline const QColor kRight(0x20, 0x20, 0xd0);
inline const QColor kBottom(0x20, 0xa0, 0x20);
inline constexpr int kIconSide = 16;

// Config.xml written as it is: the common tool items, window-wide settings and command
// map, and the "ussdmenu" entries of the section chosen by the simulated customisation
// name "common".
QByteArray configXml(const QByteArray& baItems, const QByteArray& baFunction = QByteArray(),
                     const QByteArray& baCommandMap = QByteArray(),
                     const QByteArray& baMenuEntries = QByteArray());

// One configured tool item; the module defaults to the always-loaded XFramePlugin.
struct ToolItem
{
    QString strCommandId;
    QString strResId;
    QString strIcon;
    QString strType;
    QString strMenu;
    QString strModule = QStringLiteral("XFramePlugin");
};

// A plain button with the command id, caption resource id and icon stem.
ToolItem button(const QString& strCommandId, const QString& strResId,
                const QString& strIcon = QString());
// The drop-down button of the USSD menu.
ToolItem ussdDropDown();

// One entry of the USSD drop-down menu.
struct MenuEntry
{
    QString strCommandId;
    QString strResId;
    QString strIcon;
};

// A configuration file built from items: common items, command map and settings, and a
// section for the customisation name the device reports (the simulated service says
// "common").
struct Config
{
    QList<ToolItem> listItems;
    QList<QPair<QString, QString>> listCommandMap;
    QList<MenuEntry> listMenuEntries;
    QString strSection = QStringLiteral("common");
    // Left out of the file when null.
    QString strLogoLink;
    QString strLogoUrl;

    QByteArray toXml() const;
};

// Texts of the actions, in their order.
QStringList texts(const QList<QAction*>& listActions);

// Top-left colour of the icon drawn at the test icons' size: kLeft as written, kRight
// mirrored left to right.
QColor topLeftColour(const QIcon& icon);

// The action's icon as the tool bar draws it (42 x 42 at most), to compare colours.
QImage iconImage(const QAction* pAction);

class ToolBarHarness
{
public:
    // English texts installed; the named UI plug-ins loaded and listed as embedded.
    explicit ToolBarHarness(
        const QStringList& listUiPlugins = sim::SimEnvironment::defaultUiPlugins());
    // Releases the service with its window before the frame, the root and the host go.
    ~ToolBarHarness();
    ToolBarHarness(const ToolBarHarness&) = delete;
    ToolBarHarness& operator=(const ToolBarHarness&) = delete;

    // Every Qt message since the harness was made; keeps them off the test output.
    LogCapture& log() { return m_log; }
    sim::SimEnvironment& env() { return m_env; }
    const FixtureRoot& root() const { return m_root; }

    // The embedded list, by plug-in name, in this order.
    void setEmbedded(const QStringList& listNames);
    // A test icon under the plug-in root; the path is used as it is.
    bool writeIcon(const QString& strRelative) const;
    // The test icon of a UI plug-in's button at the path the tool bar builds.
    bool writeUiPluginIcon(const QString& strName) const;

    // Runs the service's Init on the Config.xml under the root and shows the window in a
    // host frame wide enough for every button. False when any step fails.
    bool build();
    // The host makes the toolbar again, as after a switch to a device of another
    // customisation: the service goes with its window, and build() reads the
    // configuration afresh.
    bool rebuild();
    // Writes the configuration, then build().
    bool start(const Config& config);

    CustomToolBar* window() const;
    MainToolBar* toolBar() const;

    // First record with this resource id (and plug-in name when given), or null.
    const ActionInfo* record(const QString& strResId,
                             const QString& strPluginName = QString()) const;
    // The registry record of the action, or null.
    const ActionInfo* record(const QAction* pAction) const;
    QAction* action(const QString& strResId, const QString& strPluginName = QString()) const;
    // The nth configured button (not a menu entry) with the command id, or null.
    QAction* configButton(const QString& strCommandId, int nNth = 0) const;
    // The drop-down menu entry with the command id, or null.
    QAction* menuEntry(const QString& strCommandId) const;
    // The UI-plug-in button of the named plug-in, or null.
    QAction* uiPluginButton(const QString& strName) const;

    // A left-button click on the action's tool button, as a user makes it. False when
    // the action has no visible tool button.
    bool click(QAction* pAction) const;
    // Whether a trigger of the action reaches the dispatch of configured commands. Read
    // from the dispatch's own log line: an unknown command id calls nothing on the host.
    bool dispatches(QAction* pAction);
    int notify(quint32 nCode, void* pData = nullptr) const;

    // Journal entries of the calls that a command ends in: toggling the connection,
    // starting USSD, launching the USSD UI and opening an address.
    static QStringList effects();
    // The compiled translations of the simulated host.
    static QString translationsDir();
    // The host's language switch with those translations.
    static bool setLanguage(const QString& strLanguage);

private:
    LogCapture m_log;
    sim::SimEnvironment m_env;
    // After the environment: its reset would clear the plug-in library path.
    FixtureRoot m_root;
    // Stands for the host's main frame; outlives the window, which the destructor
    // releases first.
    QWidget m_frame;
};

} // namespace testsupport
