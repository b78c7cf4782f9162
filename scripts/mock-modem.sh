#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The dashboard on the real path without a modem: starts a private D-Bus daemon, the
# project's ModemManager mock on it with one modem (a Quillnet SIM, registered), the
# project's NetworkManager mock beside it (--no-networkmanager leaves it out), and the
# dashboard with --modem modemmanager on that bus. mmcli and nmcli work against the
# same bus while it runs (the script prints how). Without a display, or with
# --screenshot FILE, it renders a screenshot instead (default:
# build-rel-qt6/mock-modem.png), connected through NetworkManager when its mock runs. The
# bus and the mocks stop when the dashboard ends.
# The dashboard starts through scripts/dashboard.sh: its log stays in the window unless
# --verbose is given. Extra options go to the dashboard (--help).
set -euo pipefail
cd "$(dirname "$0")/.."

[[ -n "${MTB_BUILD_DIR:-}" ]] || scripts/setup-debian.sh

networkmanager=1
dashboard_args=()
for arg in "$@"; do
    if [[ "$arg" == --no-networkmanager ]]; then
        networkmanager=0
    else
        dashboard_args+=("$arg")
    fi
done

python=${MTB_PYTHON:-/usr/bin/python3}
work=$(mktemp -d)
cleanup() {
    [[ -n "${nm_pid:-}" ]] && kill "$nm_pid" 2>/dev/null || true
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

if [[ $networkmanager -eq 1 ]]; then
    "$python" -m dbusmock --template modemmanager/mock/networkmanager.py \
        >"$work/nm.log" 2>&1 &
    nm_pid=$!
    for _ in $(seq 200); do
        if dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.NetworkManager 2>/dev/null |
            grep -q "boolean true"; then
            break
        fi
        kill -0 "$nm_pid" 2>/dev/null ||
            { echo "error: the NetworkManager mock did not start:" >&2; cat "$work/nm.log" >&2; exit 1; }
        sleep 0.05
    done
fi

if [[ $networkmanager -eq 1 ]]; then
    echo "ModemManager and NetworkManager mocks on a private bus. In another terminal:"
else
    echo "ModemManager mock on a private bus. In another terminal:"
fi
echo "  DBUS_SYSTEM_BUS_ADDRESS='$address' mmcli -m 0"
if [[ $networkmanager -eq 1 ]]; then
    echo "  DBUS_SYSTEM_BUS_ADDRESS='$address' nmcli device"
fi

# A picture with NetworkManager shows the modem connected through it.
if [[ $networkmanager -eq 1 &&
    (-z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" || " ${dashboard_args[*]} " =~ " --screenshot ") ]]; then
    dashboard_args=(--notify connect "${dashboard_args[@]}")
fi
status=0
MTB_SCREENSHOT_NAME=mock-modem.png scripts/dashboard.sh --modem modemmanager \
    ${dashboard_args[@]+"${dashboard_args[@]}"} || status=$?
exit "$status"
