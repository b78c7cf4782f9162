// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/ModemUssd.h>

#include "ServicesLog.h"

#include <modemmanager/ModemManagerService.h>
#include <modemmanager/ModemWatch.h>
#include <modemmanager/Timeouts.h>
#include <modemservices/UssdRecords.h>
#include <modemservices/UssdSettings.h>

#include <ModemManager.h>

#include <QMetaObject>

namespace mm {
namespace {

// Runs USSD sessions through ModemManager and reports them as records and signals. A request goes
// out by initiate() or respond() and its text comes back in onSucceeded(), but the reply is handed
// on only when a snapshot shows the session's new state or the m_replyWait timer runs out.
// onModemChanged() covers the rest: state records, the end of a session and messages that the
// network sends by itself. m_nStateReportsAtRequest, taken before each request, tells new state
// reports from old ones.
UssdSettings currentSettings()
{
    QStringList listProblems;
    UssdSettings settings =
        UssdSettings::fromHostSettings(ModemManagerService::customisationName(), &listProblems);
    for (const QString& strProblem : qAsConst(listProblems)) {
        qCWarning(lcModemServices, "%s", qUtf8Printable(strProblem));
    }
    return settings;
}

} // namespace

ModemUssd::ModemUssd(ModemCommands& commands, ModemWatch& watch, QObject* pParent)
    : QObject(pParent)
    , m_commands(commands)
    , m_replyWait(this)
{
    // For a modem whose session never reports a new state after a reply.
    m_replyWait.setSingleShot(true);
    m_replyWait.setInterval(timeouts::kUssdStateWaitMs);
    // When the time is up, the reply goes out with whatever state is known by then: the text comes
    // late but is not lost.
    connect(&m_replyWait, &QTimer::timeout, this, [this] { deliverReply(sessionState()); });
    connect(&watch, &ModemWatch::changed, this, &ModemUssd::onModemChanged);
    connect(&m_commands, &ModemCommands::succeeded, this, &ModemUssd::onSucceeded);
    connect(&m_commands, &ModemCommands::failed, this, &ModemUssd::onFailed);
}

MMModem3gppUssdSessionState ModemUssd::sessionState() const
{
    return ModemManagerService::snapshot().nUssdState;
}

// Relies on the order of ModemManager's state numbers: disabled and locked lie below enabled,
// registered and connected above it.
bool ModemUssd::isAvailable(const ModemSnapshot& snapshot)
{
    return snapshot.bPresent && snapshot.nState >= MM_MODEM_STATE_ENABLED;
}

int ModemUssd::GetUssdStatus(bool* pbFlag1, bool* pbFlag2, qint32*, qint32)
{
    const ModemSnapshot snapshot = ModemManagerService::snapshot();
    const UssdStatusFlags flags = ussdStatusFlags(snapshot.nUssdState, isAvailable(snapshot));
    // Either pointer may be null when the caller does not want that flag.
    if (pbFlag1) {
        *pbFlag1 = flags.bBusy;
    }
    if (pbFlag2) {
        *pbFlag2 = flags.bAwaitingAnswer;
    }
    // The full report follows as a notification, once the toolbar's call has returned.
    QMetaObject::invokeMethod(this, "reportState", Qt::QueuedConnection);
    return 0;
}

// Invoked by name through the event queue, so it must stay known to Qt's meta-object system. It
// reads a fresh snapshot, which may be newer than the one GetUssdStatus() answered from.
void ModemUssd::reportState()
{
    const ModemSnapshot snapshot = ModemManagerService::snapshot();
    emit stateReported(ussdStateRecord(snapshot.nUssdState, isAvailable(snapshot)));
}

// launched goes out first, with or without a service code. A mode without a code is no failure:
// nothing is sent and 0 is returned.
int ModemUssd::StartUssd(qint32 nMode)
{
    emit launched();
    const QString strCode = currentSettings().codeForMode(nMode);
    if (strCode.isEmpty()) {
        qCInfo(lcModemServices, "USSD: no service code for mode %d: the page waits for one",
               int(nMode));
        return 0;
    }
    return initiate(strCode) ? 0 : 1;
}

bool ModemUssd::initiate(const QString& strCode)
{
    CallFailure failure;
    const ModemSnapshot snapshot = ModemManagerService::snapshot();
    // Taken before the call goes out, so that a later state report makes the count differ. Taken
    // afterwards, a quick report could pass for an old one, and the reply would wait for the
    // timer.
    m_nStateReportsAtRequest = snapshot.nUssdStateReports;
    const bool bSent = m_commands.initiateUssd(snapshot.strModemPath, strCode, &failure);
    if (bSent) {
        emit requestSent(strCode);
    }
    return report(ModemCommands::UssdInitiate, bSent, failure);
}

bool ModemUssd::respond(const QString& strAnswer)
{
    CallFailure failure;
    const ModemSnapshot snapshot = ModemManagerService::snapshot();
    m_nStateReportsAtRequest = snapshot.nUssdStateReports;
    const bool bSent = m_commands.respondUssd(snapshot.strModemPath, strAnswer, &failure);
    if (bSent) {
        emit requestSent(strAnswer);
    }
    return report(ModemCommands::UssdRespond, bSent, failure);
}

// Takes no count of state reports, since a cancel has no reply text to deliver: onSucceeded()
// passes over it.
bool ModemUssd::cancel()
{
    CallFailure failure;
    // report() takes the failure by reference, so it sees what cancelUssd() wrote, whichever
    // argument is evaluated first.
    return report(ModemCommands::UssdCancel,
                  m_commands.cancelUssd(ModemManagerService::snapshot().strModemPath, &failure),
                  failure);
}

// ModemCommands emits nothing for a command it refuses to send, so this brings the refusal to the
// same failed signal that onFailed() uses for errors in replies.
bool ModemUssd::report(ModemCommands::Command command, bool bSent, const CallFailure& failure)
{
    if (!bSent) {
        qCWarning(lcModemServices, "USSD: %s", qUtf8Printable(failure.describe()));
        emit failed(command, failure);
    }
    return bSent;
}

bool ModemUssd::IsImsiDynamicMatch()
{
    const ModemSnapshot modem = ModemManagerService::snapshot();
    return currentSettings().dynamicFlags(modem.strImsi, modem.operatorId()).has_value();
}

bool ModemUssd::GetImsiDynamicFlags(const QString& strImsi, int* pnFlags)
{
    const std::optional<int> flags =
        currentSettings().dynamicFlags(strImsi, ModemManagerService::snapshot().operatorId());
    // A 0 here may be a value that was found or the lack of one; only the return value tells the
    // two apart.
    if (pnFlags) {
        *pnFlags = flags.value_or(0);
    }
    return flags.has_value();
}

int ModemUssd::Launch()
{
    emit launched();
    return 0;
}

void ModemUssd::onModemChanged(const ModemSnapshot& before, const ModemSnapshot& now)
{
    // The timer runs only while a reply text waits for its state. Delivering it first means that
    // listeners get the text before the new state record and before sessionEnded.
    if (m_replyWait.isActive() && sessionAnswered(now)) {
        deliverReply(now.nUssdState);
    }
    if (before.nUssdState != now.nUssdState || isAvailable(before) != isAvailable(now)) {
        emit stateReported(ussdStateRecord(now.nUssdState, isAvailable(now)));
    }
    if (before.nUssdState != now.nUssdState) {
        // From UNKNOWN to IDLE the state merely becomes known, so no session has ended.
        if (now.nUssdState == MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE &&
            before.nUssdState != MM_MODEM_3GPP_USSD_SESSION_STATE_UNKNOWN) {
            emit sessionEnded();
        }
    }
    // What the network sends on its own. A request that is the reply to ours came with
    // our call already, whichever of the two arrived first.
    if (now.strUssdNetworkNotification != before.strUssdNetworkNotification &&
        !now.strUssdNetworkNotification.isEmpty()) {
        emit networkMessage(now.strUssdNetworkNotification);
    }
    // While our call is pending the text may be its reply, so it is held back. If the property
    // arrives after the answer, the pending bit is already clear, and the comparison with
    // m_strLastReply catches it instead.
    if (now.strUssdNetworkRequest != before.strUssdNetworkRequest &&
        !now.strUssdNetworkRequest.isEmpty() &&
        !m_commands.isPending(ModemCommands::UssdInitiate) &&
        !m_commands.isPending(ModemCommands::UssdRespond) &&
        now.strUssdNetworkRequest != m_strLastReply) {
        emit networkMessage(now.strUssdNetworkRequest);
    }
}

void ModemUssd::onSucceeded(ModemCommands::Command command, const QString& strReply)
{
    if (command == ModemCommands::UssdInitiate || command == ModemCommands::UssdRespond) {
        // Stored before either way below: deliverReply() sends this member, and onModemChanged()
        // compares with it.
        m_strLastReply = strReply;
        // ModemManager answers before it sets the session's final state (only ACTIVE
        // comes before the answer): waiting for that state is the normal order, not a
        // race. The state also comes on the service's own connection, so even one set
        // before the answer may arrive after it.
        const ModemSnapshot snapshot = ModemManagerService::snapshot();
        if (sessionAnswered(snapshot)) {
            deliverReply(snapshot.nUssdState);
        } else {
            m_replyWait.start();
        }
    }
}

// Both parts are needed. With a count of 4 at the request, a snapshot still at 4 shows the state
// from before it, however final that looks; at 5 with ACTIVE the session is still at work; at 5
// with IDLE or USER_RESPONSE the reply can go out.
bool ModemUssd::sessionAnswered(const ModemSnapshot& snapshot) const
{
    return snapshot.nUssdStateReports != m_nStateReportsAtRequest &&
           snapshot.nUssdState != MM_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE;
}

void ModemUssd::deliverReply(MMModem3gppUssdSessionState nState)
{
    // Whichever comes first, state or timeout, ends the wait, so the other cannot deliver the same
    // reply again. The flag sent along is true when the network expects an answer from the user.
    m_replyWait.stop();
    emit replyArrived(m_strLastReply, nState == MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE);
}

void ModemUssd::onFailed(ModemCommands::Command command, const CallFailure& failure)
{
    if (command == ModemCommands::UssdInitiate || command == ModemCommands::UssdRespond ||
        command == ModemCommands::UssdCancel) {
        emit failed(command, failure);
    }
}

} // namespace mm
