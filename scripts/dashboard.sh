#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the plug-in and the dashboard and starts the dashboard on the sample root.
# Without a display it renders a screenshot instead (build-rel-qt6/dashboard.png, or
# the file given with --screenshot; MTB_SCREENSHOT_NAME names another file in the build
# folder). The plug-in's log goes to the window only; --verbose brings it back to the
# terminal. Extra options go to the dashboard (--help). MTB_BUILD_DIR runs the
# dashboard of a build made already, without set-up or build.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -n "${MTB_BUILD_DIR:-}" ]]; then
    # A build made already (the tests' own): no set-up, no build.
    dir=$(cd "$MTB_BUILD_DIR" && pwd)
else
    scripts/setup-debian.sh
    # The Qt 6 build that scripts/test.sh makes too.
    preset=qt6
    dir=$PWD/build-rel-$preset
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)" --target maintoolbar-dashboard \
        MainToolBarUIPlugin mtb_sim_translations mtb_dashboard_translations
fi

# The terminal stays for the script's and the dashboard's own messages.
# The simulated host by name, whatever runs on this machine; a --modem given wins.
args=(--modem simulated)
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
        shot="$dir/${MTB_SCREENSHOT_NAME:-dashboard.png}"
        args+=(--screenshot "$shot")
        echo "No display found: rendering offscreen to $shot"
    fi
fi
# Outside a desktop session (a root shell, ssh) Qt warns about the missing runtime folder
# on every start; the dashboard keeps nothing there, so a private one in the build folder
# does.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR="$dir/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
exec "$dir/bin/maintoolbar-dashboard" "${args[@]}"
