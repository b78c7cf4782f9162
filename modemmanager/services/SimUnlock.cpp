// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/SimUnlock.h>

#include "ServicesLog.h"

#include <modemmanager/ModemManagerService.h>
#include <modemmanager/ModemWatch.h>

#include <ModemManager.h>

namespace mm {
namespace {

// The answer's changes of the lock and its tries reach the watch on another
// connection, so they may come after it; this long at most.
constexpr int kRetriesWaitMs = 2000;
// The modem leaves LOCKED once it has read the SIM again.
constexpr int kUnlockWaitMs = 30000;

bool isDigits(const QString& strCode)
{
    for (const QChar character : strCode) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9')) {
            return false;
        }
    }
    return !strCode.isEmpty();
}

} // namespace

bool UnlockRequest::wantsPuk() const
{
    return SimUnlock::isPukLock(nLock);
}

SimUnlock::SimUnlock(ModemCommands& commands, ModemWatch& watch, QObject* pParent)
    : QObject(pParent)
    , m_commands(commands)
{
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &SimUnlock::onTimeout);
    connect(&watch, &ModemWatch::changed, this, &SimUnlock::onModemChanged);
    connect(&commands, &ModemCommands::succeeded, this,
            [this](ModemCommands::Command command) { onSucceeded(command); });
    connect(&commands, &ModemCommands::failed, this, &SimUnlock::onFailed);
}

bool SimUnlock::isPin(const QString& strCode)
{
    return strCode.size() >= 4 && strCode.size() <= 8 && isDigits(strCode);
}

bool SimUnlock::isPuk(const QString& strCode)
{
    return strCode.size() == 8 && isDigits(strCode);
}

bool SimUnlock::isPukLock(unsigned int nLock)
{
    switch (nLock) {
    case MM_MODEM_LOCK_SIM_PUK:
    case MM_MODEM_LOCK_SIM_PUK2:
    case MM_MODEM_LOCK_PH_SP_PUK:
    case MM_MODEM_LOCK_PH_NET_PUK:
    case MM_MODEM_LOCK_PH_CORP_PUK:
    case MM_MODEM_LOCK_PH_FSIM_PUK:
    case MM_MODEM_LOCK_PH_NETSUB_PUK:
        return true;
    default:
        return false;
    }
}

void SimUnlock::unlockThen(std::function<void()> then)
{
    if (ModemManagerService::snapshot().nState != MM_MODEM_STATE_LOCKED) {
        m_then = nullptr;
        if (then) {
            then();
        }
        return;
    }
    m_then = std::move(then);
    // A code on its way answers for the newer call too.
    if (m_phase == Phase::Idle || m_phase == Phase::Asking) {
        ask(UnlockRequest::Reason::First);
    }
}

void SimUnlock::ask(UnlockRequest::Reason reason)
{
    const ModemSnapshot modem = ModemManagerService::snapshot();
    UnlockRequest request;
    request.nLock = modem.nUnlockRequired;
    request.nRetries = modem.unlockRetries();
    request.reason = reason;
    if (request.nRetries == 0) {
        qCWarning(lcModemServices, "SIM: blocked: no tries left for the code it wants (lock %u)",
                  request.nLock);
        m_phase = Phase::Idle;
        m_then = nullptr;
        emit blocked(request.nLock);
        return;
    }
    m_phase = Phase::Asking;
    qCInfo(lcModemServices, "SIM: locked (lock %u, %d tries left): asking for the %s",
           request.nLock, request.nRetries, request.wantsPuk() ? "PUK" : "PIN");
    emit codeWanted(request);
}

void SimUnlock::enterPin(const QString& strPin)
{
    send(false, strPin, QString());
}

void SimUnlock::enterPuk(const QString& strPuk, const QString& strNewPin)
{
    send(true, strPuk, strNewPin);
}

void SimUnlock::send(bool bPuk, const QString& strCode, const QString& strNewPin)
{
    if (m_phase != Phase::Asking) {
        return;
    }
    if (bPuk ? !isPuk(strCode) || !isPin(strNewPin) : !isPin(strCode)) {
        qCWarning(lcModemServices, "SIM: the %s given is not %s: not sent", bPuk ? "PUK" : "PIN",
                  bPuk ? "8 digits with a new PIN of 4 to 8" : "4 to 8 digits");
        ask(UnlockRequest::Reason::WrongCode);
        return;
    }
    const ModemSnapshot modem = ModemManagerService::snapshot();
    m_nLockSent = modem.nUnlockRequired;
    m_nRetriesSent = modem.unlockRetries();
    CallFailure failure;
    const bool bSent = bPuk ? m_commands.sendPuk(modem.strSimPath, strCode, strNewPin, &failure)
                            : m_commands.sendPin(modem.strSimPath, strCode, &failure);
    if (!bSent) {
        fail(bPuk ? ModemCommands::SendPuk : ModemCommands::SendPin, failure);
        return;
    }
    m_phase = Phase::Sending;
}

