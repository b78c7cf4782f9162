// A toolbar window built the way the host builds it, on a simulated host, for the
// tests of the commands and of the state the buttons follow.
#pragma once

#include <FixtureRoot.h>
#include <sim/SimPlugins.h>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class CustomToolBar;
class MainToolBar;
class QAction;
struct ActionInfo;

namespace cmdtest {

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

// A configuration file: common items, command map and settings, and a section for the
// customisation name the device reports (the simulated service says "common").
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

class Harness
{
public:
    explicit Harness(const QStringList& listUiPlugins = sim::SimEnvironment::defaultUiPlugins());
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    sim::SimEnvironment& env() { return *m_pEnv; }
    const testsupport::FixtureRoot& root() const { return *m_pRoot; }

    // Writes the configuration, runs the service's Init and shows the window in a host
    // frame wide enough for every button. False when any step fails.
    bool start(const Config& config);
    // The service's ReleaseInstance: window and service are deleted.
    void stop();

    CustomToolBar* window() const;
    MainToolBar* toolBar() const;

    // The nth configured button (not a menu entry) with the command id, or null.
    QAction* configButton(const QString& strCommandId, int nNth = 0) const;
    // The drop-down menu entry with the command id, or null.
    QAction* menuEntry(const QString& strCommandId) const;
    // The UI-plug-in button of the named plug-in, or null.
    QAction* uiPluginButton(const QString& strName) const;
    // The registry record of the action, or null.
    const ActionInfo* record(const QAction* pAction) const;

    // A left-button click on the action's tool button, as a user makes it. False when
    // the action has no visible tool button.
    bool click(QAction* pAction) const;
    int notify(quint32 nCode, void* pData = nullptr) const;
    // Journal entries of the calls that a command ends in: toggling the connection,
    // starting USSD, launching the USSD UI and opening an address.
    static QStringList effects();
    // The host's language switch with the compiled translations of the simulated host.
    static bool setLanguage(const QString& strLanguage);

private:
    std::unique_ptr<sim::SimEnvironment> m_pEnv;
    std::unique_ptr<testsupport::FixtureRoot> m_pRoot;
    std::unique_ptr<QWidget> m_pFrame;
};

// The action's icon as the tool bar draws it (42 x 42 at most), to compare colours.
QImage iconImage(const QAction* pAction);

} // namespace cmdtest
