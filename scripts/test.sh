#!/usr/bin/env bash
# Builds the whole project and runs every test suite, against Qt 6 and Qt 5.15.
# Usage: scripts/test.sh [qt6|qt5 ...]   (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

jobs=$(nproc)
versions=("$@")
[[ ${#versions[@]} -eq 0 ]] && versions=(qt6 qt5)

for version in "${versions[@]}"; do
    case "$version" in
        qt6) major=6 ;;
        qt5) major=5 ;;
        *) echo "error: unknown Qt version '$version' (qt6 or qt5)" >&2; exit 2 ;;
    esac
    dir="build/$version"
    echo "==== Build and test against Qt $major ($dir) ===="
    cmake -S . -B "$dir" -G Ninja -DMTB_QT_MAJOR="$major" -DMTB_WERROR=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$dir" -j "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" -j "$jobs" --output-on-failure \
        --timeout 600
done
