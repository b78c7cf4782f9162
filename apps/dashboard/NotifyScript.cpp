// SPDX-License-Identifier: BSD-3-Clause
#include "NotifyScript.h"

#include "HostActions.h"
#include "SimulatedHost.h"

#include <HostNotifications.h>
#include <sim/SimDeviceService.h>

#include <QCoreApplication>
#include <QStringList>

namespace dashboard {

namespace {

bool parseCode(const QString& strText, quint32* pnCode)
{
    if (!strText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        return false;
    }
    bool bOk = false;
    *pnCode = strText.mid(2).toUInt(&bOk, 16);
    return bOk;
}

bool parseInt(const QString& strText, int32_t* pnValue)
{
    bool bOk = false;
    *pnValue = strText.toInt(&bOk, 10);
    return bOk;
}

bool parseFlag(const QString& strText, uint8_t* pnFlag)
{
    if (strText != QLatin1String("0") && strText != QLatin1String("1")) {
        return false;
    }
    *pnFlag = strText == QLatin1String("1") ? 1 : 0;
    return true;
}

// Fields after the step's first word; false when the count is not allowed.
bool splitFields(const QString& strStep, int nMin, int nMax, QStringList* pFields)
{
    *pFields = strStep.split(QLatin1Char(':'));
    pFields->removeFirst();
    return pFields->size() >= nMin && pFields->size() <= nMax;
}

bool parseNotifyStep(const QString& strStep, ScriptStep* pStep)
{
    QStringList listFields = strStep.split(QLatin1Char(':'));
    if (!parseCode(listFields.takeFirst(), &pStep->nCode)) {
        return false;
    }
    if (listFields.isEmpty()) {
        pStep->kind = ScriptStep::Notify;
        return true;
    }
    switch (pStep->nCode) {
    case kNotifyUssdQueryReady:
        pStep->kind = ScriptStep::NetworkStatus;
        return listFields.size() == 1 && parseInt(listFields.at(0), &pStep->nValue);
    case kNotifyLanguageChanged:
        pStep->kind = ScriptStep::Language;
        pStep->strText = listFields.join(QLatin1Char(':'));
        return listFields.size() == 1 && isLanguage(pStep->strText);
    case kNotifyUssdState: {
        pStep->kind = ScriptStep::UssdState;
        int32_t nState = 0;
        const bool bOk = listFields.size() == 4 &&
                         parseFlag(listFields.at(0), &pStep->record.bFlag1) &&
                         parseFlag(listFields.at(1), &pStep->record.bFlag2) &&
                         parseInt(listFields.at(2), &nState) && nState >= 0 &&
                         parseFlag(listFields.at(3), &pStep->record.bFlag3);
        pStep->record.nUssdState = uint32_t(nState);
        return bOk;
    }
    case kNotifyDeviceSwitched:
        pStep->kind = ScriptStep::DeviceSwitch;
        pStep->strText = listFields.join(QLatin1Char(':'));
        return !pStep->strText.isEmpty();
    default:
        return false;
    }
}

bool parseStep(const QString& strStep, ScriptStep* pStep)
{
    QStringList listFields;
    if (strStep == QLatin1String("connect")) {
        pStep->kind = ScriptStep::Connect;
        return true;
    }
    if (strStep.startsWith(QLatin1String("event:"))) {
        pStep->kind = ScriptStep::NetEvent;
        if (!splitFields(strStep, 1, 2, &listFields) ||
            !parseInt(listFields.at(0), &pStep->nValue) || pStep->nValue < 0) {
            return false;
        }
        if (listFields.size() == 2) {
            int32_t nStatus = 0;
            if (!parseInt(listFields.at(1), &nStatus)) {
                return false;
            }
            pStep->status = nStatus;
        }
        return true;
    }
    if (strStep.startsWith(QLatin1String("devevent:"))) {
        pStep->kind = ScriptStep::DevEvent;
        return splitFields(strStep, 1, 1, &listFields) &&
               parseInt(listFields.at(0), &pStep->nValue);
    }
    return parseNotifyStep(strStep, pStep);
}

} // namespace

QString scriptSyntax()
{
    QStringList listCodes;
    for (const HostNotificationInfo& info : kHostNotifications) {
        listCodes.append(
            QStringLiteral("0x%1 (%2)").arg(info.nCode, 0, 16).arg(QLatin1String(info.pszName)));
    }
    return QStringLiteral(
               "Steps: 0xNNN (notification), 0x102:STATUS (network status, then 0x102),\n"
               "0x140:LANG (language, then 0x140), 0x180:F1:F2:STATE:F3 (USSD state record),\n"
               "0x249:NAME (customisation name, then 0x249), connect (toggle the connection;\n"
               "the host sends 0x211), event:N[:STATUS] (network event), devevent:N (device "
               "event).\nCodes the plug-in acts on: ") +
           listCodes.join(QStringLiteral(", ")) + QLatin1Char('.');
}

bool parseScript(const QString& strList, QList<ScriptStep>* pSteps, QString* pError)
{
    QList<ScriptStep> listParsed;
    const QStringList listSteps = strList.split(QLatin1Char(','));
    for (const QString& strRaw : listSteps) {
        const QString strStep = strRaw.trimmed();
        ScriptStep step;
        if (strStep.isEmpty() || !parseStep(strStep, &step)) {
            *pError = QStringLiteral("bad step \"%1\" in --notify \"%2\"").arg(strStep, strList);
            return false;
        }
        listParsed.append(step);
    }
    *pSteps = listParsed;
    return true;
}

void runStep(const ScriptStep& step, HostActions& actions)
{
    switch (step.kind) {
    case ScriptStep::Notify:
        actions.sendNotification(step.nCode);
        break;
    case ScriptStep::NetworkStatus:
        sim::SimDeviceService::setSrvStatus(step.nValue);
        actions.sendNotification(kNotifyUssdQueryReady);
        break;
    case ScriptStep::Language:
        actions.switchLanguage(step.strText);
        break;
    case ScriptStep::UssdState: {
        UssdStateRecord record = step.record;
        actions.sendNotification(kNotifyUssdState, &record);
        break;
    }
    case ScriptStep::DeviceSwitch:
        sim::SimDeviceService::setCustomizeName(step.strText.toUtf8());
        actions.sendNotification(kNotifyDeviceSwitched);
        break;
    case ScriptStep::Connect:
        actions.toggleConnection();
        break;
    case ScriptStep::NetEvent:
        sim::SimDeviceService::fireNetEvent(uint32_t(step.nValue), step.status);
        break;
    case ScriptStep::DevEvent:
        sim::SimDeviceService::fireDevInitEvent(step.nValue);
        break;
    }
    QCoreApplication::processEvents();
}

} // namespace dashboard
