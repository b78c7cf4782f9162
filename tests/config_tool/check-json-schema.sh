#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Every --json output of maintoolbar-config, for a clean root, a root full of mistakes,
# a reading error, an unreadable input and a whole-file run, is valid against the
# documented schema, and nothing goes to standard error; and the schema is no empty
# promise: documents that break it are refused.
# Usage: check-json-schema.sh TOOL SCHEMA SAMPLE-ROOT FIXTURES-DIR
set -uo pipefail

tool=$1 schema=$2 root=$3 fixtures=$4
python=${MTB_PYTHON:-/usr/bin/python3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Exit status of validate for a document the schema refuses; any other non-zero status
# is the validator's own failure (Python's is 1), never taken for a refusal.
invalid=3

validate() { # FILE: exit 0 when valid, $invalid when refused
    "$python" - "$schema" "$1" "$invalid" <<'PY'
import json, sys
import jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.Draft7Validator.check_schema(schema)
errors = list(jsonschema.Draft7Validator(schema).iter_errors(json.load(open(sys.argv[2]))))
for error in errors[:5]:
    print(f"  {'/'.join(map(str, error.absolute_path))}: {error.message}", file=sys.stderr)
sys.exit(int(sys.argv[3]) if errors else 0)
PY
}

check() { # NAME EXPECTED-EXIT ARGS...
    local name=$1 expected=$2 status=0
    shift 2
    "$tool" --json "$@" >"$work/$name.json" 2>"$work/$name.err" || status=$?
    if [[ $status -ne $expected ]]; then
        echo "FAIL: $name: exit $status, expected $expected"
        failed=1
    fi
    if [[ -s "$work/$name.err" ]]; then
        echo "FAIL: $name: standard error is not empty:"
        cat "$work/$name.err"
        failed=1
    fi
    local valid=0
    validate "$work/$name.json" || valid=$?
    if [[ $valid -eq 0 ]]; then
        echo "ok: $name"
    elif [[ $valid -eq $invalid ]]; then
        echo "FAIL: $name: not valid against the schema"
        failed=1
    else
        echo "FAIL: $name: the validator failed (exit $valid)"
        failed=1
    fi
}

check sample-quillnet 0 "$root" Quillnet_C54
check sample-quiet 0 --quiet "$root" Brasko_C123
check mistakes 1 "$fixtures/mistakes_root"
check reading-error 1 "$fixtures/reading_error.xml"
check missing-file 1 "$work/no-such-Config.xml"
check all-sections 1 --all-sections --quiet "$root" "$fixtures/sample.xml" "$work/missing"

# What the runs must have said, read back from their JSON.
"$python" - "$work" <<'PY' || failed=1
import json, os, sys
work = sys.argv[1]
load = lambda name: json.load(open(os.path.join(work, name + ".json")))
problems = []
if load("sample-quillnet")["diagnostics"]:
    problems.append("the sample root has findings")
if not load("mistakes")["diagnostics"]:
    problems.append("the root of mistakes has no findings")
if load("missing-file")["diagnostics"][0]["code"] != "MTB028":
    problems.append("an unreadable input is not MTB028")
names = [(r.get("file", ""), r.get("customisationName")) for r in load("all-sections")["reports"]]
if [n for _, n in names] != ["common", "Quillnet_C54", "Brasko_C123"] * 2 + [None]:
    problems.append(f"--all-sections reported {names}")
for problem in problems:
    print("FAIL: " + problem)
sys.exit(1 if problems else 0)
PY

# Broken on purpose: each must be written, and refused.
broken_names=(no-version code severity unknown-key)
writer=0
"$python" - "$work/sample-quillnet.json" "$work" <<'PY' || writer=$?
import json, sys
document = json.load(open(sys.argv[1]))
def write(name, change):
    broken = json.loads(json.dumps(document))
    change(broken)
    json.dump(broken, open(f"{sys.argv[2]}/broken-{name}.json", "w"))
write("no-version", lambda d: d.pop("formatVersion"))
write("code", lambda d: d["diagnostics"].append(
    {"code": "X1", "severity": "warning", "line": 1, "column": 1, "message": "m"}))
write("severity", lambda d: d["diagnostics"].append(
    {"code": "MTB001", "severity": "note", "line": 1, "column": 1, "message": "m"}))
write("unknown-key", lambda d: d["toolItems"][0].update({"colour": "red"}))
PY
if [[ $writer -ne 0 ]]; then
    echo "FAIL: writing the broken documents failed (exit $writer)"
    failed=1
fi
for name in "${broken_names[@]}"; do
    broken="$work/broken-$name.json"
    if [[ ! -s "$broken" ]]; then
        echo "FAIL: broken-$name.json was never written"
        failed=1
        continue
    fi
    valid=0
    validate "$broken" 2>/dev/null || valid=$?
    if [[ $valid -eq 0 ]]; then
        echo "FAIL: the schema accepts broken-$name.json"
        failed=1
    elif [[ $valid -ne $invalid ]]; then
        echo "FAIL: broken-$name.json: the validator failed (exit $valid)"
        failed=1
    fi
done
# Every broken document the writer made is one of those checked.
written=$(find "$work" -maxdepth 1 -name 'broken-*.json' | wc -l)
if [[ $written -ne ${#broken_names[@]} ]]; then
    echo "FAIL: $written broken documents written, ${#broken_names[@]} checked"
    failed=1
fi
exit $failed
