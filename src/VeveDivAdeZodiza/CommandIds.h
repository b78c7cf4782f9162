// SPDX-License-Identifier: BSD-3-Clause
// The command ids of configured buttons and menu entries (their element text in
// Config.xml), as the command dispatch runs them.
#pragma once

#include <QLatin1String>

namespace mtb {

inline const QLatin1String kCommandConnect("43016");   // connect or disconnect
inline const QLatin1String kCommandEmail("43022");     // operator e-mail page
inline const QLatin1String kCommandFreeUnits("43023"); // operator free-units page
inline const QLatin1String kCommandUssd1("43035");     // first USSD button
inline const QLatin1String kCommandUssd2("43047");     // second USSD button
inline const QLatin1String kCommandUssdUi("43057");    // opens the USSD UI plug-in
inline const QLatin1String kCommandUssdMode5("43070"); // starts USSD in mode 5

// Every id the dispatch runs, in the order it compares them.
inline const QLatin1String kDispatchedCommands[] = {
    kCommandConnect, kCommandEmail,  kCommandFreeUnits, kCommandUssd1,
    kCommandUssd2,   kCommandUssdUi, kCommandUssdMode5};

inline bool isUssdCommand(const QString& strCommandId)
{
    return strCommandId == kCommandUssd1 || strCommandId == kCommandUssd2 ||
           strCommandId == kCommandUssdUi || strCommandId == kCommandUssdMode5;
}

} // namespace mtb
