// SPDX-License-Identifier: BSD-3-Clause
// Host steps given as a comma list, e.g. "connect,0x140:ar,0x249,event:4:2": run
// after start-up by --notify, and one at a time by the simulator panel.
#pragma once

#include <HostRecords.h>

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dashboard {

class HostActions;

struct ScriptStep
{
    enum Kind {
        Notify,        // "0xNNN": the notification alone
        NetworkStatus, // "0x102:S": network service status S, then 0x102
        Language,      // "0x140:LANG": language switch, then 0x140
        UssdState,     // "0x180:F1:F2:STATE:F3": 0x180 with that record
        DeviceSwitch,  // "0x249:NAME": customisation name NAME, then 0x249
        Connect,       // "connect": the dial-up plug-in toggles, the host sends 0x211
        NetEvent,      // "event:N[:S]": network event N with status S, from a worker thread
        DevEvent       // "devevent:N": device event N, from a worker thread
    };

    Kind kind = Notify;
    quint32 nCode = 0;
    QString strText;
    int32_t nValue = 0;
    std::optional<int32_t> status;
    UssdStateRecord record{};
};

// The grammar, for the help text.
QString scriptSyntax();
// False with a message naming the bad step; pSteps is then left as it was.
bool parseScript(const QString& strList, QList<ScriptStep>* pSteps, QString* pError);
// Runs the step, then lets queued work (0x211 after a toggle, event signals) arrive.
void runStep(const ScriptStep& step, HostActions& actions);

} // namespace dashboard
