#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Whole programs against their floors, timed with hyperfine; prints RATIO lines in the
# form scripts/bench.sh gathers, and exits non-zero when a program is missing.
#   maintoolbar-config on 10 to 100,000 items, with and without half of them removed,
#   against xmllint --noout on the same file: at most 3x.
#   The dashboard's cold start to its first painted frame on the sample root, against
#   a minimal QMainWindow with a QToolBar of the same buttons and icons: at most 1.25x.
# Usage: scripts/bench-programs.sh BUILD_DIR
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

# Mean times of two commands, in seconds.
compare() {
    local what=$1 goal=$2 subject=$3 floor=$4
    hyperfine -N --warmup 3 --min-runs 10 --export-json "$work/run.json" \
        --output=null "$subject" "$floor" >/dev/null 2>&1
    /usr/bin/python3 - "$work/run.json" "$what" "$goal" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))['results']
subject, floor = results[0]['mean'], results[1]['mean']
ratio = subject / floor
goal = float(sys.argv[3])
print('RATIO|%s|%.6g|%.6g|%.2f|%.2f|%s' % (sys.argv[2], subject, floor, ratio, goal,
                                          'ok' if ratio <= goal else 'MISSED'))
PY
}

for variant in "" "-half-removed"; do
    for n in 10 1000 10000 100000; do
        file="$work/items-$n$variant.xml"
        label="maintoolbar-config against xmllint --noout, $qt, $n items${variant/-half-removed/, half removed}"
        compare "$label" 3.0 "$dir/bin/maintoolbar-config $file common" "xmllint --noout $file" |
            tee -a "$work/tool$variant.txt"
    done
    # Linear: from 10,000 to 100,000 items the time grows at most as fast as xmllint's,
    # with 0.1 to spare.
    /usr/bin/python3 - "$work/tool$variant.txt" "$qt" "${variant/-half-removed/, half removed}" <<'PY'
import math, sys
rows = [line.split('|') for line in open(sys.argv[1]) if line.startswith('RATIO|')]
times = {int(r[1].split(', ')[2].split()[0]): (float(r[2]), float(r[3])) for r in rows}
small, large = times[10000], times[100000]
tool = math.log(large[0] / small[0]) / math.log(10)
floor = math.log(large[1] / small[1]) / math.log(10)
print('GROWTH|%s maintoolbar-config%s|10000 100000|%.2f|%.2f|%s' % (
    sys.argv[2], sys.argv[3], tool, floor, 'ok' if tool <= floor + 0.1 else 'MISSED'))
PY
done

export QT_QPA_PLATFORM=offscreen
compare "dashboard start to first frame against a minimal window, $qt" 1.25 \
    "$dir/bin/maintoolbar-dashboard --modem simulated --quiet --exit-after-first-frame" \
    "$dir/bin/bench_minimal_window samples/root"
