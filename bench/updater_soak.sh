#!/usr/bin/env bash
# One background updater rendering every minute for a long while, clouds on and downloaded
# from a loopback server at nearly every render, on its own Xvfb in a throw-away home; its
# figures sampled every 30 s: resident memory, open files, threads, the files in its data and
# runtime folders and the size of its log. Meant for a sanitizer build as much as a Release one.
#
# Usage: bench/updater_soak.sh [MINUTES] [BUILD_DIR]     (defaults: 20, build-san)
# BUILD_DIR must hold vantrel-orbilune and vantrel-orbilune-render with their data
# (cmake --build BUILD_DIR --target vo_data vantrel-orbilune vantrel-orbilune-render).
# The samples go to standard output as they are taken, then the first and last of each figure.
# Exit status 0 when the updater lived to the end and ended cleanly on SIGTERM (a sanitizer's
# report on its way out is an exit status of its own); SOAK_KEEP=1 keeps the throw-away folder.
set -uo pipefail

minutes=${1:-20}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${2:-$here/../build-san}" && pwd) || exit 2
for program in "$build/vantrel-orbilune" "$build/vantrel-orbilune-render"; do
    [[ -x $program ]] || { echo "updater_soak: $program is missing; build it first" >&2; exit 2; }
done

source "$here/support/soak_home.sh"
soak_home updater_soak
mkdir -p "$XDG_CONFIG_HOME/vantrel-orbilune"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
work=$XDG_DATA_HOME/Vantrel\ Software/Orbilune
log=$XDG_DESKTOP_DIR/Vantrel\ Orbilune\ Log\ File.log

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>"$root/xvfb.err")
pids+=($!)
read -r -t 30 number <&3 || { echo "updater_soak: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number

# The server's clouds pictures (bench/support/soak_server.py: now fine, now late, cut short or
# of the wrong size), made by the renderer before the settings file exists.
"$build/vantrel-orbilune-render" --utc "2026-06-21 12:00" --size 2048x1024 --set DrawClouds=0 \
    --set AutoBM2=0 "$root/server/fine.jpg" >/dev/null || { echo "updater_soak: no clouds picture" >&2; exit 1; }
"$build/vantrel-orbilune-render" --utc "2026-06-21 12:00" --size 1024x512 --set DrawClouds=0 \
    --set AutoBM2=0 "$root/server/wrong.jpg" >/dev/null || exit 1
exec 4< <(exec python3 "$here/support/soak_server.py" "$root/server" 2>"$root/server.err")
pids+=($!)
read -r -t 30 port <&4 || { echo "updater_soak: the server did not start" >&2; exit 1; }
export VANTREL_ORBILUNE_VENDOR_URL=http://127.0.0.1:$port VANTREL_ORBILUNE_GEO_URL=http://127.0.0.1:$port

cat >"$XDG_CONFIG_HOME/vantrel-orbilune/registry" <<HIVE
[Software\\Vantrel\\Vantrel Orbilune]
"UpdateFreqMins"=dword:00000001
"DrawClouds"=dword:00000001
"EnableLog"=dword:00000001
"SrcImgPath"="$build/Earth by day - ocean ice.jpg"
"Src2ImgPath"="$build/Earth by night - city lights.jpg"
HIVE

"$build/vantrel-orbilune" /s 2>"$root/updater.err" &
updater=$!
pids+=("$updater")

# "RSS_KB FDS THREADS DATA_FILES RUNTIME_FILES LOG_BYTES" of the updater.
figures() {
    local rss
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$updater/status" 2>/dev/null) || return 1
    [[ -n $rss ]] || return 1
    echo "$rss $(ls "/proc/$updater/fd" 2>/dev/null | wc -l) $(ls "/proc/$updater/task" 2>/dev/null | wc -l)" \
        "$(find "$work" -type f 2>/dev/null | wc -l) $(find "$XDG_RUNTIME_DIR" -type f 2>/dev/null | wc -l)" \
        "$(stat -c %s "$log" 2>/dev/null || echo 0)"
}

echo "updater_soak: pid $updater, $minutes minutes, build $build"
echo "seconds rss_kb fds threads data_files runtime_files log_bytes renders downloads"
start=$(date +%s)
end=$((start + minutes * 60))
samples=$root/samples.txt
while (( $(date +%s) < end )); do
    now=$(figures) || { echo "updater_soak: the updater is gone"; break; }
    renders=$(cat "$log" "$log.1" 2>/dev/null | grep -c 'Current Image Path')
    downloads=$(cat "$log" "$log.1" 2>/dev/null | grep -c 'Attempting download')
    echo "$(( $(date +%s) - start )) $now ${renders:-0} ${downloads:-0}" | tee -a "$samples"
    # An old clouds picture: nearly every render downloads and checks a new one.
    [[ -f $work/clouds.jpg ]] && touch -d '-4 hours' "$work/clouds.jpg"
    sleep 30
done

alive=0
kill -0 "$updater" 2>/dev/null && alive=1
kill -TERM "$updater" 2>/dev/null
wait "$updater" 2>/dev/null
status=$?

# The figures compared are those between renders, after the first: the samples with the fewest
# threads (no render's threads) once a render was logged.
between=$(awk '$8 > 0' "$samples")
fewest=$(awk 'NR == 1 || $4 < m { m = $4 } END { print m }' <<<"$between")
read -r _ rss0 fd0 th0 data0 run0 log0 _ <<<"$(awk -v m="$fewest" '$4 == m' <<<"$between" | head -1)"
read -r _ rss1 fd1 th1 data1 run1 log1 _ <<<"$(awk -v m="$fewest" '$4 == m' <<<"$between" | tail -1)"
echo
echo "between renders, after the first to the last:"
echo "resident memory: $rss0 -> $rss1 KB; open files: $fd0 -> $fd1; threads: $th0 -> $th1"
echo "files in the data folder: $data0 -> $data1; in the runtime folder: $run0 -> $run1"
echo "log: $log0 -> $log1 bytes; $(cat "$log" "$log.1" 2>/dev/null | grep -c 'Cloud image accepted')" \
    "clouds accepted, $(cat "$log" "$log.1" 2>/dev/null | grep -c 'Cloud image rejected') rejected"
echo "the updater's status after SIGTERM: $status"
[[ -s $root/updater.err ]] && { echo "the updater said:"; tail -20 "$root/updater.err" | sed 's/^/  /'; }
(( alive && status == 0 )) || { SOAK_KEEP=1; exit 1; }
