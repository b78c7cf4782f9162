#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the plug-in and the dashboard and starts the dashboard on the sample root.
# Without a display it renders a screenshot instead (build-rel-qt6/dashboard.png, or
# the file given with --screenshot). The plug-in's log goes to the window only;
# --verbose brings it back to the terminal. Extra options go to the dashboard (--help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

# The Qt 6 build that scripts/test.sh makes too.
preset=qt6
dir=build-rel-$preset
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target maintoolbar-dashboard \
    MainToolBarUIPlugin mtb_sim_translations mtb_dashboard_translations

# The terminal stays for the script's and the dashboard's own messages.
args=()
verbose=0
for arg in "$@"; do
    if [[ "$arg" == --verbose ]]; then
        verbose=1
    else
        args+=("$arg")
    fi
done
if [[ $verbose -eq 0 ]]; then
    args+=(--quiet)
fi
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    if [[ ! " ${args[*]} " =~ " --screenshot " ]]; then
        # Into the build folder: the source tree stays clean.
        shot="$PWD/$dir/dashboard.png"
        args+=(--screenshot "$shot")
        echo "No display found: rendering offscreen to $shot"
    fi
fi
exec "$dir/bin/maintoolbar-dashboard" "${args[@]}"
