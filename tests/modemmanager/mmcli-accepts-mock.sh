#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# ModemManager's own client reads the project's mock as it reads the daemon, and
# connects, disconnects, goes through a USSD session and unlocks a SIM with its PIN and
# its PUK on it: every command exits 0 and prints no warning or critical line, and
# shows what the mock did; a wrong code fails as on the daemon. Runs on a private bus.
set -euo pipefail

template=$1
python=${MTB_PYTHON:-/usr/bin/python3}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-bus.sh"
work=$(mktemp -d)
cleanup() {
    [[ -n "${monitor_pid:-}" ]] && kill "$monitor_pid" 2>/dev/null || true
    private_bus_stop
    rm -rf "$work"
}
trap cleanup EXIT

private_bus_start "$work" || exit 1
private_bus_start_mock "$work" "$template" '{"Modems": [{}]}' || exit 1

failed=0
output=
check() {
    local status=0
    output=$(mmcli "$@" 2>&1) || status=$?
    if [[ $status -ne 0 ]] || grep -qiE "warning|critical|error" <<<"$output"; then
        echo "FAIL: mmcli $* (exit $status)"
        echo "$output"
        failed=1
    else
        echo "ok: mmcli $*"
    fi
}
# What the last checked command showed, its colours left out.
showed() {
    local text=$1 what=$2
    if ! sed 's/\x1b\[[0-9;]*m//g' <<<"$output" | grep -qF -- "$text"; then
        echo "FAIL: $what: no \"$text\" in"
        echo "$output"
        failed=1
    fi
}
# Waits until the file has the line, for what another process prints.
wait_for() {
    local text=$1 file=$2
    for _ in $(seq 100); do
        grep -qF -- "$text" "$file" && return 0
        sleep 0.05
    done
    return 1
}

check -L
check -m 0
check -i 0
check -m 0 --3gpp-ussd-status
# What each read showed: the modem list names the mock's modem.
mmcli -L | grep -q "/org/freedesktop/ModemManager1/Modem/0 \[Veltmo\] VM-2200 LTE" ||
    { echo "FAIL: mmcli -L does not list the mock's modem"; failed=1; }
mmcli -i 0 | grep -q "imsi: 262011234567890" ||
    { echo "FAIL: mmcli -i 0 does not show the SIM's IMSI"; failed=1; }

# Connecting and disconnecting, with a monitor of the modem's state changes meanwhile.
stdbuf -oL mmcli -m 0 --monitor-state >"$work/monitor" 2>&1 &
monitor_pid=$!
wait_for "Initial state, 'registered'" "$work/monitor" ||
    { echo "FAIL: mmcli --monitor-state did not start"; cat "$work/monitor"; failed=1; }
check -m 0 --simple-connect="apn=internet"
showed "successfully connected the modem" "--simple-connect"
check -m 0
showed "state: connected" "the modem after connecting"
showed "paths: /org/freedesktop/ModemManager1/Bearer/0" "the modem's bearers after connecting"
check -b 0
showed "connected: yes" "the bearer"
showed "interface: wwan0" "the bearer"
showed "apn: internet" "the bearer's settings"
showed "method: static" "the bearer's IPv4 configuration"
showed "address: 10.64.12.7" "the bearer's IPv4 configuration"
showed "prefix: 24" "the bearer's IPv4 configuration"
showed "gateway: 10.64.12.1" "the bearer's IPv4 configuration"
showed "dns: 10.64.0.1" "the bearer's IPv4 configuration"
# mmcli 1.20 has no --simple-status: the status is read as libmm-glib reads it.
status=$(dbus-send --bus="$DBUS_SYSTEM_BUS_ADDRESS" --print-reply \
    --dest=org.freedesktop.ModemManager1 /org/freedesktop/ModemManager1/Modem/0 \
    org.freedesktop.ModemManager1.Modem.Simple.GetStatus | tr -s ' \n' ' ')
for entry in 'string "state" variant uint32 11' \
    'string "signal-quality" variant struct { uint32 72 boolean true }' \
    'string "access-technologies" variant uint32 16384' \
    'string "m3gpp-registration-state" variant uint32 1' \
    'string "m3gpp-operator-code" variant string "26201"' \
    'string "m3gpp-operator-name" variant string "Quillnet"'; do
    grep -qF -- "$entry" <<<"$status" || { echo "FAIL: GetStatus has no $entry: $status"; failed=1; }
done
check -m 0 --simple-disconnect
showed "successfully disconnected all bearers in the modem" "--simple-disconnect"
check -m 0
showed "state: registered" "the modem after disconnecting"
grep -qF "Bearer/0" <<<"$output" && { echo "FAIL: the bearer stays in the modem's bearers"; failed=1; }
dbus-send --bus="$DBUS_SYSTEM_BUS_ADDRESS" --print-reply --dest=org.freedesktop.ModemManager1 \
    /org/freedesktop/ModemManager1/Bearer/0 org.freedesktop.DBus.Properties.GetAll \
    string:org.freedesktop.ModemManager1.Bearer >/dev/null 2>&1 &&
    { echo "FAIL: the bearer stays on the bus after disconnecting"; failed=1; }
