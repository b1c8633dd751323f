#!/usr/bin/env bash
# The whole one-shot render with moonlight on (100 %, at the full Moon of 25 January 2024, 18:00
# UTC, the Moon up over most of the night side), with the Moon's and the Sun's marks as well, and
# with all of it off, as whole processes, alternating (off, on, marks, off, ...), each timed to
# the microsecond. The frame is that of whole_render.sh otherwise (shipped maps, no clouds, no
# monthly images, JPEG out). Prints the median wall time of each and the median of the ratios of
# neighbouring runs.
#
# Builds nothing. Usage: bench/moonlight_render.sh BUILD_DIR [RUNS] [SIZE]
set -euo pipefail
[[ $# -ge 1 ]] || { sed -n '2,9p' "$0" >&2; exit 2; }
build=$(cd "$1" && pwd)
runs=${2:-11}
size=${3:-1920x1080}

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

common=(--utc "2024-01-25 18:00" --size "$size" --set AutoBM2=0 --set DrawClouds=0)
off=("${common[@]}" --set MoonlightPercent=0)
on=("${common[@]}" --set MoonlightPercent=100)
marks=("${on[@]}" --set DrawMoon=1 --set DrawSunPoint=1)

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
time_one() {
    local start end
    start=$(date +%s%N)
    "$build/vantrel-orbilune-render" "$@" "$home/out.jpg" >/dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.4f\n", ns / 1e9 }'
}
: > "$home/off"; : > "$home/on"; : > "$home/marks"
for _ in $(seq "$runs"); do
    time_one "${off[@]}" >> "$home/off"
    time_one "${on[@]}" >> "$home/on"
    time_one "${marks[@]}" >> "$home/marks"
done
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each at $size, interleaved"
echo "moonlight off:            $(median < "$home/off") s"
echo "moonlight 100 %:          $(median < "$home/on") s"
echo "moonlight and both marks: $(median < "$home/marks") s"
echo "on / off, median of the pairs:    $(paste "$home/on" "$home/off" | awk '{print $1 / $2}' | median)"
echo "marks / off, median of the pairs: $(paste "$home/marks" "$home/off" | awk '{print $1 / $2}' | median)"
