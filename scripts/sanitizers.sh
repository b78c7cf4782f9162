#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Runs the whole test suite under AddressSanitizer + UndefinedBehaviorSanitizer with
# leak checking (Qt 6, clang-14), then the threading tests (CTest label "threads",
# the soak test among them) and the SIM's (label "sim", the genuine daemon's among them)
# under ThreadSanitizer. Any report fails the run.
# Usage: scripts/sanitizers.sh [asan|tsan ...]   (default: both, in that order)
# MTB_JOBS overrides the build and test parallelism (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

MTB_WITH_SANITIZERS=1 scripts/setup-debian.sh

jobs=${MTB_JOBS:-$(nproc)}
stages=("$@")
[[ ${#stages[@]} -eq 0 ]] && stages=(asan tsan)

banner() {
    printf '\n==== %s ====\n' "$*"
}

run_stage() {
    local preset=$1 what=$2
    local start=$SECONDS
    banner "$what: configure (preset $preset, build-rel-$preset)"
    cmake --preset "$preset" >/dev/null
    banner "$what: build"
    cmake --build --preset "$preset" -j "$jobs"
    banner "$what: test"
    # The test preset selects the tests and the offscreen platform; the sanitizer
    # options and suppressions come with each test (cmake/MtbHelpers.cmake).
    ctest --preset "$preset" -j "$jobs" --timeout 1800 --no-tests=error
    banner "$what: passed in $((SECONDS - start)) s"
}

for stage in "${stages[@]}"; do
    case "$stage" in
        asan) run_stage asan "AddressSanitizer + UBSan + LeakSanitizer, whole suite" ;;
        tsan) run_stage tsan "ThreadSanitizer, tests labelled threads or sim" ;;
        *) echo "error: unknown stage '$stage' (asan or tsan)" >&2; exit 2 ;;
    esac
done
banner "Sanitizer stages passed: ${stages[*]}"
