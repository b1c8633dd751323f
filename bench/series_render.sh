#!/usr/bin/env bash
# A series of pictures, timed as a whole process: vantrel-orbilune-render --series against
# xplanet's own series (-num_times) of the same frames (rectangular projection, the shipped
# 4096 x 2048 maps, from 2006-12-21 00:00 UTC, centred on longitude 0, terminator on, no
# clouds, JPEG out). Two cases:
#   plain    monthly images off, one hour between pictures; xplanet with the day and night maps
#   monthly  monthly images blended for each picture's date, one day between pictures; xplanet
#            with the plain day map and the night map
# The two commands alternate (A, B, A, B, ...) so that both see the same load on the machine.
# Prints, per case, the median wall time per picture of each, their ratio and the median peak
# RSS, and what the series kept between its pictures.
#
# Builds nothing. Usage:
#   bench/series_render.sh BUILD_DIR [RUNS] [PICTURES] [SIZE]
#     BUILD_DIR  a Release build folder holding vantrel-orbilune-render and the shipped data
#     RUNS       runs per command and case (default 7)
#     PICTURES   pictures per series (default 12)
#     SIZE       output size (default 1920x1080)
# Environment: XPLANET=/path/to/xplanet (default: from PATH; skipped if missing),
#              CASES="plain monthly" (default both), KEEP=1 keeps the temporary folder.
# xplanet runs with -wait 0 (else it sleeps 300 s between pictures); its clock then hardly
# moves, so its pictures show nearly one instant, but each is drawn anew all the same.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    sed -n '2,22p' "$0" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-7}
pictures=${3:-12}
size=${4:-1920x1080}
w=${size%x*} h=${size#*x}
cases=(${CASES:-plain monthly})

bench_name=series-render
required=("$build/bm2/01.jpg")
source "$(dirname "${BASH_SOURCE[0]}")/support/versus_xplanet.sh"

# run NAME INDEX COMMAND...: one timed run, "seconds kilobytes" appended to NAME.txt; the
# outputs of the run are removed after it.
run() {
    local name=$1 index=$2
    shift 2
    if ! timed "$tmp/$name.txt" "$@"; then
        echo "$name run $index failed:" >&2
        cat "$tmp/stderr" >&2
        exit 1
    fi
    written=$(find "$tmp/out" -name '*.jpg' | wc -l)
    [[ $written == "$pictures" ]] || echo "warning: $name wrote $written pictures" >&2
    rm -f "$tmp/out"/*.jpg
}

median() { # column of the file: 1 seconds, 2 kilobytes
    sort -n -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%g\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each," \
    "interleaved; $pictures pictures of $size a series"
printf '%-8s %-24s %12s %14s %s\n' case program "s / picture" "peak RSS" "(medians)"
for case in "${cases[@]}"; do
    if [[ $case == plain ]]; then
        set_bm2=0 step=60 warp=3600
    else
        set_bm2=1 step=1440 warp=86400
    fi
    ourArgs=(--utc "2006-12-21 00:00" --size "$size" --set AutoBM2=$set_bm2 --set DrawClouds=0
        --series "$pictures" --step "$step")
    for ((i = 1; i <= runs; ++i)); do
        run "ours-$case" "$i" "$ours" "${ourArgs[@]}" "$tmp/out/a.jpg"
        if [[ -n $xplanet ]]; then
            run "xplanet-$case" "$i" "$xplanet" -config "$tmp/xplanet.conf" -body earth \
                -projection rectangular -longitude 0 -latitude 0 -geometry "${w}x${h}" \
                -date 20061221.000000 -num_times "$pictures" -wait 0 -timewarp "$warp" \
                -output "$tmp/out/x.jpg"
        fi
    done
    for name in ours xplanet; do
        [[ -f $tmp/$name-$case.txt ]] || continue
        label=$([[ $name == ours ]] && echo vantrel-orbilune-render || echo xplanet)
        printf '%-8s %-24s %12.4f %11s KB\n' "$case" "$label" \
            "$(median "$tmp/$name-$case.txt" 1 | awk -v n="$pictures" '{ print $1 / n }')" \
            "$(median "$tmp/$name-$case.txt" 2)"
    done
    if [[ -f $tmp/xplanet-$case.txt ]]; then
        awk -v a="$(median "$tmp/ours-$case.txt" 1)" -v b="$(median "$tmp/xplanet-$case.txt" 1)" \
            -v c="$case" 'BEGIN { if (b > 0) printf "%-8s ours / xplanet per picture: %.3f\n", c, a / b }'
    fi
    kept=$("$ours" "${ourArgs[@]}" --log "$tmp/out/a.jpg" 2>&1 >/dev/null |
        grep -o 'kept [0-9.]* MiB' || true)
    rm -f "$tmp/out"/*.jpg
    echo "$case     the series ${kept:-kept ?} of pixels between its pictures (besides the one being written)"
done
