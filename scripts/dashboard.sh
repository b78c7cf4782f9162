#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the plug-in and the dashboard and starts the dashboard on the sample root.
# Without a display it renders a screenshot instead (build-rel-qt6/dashboard.png, or
# the file given with --screenshot; MTB_SCREENSHOT_NAME names another file in the build
# folder). The plug-in's log goes to the window only; --verbose brings it back to the
# terminal. Extra options go to the dashboard (--help). MTB_BUILD_DIR runs the
# dashboard of a build made already, without set-up or build; MTB_JOBS sets the build's
# parallelism (default: nproc). The build's own output is kept in the build folder
# (dashboard-build.log) and shown only when the build fails.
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
    mkdir -p "$dir"
    log=$dir/dashboard-build.log
    if ! { cmake --preset "$preset" &&
        cmake --build --preset "$preset" -j "${MTB_JOBS:-$(nproc)}" --target maintoolbar-dashboard \
            MainToolBarUIPlugin mtb_sim_translations mtb_dashboard_translations; } >"$log" 2>&1; then
        cat "$log" >&2
        echo "error: the build failed (output above, and in $log)" >&2
        exit 1
    fi
fi

# The terminal stays for the script's and the dashboard's own messages: the dashboard
# echoes the plug-in's log only when asked (--verbose). The simulated host by name,
# whatever runs on this machine; a --modem given comes later and wins.
args=(--modem simulated "$@")
offscreen=1
for arg in "$@"; do
    # Usage and version need no window, and a picture asked for has its file already.
    case "$arg" in
        -h | -\? | --help | --help-all | -v | --version | --screenshot | --screenshot=*) offscreen=0 ;;
    esac
done
if [[ $offscreen -eq 1 && -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    # Into the build folder: the source tree stays clean.
    shot="$dir/${MTB_SCREENSHOT_NAME:-dashboard.png}"
    args+=(--screenshot "$shot")
    echo "No display found: rendering offscreen to $shot"
fi
exec "$dir/bin/maintoolbar-dashboard" "${args[@]}"
