#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# NetworkManager's own client reads the project's NetworkManager mock as it reads the
# daemon, and brings the modem's connection up and down on it: every command exits 0,
# prints no warning or error line, and shows what the mocks did. Both mocks run on one
# private bus; no NetworkManager daemon runs and no interface of the machine is touched.
set -euo pipefail

mm_template=$1
nm_template=$2
if ! command -v nmcli >/dev/null; then
    # CTest's skip code: nmcli comes with NetworkManager's daemon (network-manager).
    echo "SKIP: no nmcli here (Debian's network-manager)"
    exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-bus.sh"
work=$(mktemp -d)
cleanup() {
    private_bus_stop
    rm -rf "$work"
}
trap cleanup EXIT

private_bus_start "$work" || exit 1
private_bus_start_mock "$work" "$mm_template" '{"Modems": [{}]}' || exit 1
private_bus_start_mock "$work" "$nm_template" \
    '{"Connections": [{"id": "Quillnet", "apn": "internet", "timestamp": 5}]}' \
    org.freedesktop.NetworkManager || exit 1

failed=0
output=
check() {
    local status=0
    output=$(timeout 30 nmcli "$@" 2>&1) || status=$?
    if [[ $status -ne 0 ]] || grep -qiE "warning|critical|error" <<<"$output"; then
        echo "FAIL: nmcli $* (exit $status)"
        echo "$output"
        failed=1
    else
        echo "ok: nmcli $*"
    fi
}
showed() {
    local text=$1 what=$2
    if ! grep -qF -- "$text" <<<"$output"; then
        echo "FAIL: $what: no \"$text\" in"
        echo "$output"
        failed=1
    fi
}
# The device appears once the mock has found ModemManager's modem.
for _ in $(seq 100); do
    nmcli -t device 2>/dev/null | grep -q "^cdc-wdm0:gsm:" && break
    sleep 0.05
done

check -t device
showed "cdc-wdm0:gsm:disconnected:" "the modem's device"
check device show cdc-wdm0
showed "GENERAL.TYPE:                           gsm" "the device's type"
showed "GENERAL.STATE:                          30 (disconnected)" "the device's state"
check connection show
showed "Quillnet" "the stored connection"

check connection up Quillnet
showed "Connection successfully activated" "connection up"
check -t device
showed "cdc-wdm0:gsm:connected:Quillnet" "the device after connection up"
check device show cdc-wdm0
showed "100 (connected)" "the device's state after connection up"
showed "10.64.12.7/24" "the IPv4 address from the modem's bearer"
showed "10.64.0.1" "the DNS server from the modem's bearer"
mmcli -m 0 | grep -q "state: .*connected" ||
    { echo "FAIL: the ModemManager mock's modem is not connected"; failed=1; }

check connection down Quillnet
showed "successfully deactivated" "connection down"
check -t device
showed "cdc-wdm0:gsm:disconnected:" "the device after connection down"
mmcli -m 0 | grep -q "state: .*registered" ||
    { echo "FAIL: the ModemManager mock's modem did not disconnect"; failed=1; }

check connection up Quillnet
check device disconnect cdc-wdm0
showed "successfully disconnected" "device disconnect"
check -t device
showed "cdc-wdm0:gsm:disconnected:" "the device after device disconnect"
exit $failed
