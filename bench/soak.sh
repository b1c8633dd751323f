#!/usr/bin/env bash
# A long run of every program at once, on its own Xvfb in a throw-away home, then a check that
# nothing died, leaked or lost a setting.
#
# Usage: bench/soak.sh [MINUTES] [BUILD_DIR]     (defaults: 30, build-bench)
# BUILD_DIR must hold vantrel-orbilune, vantrel-orbilune-render, vantrel-orbilune-screensaver
# with their data, and bench/settings_writer_tool: cmake --build BUILD_DIR --target vo_data
# vantrel-orbilune vantrel-orbilune-render vantrel-orbilune-screensaver settings_writer_tool
# SOAK_KEEP=1 keeps the throw-away folder. Exit status 0 when every check passed.
#
# What runs for MINUTES:
# - two background updaters (`vantrel-orbilune /s`) in the same home on a GNOME session (its
#   wallpaper setting in GLib's keyfile settings store, with a schema of this script's own),
#   renders every minute,
#   clouds and "You are here" on, both servers a loopback server of this script whose pictures
#   are now fine, now late, truncated or of the wrong size; the clouds picture is made three
#   hours old every 30 s, so that nearly every render downloads a new one;
# - the screen saver drawing into a window of its own (made by xev);
# - the command-line renderer writing series of four pictures, old ones removed each round;
# - settings saved through the settings code every few seconds with random values
#   (bench/settings/settings_writer_tool), except those that keep the run as described;
# - a watch on the GNOME wallpaper setting: picture-uri and picture-uri-dark must name an
#   existing picture at every moment (bench/support/soak_desktop_watch.py).
set -uo pipefail

minutes=${1:-30}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${2:-$here/../build-bench}" && pwd) || exit 2
updater_bin=$build/vantrel-orbilune
render_bin=$build/vantrel-orbilune-render
saver_bin=$build/vantrel-orbilune-screensaver
writer_bin=$build/bench/settings_writer_tool
for program in "$updater_bin" "$render_bin" "$saver_bin" "$writer_bin"; do
    [[ -x $program ]] || { echo "soak: $program is missing; build it first" >&2; exit 2; }
