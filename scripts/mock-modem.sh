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
