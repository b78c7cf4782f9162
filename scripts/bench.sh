#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the benchmarks (presets bench: Qt 6, and bench-qt5: Qt 5.15 with the KXmlGui
# peer), runs them all and prints one table: each comparison with the plug-in's time,
# the floor's, their ratio and the goal; how time grows with size; heap figures; then
# the configuration tool against xmllint and the dashboard's start against a minimal
# window (scripts/bench-programs.sh). Exits non-zero when any goal is missed or any
# comparison lacks a side.
# Usage: scripts/bench.sh [--smoke] [qt6|qt5 ...]   (default: both)
#   --smoke: the smallest size, one repetition, no program comparisons; fails only on a
#   comparison that lacks a side, so that CI sees the benchmark code still works.
# Extra Google Benchmark options go in MTB_BENCH_ARGS, e.g.
#   MTB_BENCH_ARGS=--benchmark_filter=Config scripts/bench.sh qt6
# MTB_JOBS overrides the build parallelism (default: nproc). Raw output of each run is
# kept in build-rel-bench*/bench-<name>.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=0
if [[ "${1:-}" == "--smoke" ]]; then
    smoke=1
    shift
fi

MTB_EXTRA_PACKAGES="libbenchmark-dev libkf5xmlgui-dev libxml2-utils hyperfine ${MTB_EXTRA_PACKAGES:-}" \
    scripts/setup-debian.sh

jobs=${MTB_JOBS:-$(nproc)}
versions=("$@")
[[ ${#versions[@]} -eq 0 ]] && versions=(qt6 qt5)
read -r -a extra <<<"${MTB_BENCH_ARGS:-}"
if [[ $smoke -eq 1 ]]; then
    args=(--mtb_smoke --benchmark_min_time=0.01 "${extra[@]}")
else
    # Repetitions in random order, the fastest counting: other load on the machine then
    # disturbs both sides of a comparison alike.
    args=(--benchmark_repetitions=3 --benchmark_enable_random_interleaving=true "${extra[@]}")
fi

results=$(mktemp)
trap 'rm -f "$results"' EXIT

failed=0
for version in "${versions[@]}"; do
    case "$version" in
        qt6) preset=bench dir=build-rel-bench ;;
        qt5) preset=bench-qt5 dir=build-rel-bench5 ;;
        *) echo "error: unknown Qt version '$version' (qt6 or qt5)" >&2; exit 2 ;;
    esac
    printf '\n==== Benchmarks: build (preset %s, %s) ====\n' "$preset" "$dir"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs" --target bench_config bench_toolbar bench_modemmanager bench_connect \
        bench_networkmanager bench_providers maintoolbar-config maintoolbar-dashboard bench_minimal_window \
        MainToolBarUIPlugin mtb_sim_translations
    for bench in bench_config bench_toolbar bench_modemmanager bench_connect bench_networkmanager bench_providers; do
        printf '\n==== Benchmarks: %s (%s) ====\n' "$bench" "$version"
        status=0
        QT_QPA_PLATFORM=offscreen "$dir/bin/$bench" "${args[@]}" >"$dir/bench-$bench.txt" 2>&1 ||
            status=$?
        grep -aoE '(RATIO|GROWTH|MEMORY|LIMIT)\|.*' "$dir/bench-$bench.txt" >>"$results" || true
        if [[ $status -ne 0 ]]; then
            echo "$bench ($version) exited with status $status (output: $dir/bench-$bench.txt)"
            failed=1
        fi
    done
    if [[ $smoke -eq 0 ]]; then
        scripts/bench-programs.sh "$dir" >>"$results" || failed=1
    fi
done

if [[ $smoke -eq 1 ]]; then
    # One short round says nothing of speed: its rows carry no verdict.
    sed -i -E 's/\|(ok|MISSED)$/|not judged/' "$results"
    printf '\n==== Smoke run: the goals are not judged ====\n'
fi
printf '\n==== Machine: %s cores, %s ====\n' "$(nproc)" \
    "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
awk -F'|' -v smoke="$smoke" '
    $1 == "RATIO" {
        if (!ratio++) {
            printf "\n%-78s %11s %11s %6s %6s  %s\n", "Comparison (plug-in / floor)",
                   "plug-in ms", "floor ms", "ratio", "goal", "result"
        }
        if ($3 == "-") {
            printf "%-78s %11s %11s %6s %6s  %s\n", $2, "-", "-", "-", $6, $7
        } else {
            printf "%-78s %11.3f %11.3f %6s %6s  %s\n", $2, $3 * 1000, $4 * 1000, $5, $6, $7
        }
        if ($7 == "MISSED") missed++
        if ($7 == "MISSING") missing++
    }
    $1 == "GROWTH" { growth[++g] = $0 }
    $1 == "MEMORY" { memory[++m] = $0 }
    $1 == "LIMIT" { limit[++l] = $0 }
    END {
        printf "\n%-50s %-10s %-12s %-12s %s\n", "Growth with size (exponent: 1 linear)",
               "sizes", "plug-in", "floor", "result"
        for (i = 1; i <= g; ++i) {
            split(growth[i], f, "|")
            printf "%-50s %-10s %-12s %-12s %s\n", f[2], f[3], f[4], f[5], f[6]
            if (f[6] == "MISSED") missed++
            if (f[6] == "MISSING") missing++
        }
        printf "\n%-78s %-16s %-16s %-7s %s\n", "Heap", "plug-in", "floor", "goal", "result"
        for (i = 1; i <= m; ++i) {
            split(memory[i], f, "|")
            printf "%-78s %-16s %-16s %-7s %s\n", f[2], f[3], f[4], f[5], f[6]
            if (f[6] == "MISSED") missed++
            if (f[6] == "MISSING") missing++
        }
        printf "\n%-78s %-16s %-16s %-7s %s\n", "Limit", "plug-in", "floor", "at most", "result"
        for (i = 1; i <= l; ++i) {
            split(limit[i], f, "|")
            printf "%-78s %-16s %-16s %-7s %s\n", f[2], f[3], f[4], f[5], f[6]
            if (f[6] == "MISSED") missed++
            if (f[6] == "MISSING") missing++
        }
        printf "\nGoals missed: %d\nComparisons missing a side: %d\n", missed, missing
        exit (missing > 0 || (missed > 0 && smoke == 0)) ? 1 : 0
    }' "$results" || failed=1
exit $failed