done
for program in Xvfb xev python3 glib-compile-schemas; do
    command -v "$program" >/dev/null || { echo "soak: $program is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

source "$here/support/soak_home.sh"
soak_home soak
mkdir -p "$root/series"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY

# A GNOME session whose wallpaper setting lives in GLib's keyfile store in the throw-away home,
# with only the background schema of this script's own (the keys the GNOME way sets).
schemas=$root/schemas
mkdir -p "$schemas" "$root/no-system-data"
cat >"$schemas/soak.gschema.xml" <<'SCHEMA'
<schemalist>
  <enum id="soak.Style">
    <value nick="none" value="0"/><value nick="wallpaper" value="1"/><value nick="centered" value="2"/>
    <value nick="scaled" value="3"/><value nick="stretched" value="4"/><value nick="zoom" value="5"/>
    <value nick="spanned" value="6"/>
  </enum>
  <schema id="org.gnome.desktop.background" path="/org/gnome/desktop/background/">
    <key name="picture-uri" type="s"><default>''</default></key>
    <key name="picture-uri-dark" type="s"><default>''</default></key>
    <key name="picture-options" enum="soak.Style"><default>'zoom'</default></key>
  </schema>
</schemalist>
SCHEMA
glib-compile-schemas "$schemas" || { echo "soak: glib-compile-schemas failed" >&2; exit 2; }
export XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile GSETTINGS_SCHEMA_DIR=$schemas
export XDG_DATA_DIRS=$root/no-system-data
keyfile=$XDG_CONFIG_HOME/glib-2.0/settings/keyfile
work=$XDG_DATA_HOME/Vantrel\ Software/Orbilune
image=$work/Vantrel\ Orbilune\ Current\ Image.bmp
hive=$XDG_CONFIG_HOME/vantrel-orbilune/registry
failures=()
fail() { failures+=("$1"); echo "FAIL: $1"; }
say() { echo "[$(date +%H:%M:%S)] $*"; }

# The display.
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>"$root/xvfb.err")
xvfb=$!
pids+=("$xvfb")
read -r -t 30 number <&3 || { echo "soak: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number

# The server's pictures, made by the renderer before any settings file exists.
"$render_bin" --utc "2026-06-21 12:00" --size 2048x1024 --set DrawClouds=0 --set AutoBM2=0 \
    "$root/server/fine.jpg" >/dev/null || { echo "soak: no clouds picture" >&2; exit 1; }
"$render_bin" --utc "2026-06-21 12:00" --size 1024x512 --set DrawClouds=0 --set AutoBM2=0 \
    "$root/server/wrong.jpg" >/dev/null || exit 1
exec 4< <(exec python3 "$here/support/soak_server.py" "$root/server" 2>"$root/server.err")
server=$!
pids+=("$server")
read -r -t 30 port <&4 || { echo "soak: the server did not start" >&2; exit 1; }
export VANTREL_ORBILUNE_VENDOR_URL=http://127.0.0.1:$port VANTREL_ORBILUNE_GEO_URL=http://127.0.0.1:$port

# The settings that keep the run as described; the settings writer leaves them alone.
kept=(UpdateFreqMins Disabled NoBootUpdate NewMode DrawClouds GeoLocate GeoLatitude GeoLongitude
      AltUpdate EnableLog AutoBM2 SrcImgPath Src2ImgPath PathBorders PathZones PathLocations)
mkdir -p "$(dirname "$hive")"
cat >"$hive" <<HIVE
[Software\\Vantrel\\Vantrel Orbilune]
"UpdateFreqMins"=dword:00000001
"DrawClouds"=dword:00000001
"GeoLocate"=dword:00000001
"EnableLog"=dword:00000001
"SrcImgPath"="$build/Earth by day - ocean ice.jpg"
"Src2ImgPath"="$build/Earth by night - city lights.jpg"
"PathBorders"="$build/Earth Borders.jpg"
"PathZones"="$build/Time Zones.jpg"
"PathLocations"="$build/places.csv"
HIVE

# The process figures: resident memory (KB), open files and threads.
figures() { # PID -> "RSS FDS THREADS"
    local rss
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
    echo "$rss $(ls "/proc/$1/fd" 2>/dev/null | wc -l) $(ls "/proc/$1/task" 2>/dev/null | wc -l)"
}
wait_for_image() { # SECONDS
    local _
    for _ in $(seq $(($1 * 10))); do [[ -f $image ]] && return 0; sleep 0.1; done
    return 1
}
# The figures of PID between renders: over SECONDS, the last sample with the fewest threads (no
# render thread, and the worker threads of a render's parallel steps gone after their 30 s).
idle_figures() { # PID SECONDS
    local f best= _
    for _ in $(seq "$2"); do
        f=$(figures "$1") || break
        if [[ -z $best || ${f##* } -le ${best##* } ]]; then best=$f; fi
        sleep 1
    done
    echo "$best"
}

# The watch on the desktop's wallpaper setting, for the whole run.
stop=$root/stop
python3 "$here/support/soak_desktop_watch.py" "$keyfile" "$stop" "$root/desktop-watch.txt" \
    2>"$root/desktop-watch.err" &
watch=$!
pids+=("$watch")

# The two updaters, one after the other, each measured between its first and second renders.
# A second updater of the same user is allowed: both run in the same home.
declare -A base
updaters=()
for which in 1 2; do
    rm -f "$image"
    "$updater_bin" /s 2>"$root/updater$which.err" &
    updaters+=($!)
    pids+=($!)
    wait_for_image 120 || { fail "updater $which made no picture in 120 s"; exit 1; }
    say "updater $which (pid ${updaters[-1]}) as its first picture appears: RSS/fds/threads $(figures "${updaters[-1]}")"
    base[$which]=$(idle_figures "${updaters[-1]}" 40)
    say "updater $which after its first render: RSS/fds/threads ${base[$which]}"
done

# The screen saver in a window of xev's.
xev -geometry 640x360 -name soak >"$root/xev.out" 2>/dev/null &
xev_pid=$!
pids+=("$xev_pid")
for _ in $(seq 100); do grep -q 'Outer window is' "$root/xev.out" 2>/dev/null && break; sleep 0.1; done
window=$(sed -n 's/^Outer window is \(0x[0-9a-f]*\).*/\1/p' "$root/xev.out" | head -1)
[[ -n $window ]] || { fail "no window for the screen saver"; exit 1; }
"$saver_bin" -window-id "$window" 2>"$root/saver.err" &
saver=$!
pids+=("$saver")
sleep 3
base[saver]=$(figures "$saver")
say "screen saver (pid $saver) in window $window: RSS/fds/threads ${base[saver]}"

end=$(( $(date +%s) + minutes * 60 ))

# The command-line renderer, round after round.
(
    round=0 failed=0
    while [[ ! -e $stop ]]; do
        round=$((round + 1))
        rm -f "$root/series/"*
        if ! "$render_bin" --size 1280x720 --series 4 --step 90 "$root/series/frame.jpg" \
            >"$root/render.out" 2>"$root/render.err"; then
            failed=$((failed + 1))
            cp "$root/render.err" "$root/render-failed-$round.err"
        elif [[ $(ls "$root/series" | wc -l) != 4 ]]; then
            failed=$((failed + 1))
            echo "round $round: $(ls "$root/series")" >>"$root/render-missing.txt"
        fi
        echo "$round $failed" >"$root/render.count"
        sleep 5
    done
) &
render_loop=$!
pids+=("$render_loop")

# The settings writer, a save every 2 to 8 seconds.
(
    saves=0 failed=0
    while [[ ! -e $stop ]]; do
        if "$writer_bin" save "$RANDOM$RANDOM" "$root/expected.new" "${kept[@]}" >"$root/writer.out" 2>"$root/writer.err"; then
            mv "$root/expected.new" "$root/expected.txt"
            saves=$((saves + 1))
        else
            failed=$((failed + 1))
            cp "$root/writer.err" "$root/writer-failed-$saves.err"
        fi
        echo "$saves $failed" >"$root/writer.count"
        sleep $((2 + RANDOM % 7))
    done
) &
writer_loop=$!
pids+=("$writer_loop")

# The clouds picture made old and the figures sampled every 30 s.
say "running for $minutes minutes"
samples=$root/samples.txt
while (( $(date +%s) < end )); do
    for p in "${updaters[@]}" "$saver"; do
        echo "$(date +%s) $p $(figures "$p" || echo dead)" >>"$samples"
    done
    [[ -f $work/clouds.jpg ]] && touch -d '-4 hours' "$work/clouds.jpg"
    left=$(( end - $(date +%s) ))
    (( left > 0 )) && sleep $(( left < 30 ? left : 30 ))
done

# The loops end after their round; the updaters go on.
touch "$stop"
wait "$render_loop" "$writer_loop" "$watch"
say "loops stopped"

echo
echo "== checks"
for name in xvfb server updater1 updater2 saver xev; do
    case $name in
    xvfb) p=$xvfb ;; server) p=$server ;; updater1) p=${updaters[0]} ;;
    updater2) p=${updaters[1]} ;; saver) p=$saver ;; xev) p=$xev_pid ;;
    esac
    if kill -0 "$p" 2>/dev/null; then echo "alive: $name (pid $p)"; else fail "$name (pid $p) is gone"; fi
