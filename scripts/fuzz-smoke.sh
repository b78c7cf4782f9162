#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the libFuzzer targets (preset fuzz: clang-14, ASan + UBSan) and runs each for
# a short while on a copy of its seed corpus. A crash, a sanitizer report or a broken
# invariant fails the run; the reproducer is left in build-rel-fuzz/fuzz-work/<target>/.
# Usage: scripts/fuzz-smoke.sh [seconds per target]   (default 60)
# MTB_JOBS overrides the build parallelism (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

MTB_WITH_SANITIZERS=1 scripts/setup-debian.sh

seconds=${1:-60}
jobs=${MTB_JOBS:-$(nproc)}
dir=build-rel-fuzz
supp=$PWD/.sanitizers

printf '\n==== Fuzz: configure and build (preset fuzz, %s) ====\n' "$dir"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_config fuzz_notify fuzz_providers

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$supp/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp

failed=()
for target in config notify providers; do
    work=$dir/fuzz-work/$target
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    # New inputs go to the copy; the committed seeds stay as they are.
    cp -r "fuzz/corpus/$target/." "$work/corpus/"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$work/artifacts/")
    if [[ $target == config || $target == providers ]]; then
        args+=(-dict=fuzz/xml.dict -max_len=16384)
    fi
    printf '\n==== Fuzz: fuzz_%s for %s s ====\n' "$target" "$seconds"
    if ! "$dir/bin/fuzz_$target" "${args[@]}" "$work/corpus" 2>"$work/log.txt"; then
        tail -n 60 "$work/log.txt"
        failed+=("fuzz_$target")
        continue
    fi
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log.txt" || true
done

if [[ ${#failed[@]} -gt 0 ]]; then
    printf '\n==== Fuzz: FAILED: %s (artifacts under %s/fuzz-work) ====\n' "${failed[*]}" "$dir"
    exit 1
fi
printf '\n==== Fuzz: every target ran %s s without a finding ====\n' "$seconds"
