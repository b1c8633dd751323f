#!/usr/bin/env bash
# Checks that every C++ source the repository tracks keeps to .clang-format, with the major
# version of clang-format the tree is formatted with (other versions format some constructs
# differently). Prints the files that differ and how to fix them, and exits 1 when there is one;
# exits 2 when clang-format is of another version or fails on a file for any reason other than
# its format (an option it does not know, a file it cannot read), with what it said.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format}
wanted_major=14

version=$("$formatter" --version 2>&1) || {
    echo "check-format: $formatter does not run: $version" >&2
    exit 2
}
major=$(sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p' <<<"$version")
if [ "$major" != "$wanted_major" ]; then
    echo "check-format: the tree is formatted with clang-format $wanted_major; $formatter is: $version" >&2
    echo "check-format: install it (Debian 12: clang-format) or name it with CLANG_FORMAT=..." >&2
    exit 2
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
    exit 0
fi

# One line per file: "ok", "differs" or "failed: <what clang-format said>", on every core.
check_one() {
    local said
    if said=$("$formatter" --dry-run --Werror "$1" 2>&1 >/dev/null); then
        echo "ok $1"
    elif grep -q -- '-Wclang-format-violations' <<<"$said"; then
        echo "differs $1"
    else
        echo "failed $1: $(head -3 <<<"$said" | tr '\n' ' ')"
    fi
}
export -f check_one
export formatter
results=$(printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" bash -c \
    'for f in "$@"; do check_one "$f"; done' check_one)

failed=$(grep '^failed ' <<<"$results" || true)
if [ -n "$failed" ]; then
    echo "check-format: $formatter failed:" >&2
    sed 's/^failed /  /' <<<"$failed" >&2
    exit 2
fi
mapfile -t bad < <(sed -n 's/^differs //p' <<<"$results" | sort)
if [ ${#bad[@]} -ne 0 ]; then
    echo "check-format: ${#bad[@]} file(s) differ from .clang-format:" >&2
    printf '  %s\n' "${bad[@]}" >&2
    echo "check-format: run  $formatter -i <file>...  to fix them" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files keep to .clang-format"
