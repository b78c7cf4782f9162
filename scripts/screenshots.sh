#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Renders the README's pictures again, offscreen, from the Qt 6 build: the dashboard left
# to right, connected, right to left, on Quillnet's section, on the ModemManager mock and
# connected through the NetworkManager mock, and the preview of Quillnet's toolbar. Nothing
# of the user's own settings is read or written, and the sample root is named as the
# source tree names it, samples/root. MTB_JOBS overrides the build parallelism (default:
# nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

preset=qt6
dir=build-rel-$preset
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${MTB_JOBS:-$(nproc)}" --target maintoolbar-dashboard \
    maintoolbar-config maintoolbar-preview MainToolBarUIPlugin mtb_sim_translations \
    mtb_dashboard_translations

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen
out=docs/screenshots

shot() { # NAME DASHBOARD-OPTIONS...
    local name=$1
    shift
    "$dir/bin/maintoolbar-dashboard" --modem simulated --root samples/root --size 1920x1080 \
        --screenshot "$out/$name.png" "$@"
    echo "$out/$name.png"
}

shot ltr
shot connected --notify connect
shot rtl --language ar
shot operator-quillnet --customize Quillnet_C54
scripts/mock-modem.sh --no-networkmanager --root samples/root --size 1600x1000 \
    --screenshot "$out/modemmanager.png"
echo "$out/modemmanager.png"
scripts/mock-modem.sh --root samples/root --size 1600x1000 --screenshot "$out/networkmanager.png"
echo "$out/networkmanager.png"
"$dir/bin/maintoolbar-config" --preview "$out/preview-quillnet.png" --width 2000 samples/root \
    Quillnet_C54
echo "$out/preview-quillnet.png"