done

# The final figures of each updater between renders.
declare -A last
idle_figures "${updaters[0]}" 70 >"$root/last1" &
first=$!
idle_figures "${updaters[1]}" 70 >"$root/last2"
wait "$first"
last[1]=$(<"$root/last1")
last[2]=$(<"$root/last2")
last[saver]=$(figures "$saver")

for which in 1 2 saver; do
    read -r rss0 fd0 th0 <<<"${base[$which]}"
    read -r rss1 fd1 th1 <<<"${last[$which]:-0 0 0}"
    label=$([[ $which == saver ]] && echo "screen saver" || echo "updater $which")
    change=$(awk -v a="$rss0" -v b="$rss1" 'BEGIN { printf "%+.1f", (b - a) * 100 / a }')
    echo "$label: RSS $rss0 -> $rss1 KB ($change %), fds $fd0 -> $fd1, threads $th0 -> $th1"
    if [[ $which != saver ]]; then
        awk -v a="$rss0" -v b="$rss1" 'BEGIN { exit !(b > a * 1.10 || b < a * 0.90) }' &&
            fail "$label: resident memory moved more than 10 % ($change %)"
    fi
    (( fd1 > fd0 )) && fail "$label: $((fd1 - fd0)) more open files"
    (( th1 > th0 )) && fail "$label: $((th1 - th0)) more threads"
