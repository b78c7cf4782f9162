#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Whole programs against their floors, timed with hyperfine in interleaved rounds;
# prints ROUNDS and SLOPE lines in the form scripts/bench.sh gathers (see
# bench/BenchReport.h), and exits non-zero when a program is missing or fails.
#   maintoolbar-config on 10 to 100,000 items, with and without half of them removed,
#   against xmllint --noout on the same file: at most 3x.
#   The dashboard's cold start to its first painted frame on the sample root, against
#   a minimal QMainWindow with a QToolBar of the same buttons and icons: at most 1.25x.
# Usage: scripts/bench-programs.sh BUILD_DIR
# MTB_BENCH_ROUNDS sets the rounds (default 12), MTB_BENCH_RSS_LIMIT_MB the memory bound
# of each program (default 512): one that passes it is stopped, and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:?usage: scripts/bench-programs.sh BUILD_DIR}
for program in "$dir/bin/maintoolbar-config" "$dir/bin/maintoolbar-dashboard" \
    "$dir/bin/bench_minimal_window"; do
    if [[ ! -x "$program" ]]; then
        echo "error: $program is not built" >&2
        exit 1
    fi
done
for tool in hyperfine xmllint python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "error: $tool not found" >&2
        exit 1
    fi
done
qt=$(grep -q 'MTB_QT_MAJOR:STRING=5' "$dir/CMakeCache.txt" && echo "Qt 5" || echo "Qt 6")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The benchmark file of bench_config: N items, a tenth of them with an address, and
# optionally a section that removes every other item.
/usr/bin/python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
def document(n, remove):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n<config>\n  <function>\n'
           '    <toolbarblanksize>6</toolbarblanksize>\n    <logolink>true</logolink>\n'
           '    <logourl>www.example.com</logourl>\n'
           '    <maininterface>UI-HOME</maininterface>\n  </function>\n'
           '  <toolbar name="xframe">\n']
    for i in range(n):
        out.append('    <item type="" module="XFramePlugin" infixpos="" icon="icon%d" '
                   'icon2="" id="IDS_ITEM_%d" menu="">%d</item>\n' % (i, i, 43000 + i))
    out.append('  </toolbar>\n  <commandmap>\n')
    for i in range(0, n, 10):
        out.append('    <item id="%d" url="http://www.example.com/%d"/>\n' % (43000 + i, i))
    out.append('  </commandmap>\n')
    if remove:
        out.append('  <customize name="common">\n    <toolbar name="xframe">\n')
        for i in range(0, n, 2):
            out.append('      <item action="rem" id="IDS_ITEM_%d"/>\n' % i)
        out.append('    </toolbar>\n  </customize>\n')
    out.append('</config>\n')
    return ''.join(out)
for n in (10, 1000, 10000, 100000):
    for remove in (False, True):
        name = '%s/items-%d%s.xml' % (work, n, '-half-removed' if remove else '')
        with open(name, 'w') as f:
            f.write(document(n, remove))
PY

rounds=${MTB_BENCH_ROUNDS:-12}
rss_limit_mb=${MTB_BENCH_RSS_LIMIT_MB:-512}

# Runs hyperfine with the commands given, stopping it when one of its programs passes
# the memory bound: a runaway program is a failed run, not a full machine.
bounded_hyperfine() {
    hyperfine "$@" &
    local pid=$! child rss
    while kill -0 "$pid" 2>/dev/null; do
        for child in $(pgrep -P "$pid" || true); do
            rss=$(awk '/^VmRSS:/ {print int($2 / 1024)}' "/proc/$child/status" 2>/dev/null || echo 0)
            if [[ ${rss:-0} -gt $rss_limit_mb ]]; then
                echo "STOPPED|$(tr '\0' ' ' <"/proc/$child/cmdline" 2>/dev/null): resident memory ${rss} MB passed the bound of $rss_limit_mb MB" >>"$work/stopped"
                kill "$pid" "$child" 2>/dev/null || true
            fi
        done
        sleep 0.1
    done
    wait "$pid"
}

# One round of a comparison: both commands timed by hyperfine, next to each other, in
# the order that alternates from round to round; the median of each side's runs goes
# to "$work/rounds/<key>".
round() {
    local key=$1 index=$2 subject=$3 floor=$4
    local first=$subject second=$floor
    if (( index % 2 )); then
        first=$floor second=$subject
    fi
    if ! bounded_hyperfine -N --warmup 1 --runs 3 --export-json "$work/run.json" \
        --output=null "$first" "$second" >/dev/null 2>"$work/hyperfine.err"; then
        echo "error: hyperfine failed on $key: $(tail -n 3 "$work/hyperfine.err")" >&2
        echo "- -" >>"$work/rounds/$key"
        return 1
    fi
    /usr/bin/python3 - "$work/run.json" "$index" >>"$work/rounds/$key" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))['results']
first, second = results[0]['median'], results[1]['median']
subject, floor = (second, first) if int(sys.argv[2]) % 2 else (first, second)
print('%.6g %.6g' % (subject, floor))
PY
}

mkdir -p "$work/rounds"
export QT_QPA_PLATFORM=offscreen
failed=0
for ((index = 0; index < rounds; ++index)); do
    for variant in "" "-half-removed"; do
        for n in 10 1000 10000 100000; do
            file="$work/items-$n$variant.xml"
            round "tool$variant-$n" "$index" "$dir/bin/maintoolbar-config $file common" \
                "xmllint --noout $file" || failed=1
        done
    done
    round dashboard "$index" "$dir/bin/maintoolbar-dashboard --modem simulated --quiet --exit-after-first-frame" \
        "$dir/bin/bench_minimal_window samples/root" || failed=1
done

# ROUNDS lines: the tool within 3x of xmllint, the dashboard's start within 1.25x of the
# minimal window's; SLOPE lines: from 10,000 to 100,000 items the tool's time grows at
# most 0.1 faster than xmllint's.
/usr/bin/python3 - "$work/rounds" "$qt" <<'PY'
import os, sys
folder, qt = sys.argv[1], sys.argv[2]
def sides(key):
    pairs = [line.split() for line in open(os.path.join(folder, key))]
    return ' '.join(p[0] for p in pairs), ' '.join(p[1] for p in pairs)
for variant, label in (('', ''), ('-half-removed', ', half removed')):
    for n in (10, 1000, 10000, 100000):
        subject, floor = sides('tool%s-%d' % (variant, n))
        print('ROUNDS|maintoolbar-config against xmllint --noout, %s, %d items%s|3.000|'
              'median-of-ratios|%s|%s' % (qt, n, label, subject, floor))
    small, large = sides('tool%s-10000' % variant), sides('tool%s-100000' % variant)
    print('SLOPE|%s maintoolbar-config%s|10000 100000|margin 0.10|%s;%s|%s;%s' % (
        qt, label, small[0], large[0], small[1], large[1]))
subject, floor = sides('dashboard')
print('ROUNDS|dashboard start to first frame against a minimal window, %s|1.250|'
      'median-of-ratios|%s|%s' % (qt, subject, floor))
PY
cat "$work/stopped" 2>/dev/null || true
exit $failed
