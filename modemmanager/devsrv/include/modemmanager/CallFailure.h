// SPDX-License-Identifier: BSD-3-Clause
// Why a call to ModemManager, or to NetworkManager for the dial-up on it, did not
// succeed, as one of a few kinds that a user is told of in words; the error's own name
// and text are for the log. Every D-Bus error name the host knows is classified in one
// table (CallFailure.cpp), and nowhere else are error names compared.
#pragma once

#include "ModemManagerExport.h"

#include <QString>

class QDBusMessage;

namespace mm {

struct MM_DEVSRV_EXPORT CallFailure
{
    enum class Kind {
        NoBus,             // the system bus cannot be reached, or the connection broke
        NoModemManager,    // ModemManager (or the NetworkManager called) is not on the bus
        ModemManagerLeft,  // ModemManager left the bus while the call was out
        NoModem,           // no modem to ask, or it went
        TimedOut,          // no answer in time
        NotAuthorized,     // the bus or polkit refused the caller
        WrongState,        // the modem cannot do it in its present state
        InProgress,        // the same is on its way already, or the modem is busy
        Unsupported,       // the modem cannot do it at all
        SimProblem,        // the SIM is missing, locked or broken
        WrongCode,         // the SIM's PIN or PUK was wrong
        SimCodeWanted,     // the SIM wants its PIN or PUK first
        SimBlocked,        // the SIM takes no code any more
        NetworkRefused,    // the network or the modem's equipment refused
        NoConnection,      // the network did not take the call (no carrier, no answer)
        UnknownConnection, // NetworkManager knows no such connection, or not on the modem
        InvalidSetting,    // NetworkManager refused a setting of the connection
        NotAllowedToStore, // polkit refused to store a connection
        Failed,            // anything else
    };

    Kind kind = Kind::Failed;
    // The D-Bus error's name and text; the name is empty for failures of the host's own.
    QString strName;
    QString strMessage;

    static Kind kindOf(const QString& strErrorName);
    // From an error reply. bBeforeTimeout: it came before the call's timeout ran out,
    // so a missing reply means the peer left, not that it was slow.
    static CallFailure fromReply(const QDBusMessage& reply, bool bBeforeTimeout);
    static CallFailure local(Kind kind, const QString& strMessage);
    // "TEXT (NAME)", for the log.
    QString describe() const;
};

} // namespace mm
