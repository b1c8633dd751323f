#!/usr/bin/env bash
# Whole one-shot render, timed as a whole process: vantrel-orbilune-render against xplanet
# rendering the same frame (rectangular projection, the shipped day and night maps of
# 4096 x 2048, 2006-12-21 00:00 UTC, centred on longitude 0, terminator on, no clouds, JPEG out).
# The two commands alternate (A, B, A, B, ...) so that both see the same load on the machine.
# Prints the median wall time and median peak RSS of each, per output size, and the median of
# the pairs' ratios.
#
# Builds nothing. Usage:
#   bench/whole_render.sh BUILD_DIR [RUNS] [SIZE ...]
#     BUILD_DIR  a Release build folder holding vantrel-orbilune-render and the shipped data
#     RUNS       runs per command and size (default 7)
#     SIZE       output sizes (default 1920x1080 3840x2160); 1x1 shows the start-up baseline
# Environment: XPLANET=/path/to/xplanet (default: from PATH; skipped if missing),
#              KEEP=1 keeps the temporary folder (outputs and raw timings) and prints its path.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    sed -n '2,15p' "$0" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-7}
shift $(( $# >= 2 ? 2 : 1 ))
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(1920x1080 3840x2160)

bench_name=whole-render
required=()
source "$(dirname "${BASH_SOURCE[0]}")/support/versus_xplanet.sh"

# run NAME SIZE INDEX COMMAND...: one timed run, "seconds kilobytes" appended to NAME-SIZE.txt.
run() {
    local name=$1 size=$2 index=$3
    shift 3
    if ! timed "$tmp/$name-$size.txt" "$@"; then
        echo "$name $size run $index failed:" >&2
        cat "$tmp/stderr" >&2
        exit 1
    fi
}

median() { # column of the file: 1 seconds, 2 kilobytes
    sort -n -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%g\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The size of a written JPEG, read from its frame header.
jpeg_size() {
    file -b "$1" | grep -o '[0-9]\+x[0-9]\+' | tail -n 1
}

date_xplanet=20061221.000000
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each, interleaved"
printf '%-10s %-22s %10s %12s %s\n' size program "wall (s)" "peak RSS" "(medians)"
for size in "${sizes[@]}"; do
    w=${size%x*} h=${size#*x}
    for ((i = 1; i <= runs; ++i)); do
        run ours "$size" "$i" "$ours" --utc "2006-12-21 00:00" --size "$size" \
            --set AutoBM2=0 --set DrawClouds=0 "$tmp/out/ours-$size.jpg"
        if [[ -n $xplanet ]]; then
            run xplanet "$size" "$i" "$xplanet" -config "$tmp/xplanet.conf" -body earth \
                -projection rectangular -longitude 0 -latitude 0 -geometry "${w}x${h}" \
                -date "$date_xplanet" -num_times 1 -output "$tmp/out/xplanet-$size.jpg"
        fi
    done
    for name in ours xplanet; do
        [[ -f $tmp/$name-$size.txt ]] || continue
        written=$(jpeg_size "$tmp/out/$name-$size.jpg")
        [[ $written == "$size" ]] || echo "warning: $name wrote $written, not $size" >&2
        label=$([[ $name == ours ]] && echo vantrel-orbilune-render || echo xplanet)
        printf '%-10s %-22s %10s %9s KB\n' "$size" "$label" \
            "$(median "$tmp/$name-$size.txt" 1)" "$(median "$tmp/$name-$size.txt" 2)"
    done
    if [[ -f $tmp/xplanet-$size.txt ]]; then
        awk -v a="$(median "$tmp/ours-$size.txt" 1)" -v b="$(median "$tmp/xplanet-$size.txt" 1)" \
            -v s="$size" 'BEGIN { if (b > 0) printf "%-10s ours / xplanet wall time: %.2f\n", s, a / b }'
        # The ratio of each pair of runs, side by side in time: the figure the goals are set in.
        paste "$tmp/ours-$size.txt" "$tmp/xplanet-$size.txt" |
            awk '$3 > 0 { print $1 / $3 }' >"$tmp/pairs-$size.txt"
        printf '%-10s ours / xplanet, median of the pairs: %.3f\n' "$size" \
            "$(median "$tmp/pairs-$size.txt" 1)"
    fi
done
