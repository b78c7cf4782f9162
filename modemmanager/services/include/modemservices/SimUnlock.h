// SPDX-License-Identifier: BSD-3-Clause
// The step before any connect: a modem in MM_MODEM_STATE_LOCKED gets its code first.
// unlockThen asks the host for the code (codeWanted), sends it with Sim.SendPin or
// Sim.SendPuk, and goes on once the modem has left LOCKED. A wrong code asks again with
// the tries left; a SIM that wants its PUK now asks for that; a blocked one is told
// (blocked) and nothing more is asked. The codes pass through to the call and are
// neither kept nor logged.
#pragma once

#include "ModemCommands.h"
#include "ModemServicesExport.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace mm {

class ModemWatch;
struct ModemSnapshot;

struct MM_SERVICES_EXPORT UnlockRequest
{
    enum class Reason { First, WrongCode, NowPuk };

    // MMModemLock: the code wanted.
    unsigned int nLock = 0;
    // Tries left; -1: not known.
    int nRetries = -1;
    Reason reason = Reason::First;

    // A PUK (with a new PIN) rather than a PIN.
    bool wantsPuk() const;
};

class MM_SERVICES_EXPORT SimUnlock : public QObject
{
    Q_OBJECT

public:
    // Both on this object's thread, and outliving it.
    SimUnlock(ModemCommands& commands, ModemWatch& watch, QObject* pParent = nullptr);

    // then runs at once when the modem is not locked, else after the unlock. A cancel, a
    // blocked SIM or a failure runs nothing; a newer call takes the place of one waiting.
    void unlockThen(std::function<void()> then);

    // The host's answers to codeWanted.
    void enterPin(const QString& strPin);
    void enterPuk(const QString& strPuk, const QString& strNewPin);
    void cancel();
    bool isBusy() const { return m_phase != Phase::Idle; }

    // 4 to 8 digits; a PUK is 8.
    static bool isPin(const QString& strCode);
    static bool isPuk(const QString& strCode);
    // SIM_PUK, SIM_PUK2 and the PH_*_PUK locks.
    static bool isPukLock(unsigned int nLock);

signals:
    void codeWanted(const mm::UnlockRequest& request);
    // No tries left: the SIM takes no code.
    void blocked(unsigned int nLock);
    void unlocked();
    // The code could not be sent or taken; nothing follows.
    void failed(mm::ModemCommands::Command command, const mm::CallFailure& failure);

private:
    enum class Phase { Idle, Asking, Sending, AfterWrongCode, Unlocking };

    void ask(UnlockRequest::Reason reason);
    void send(bool bPuk, const QString& strCode, const QString& strNewPin);
    void onModemChanged(const mm::ModemSnapshot& before, const mm::ModemSnapshot& now);
    void onSucceeded(mm::ModemCommands::Command command);
    void onFailed(mm::ModemCommands::Command command, const mm::CallFailure& failure);
    void onTimeout();
    void finish();
    void fail(mm::ModemCommands::Command command, const mm::CallFailure& failure);

    ModemCommands& m_commands;
    std::function<void()> m_then;
    Phase m_phase = Phase::Idle;
    // The lock and tries before the last code was sent, to see the answer's change.
    unsigned int m_nLockSent = 0;
    int m_nRetriesSent = -1;
    // The answer said the SIM takes no code any more.
    bool m_bBlockedAnswer = false;
    QTimer m_wait;
};

} // namespace mm
