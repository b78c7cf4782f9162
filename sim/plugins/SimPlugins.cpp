// SPDX-License-Identifier: BSD-3-Clause
#include <sim/SimHost.h>
#include <sim/SimPlugins.h>

namespace sim {

FakeDialupPlugin::FakeDialupPlugin(QObject* pParent)
    : QObject(pParent)
{
}

// State and counter change before the signal, so a directly connected slot that calls IsConnected
// or toggleCount already sees the new values.
int FakeDialupPlugin::ToggleConnection()
{
    SimHost::record(QStringLiteral("Dialup::ToggleConnection()"));
    m_bConnected = !m_bConnected;
    ++m_nToggles;
    Q_EMIT connectionToggled(m_bConnected);
    return 0;
}

bool FakeDialupPlugin::IsConnected()
{
    SimHost::record(QStringLiteral("Dialup::IsConnected()"));
    return m_bConnected;
}

// Presets the state silently: no journal entry, no toggle counted and no signal.
void FakeDialupPlugin::setConnected(bool bConnected)
{
    m_bConnected = bConnected;
}

FakeUssdPlugin::FakeUssdPlugin(QObject* pParent)
    : QObject(pParent)
{
}

int FakeUssdPlugin::GetUssdStatus(bool* pbFlag1, bool* pbFlag2, qint32* pnValue, qint32 nMode)
{
    // Read before the answer overwrites it below, so the records keep what the caller passed in; a
    // null pointer is recorded as 0. With setStatusValue(7), a caller passing 3 in mode 1 is
    // journalled as "value=3,mode=1" and gets 7 back.
    const qint32 nValueIn = pnValue ? *pnValue : 0;
    SimHost::record(
        QStringLiteral("Ussd::GetUssdStatus(value=%1,mode=%2)").arg(nValueIn).arg(nMode));
    m_listStatusCalls.append(StatusCall{nValueIn, nMode});
    // Each output is optional: a null pointer is skipped and the call still returns 0.
    if (pbFlag1) {
        *pbFlag1 = m_bFlag1;
    }
    if (pbFlag2) {
        *pbFlag2 = m_bFlag2;
    }
    if (m_bSetValue && pnValue) {
        *pnValue = m_nValue;
    }
    return 0;
}

int FakeUssdPlugin::StartUssd(qint32 nMode)
{
    SimHost::record(QStringLiteral("Ussd::StartUssd(%1)").arg(nMode));
    m_listStartModes.append(nMode);
    Q_EMIT ussdStarted(nMode);
    return 0;
}

bool FakeUssdPlugin::IsImsiDynamicMatch()
{
    SimHost::record(QStringLiteral("Ussd::IsImsiDynamicMatch()"));
    return m_bDynamicMatch;
}

bool FakeUssdPlugin::GetImsiDynamicFlags(const QString& strImsi, int* pnFlags)
{
    SimHost::record(QStringLiteral("Ussd::GetImsiDynamicFlags(%1)").arg(strImsi));
    m_listImsis.append(strImsi);
    // The flags are written even when the preset result is false, so a test can check that a
    // caller ignores them then.
    if (pnFlags) {
        *pnFlags = m_nFlags;
    }
    return m_bFlagsResult;
}

int FakeUssdPlugin::Launch()
{
    SimHost::record(QStringLiteral("UssdUI::Launch()"));
    ++m_nLaunches;
    Q_EMIT launched();
    return 0;
}

void FakeUssdPlugin::setStatus(bool bFlag1, bool bFlag2)
{
    m_bFlag1 = bFlag1;
    m_bFlag2 = bFlag2;
}

void FakeUssdPlugin::setStatusValue(qint32 nValue)
{
    // Stays on for the life of the object, as clearRecords does not turn it off; a test needing
    // the value left alone again needs a new fake.
    m_bSetValue = true;
    m_nValue = nValue;
}

void FakeUssdPlugin::setDynamicFlags(bool bResult, int nFlags)
{
    m_bFlagsResult = bResult;
    m_nFlags = nFlags;
}

// Clears only what was recorded here. The preset answers and the entries in the host journal stay.
void FakeUssdPlugin::clearRecords()
{
    m_listStatusCalls.clear();
    m_listStartModes.clear();
    m_listImsis.clear();
    m_nLaunches = 0;
}

FakeMainMenuPlugin::FakeMainMenuPlugin(QObject* pParent)
    : QObject(pParent)
{
}

// Selecting the current name again is still recorded and signalled, so repeated calls can be
// counted.
void FakeMainMenuPlugin::SetCurrentPlugin(const QString& strName)
{
    SimHost::record(QStringLiteral("MainMenu::SetCurrentPlugin(%1)").arg(strName));
    m_strCurrent = strName;
    m_listCalls.append(strName);
    Q_EMIT currentPluginChanged(strName);
}

FakeLayoutPlugin::FakeLayoutPlugin(QObject* pParent)
    : QObject(pParent)
{
}

void FakeLayoutPlugin::ShowPlugin(const QString& strName)
{
    SimHost::record(QStringLiteral("Layout::ShowPlugin(%1)").arg(strName));
    // Stored before the signal, so a slot reading shownPlugin gets the new name.
    m_strShown = strName;
    m_listCalls.append(strName);
    Q_EMIT pluginShown(strName);
}

FakeDeviceMgrPlugin::FakeDeviceMgrPlugin(QObject* pParent)
    : QObject(pParent)
{
}

int FakeDeviceMgrPlugin::Refresh()
{
    SimHost::record(QStringLiteral("DeviceMgr::Refresh()"));
    ++m_nRefreshes;
    return 0;
}

} // namespace sim
