// A simulated host with a plug-in root, and the toolbar window built on them the way
// the service builds it. One per test: created in init(), dropped in cleanup() after
// the service has been released.
#pragma once

#include <FixtureRoot.h>
#include <LogCapture.h>
#include <sim/SimPlugins.h>

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class CustomToolBar;
class MainToolBar;
class QAction;
struct ActionInfo;

namespace windowtest {

// Colours of the test icons: left and right half, with a bottom band across both so
// that an icon turned upside down shows in its top-left corner too.
inline const QColor kLeft(0xd0, 0x20, 0x20);
inline const QColor kRight(0x20, 0x20, 0xd0);
inline const QColor kBottom(0x20, 0xa0, 0x20);
inline constexpr int kIconSide = 16;

// Config.xml: the common tool items, window-wide settings and command map, and the
// "ussdmenu" entries of the section chosen by the simulated customisation name "common".
QByteArray configXml(const QByteArray& baItems, const QByteArray& baFunction = QByteArray(),
                     const QByteArray& baCommandMap = QByteArray(),
                     const QByteArray& baMenuEntries = QByteArray());

QString translationsDir();

// Texts of the actions, in their order.
QStringList texts(const QList<QAction*>& listActions);

// Top-left colour of the icon drawn at the test icons' size: kLeft as written, kRight
// mirrored left to right.
QColor topLeftColour(const QIcon& icon);

class ToolBarFixture
{
public:
    // English texts installed; the simulated host's UI plug-ins all loaded and listed
    // as embedded.
    ToolBarFixture();

    // The embedded list, by plug-in name, in this order.
    void setEmbedded(const QStringList& listNames);
    // A test icon under the plug-in root; the path is used as it is.
    bool writeIcon(const QString& strRelative) const;
    // The test icon of a UI plug-in's button at the path the tool bar builds.
    bool writeUiPluginIcon(const QString& strName) const;

    // Init through the service; false when no tool bar was built.
    bool build();

    CustomToolBar* window() const;
    MainToolBar* toolBar() const;
    // First record with this resource id (and plug-in name when given), or null.
    const ActionInfo* record(const QString& strResId,
                             const QString& strPluginName = QString()) const;
    QAction* action(const QString& strResId, const QString& strPluginName = QString()) const;
    // The button of a UI plug-in.
    QAction* uiAction(const QString& strName) const;

    // Whether a trigger of the action reaches the dispatch of configured commands.
    bool dispatches(QAction* pAction);

    // Keeps the tool bar's debug lines off the test output.
    testsupport::LogCapture log;
    sim::SimEnvironment env;
    testsupport::FixtureRoot root;
    // Stands for the host's main frame; outlives the window, which the service
    // releases first.
    QWidget frame;
};

} // namespace windowtest
