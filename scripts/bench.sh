#!/usr/bin/env bash
# Builds the benchmarks (presets bench: Qt 6, and bench-qt5: Qt 5.15 with the KXmlGui
# peer), runs them all and prints one table: each comparison with the plug-in's time,
# the baseline's, their ratio and the goal; how time grows with size; heap figures.
# Usage: scripts/bench.sh [qt6|qt5 ...]   (default: both)
# Extra Google Benchmark options go in MTB_BENCH_ARGS, e.g.
#   MTB_BENCH_ARGS=--benchmark_filter=Config scripts/bench.sh qt6
# MTB_JOBS overrides the build parallelism (default: nproc). Raw output of each run is
# kept in build-rel-bench*/bench-<name>.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

MTB_EXTRA_PACKAGES="libbenchmark-dev libkf5xmlgui-dev ${MTB_EXTRA_PACKAGES:-}" \
    scripts/setup-debian.sh

jobs=${MTB_JOBS:-$(nproc)}
versions=("$@")
[[ ${#versions[@]} -eq 0 ]] && versions=(qt6 qt5)
read -r -a extra <<<"${MTB_BENCH_ARGS:-}"
# Repetitions in random order, the fastest counting: other load on the machine then
# disturbs both sides of a comparison alike.
args=(--benchmark_repetitions=3 --benchmark_enable_random_interleaving=true "${extra[@]}")

results=$(mktemp)
trap 'rm -f "$results"' EXIT

for version in "${versions[@]}"; do
    case "$version" in
        qt6) preset=bench dir=build-rel-bench ;;
        qt5) preset=bench-qt5 dir=build-rel-bench5 ;;
        *) echo "error: unknown Qt version '$version' (qt6 or qt5)" >&2; exit 2 ;;
    esac
    printf '\n==== Benchmarks: build (preset %s, %s) ====\n' "$preset" "$dir"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs" --target bench_config bench_toolbar
    for bench in bench_config bench_toolbar; do
        printf '\n==== Benchmarks: %s (%s) ====\n' "$bench" "$version"
        QT_QPA_PLATFORM=offscreen "$dir/bin/$bench" "${args[@]}" >"$dir/bench-$bench.txt" 2>&1
        grep -aoE '(RATIO|GROWTH|MEMORY)\|.*' "$dir/bench-$bench.txt" >>"$results" || true
    done
done

printf '\n==== Machine: %s cores, %s ====\n' "$(nproc)" \
    "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
awk -F'|' '
    $1 == "RATIO" {
        if (!ratio++) {
            printf "\n%-70s %12s %12s %7s %6s  %s\n", "Comparison (plug-in / baseline)",
                   "plug-in ms", "baseline ms", "ratio", "goal", "result"
        }
        printf "%-70s %12.3f %12.3f %7s %6s  %s\n", $2, $3 * 1000, $4 * 1000, $5, $6, $7
        if ($7 == "MISSED") missed++
    }
    $1 == "GROWTH" { growth[++g] = $0 }
    $1 == "MEMORY" { memory[++m] = $0 }
    END {
        printf "\n%-40s %-22s %-18s %-18s %s\n", "Growth with size (exponent: 1 linear)",
               "sizes", "plug-in", "baseline", "result"
        for (i = 1; i <= g; ++i) {
            split(growth[i], f, "|")
            printf "%-40s %-22s %-18s %-18s %s\n", f[2], f[3], f[4], f[5], f[6]
            if (f[6] == "MISSED") missed++
        }
        printf "\n%-70s %s\n", "Heap", "value"
        for (i = 1; i <= m; ++i) {
            split(memory[i], f, "|")
            printf "%-70s %s\n", f[2], f[3]
        }
        printf "\nGoals missed: %d\n", missed
    }' "$results"
