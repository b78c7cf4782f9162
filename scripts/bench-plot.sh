#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Draws the verdicts of a benchmark run (the rounds that scripts/bench.sh keeps in
# build-rel-bench/bench-results.txt) as one picture: each row's median over its goal with
# its 95% interval, so that every goal lies on the line at 1; a growth row shows its slope
# over 1.25, or 1 plus its excess over the floor's slope less the margin. Red: MISSED,
# orange: unsure, green: ok. Heap rows are not drawn. Needs gnuplot (Debian: gnuplot-nox).
# Usage: scripts/bench-plot.sh RESULTS OUT.png [TITLE]
set -euo pipefail
cd "$(dirname "$0")/.."

results=${1:?usage: scripts/bench-plot.sh RESULTS OUT.png [TITLE]}
out=${2:?usage: scripts/bench-plot.sh RESULTS OUT.png [TITLE]}
title=${3:-Benchmark rows against their goals}
if ! command -v gnuplot >/dev/null; then
    echo "error: gnuplot not found (Debian: gnuplot-nox)" >&2
    exit 1
fi
data=$(mktemp)
trap 'rm -f "$data"' EXIT
scripts/bench-verdict.py --plot "$data" "$results" >/dev/null || true
rows=$(wc -l <"$data")
if [[ $rows -eq 0 ]]; then
    echo "error: $results holds no judged row" >&2
    exit 1
fi
height=$((rows * 14 + 120))
gnuplot <<GNUPLOT
set terminal pngcairo size 1300,$height font "DejaVu Sans,9"
set output "$out"
# Names are shown as they are: no "_" as a subscript.
set termoption noenhanced
set title "${title//\"/\'}"
set datafile separator "\t"
set xlabel "median / goal, with its 95% interval (1 = the goal)"
stats "$data" using 4 nooutput
set xrange [0:(STATS_max > 1.15 ? STATS_max * 1.05 : 1.2)]
set yrange [-1:$rows]
set ytics nomirror
set grid xtics
set key off
set lmargin 62
set arrow from 1, graph 0 to 1, graph 1 nohead lw 2 lc rgb "#444444"
colour(result) = result eq "MISSED" ? 0xcc0000 : (result eq "unsure" ? 0xe69500 : 0x2e8b2e)
plot "$data" using 2:1:3:4:(colour(stringcolumn(5))):ytic(6) \
    with xerrorbars pt 7 ps 0.8 lc rgb variable
GNUPLOT
echo "$out"
