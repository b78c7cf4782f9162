#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the whole project and runs every test suite, against Qt 6 and Qt 5.15, through
# the CMake presets qt6 and qt5 (build folders build-rel-qt6 and build-rel-qt5).
# Usage: scripts/test.sh [qt6|qt5 ...]   (default: both)
# MTB_JOBS overrides the build and test parallelism (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

jobs=${MTB_JOBS:-$(nproc)}
versions=("$@")
[[ ${#versions[@]} -eq 0 ]] && versions=(qt6 qt5)

for version in "${versions[@]}"; do
    case "$version" in
        qt6) major=6 ;;
        qt5) major=5 ;;
        *) echo "error: unknown Qt version '$version' (qt6 or qt5)" >&2; exit 2 ;;
    esac
    echo "==== Build and test against Qt $major (preset $version, build-rel-$version) ===="
    # The presets turn warnings into errors already; said here too, since this is the
    # build CI gates on.
    cmake --preset "$version" -DMTB_WERROR=ON >/dev/null
    cmake --build --preset "$version" -j "$jobs"
    # The test preset runs on the offscreen platform and prints the output of failures.
    ctest --preset "$version" -j "$jobs" --timeout 600
done
