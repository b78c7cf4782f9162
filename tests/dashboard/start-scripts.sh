#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The scripts that start the dashboard, run as a user runs them without a display, on
# a build made already: each prints its own lines only (no log line, no Qt warning, no
# word of a bus that is gone a moment later), writes its picture where it says, and the
# ModemManager one leaves no process behind, unless asked to keep its bus, until stopped.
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

# dashboard.sh --help: the usage alone, with the option that brings the log back.
status=0
run "$source_dir/scripts/dashboard.sh" --help >"$work/help.out" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "dashboard.sh --help exited with $status"
[[ "$(head -n1 "$work/help.out")" == "Usage: "* ]] && grep -q -- '--verbose' "$work/help.out" &&
    ! grep -q 'No display' "$work/help.out" ||
    fail "dashboard.sh --help printed more or other than the usage:$(printf '\n%s' "$(cat "$work/help.out")")"

# Each process a run of mock-modem.sh starts carries the run's mark in its environment.
processes_of() {
    grep -lsF "MTB_START_SCRIPTS_RUN=$1" /proc/[0-9]*/environ || true
}
no_process_left() {
    local left
    for _ in $(seq 50); do
        left=$(processes_of "$1")
        [[ -z "$left" ]] && return 0
        sleep 0.1
    done
    fail "processes of mock-modem.sh ($1) still run: $left"
}

# mock-modem.sh for a picture, with and without the NetworkManager mock: nothing to say
# about a bus that is gone a moment later, the picture asked for, and then nothing left of
# what it started.
for options in "" --no-networkmanager; do
    status=0
    run env MTB_START_SCRIPTS_RUN=picture$options-$$ "$source_dir/scripts/mock-modem.sh" \
        $options --screenshot "$work/mock.png" >"$work/mock.out" 2>&1 || status=$?
    [[ $status -eq 0 ]] || fail "mock-modem.sh $options exited with $status"
    [[ ! -s "$work/mock.out" ]] ||
        fail "mock-modem.sh $options printed something for a picture:$(printf '\n%s' "$(cat "$work/mock.out")")"
    is_png "$work/mock.png" || fail "mock-modem.sh $options wrote no PNG at $work/mock.png"
    rm -f "$work/mock.png"
    no_process_left "picture$options-$$"
done

# mock-modem.sh --keep: how to reach the bus, which still answers after the picture, until
# the script is stopped; then the bus and everything it started are gone.
run env MTB_START_SCRIPTS_RUN=keep-$$ "$source_dir/scripts/mock-modem.sh" --keep \
    --screenshot "$work/kept.png" >"$work/kept.out" 2>&1 &
kept_pid=$!
for _ in $(seq 600); do
    grep -q '^The dashboard ended' "$work/kept.out" && break
    kill -0 "$kept_pid" 2>/dev/null || break
    sleep 0.1
done
address=$(sed -n "s/^  DBUS_SYSTEM_BUS_ADDRESS='\(.*\)' mmcli -m 0$/\1/p" "$work/kept.out")
[[ -n "$address" ]] || fail "mock-modem.sh --keep printed no bus address"
grep -q "^  DBUS_SYSTEM_BUS_ADDRESS='.*' nmcli device$" "$work/kept.out" ||
    fail "mock-modem.sh --keep printed no nmcli line"
lines=$(grep -cv -e '^ModemManager and NetworkManager mocks on a private bus. In another terminal:$' \
    -e "^  DBUS_SYSTEM_BUS_ADDRESS='.*' mmcli -m 0$" -e "^  DBUS_SYSTEM_BUS_ADDRESS='.*' nmcli device$" \
    -e '^The dashboard ended; the bus and the mocks stay until Ctrl+C.$' "$work/kept.out" || true)
[[ $lines -eq 0 ]] ||
    fail "mock-modem.sh --keep printed more than its own lines:$(printf '\n%s' "$(cat "$work/kept.out")")"
is_png "$work/kept.png" || fail "mock-modem.sh --keep wrote no PNG at $work/kept.png"
if [[ -n "$address" ]]; then
    dbus-send --bus="$address" --print-reply --dest=org.freedesktop.ModemManager1 \
        /org/freedesktop/ModemManager1 org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 ||
        fail "the bus of mock-modem.sh --keep is gone before the script was stopped"
fi
# The script itself, as Ctrl+C would stop it.
for environ in $(processes_of "keep-$$"); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q 'mock-modem\.sh'; then
        kill -TERM "$pid" 2>/dev/null || true
    fi
done
wait "$kept_pid" 2>/dev/null || true
no_process_left "keep-$$"
if [[ -n "$address" ]] && dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; then
    fail "the bus of mock-modem.sh --keep still answers after the script was stopped"
fi

exit "$failed"
