#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the plug-in and the dashboard and starts the dashboard on the sample root.
# Without a display it renders a screenshot instead (docs/screenshots/now.png, or
# the file given with --screenshot). Extra options go to the dashboard (--help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

# The Qt 6 build that scripts/test.sh makes too.
preset=qt6
dir=build-rel-$preset
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target maintoolbar-dashboard \
    MainToolBarUIPlugin mtb_sim_translations

args=("$@")
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    if [[ ! " ${args[*]} " =~ " --screenshot " ]]; then
        mkdir -p docs/screenshots
        args+=(--screenshot docs/screenshots/now.png)
        echo "No display found: rendering offscreen to docs/screenshots/now.png"
    fi
fi
exec "$dir/bin/maintoolbar-dashboard" "${args[@]}"
