// SPDX-License-Identifier: BSD-3-Clause
// Every wait of the host on ModemManager, each with its reason. The host settings of
// section "ModemManager" may change the call, retry, connect and USSD times; these are
// their defaults.
#pragma once

namespace mm {
namespace timeouts {

// Property reads and listings: ModemManager answers them from its own state at once,
// so one that takes this long finds it stuck.
constexpr int kCallMs = 5000;
// Soon enough to follow a restart of ModemManager or of the bus, rare enough not to
// press a daemon that is stuck.
constexpr int kRetryIntervalMs = 2000;
// ModemManager allows 60 s for the registration before it connects the bearer, and the
// bearer's own connect comes on top; mmcli waits 122 s for Simple.Connect.
constexpr int kConnectMs = 122000;
// Disconnecting and cancelling a USSD session wait for the network too: 30 s, as mmcli.
constexpr int kDisconnectMs = 30000;
// The network's answer to a USSD request or response.
constexpr int kUssdMs = 30000;
// A USSD reply may come before the session's new state, on another connection: it
// waits this long for it.
constexpr int kUssdStateWaitMs = 2000;
// At exit, how long a thread that talks to the bus is waited for before it is left
// behind: a frozen bus daemon must not keep the host from ending. Three such waits fit
// the two seconds the host may take.
constexpr int kExitWaitMs = 500;
// Device switches that come in quick succession (a SIM swap, an operator change storm)
// become one, this long after the last.
constexpr int kDeviceSwitchSettleMs = 200;

} // namespace timeouts
} // namespace mm
