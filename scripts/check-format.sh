#!/usr/bin/env bash
# Checks that every C++ source the repository tracks keeps to .clang-format. Prints the files
# that differ and how to fix them; exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
    exit 0
fi

bad=()
for f in "${files[@]}"; do
    if ! "$formatter" --dry-run --Werror "$f" >/dev/null 2>&1; then
        bad+=("$f")
    fi
done

if [ ${#bad[@]} -ne 0 ]; then
    echo "check-format: ${#bad[@]} file(s) differ from .clang-format:" >&2
    printf '  %s\n' "${bad[@]}" >&2
    echo "check-format: run  $formatter -i <file>...  to fix them" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files keep to .clang-format"