void SimUnlock::cancel()
{
    if (m_phase != Phase::Asking) {
        return;
    }
    qCInfo(lcModemServices, "SIM: no code given: the modem stays locked");
    m_phase = Phase::Idle;
    m_then = nullptr;
}

void SimUnlock::onSucceeded(ModemCommands::Command command)
{
    if (m_phase != Phase::Sending ||
        (command != ModemCommands::SendPin && command != ModemCommands::SendPuk)) {
        return;
    }
    qCInfo(lcModemServices, "SIM: code taken: waiting for the modem to leave the locked state");
    m_phase = Phase::Unlocking;
    if (ModemManagerService::snapshot().nState != MM_MODEM_STATE_LOCKED) {
        finish();
        return;
    }
    m_wait.start(kUnlockWaitMs);
}

void SimUnlock::onFailed(ModemCommands::Command command, const CallFailure& failure)
{
    if (m_phase != Phase::Sending ||
        (command != ModemCommands::SendPin && command != ModemCommands::SendPuk)) {
        return;
    }
    switch (failure.kind) {
    case CallFailure::Kind::WrongCode:
    case CallFailure::Kind::SimCodeWanted:
    case CallFailure::Kind::SimBlocked: {
        m_phase = Phase::AfterWrongCode;
        m_bBlockedAnswer = failure.kind == CallFailure::Kind::SimBlocked;
        const ModemSnapshot modem = ModemManagerService::snapshot();
        if (modem.nUnlockRequired != m_nLockSent || modem.unlockRetries() != m_nRetriesSent) {
            onTimeout();
        } else {
            m_wait.start(kRetriesWaitMs);
        }
        break;
    }
    default:
        fail(command, failure);
        break;
    }
}

void SimUnlock::onModemChanged(const ModemSnapshot&, const ModemSnapshot& now)
{
    if (m_phase == Phase::Unlocking && now.nState != MM_MODEM_STATE_LOCKED) {
        finish();
    } else if (m_phase == Phase::AfterWrongCode &&
               (now.nUnlockRequired != m_nLockSent || now.unlockRetries() != m_nRetriesSent)) {
        onTimeout();
    }
}

void SimUnlock::onTimeout()
{
    m_wait.stop();
    if (m_phase == Phase::AfterWrongCode) {
        const bool bNowPuk =
            isPukLock(ModemManagerService::snapshot().nUnlockRequired) && !isPukLock(m_nLockSent);
        qCWarning(lcModemServices, "SIM: the %s was wrong", isPukLock(m_nLockSent) ? "PUK" : "PIN");
        if (m_bBlockedAnswer) {
            // Whatever tries the modem still shows.
            qCWarning(lcModemServices, "SIM: blocked: it takes no code any more");
            m_phase = Phase::Idle;
            m_then = nullptr;
            emit blocked(m_nLockSent);
            return;
        }
        ask(bNowPuk ? UnlockRequest::Reason::NowPuk : UnlockRequest::Reason::WrongCode);
    } else if (m_phase == Phase::Unlocking) {
        fail(isPukLock(m_nLockSent) ? ModemCommands::SendPuk : ModemCommands::SendPin,
             CallFailure::local(
                 CallFailure::Kind::SimProblem,
                 QStringLiteral("the modem stayed locked %1 s after the SIM took its code")
                     .arg(kUnlockWaitMs / 1000)));
    }
}

void SimUnlock::finish()
{
    m_wait.stop();
    m_phase = Phase::Idle;
    qCInfo(lcModemServices, "SIM: unlocked");
    emit unlocked();
    const std::function<void()> then = std::move(m_then);
    m_then = nullptr;
    if (then) {
        then();
    }
}

void SimUnlock::fail(ModemCommands::Command command, const CallFailure& failure)
{
    m_wait.stop();
    m_phase = Phase::Idle;
    m_then = nullptr;
    qCWarning(lcModemServices, "SIM: %s", qUtf8Printable(failure.describe()));
    emit failed(command, failure);
}

} // namespace mm
