#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the Debian package of the dashboard: scripts/package.sh [qt6|qt5]. The .deb
# lands in build-rel-<preset>/ (install it with sudo apt install ./build-rel-qt6/*.deb).
# MTB_JOBS overrides the build parallelism (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-qt6}
scripts/setup-debian.sh
cmake --preset "$preset"
cmake --build "build-rel-$preset" -j"${MTB_JOBS:-$(nproc)}"
cmake --build "build-rel-$preset" --target package
ls "build-rel-$preset"/*.deb
