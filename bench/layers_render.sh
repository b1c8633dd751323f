#!/usr/bin/env bash
# A whole render with every layer on (clouds, borders, time zones with their times, places)
# against the same render with all layers off, as whole processes, alternating. The clouds come
# from a fresh cached picture, so nothing is downloaded; the own-position marker is left off
# (it asks a network service).
#
# Builds nothing. Usage: bench/layers_render.sh BUILD_DIR [RUNS] [SIZE]
set -euo pipefail
[[ $# -ge 1 ]] || { sed -n '2,7p' "$0" >&2; exit 2; }
build=$(cd "$1" && pwd)
runs=${2:-7}
size=${3:-1920x1080}

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
cache="$XDG_DATA_HOME/Vantrel Software/Orbilune"
mkdir -p "$cache"
# Any 2:1 greyscale picture serves as clouds: the borders map will do.
cp "$build/Earth Borders.jpg" "$cache/clouds.jpg"

common=(--utc "2006-12-21 00:00" --size "$size" --set AutoBM2=0)
on=("${common[@]}" --set DrawClouds=1 --set DrawBorders=1 --set DrawZones=1 --set DrawLocations=1)
off=("${common[@]}" --set DrawClouds=0 --set DrawBorders=0 --set DrawZones=0 --set DrawLocations=0)

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
time_one() { /usr/bin/time -f "%e" "$build/vantrel-orbilune-render" "$@" "$home/out.jpg" 2>&1 >/dev/null | tail -1; }
: > "$home/on"; : > "$home/off"
for _ in $(seq "$runs"); do
    time_one "${on[@]}" >> "$home/on"
    time_one "${off[@]}" >> "$home/off"
done
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each at $size, interleaved"
echo "every layer on:  $(median < "$home/on") s"
echo "all layers off:  $(median < "$home/off") s"