done
echo "largest RSS sampled (KB): $(awk '$3 != "dead" {if ($3 > m[$2]) m[$2] = $3} END {for (p in m) printf "pid %s %s  ", p, m[p]}' "$samples")"

# The desktop's setting named an existing picture at every check.
read -r _ checks _ named _ missing <"$root/desktop-watch.txt" 2>/dev/null
echo "desktop setting: ${checks:-no} checks, ${named:-0} naming a picture, ${missing:-?} naming a missing file"
if [[ -z ${checks:-} ]]; then
    fail "the watch on the desktop's setting reported nothing (see $root/desktop-watch.err)"
elif (( named == 0 )); then
    fail "the desktop's setting never named a picture"
elif (( missing > 0 )); then
    fail "the desktop's setting named a missing file $missing times: $(sed -n 2,4p "$root/desktop-watch.txt" | tr '\n' ' ')"
fi

if [[ -f $root/expected.txt ]]; then
    "$writer_bin" check "$root/expected.txt" || fail "the settings file lost or doubled a value"
else
    fail "no settings save succeeded"
fi

# A rejected clouds download stays beside the cache until the next download (documented).
log=$XDG_DESKTOP_DIR/Vantrel\ Orbilune\ Log\ File.log
last_clouds=$(grep -E 'Cloud image (rejected|accepted)' "$log" 2>/dev/null | tail -1)
leftovers=$(find "$root/home" \( -name '*.tmp' -o -name '*.download' -o -name '*.tmp.*' \) -printf '%P\n' |
    if [[ $last_clouds == *rejected* ]]; then grep -v '/clouds\.jpg\.download$'; else cat; fi)
if [[ -n $leftovers ]]; then
    fail "working files left: $leftovers"
elif [[ -e $work/clouds.jpg.download ]]; then
    echo "no .tmp or .download files but the clouds download the last attempt rejected"
else
    echo "no .tmp or .download files"
fi

read -r rounds render_failed <"$root/render.count"
read -r saves save_failed <"$root/writer.count"
echo "renderer: $rounds rounds of 4 pictures, $render_failed failed"
echo "settings writer: $saves saves, $save_failed failed"
(( render_failed > 0 )) && fail "$render_failed renderer rounds failed (see $root/render-failed-*.err)"
(( save_failed > 0 )) && fail "$save_failed settings saves failed"
echo "diagnostic log: $(grep -c 'Cloud image accepted' "$log" 2>/dev/null) cloud pictures accepted," \
     "$(grep -c 'Attempting download' "$log" 2>/dev/null) downloads tried," \
     "$(grep -c 'Internet Exception' "$log" 2>/dev/null) internet exceptions"
echo "server requests: $(sort "$root/server/requests.log" | uniq -c | awk '{printf "%s %s %s; ", $1, $2, $3 (NF > 3 ? " " $4 : "")}')"
for which in 1 2; do
    [[ -s $root/updater$which.err ]] && { echo "updater $which said:"; sed 's/^/  /' "$root/updater$which.err" | tail -5; }
done
[[ -s $root/saver.err ]] && { echo "screen saver said:"; sed 's/^/  /' "$root/saver.err" | tail -5; }

echo
if (( ${#failures[@]} )); then
    echo "soak: ${#failures[@]} checks failed"
    SOAK_KEEP=1
    exit 1
fi
echo "soak: every check passed"
