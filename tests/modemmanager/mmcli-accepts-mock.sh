#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# ModemManager's own client reads the project's mock as it reads the daemon: every
# command exits 0 and prints no warning or critical line. Runs on a private bus.
set -euo pipefail

template=$1
python=${MTB_PYTHON:-/usr/bin/python3}
work=$(mktemp -d)
cleanup() {
    [[ -n "${mock_pid:-}" ]] && kill "$mock_pid" 2>/dev/null || true
    [[ -n "${bus_pid:-}" ]] && kill "$bus_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/address" 2>"$work/bus.log" &
bus_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/address" ]] && break
    sleep 0.05
done
DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$work/address")
export DBUS_SYSTEM_BUS_ADDRESS
[[ -n "$DBUS_SYSTEM_BUS_ADDRESS" ]] || { echo "error: dbus-daemon printed no address" >&2; exit 1; }

"$python" -m dbusmock --template "$template" --parameters '{"Modems": [{}]}' \
    >"$work/mock.log" 2>&1 &
mock_pid=$!
for _ in $(seq 200); do
    if dbus-send --bus="$DBUS_SYSTEM_BUS_ADDRESS" --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.ModemManager1 2>/dev/null | grep -q "boolean true"; then
        break
    fi
    kill -0 "$mock_pid" 2>/dev/null || { cat "$work/mock.log" >&2; exit 1; }
    sleep 0.05
done

failed=0
check() {
    local output status=0
    output=$(mmcli "$@" 2>&1) || status=$?
    if [[ $status -ne 0 ]] || grep -qiE "warning|critical|error" <<<"$output"; then
        echo "FAIL: mmcli $* (exit $status)"
        echo "$output"
        failed=1
    else
        echo "ok: mmcli $*"
    fi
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
exit $failed