wait_for "'disconnecting' --> 'registered'" "$work/monitor" || true
kill "$monitor_pid" && wait "$monitor_pid" || true
monitor_pid=
expected_states="State changed, 'registered' --> 'connecting' (Reason: User request)
State changed, 'connecting' --> 'connected' (Reason: User request)
State changed, 'connected' --> 'disconnecting' (Reason: User request)
State changed, 'disconnecting' --> 'registered' (Reason: User request)"
states=$(sed -n 's/.*: \(State changed, .*\)/\1/p' "$work/monitor")
if [[ "$states" != "$expected_states" ]] || grep -qiE "warning|critical|error" "$work/monitor"; then
    echo "FAIL: the state changes mmcli --monitor-state saw:"
    cat "$work/monitor"
    failed=1
fi
# The mock got the settings mmcli sent: one call, its one argument them.
"$python" - <<'EOF' || { echo "FAIL: the Connect calls the mock records"; failed=1; }
import dbus
mock = dbus.SystemBus().get_object('org.freedesktop.ModemManager1', '/org/freedesktop/ModemManager1')
calls = mock.GetCalls('Connect', dbus_interface='org.freedesktop.DBus.Mock')
if len(calls) != 1 or len(calls[0]) != 1 or calls[0][0].get('apn') != 'internet':
    raise SystemExit(f'Connect calls: {calls!r}')
EOF

# A USSD session: a menu, a choice from it, then one that is cancelled.
check -m 0 --3gpp-ussd-initiate="*100#"
showed "new reply from network: 'Your balance is 5.00 EUR. 1: Top up 2: Exit'" "the initiate"
check -m 0 --3gpp-ussd-status
showed "status: user-response" "the session after the menu"
showed "network request: Your balance is 5.00 EUR. 1: Top up 2: Exit" "the session after the menu"
check -m 0 --3gpp-ussd-respond=1
showed "new reply from network: 'Top-up requested.'" "the respond"
check -m 0 --3gpp-ussd-status
showed "status: idle" "the session after the last reply"
check -m 0 --3gpp-ussd-initiate="*100#"
check -m 0 --3gpp-ussd-cancel
showed "successfully cancelled USSD session" "the cancel"
check -m 0 --3gpp-ussd-status
showed "status: idle" "the session after the cancel"

# The SIM wants its PIN: mmcli shows the lock and its tries, a wrong PIN fails and
# costs a try, the right one unlocks the modem.
# LockSim on SIM 0 with KEY=VALUE settings (dbus-send cannot send a{sv}).
lock_sim() {
    "$python" - "$@" <<'EOF2'
import sys
import dbus
mock = dbus.SystemBus().get_object('org.freedesktop.ModemManager1', '/org/freedesktop/ModemManager1')
settings = dict(arg.split('=', 1) for arg in sys.argv[1:])
mock.LockSim('/org/freedesktop/ModemManager1/SIM/0', dbus.Dictionary(settings, signature='sv'),
             dbus_interface='org.freedesktop.DBus.Mock')
EOF2
}
refused() {
    local status=0
    output=$(mmcli "$@" 2>&1) || status=$?
    if [[ $status -eq 0 ]]; then
        echo "FAIL: mmcli $* succeeded"
        echo "$output"
        failed=1
    else
        echo "ok: mmcli $* refused"
    fi
}
lock_sim Lock=sim-pin Pin=1234
check -m 0
showed "state: locked" "the locked modem"
showed "lock: sim-pin" "the locked modem"
showed "sim-pin (3)" "the locked modem's retries"
check -i 0
refused -i 0 --pin=0000
showed "Incorrect password" "the wrong PIN"
check -m 0
showed "sim-pin (2)" "the retries after a wrong PIN"
check -i 0 --pin=1234
showed "successfully sent PIN code to the SIM" "the PIN"
check -m 0
showed "state: disabled" "the modem after its PIN"
check -i 0
showed "imsi: 262011234567890" "the SIM after its PIN"
# The SIM wants its PUK and a new PIN.
lock_sim Lock=sim-puk Puk=87654321
check -m 0
showed "lock: sim-puk" "the PUK-locked modem"
refused -i 0 --pin=1234
refused -i 0 --puk=12345678 --pin=4321
check -i 0 --puk=87654321 --pin=4321
showed "successfully sent PUK code to the SIM" "the PUK"
check -m 0
showed "state: disabled" "the modem after its PUK"
"$python" - <<'EOF2' || { echo "FAIL: the unlock calls the mock records"; failed=1; }
import dbus
mock = dbus.SystemBus().get_object('org.freedesktop.ModemManager1', '/org/freedesktop/ModemManager1')
pins = mock.GetCalls('SendPin', dbus_interface='org.freedesktop.DBus.Mock')
puks = mock.GetCalls('SendPuk', dbus_interface='org.freedesktop.DBus.Mock')
if [list(map(str, c)) for c in pins] != [['0000'], ['1234'], ['1234']] or \
        [list(map(str, c)) for c in puks] != [['12345678', '4321'], ['87654321', '4321']]:
    raise SystemExit(f'SendPin calls: {pins!r}, SendPuk calls: {puks!r}')
EOF2
# The new PIN counts from then on.
lock_sim Lock=sim-pin Pin=4321
check -i 0 --pin=4321
# Enabled, the modem registers again and connects.
check -m 0 --enable
check -m 0
showed "state: registered" "the modem after enabling"
exit $failed
