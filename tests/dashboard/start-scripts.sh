#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The scripts that start the dashboard, run as a user runs them without a display, on
# a build made already: each prints its own lines only (no log line, no Qt warning),
# writes its picture where it says, and the ModemManager one leaves no process behind
# on the bus it started.
set -euo pipefail

source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
is_png() {
    [[ -s "$1" ]] && [[ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]]
}
# As from a plain terminal without a desktop session.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
        MTB_BUILD_DIR="$build_dir" "$@"
}

# dashboard.sh: the screenshot goes into the build folder, and the terminal hears of it.
rm -f "$build_dir/dashboard.png"
status=0
run "$source_dir/scripts/dashboard.sh" >"$work/dashboard.out" 2>&1 || status=$?
expected="No display found: rendering offscreen to $build_dir/dashboard.png"
[[ $status -eq 0 ]] || fail "dashboard.sh exited with $status"
[[ "$(cat "$work/dashboard.out")" == "$expected" ]] ||
    fail "dashboard.sh printed more or other than its one line:$(printf '\n%s' "$(cat "$work/dashboard.out")")"
is_png "$build_dir/dashboard.png" || fail "dashboard.sh wrote no PNG at $build_dir/dashboard.png"

# mock-modem.sh: its lines about the bus (with nmcli's beside mmcli's while the
# NetworkManager mock runs), the picture asked for, and then nothing left that the bus's
# address names.
for mocks in both modemmanager; do
    status=0
    options=()
    [[ $mocks == modemmanager ]] && options=(--no-networkmanager)
    run "$source_dir/scripts/mock-modem.sh" "${options[@]}" --screenshot "$work/mock.png" \
        >"$work/mock.out" 2>&1 || status=$?
    [[ $status -eq 0 ]] || fail "mock-modem.sh ${options[*]} exited with $status"
    address=$(sed -n "s/^  DBUS_SYSTEM_BUS_ADDRESS='\(.*\)' mmcli -m 0$/\1/p" "$work/mock.out")
    [[ -n "$address" ]] || fail "mock-modem.sh printed no bus address"
    if [[ $mocks == both ]]; then
        expected=(-e '^ModemManager and NetworkManager mocks on a private bus. In another terminal:$'
            -e "^  DBUS_SYSTEM_BUS_ADDRESS='.*' mmcli -m 0$" -e "^  DBUS_SYSTEM_BUS_ADDRESS='.*' nmcli device$")
        grep -q "nmcli device$" "$work/mock.out" || fail "mock-modem.sh printed no nmcli line"
    else
        expected=(-e '^ModemManager mock on a private bus. In another terminal:$'
            -e "^  DBUS_SYSTEM_BUS_ADDRESS='.*' mmcli -m 0$")
    fi
    lines=$(grep -cv "${expected[@]}" "$work/mock.out" || true)
    [[ $lines -eq 0 ]] ||
        fail "mock-modem.sh ${options[*]} printed more than its own lines:$(printf '\n%s' "$(cat "$work/mock.out")")"
    is_png "$work/mock.png" || fail "mock-modem.sh wrote no PNG at $work/mock.png"
    rm -f "$work/mock.png"
    if [[ -n "$address" ]]; then
        # Each process it started had the address in its environment.
        for _ in $(seq 50); do
            left=$(grep -lsF "$address" /proc/[0-9]*/environ || true)
            [[ -z "$left" ]] && break
            sleep 0.1
        done
        [[ -z "$left" ]] || fail "processes of mock-modem.sh still run: $left"
        if dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; then
            fail "the bus of mock-modem.sh still answers"
        fi
    fi
done

exit "$failed"
