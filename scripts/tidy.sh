#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Runs clang-tidy with the committed .clang-tidy on the plug-in, the configuration
# tool, the dashboard, the preview and the ModemManager device service and services,
# on the Qt 6 build (preset qt6), and on the headers they include from host/, src/,
# sim/, apps/, tools/ and modemmanager/ of this checkout. Any finding fails the run.
# MTB_JOBS overrides the parallelism (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

MTB_EXTRA_PACKAGES="clang-tidy" scripts/setup-debian.sh

jobs=${MTB_JOBS:-$(nproc)}
dir=build-rel-qt6
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if [[ -z "$tidy" ]]; then
    echo "error: run-clang-tidy not found (Debian package clang-tidy)" >&2
    exit 1
fi

printf '\n==== clang-tidy: configure and build (preset qt6, %s) ====\n' "$dir"
cmake --preset qt6 >/dev/null
# The generated moc files must exist for the sources that include them.
cmake --build --preset qt6 -j "$jobs"

mapfile -t files < <(ls src/VeveDivAdeZodiza/*.cpp tools/maintoolbar-config/*.cpp \
    apps/dashboard/*.cpp apps/preview/*.cpp modemmanager/devsrv/*.cpp modemmanager/services/*.cpp)
printf '\n==== clang-tidy: %d files ====\n' "${#files[@]}"
log="$dir/clang-tidy.log"
# This run-clang-tidy has no -warnings-as-errors: a finding is any warning it prints.
status=0
# Anchored at the checkout, so that where it lies does not change what is checked.
root=$(pwd -P)
header_filter="^$(printf '%s' "$root" | sed 's/[][\\.^$*+?(){}|]/\\&/g')/(host|src|sim|apps|tools|modemmanager)/"
"$tidy" -p "$dir" -j "$jobs" -quiet -header-filter="$header_filter" "${files[@]}" >"$log" 2>&1 ||
    status=$?
findings=$(grep -cE '(warning|error): ' "$log" || true)
if [[ $status -ne 0 || $findings -ne 0 ]]; then
    grep -E -A3 '(warning|error): ' "$log" || cat "$log"
    echo "error: clang-tidy: $findings findings (exit status $status); full output in $log" >&2
    exit 1
fi
printf '\n==== clang-tidy: no findings ====\n'
