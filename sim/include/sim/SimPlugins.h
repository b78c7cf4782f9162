// SPDX-License-Identifier: BSD-3-Clause
// Recording fakes of the host's other plug-ins. Each records its calls in the host
// journal ("Dialup::ToggleConnection()") and answers as a test sets it.
#pragma once

#include "BoundedRecord.h"
#include "SimExport.h"

#include <PeerPlugins.h>
#include <PluginInterfaces.h>
#include <UIPluginDefaults.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace sim {

class SIM_PLUGINS_EXPORT FakeDialupPlugin : public QObject, public IDialupUIService
{
    Q_OBJECT
    Q_INTERFACES(IDialupUIService)
public:
    explicit FakeDialupPlugin(QObject* pParent = nullptr);
    // Toggles the connected state.
    int ToggleConnection() override;
    bool IsConnected() override;

    void setConnected(bool bConnected);
    int toggleCount() const { return m_nToggles; }

Q_SIGNALS:
    void connectionToggled(bool bConnected);

private:
    bool m_bConnected = false;
    int m_nToggles = 0;
};

// The USSD plug-in; also answers as the USSD UI plug-in (IUIPlugin) for Launch.
class SIM_PLUGINS_EXPORT FakeUssdPlugin : public QObject, public IUSSD, public UIPluginDefaults
{
    Q_OBJECT
    Q_INTERFACES(IUSSD IUIPlugin)
public:
    struct StatusCall
    {
        qint32 nValueIn;
        qint32 nMode;
    };

    explicit FakeUssdPlugin(QObject* pParent = nullptr);

    int GetUssdStatus(bool* pbFlag1, bool* pbFlag2, qint32* pnValue, qint32 nMode) override;
    int StartUssd(qint32 nMode) override;
    bool IsImsiDynamicMatch() override;
    bool GetImsiDynamicFlags(const QString& strImsi, int* pnFlags) override;

    // IUIPlugin face: only Launch is meaningful.
    QString GetName() override { return QStringLiteral("USSDUIPlugin"); }
    int Launch() override;

    // Answers of GetUssdStatus (written to the two flags; the value is left alone
    // unless setStatusValue was called).
    void setStatus(bool bFlag1, bool bFlag2);
    void setStatusValue(qint32 nValue);
    void setDynamicMatch(bool bMatch) { m_bDynamicMatch = bMatch; }
    void setDynamicFlags(bool bResult, int nFlags);

    QList<StatusCall> statusCalls() const { return m_listStatusCalls.entries(); }
    QList<qint32> startedModes() const { return m_listStartModes.entries(); }
    QStringList dynamicFlagImsis() const { return m_listImsis.entries(); }
    int launchCount() const { return m_nLaunches; }
    void clearRecords();

Q_SIGNALS:
    void ussdStarted(qint32 nMode);
    void launched();

private:
    bool m_bFlag1 = false;
    bool m_bFlag2 = false;
    bool m_bSetValue = false;
    qint32 m_nValue = 0;
    bool m_bDynamicMatch = false;
    bool m_bFlagsResult = true;
    int m_nFlags = 0;
    BoundedRecord<StatusCall> m_listStatusCalls;
    BoundedRecord<qint32> m_listStartModes;
    BoundedRecord<QString> m_listImsis;
    int m_nLaunches = 0;
};

class SIM_PLUGINS_EXPORT FakeMainMenuPlugin : public QObject, public IMainMenuUI
{
    Q_OBJECT
    Q_INTERFACES(IMainMenuUI)
public:
    explicit FakeMainMenuPlugin(QObject* pParent = nullptr);
    void SetCurrentPlugin(const QString& strName) override;
    QString currentPlugin() const { return m_strCurrent; }
    QStringList calls() const { return m_listCalls.entries(); }
    void clearCalls() { m_listCalls.clear(); }

Q_SIGNALS:
    void currentPluginChanged(const QString& strName);

private:
    QString m_strCurrent;
    BoundedRecord<QString> m_listCalls;
};

class SIM_PLUGINS_EXPORT FakeLayoutPlugin : public QObject, public ILayoutPlugin
{
    Q_OBJECT
public:
    explicit FakeLayoutPlugin(QObject* pParent = nullptr);
    void ShowPlugin(const QString& strName) override;
    QString shownPlugin() const { return m_strShown; }
    QStringList calls() const { return m_listCalls.entries(); }
    void clearCalls() { m_listCalls.clear(); }

Q_SIGNALS:
    void pluginShown(const QString& strName);

private:
    QString m_strShown;
    BoundedRecord<QString> m_listCalls;
};

class SIM_PLUGINS_EXPORT FakeDeviceMgrPlugin : public QObject, public IDeviceMgrPlugin
{
    Q_OBJECT
public:
    explicit FakeDeviceMgrPlugin(QObject* pParent = nullptr);
    int Refresh() override;
    int refreshCount() const { return m_nRefreshes; }

private:
    int m_nRefreshes = 0;
};

// A whole simulated host: every fake created, registered in the container and set
// as the host's layout and device-manager plug-in. The UI plug-ins named in
// listUiPlugins are registered as loaded (id uiPluginId(name), name <name>, no object)
// and listed as embedded; "XFramePlugin" (id "XFRAME-PLUGIN-ID") is registered too,
// but not listed.
// SimHost and SimDeviceService are reset in the constructor and the destructor.
class SIM_PLUGINS_EXPORT SimEnvironment
{
public:
    explicit SimEnvironment(const QStringList& listUiPlugins = defaultUiPlugins());
    ~SimEnvironment();
    SimEnvironment(const SimEnvironment&) = delete;
    SimEnvironment& operator=(const SimEnvironment&) = delete;

    // Home, Statistics, SMS, Contacts and USSDUIPlugin.
    static QStringList defaultUiPlugins();
    // "UI-" and the name in upper case, e.g. "UI-HOME".
    static QString uiPluginId(const QString& strName);

    // Forgets every call recorded so far: the host's journal, the device service's calls
    // and those the fakes keep. A long run calls it between rounds, as a real host
    // keeps nothing of them.
    void clearRecords();

    FakeDialupPlugin dialup;
    FakeUssdPlugin ussd;
    FakeMainMenuPlugin mainMenu;
    FakeLayoutPlugin layout;
    FakeDeviceMgrPlugin deviceMgr;
};

} // namespace sim
