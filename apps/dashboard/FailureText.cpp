// SPDX-License-Identifier: BSD-3-Clause
#include "FailureText.h"

#include <QCoreApplication>

namespace dashboard {
namespace {

// The context of the texts' tr().
constexpr const char kContext[] = "dashboard::FailureText";

// Looks the text up at each call, so the result follows the translators installed at that moment.
// Without a translation Qt hands back the English source.
QString translated(const char* pszText)
{
    return QCoreApplication::translate(kContext, pszText);
}

// Returns the English source and not the user's text: QT_TRANSLATE_NOOP only marks a literal for
// lupdate and yields it unchanged, so failureText() still has to pass it through translated(). The
// context is written out in each macro because lupdate reads literals; it must stay equal to
// kContext, or the lookup finds nothing.
const char* commandText(mm::ModemCommands::Command command)
{
    switch (command) {
    case mm::ModemCommands::Connect:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "Could not connect");
    case mm::ModemCommands::Disconnect:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "Could not disconnect");
    case mm::ModemCommands::UssdInitiate:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "The USSD request was not answered");
    case mm::ModemCommands::UssdRespond:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "The USSD answer was not taken");
    case mm::ModemCommands::UssdCancel:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "The USSD session could not be ended");
    case mm::ModemCommands::SendPin:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "The PIN was not taken");
    case mm::ModemCommands::SendPuk:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "The PUK was not taken");
    }
    // A value outside the cases gets an empty text rather than a null pointer.
    return "";
}

// The second half of the sentence, also as an untranslated source. These texts follow a colon, so
// they start in lower case unless they begin with a name, and they bring the closing full stop
// themselves.
const char* reasonText(mm::CallFailure::Kind kind)
{
    using Kind = mm::CallFailure::Kind;
    switch (kind) {
    case Kind::NoBus:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "the system bus cannot be reached.");
    case Kind::NoModemManager:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "ModemManager is not running.");
    case Kind::ModemManagerLeft:
        return QT_TRANSLATE_NOOP("dashboard::FailureText",
                                 "ModemManager left the system bus before it answered.");
    case Kind::NoModem:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "there is no modem.");
    case Kind::TimedOut:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "ModemManager did not answer in time.");
    case Kind::NotAuthorized:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "you are not allowed to do this.");
    case Kind::WrongState:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "the modem is not ready for it.");
    case Kind::InProgress:
        return QT_TRANSLATE_NOOP("dashboard::FailureText",
                                 "the modem is busy with another request.");
    case Kind::Unsupported:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "the modem does not support it.");
    case Kind::SimProblem:
        return QT_TRANSLATE_NOOP("dashboard::FailureText",
                                 "the SIM card is missing, locked or not usable.");
    case Kind::WrongCode:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "the code was wrong.");
    case Kind::SimCodeWanted:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "the SIM card wants its PIN or PUK.");
    case Kind::SimBlocked:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "the SIM card is blocked.");
    case Kind::NetworkRefused:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "the network or the modem refused it.");
    case Kind::NoConnection:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "the network did not take the call.");
    case Kind::UnknownConnection:
        return QT_TRANSLATE_NOOP("dashboard::FailureText", "the connection is not known.");
    case Kind::InvalidSetting:
        return QT_TRANSLATE_NOOP("dashboard::FailureText",
                                 "a setting of the connection was refused.");
    case Kind::NotAllowedToStore:
        return QT_TRANSLATE_NOOP("dashboard::FailureText",
                                 "you are not allowed to store connections.");
    // Failed has no text of its own: it shares the general one below with any value outside the
    // cases.
    case Kind::Failed:
        break;
    }
    return QT_TRANSLATE_NOOP("dashboard::FailureText", "the modem reported an error.");
}

} // namespace

// Translates the two halves and the frame separately, so a translation may also swap %1 and %2.
// The two-argument arg() fills both places in one pass; a place marker inside the first text would
// not be replaced by the second. Of the failure only its kind is read. Connect with NoModem gives
// "Could not connect: there is no modem."
QString failureText(mm::ModemCommands::Command command, const mm::CallFailure& failure)
{
    //: %1: what was asked ("Could not connect"), %2: why it did not happen
    return QCoreApplication::translate("dashboard::FailureText", "%1: %2")
        .arg(translated(commandText(command)), translated(reasonText(failure.kind)));
}

} // namespace dashboard
