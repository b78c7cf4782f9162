#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Formats every C++ file of the repository with its .clang-format.
# Usage: scripts/format.sh [--check]
#   --check: changes nothing; lists the files that need formatting and exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

MTB_EXTRA_PACKAGES="clang-format" scripts/setup-debian.sh

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--check" ]]; then
    if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
        grep -oE '^[^: ]+\.(cpp|h):' <<<"$report" | sort -u |
            sed 's/:$//; s/^/needs formatting: /' >&2 || true
        echo "error: run scripts/format.sh to format them" >&2
        exit 1
    fi
    echo "clang-format: ${#files[@]} files formatted"
else
    clang-format -i "${files[@]}"
fi
