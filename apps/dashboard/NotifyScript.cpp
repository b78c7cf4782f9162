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

// Reads a comma list of host steps and runs them one at a time. parseScript() cuts the list,
// parseStep() handles the worded steps and leaves the rest to parseNotifyStep(), which reads a
// hexadecimal code and its fields. They fill a ScriptStep, whose kind says which of its other
// members count; runStep() switches on that kind and calls the host actions or the simulated
// device service. Parsing touches neither of these, so a bad step is found before anything has
// run. For such a step, expectedForm() supplies the message's hint.
bool parseCode(const QString& strText, quint32* pnCode)
{
    // The prefix is required, as the digits alone would also pass as hexadecimal. "0x102" leaves
    // "102", which is 258; "0x" leaves nothing and fails.
    if (!strText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        return false;
    }
    bool bOk = false;
    *pnCode = strText.mid(2).toUInt(&bOk, 16);
    return bOk;
}

bool parseInt(const QString& strText, int32_t* pnValue)
{
    // The whole text has to be a number within 32 bits: an empty field, "2x" or a value too large
    // gives false.
    bool bOk = false;
    *pnValue = strText.toInt(&bOk, 10);
    return bOk;
}

bool parseFlag(const QString& strText, uint8_t* pnFlag)
{
    // Just these two spellings: "01" or "true" is refused, and the target is then left alone.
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
    // split() gives at least one element, so there is a first word to remove: "event:4:2" leaves
    // "4" and "2".
    pFields->removeFirst();
    return pFields->size() >= nMin && pFields->size() <= nMax;
}

bool parseNotifyStep(const QString& strStep, ScriptStep* pStep)
{
    QStringList listFields = strStep.split(QLatin1Char(':'));
    if (!parseCode(listFields.takeFirst(), &pStep->nCode)) {
        return false;
    }
    // Without fields a code passes whatever its number is. "0x140" alone is a bare notification
    // and switches no language.
    if (listFields.isEmpty()) {
        pStep->kind = ScriptStep::Notify;
        return true;
    }
    // With fields, only the four codes below are taken, each with its own count and types.
    switch (pStep->nCode) {
    case kNotifyUssdQueryReady:
        pStep->kind = ScriptStep::NetworkStatus;
        return listFields.size() == 1 && parseInt(listFields.at(0), &pStep->nValue);
    case kNotifyLanguageChanged:
        pStep->kind = ScriptStep::Language;
        pStep->strText = listFields.join(QLatin1Char(':'));
        // A second field fails the count, so the joined text matters only when it is a single
        // language.
        return listFields.size() == 1 && isLanguage(pStep->strText);
    case kNotifyUssdState: {
        pStep->kind = ScriptStep::UssdState;
        int32_t nState = 0;
        // The count is checked first, since at() needs an index within the list. "0x180:1:0:3:1"
        // gives the flags 1 and 0, state 3 and the last flag 1.
        const bool bOk = listFields.size() == 4 &&
                         parseFlag(listFields.at(0), &pStep->record.bFlag1) &&
                         parseFlag(listFields.at(1), &pStep->record.bFlag2) &&
                         parseInt(listFields.at(2), &nState) && nState >= 0 &&
                         parseFlag(listFields.at(3), &pStep->record.bFlag3);
        // The state is checked to be 0 or more above. After a failed check the value does not
        // matter, because parseScript() drops the step.
        pStep->record.nUssdState = uint32_t(nState);
        return bOk;
    }
    case kNotifyDeviceSwitched:
        pStep->kind = ScriptStep::DeviceSwitch;
        // Joined again, so a name may contain colons: "0x249:a:b" names "a:b". A comma can't be
        // part of it, as it ends the step.
        pStep->strText = listFields.join(QLatin1Char(':'));
        return !pStep->strText.isEmpty();
    default:
        return false;
    }
}

bool parseStep(const QString& strStep, ScriptStep* pStep)
{
    QStringList listFields;
    // Has to match exactly: "connect:1" falls through to parseNotifyStep() and is refused there
    // for lack of "0x".
    if (strStep == QLatin1String("connect")) {
        pStep->kind = ScriptStep::Connect;
        return true;
    }
    if (strStep.startsWith(QLatin1String("event:"))) {
        pStep->kind = ScriptStep::NetEvent;
        // Negative events are refused because runStep() casts the number to unsigned. The field
        // count comes first, so at(0) exists.
        if (!splitFields(strStep, 1, 2, &listFields) ||
            !parseInt(listFields.at(0), &pStep->nValue) || pStep->nValue < 0) {
            return false;
        }
        // Without a second field status stays empty, which is not the same as a status of 0.
        if (listFields.size() == 2) {
            int32_t nStatus = 0;
            if (!parseInt(listFields.at(1), &nStatus)) {
                return false;
            }
            pStep->status = nStatus;
        }
        return true;
    }
    // Unlike a network event, a device event may be negative.
    if (strStep.startsWith(QLatin1String("devevent:"))) {
        pStep->kind = ScriptStep::DevEvent;
        return splitFields(strStep, 1, 1, &listFields) &&
               parseInt(listFields.at(0), &pStep->nValue);
    }
    return parseNotifyStep(strStep, pStep);
}

