// SPDX-License-Identifier: BSD-3-Clause
// Interfaces of the other host plug-ins, as far as the toolbar uses them.
#pragma once

#include <QObject>
#include <QString>
#include <QtPlugin>

// Ids of the host's plug-ins in the container, and the numbers of their objects that
// IPluginContainer::GetPlugin hands out.
namespace peerplugins {

inline constexpr char kDialupPluginId[] = "92804312-432E-401F-96BB-1C20D852815D";
inline constexpr char kUssdPluginId[] = "6ADFE6DA-E212-4087-8466-043AB06DF4EB";
inline constexpr char kMainMenuPluginId[] = "FCDC307E-06DC-4dfa-AC83-834D0E306D48";
// The USSD plug-in's UI face, found by its plug-in name.
inline constexpr char kUssdUiPluginName[] = "USSDUIPlugin";

enum : qint32 {
    kDialupObject = 0x4011,   // IDialupUIService
    kUssdObject = 0x1001,     // IUSSD
    kMainMenuObject = 0x1003, // IMainMenuUI
    kUssdUiObject = 0         // the USSD plug-in as IUIPlugin
};

} // namespace peerplugins

// Dial-up plug-in "92804312-432E-401F-96BB-1C20D852815D".
class IDialupUIService
{
public:
    virtual ~IDialupUIService() {}
    virtual int ToggleConnection() = 0;
    virtual bool IsConnected() = 0;
};

// USSD plug-in "6ADFE6DA-E212-4087-8466-043AB06DF4EB".
class IUSSD
{
public:
    virtual ~IUSSD() {}
    // pnValue is preset by the caller; nMode selects the kind of report.
    virtual int GetUssdStatus(bool* pbFlag1, bool* pbFlag2, qint32* pnValue, qint32 nMode) = 0;
    virtual int StartUssd(qint32 nMode) = 0;
    virtual bool IsImsiDynamicMatch() = 0;
    virtual bool GetImsiDynamicFlags(const QString& strImsi, int* pnFlags) = 0;
};

// Main-menu plug-in "FCDC307E-06DC-4dfa-AC83-834D0E306D48".
class IMainMenuUI
{
public:
    virtual ~IMainMenuUI() {}
    virtual void SetCurrentPlugin(const QString& strName) = 0;
};

// Reached through CommonUtils::GetLayoutPlugin, not through an interface query.
class ILayoutPlugin
{
public:
    virtual ~ILayoutPlugin() {}
    // Brings the named UI plug-in to the front of the main frame.
    virtual void ShowPlugin(const QString& strName) = 0;
};

// Reached through CommonUtils::GetDeviceMgrPlugin, not through an interface query.
class IDeviceMgrPlugin
{
public:
    virtual ~IDeviceMgrPlugin() {}
    virtual int Refresh() = 0;
};

Q_DECLARE_INTERFACE(IDialupUIService, "com.korvane.dashlume.plugin.IDialupUIService")
Q_DECLARE_INTERFACE(IUSSD, "com.korvane.dashlume.plugin.IUSSD")
Q_DECLARE_INTERFACE(IMainMenuUI, "com.korvane.dashlume.plugin.IMainMenuUI")
