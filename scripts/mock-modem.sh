#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The dashboard on the real path without a modem: starts a private D-Bus daemon, the
# project's ModemManager mock on it with one modem (a Quillnet SIM, registered), and
# the dashboard with --modem modemmanager on that bus. mmcli works against the same
# bus while it runs (the script prints how). Without a display, or with
# --screenshot FILE, it renders a screenshot instead (default:
# build-rel-qt6/mock-modem.png). The bus and the mock stop when the dashboard ends;
# with --keep they stay until Ctrl+C, for mmcli. How to reach the bus is printed only
# when it stays for more than a picture: for a window on a display, or with --keep.
# The dashboard starts through scripts/dashboard.sh: its log stays in the window unless
# --verbose is given, and MTB_JOBS sets its build's parallelism. Extra options go to the
# dashboard (--help).
set -euo pipefail
cd "$(dirname "$0")/.."

[[ -n "${MTB_BUILD_DIR:-}" ]] || scripts/setup-debian.sh

python=${MTB_PYTHON:-/usr/bin/python3}
work=$(mktemp -d)
cleanup() {
    [[ -n "${mock_pid:-}" ]] && kill "$mock_pid" 2>/dev/null || true
    [[ -n "${bus_pid:-}" ]] && kill "$bus_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/address" 2>"$work/bus.log" &
bus_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/address" ]] && break
    sleep 0.05
done
address=$(head -n1 "$work/address")
[[ -n "$address" ]] || { echo "error: dbus-daemon printed no address: $(cat "$work/bus.log")" >&2; exit 1; }
export DBUS_SYSTEM_BUS_ADDRESS=$address

"$python" -m dbusmock --template modemmanager/mock/modemmanager.py \
    --parameters '{"Modems": [{}]}' >"$work/mock.log" 2>&1 &
mock_pid=$!
for _ in $(seq 200); do
    if dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.ModemManager1 2>/dev/null |
        grep -q "boolean true"; then
        break
    fi
    kill -0 "$mock_pid" 2>/dev/null ||
        { echo "error: the ModemManager mock did not start:" >&2; cat "$work/mock.log" >&2; exit 1; }
    sleep 0.05
done

keep=0
window=1
[[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]] || window=0
args=()
for arg in "$@"; do
    case "$arg" in
        --keep) keep=1 ;;
        --screenshot | --screenshot=*)
            window=0
            args+=("$arg")
            ;;
        *) args+=("$arg") ;;
    esac
done
if [[ $keep -eq 1 || $window -eq 1 ]]; then
    echo "ModemManager mock on a private bus. In another terminal:"
    echo "  DBUS_SYSTEM_BUS_ADDRESS='$address' mmcli -m 0"
fi

status=0
MTB_SCREENSHOT_NAME=mock-modem.png scripts/dashboard.sh --modem modemmanager "${args[@]}" ||
    status=$?
if [[ $keep -eq 1 ]]; then
    echo "The dashboard ended; the bus and the mock stay until Ctrl+C."
    trap 'exit "$status"' INT TERM
    while true; do
        sleep 1
    done
fi
exit "$status"
