#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The dashboard on the real path without a modem: starts a private D-Bus daemon, the
# project's ModemManager mock on it with one modem (a Quillnet SIM, registered), the
# project's NetworkManager mock beside it (--no-networkmanager leaves it out), and the
# dashboard with --modem modemmanager on that bus. mmcli and nmcli work against the
# same bus while it runs (the script prints how). Without a display, or with
# --screenshot FILE, it renders a screenshot instead (default:
# build-rel-qt6/mock-modem.png), connected through NetworkManager when its mock runs. The
# bus and the mocks stop when the dashboard ends; with --keep they stay until Ctrl+C, for
# mmcli and nmcli. How to reach the bus is printed only when it stays for more than a
# picture: for a window on a display, or with --keep.
# The dashboard starts through scripts/dashboard.sh: its log stays in the window unless
# --verbose is given, and MTB_JOBS sets its build's parallelism. Extra options go to the
# dashboard (--help).
set -euo pipefail
cd "$(dirname "$0")/.."

[[ -n "${MTB_BUILD_DIR:-}" ]] || scripts/setup-debian.sh

keep=0
networkmanager=1
window=1
[[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]] || window=0
args=()
for arg in "$@"; do
    case "$arg" in
        --keep) keep=1 ;;
        --no-networkmanager) networkmanager=0 ;;
        --screenshot | --screenshot=*)
            window=0
            args+=("$arg")
            ;;
        *) args+=("$arg") ;;
    esac
done

source scripts/private-bus.sh
work=$(mktemp -d)
cleanup() {
    private_bus_stop
    rm -rf "$work"
}
trap cleanup EXIT

private_bus_start "$work" || exit 1
address=$DBUS_SYSTEM_BUS_ADDRESS
private_bus_start_mock "$work" modemmanager/mock/modemmanager.py '{"Modems": [{}]}' || exit 1
if [[ $networkmanager -eq 1 ]]; then
    private_bus_start_mock "$work" modemmanager/mock/networkmanager.py '{}' \
        org.freedesktop.NetworkManager || exit 1
fi

if [[ $keep -eq 1 || $window -eq 1 ]]; then
    if [[ $networkmanager -eq 1 ]]; then
        echo "ModemManager and NetworkManager mocks on a private bus. In another terminal:"
    else
        echo "ModemManager mock on a private bus. In another terminal:"
    fi
    echo "  DBUS_SYSTEM_BUS_ADDRESS='$address' mmcli -m 0"
    if [[ $networkmanager -eq 1 ]]; then
        echo "  DBUS_SYSTEM_BUS_ADDRESS='$address' nmcli device"
    fi
fi

# The mock's SIM gets its access point from the settings, as an operator's section gives
# one: the provider database would offer several for its network. A --settings given
# comes later and wins.
printf '[ModemManager.Connect]\nApn=internet\n' >"$work/modem.ini"
args=(--settings "$work/modem.ini" ${args[@]+"${args[@]}"})
# A picture with NetworkManager shows the modem connected through it.
if [[ $networkmanager -eq 1 && $window -eq 0 ]]; then
    args=(--notify connect "${args[@]}")
fi
status=0
MTB_SCREENSHOT_NAME=mock-modem.png scripts/dashboard.sh --modem modemmanager \
    ${args[@]+"${args[@]}"} || status=$?
if [[ $keep -eq 1 ]]; then
    echo "The dashboard ended; the bus and the mocks stay until Ctrl+C."
    trap 'exit "$status"' INT TERM
    while true; do
        sleep 1
    done
fi
exit "$status"
