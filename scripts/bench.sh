#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the benchmarks (presets bench: Qt 6, and bench-qt5: Qt 5.15 with the KXmlGui
# peer), runs them all and prints one table: each comparison's median ratio of the
# plug-in to its floor over interleaved rounds, with its 95% interval and the goal; how
# time grows with size; heap figures; then the configuration tool against xmllint and
# the dashboard's start against a minimal window (scripts/bench-programs.sh). A goal is
# MISSED only when the whole interval lies above it, "unsure" when the interval holds
# it (scripts/bench-verdict.py). Exits non-zero on a MISSED row, a row that lacks a
# side, and a benchmark process that failed or passed its memory bound.
# Usage: scripts/bench.sh [--smoke] [qt6|qt5 ...]   (default: both)
#   --smoke: the smallest sizes, two rounds, no program comparisons; judges no goal and
#   fails only on a row that lacks a side, so that CI sees the benchmark code still works.
# Extra Google Benchmark options go in MTB_BENCH_ARGS, e.g.
#   MTB_BENCH_ARGS=--benchmark_filter=Config scripts/bench.sh qt6
# MTB_BENCH_ROUNDS sets the rounds (default 12), MTB_BENCH_RSS_LIMIT_MB the memory bound
# of every benchmark process (default 512). MTB_JOBS overrides the build parallelism
# (default: nproc). Raw output of each run is kept in build-rel-bench*/bench-<name>.txt,
# the rounds of all in build-rel-bench/bench-results.txt, which scripts/bench-plot.sh
# draws.
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=0
if [[ "${1:-}" == "--smoke" ]]; then
    smoke=1
    shift
fi

MTB_EXTRA_PACKAGES="libbenchmark-dev libkf5xmlgui-dev libxml2-utils hyperfine procps gnuplot-nox ${MTB_EXTRA_PACKAGES:-}" \
    scripts/setup-debian.sh

jobs=${MTB_JOBS:-$(nproc)}
versions=("$@")
[[ ${#versions[@]} -eq 0 ]] && versions=(qt6 qt5)
read -r -a extra <<<"${MTB_BENCH_ARGS:-}"
export MTB_BENCH_ROUNDS=${MTB_BENCH_ROUNDS:-12}
export MTB_BENCH_RSS_LIMIT_MB=${MTB_BENCH_RSS_LIMIT_MB:-512}
limits=(--mtb_rss_limit_mb="$MTB_BENCH_RSS_LIMIT_MB")
if [[ $smoke -eq 1 ]]; then
    args=(--mtb_smoke --benchmark_min_time=0.01 "${limits[@]}" "${extra[@]}")
else
    # Each side of a comparison runs once a round, next to the other; a run lasts at
    # least 0.2 s, so that one pass of the largest sizes is never all a run measures.
    args=(--mtb_rounds="$MTB_BENCH_ROUNDS" --benchmark_min_time=0.2 "${limits[@]}" "${extra[@]}")
fi

out=build-rel-bench
mkdir -p "$out"
results=$out/bench-results.txt
: >"$results"
load() { cut -d' ' -f1-3 /proc/loadavg; }
load_start=$(load)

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
        grep -aoE '(ROUNDS|SLOPE|LIMIT|MEMORY|STOPPED)\|.*' "$dir/bench-$bench.txt" >>"$results" || true
        if [[ $status -ne 0 ]]; then
            echo "$bench ($version) exited with status $status (output: $dir/bench-$bench.txt)"
            grep -a '^benchmark stopped' "$dir/bench-$bench.txt" || true
            failed=1
        fi
    done
    if [[ $smoke -eq 0 ]]; then
        scripts/bench-programs.sh "$dir" >>"$results" || failed=1
    fi
done

printf '\n==== Machine: %s cores, %s; load average (1, 5, 15 min) %s at the start, %s at the end ====\n' \
    "$(nproc)" "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')" \
    "$load_start" "$(load)"
verdict=(scripts/bench-verdict.py)
[[ $smoke -eq 1 ]] && verdict+=(--smoke)
"${verdict[@]}" "$results" || failed=1
exit $failed