// The form a step of this kind takes, with its fields, for the message about a bad one.
QString expectedForm(const QString& strStep)
{
    const QString strLanguages = QStringLiteral("en, de or ar");
    // Lower case here, though parseStep() minds the case of words: "Event:4" is refused, yet gets
    // the form of an event step as its hint.
    const QString strHead = strStep.section(QLatin1Char(':'), 0, 0).toLower();
    if (strHead == QLatin1String("event")) {
        return QStringLiteral("event:N[:STATUS], N a network event number (0 or more), STATUS a "
                              "whole number");
    }
    if (strHead == QLatin1String("devevent")) {
        return QStringLiteral("devevent:N, N a device event number");
    }
    if (strHead == QLatin1String("0x102")) {
        return QStringLiteral("0x102 or 0x102:STATUS, STATUS a whole number (2: USSD ready)");
    }
    if (strHead == QLatin1String("0x140")) {
        return QStringLiteral("0x140 or 0x140:LANG, LANG one of %1").arg(strLanguages);
    }
    if (strHead == QLatin1String("0x180")) {
        return QStringLiteral("0x180 or 0x180:F1:F2:STATE:F3, each flag 0 or 1, STATE a number "
                              "(0 or more)");
    }
    if (strHead == QLatin1String("0x249")) {
        return QStringLiteral("0x249 or 0x249:NAME, NAME a customisation name");
    }
    quint32 nCode = 0;
    // A readable code outside the four above fails only because of its fields: "0x211:5" is told
    // that 0x211 stands alone.
    if (parseCode(strHead, &nCode)) {
        return QStringLiteral("0x%1 alone: only 0x102, 0x140, 0x180 and 0x249 take fields")
            .arg(nCode, 0, 16);
    }
    return QStringLiteral("one of 0xNNN, 0x102:STATUS, 0x140:LANG, 0x180:F1:F2:STATE:F3, "
                          "0x249:NAME, connect, event:N[:STATUS], devevent:N");
}

} // namespace

QString scriptSyntax()
{
    QStringList listCodes;
    // Built from the notification table, so a code added there shows up in the help text.
    for (const HostNotificationInfo& info : kHostNotifications) {
        listCodes.append(
            QStringLiteral("0x%1 (%2)").arg(info.nCode, 0, 16).arg(QLatin1String(info.pszName)));
    }
    return QStringLiteral(
               "--notify steps, separated by commas, run in order after start-up:\n"
               "  0xNNN                  the notification, hexadecimal, without data\n"
               "  0x102:STATUS           the network status the device service reports\n"
               "                         (a whole number; 2: USSD ready), then 0x102\n"
               "  0x140:LANG             the host language (en, de or ar), then 0x140\n"
               "  0x180:F1:F2:STATE:F3   the USSD state record: flags 0 or 1, STATE a\n"
               "                         number (0 or more), sent with 0x180\n"
               "  0x249:NAME             the customisation name the device reports, then\n"
               "                         0x249\n"
               "  connect                toggle the connection; the host sends 0x211\n"
               "  event:N[:STATUS]       network event N (0 or more), with a status\n"
               "  devevent:N             device event N\n"
               "Codes the plug-in acts on: ") +
           listCodes.join(QStringLiteral(", ")) + QLatin1Char('.');
}

bool parseScript(const QString& strList, QList<ScriptStep>* pSteps, QString* pError)
{
    // Collected here and handed over only once all steps are good, so the caller's list never
    // holds half a script.
    QList<ScriptStep> listParsed;
    const QStringList listSteps = strList.split(QLatin1Char(','));
    for (const QString& strRaw : listSteps) {
        const QString strStep = strRaw.trimmed();
        ScriptStep step;
        // An empty step is an error, so an empty list and a trailing comma fail too; blanks around
        // a step are fine. The message fills its three places in one arg() call, so a "%1" typed
        // into a step is not taken for a place to fill.
        if (strStep.isEmpty() || !parseStep(strStep, &step)) {
            *pError = QStringLiteral("bad step \"%1\" in --notify \"%2\": expected %3")
                          .arg(strStep, strList, expectedForm(strStep));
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
        // Set before the notification goes out, so that a receiver asking the device service for
        // the status finds the new one. DeviceSwitch keeps the same order with the name.
        sim::SimDeviceService::setSrvStatus(step.nValue);
        actions.sendNotification(kNotifyUssdQueryReady);
        break;
    case ScriptStep::Language:
        actions.switchLanguage(step.strText);
        break;
    case ScriptStep::UssdState: {
        // The step is const, so the notification gets a copy it may write to. Its address is good
        // only until this case ends.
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
        // The status goes on as an optional, so "no status given" is still known there.
        sim::SimDeviceService::fireNetEvent(uint32_t(step.nValue), step.status);
        break;
    case ScriptStep::DevEvent:
        sim::SimDeviceService::fireDevInitEvent(step.nValue);
        break;
    }
    // Done after each kind of step, so what a step has queued on this thread is handled before the
    // next step of a script starts.
    QCoreApplication::processEvents();
}

} // namespace dashboard
