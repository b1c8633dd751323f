#!/usr/bin/env bash
# Builds every libFuzzer target with Clang and runs each in turn, then prints one line a target:
# the inputs it ran, the code it reached (libFuzzer's "cov", edges, and "ft", features), the
# size of its corpus, and the crashes it found.
#
#   bench/fuzz.sh [seconds]     seconds per target, 60 unless given (or FUZZ_SECONDS)
#
# The build goes to build-fuzz (FUZZ_BUILD), apart from the ordinary one. Each target keeps
# its corpus in build-fuzz/fuzz/<target>/corpus, so a second run starts where the last ended;
# inputs that crash are written to build-fuzz/fuzz/<target>/ and the whole output of a run is in
# build-fuzz/fuzz/<target>/log. Exits with 1 when any target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-60}}"
build="${FUZZ_BUILD:-build-fuzz}"
jobs="${JOBS:-$(nproc)}"

scripts/install-deps.sh --fuzz
export CCACHE_BASEDIR="$PWD"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVO_BUILD_BENCHMARKS=OFF >/dev/null

shift || true
if [ $# -gt 0 ]; then
  targets=("$@")
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
else
  cmake --build "$build" -j "$jobs" --target fuzz_targets
  mapfile -t targets < <(grep -v '^$' "$build/fuzz_targets.txt")
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets (is the compiler Clang?)" >&2
  exit 1
fi

# Options of one target.
options_of() {
  case "$1" in
  hive_fuzz)
    # The settings file: inputs up to 64 KiB, and no allocation above 1 MiB. Reading it may take
    # a few times its bytes, not a hundred bytes a line: 12,000 empty lines must not need a
    # 1.5 MB array. The seeds are the shapes a hostile file takes: many empty lines, many short
    # section headers, many copies of one value.
    echo -max_len=65536 -malloc_limit_mb=1 -rss_limit_mb=1024
    ;;
  esac
}

# Seeds of one target's corpus, made afresh (they are generated, not kept in the tree).
seed() {
  local corpus="$1/corpus"
  case "$2" in
  hive_fuzz)
    awk 'BEGIN { for (i = 0; i < 12000; i++) print "" }' >"$corpus/seed-empty-lines"
    awk 'BEGIN { for (i = 0; i < 6000; i++) print "[]" }' >"$corpus/seed-section-headers"
    awk 'BEGIN { print "[Software\\Vantrel\\Vantrel Orbilune]"
                 for (i = 0; i < 1500; i++) print "\"UpdateFreqMins\"=dword:0000002d" }' \
      >"$corpus/seed-copies-of-one-value"
    ;;
  esac
}

summary=()
failed=0
for target in "${targets[@]}"; do
  dir="$build/fuzz/$target"
  mkdir -p "$dir/corpus"
  seed "$dir" "$target"
  read -r -a extra <<<"$(options_of "$target")"
  echo "fuzz: $target for ${seconds}s" >&2
  status=0
  # A time-out of 10 s for one input reports a hang as a finding; leaks are findings too.
  "$build/tests/$target" "$dir/corpus" -max_total_time="$seconds" -timeout=10 "${extra[@]}" \
    -print_final_stats=1 -artifact_prefix="$dir/" >"$dir/log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
  progress=$(grep -E '^#[0-9]+.* cov: ' "$dir/log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$progress")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$progress")
  corpus=$(find "$dir/corpus" -type f | wc -l)
  crashes=$(find "$dir" -maxdepth 1 -type f \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  line="$target: runs ${runs:-?}, cov ${cov:-?}, ft ${ft:-?}, corpus $corpus, crashes $crashes"
  if [ "$status" -ne 0 ]; then
    line+=" (exit $status; see $dir/log)"
    failed=1
  fi
  summary+=("$line")
done

printf '%s\n' "${summary[@]}"
exit "$failed"
