#!/usr/bin/env bash
# What the background updater costs a laptop: the time each render takes and the CPU time the
# updater uses, at the default settings, for one monitor or two. Runs `vantrel-orbilune /s` on
# its own Xvfb in a throw-away home whose settings file holds only "EnableLog" (the render
# times come from the diagnostic log) and "UpdateFreqMins"=1 (a render a minute, so that a run
# takes minutes, not hours); the CPU time of an hour at the default period of 15 minutes is
# then 4 renders' worth plus an hour of waiting. No network is asked for anything but the
# loopback: the clouds and the position are looked for where the defaults say and not found.
#
# Builds nothing. Usage: bench/updater_cpu.sh BUILD_DIR [RENDERS] [MONITORS]
# (KEEP=1 keeps the throw-away home, with the log, and prints its path.)
#   RENDERS   renders measured after the first (default 5); the run takes that many minutes
#   MONITORS  1 (one 1920 x 1080 screen, the default) or 2 (two 1920 x 1080 monitors side by
#             side, made with xrandr --setmonitor)
set -euo pipefail
[[ $# -ge 1 ]] || { sed -n '2,13p' "$0" >&2; exit 2; }
build=$(cd "$1" && pwd)
renders=${2:-5}
monitors=${3:-1}
[[ $monitors == 1 || $monitors == 2 ]] || { echo "MONITORS is 1 or 2" >&2; exit 2; }

home=$(mktemp -d)
trap 'kill "${updater:-}" "${xvfb:-}" 2>/dev/null || true; wait 2>/dev/null || true; [[ -n ${KEEP:-} ]] || rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_RUNTIME_DIR=$home/run XDG_DESKTOP_DIR=$home/Desktop
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/vantrel-orbilune" "$XDG_DESKTOP_DIR"
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION SWAYSOCK DBUS_SESSION_BUS_ADDRESS

width=$((1920 * monitors))
exec 3< <(Xvfb -displayfd 1 -screen 0 "${width}x1080x24" -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 30 number <&3
export DISPLAY=:$number
if [[ $monitors == 2 ]]; then
    xrandr --setmonitor LEFT-1 1920/510x1080/287+0+0 screen >/dev/null
    xrandr --setmonitor RIGHT-1 1920/510x1080/287+1920+0 none >/dev/null
fi

printf '[Software\\Vantrel\\Vantrel Orbilune]\n"MajorVer"=dword:00000002\n"EnableLog"=dword:00000001\n"UpdateFreqMins"=dword:00000001\n' \
    >"$XDG_CONFIG_HOME/vantrel-orbilune/registry"
log="$XDG_DESKTOP_DIR/Vantrel Orbilune Log File.log"

"$build/vantrel-orbilune" /s >/dev/null 2>&1 &
updater=$!
exited() {
    if [[ -f $log ]]; then grep -c 'VOLOGIC_RotateImage Exited.' "$log" || true; else echo 0; fi
}
wait_for_renders() { # wait_for_renders N SECONDS
    local deadline=$((SECONDS + $2))
    while (($(exited) < $1)); do
        ((SECONDS < deadline)) || { echo "fewer than $1 renders after $2 s" >&2; exit 1; }
        kill -0 "$updater" 2>/dev/null || { echo "the updater ended" >&2; exit 1; }
        sleep 0.05
    done
}
cpu() { awk '{print $14 + $15}' "/proc/$updater/stat"; }

wait_for_renders 1 120
first_cpu=$(cpu)
wait_for_renders $((renders + 1)) $((renders * 60 + 120))
last_cpu=$(cpu)
ticks=$(getconf CLK_TCK)

# Each render's wall time, from its "Entered." line to its "Exited." line in the log.
times=$(awk '
    function ms(line) { split(substr(line, 12, 12), t, ":"); return (t[1] * 3600 + t[2] * 60 + t[3]) * 1000 }
    /VOLOGIC_RotateImage Entered\./ { start = ms($0) }
    /VOLOGIC_RotateImage Exited\./ { if (start != "") printf "%.0f\n", ms($0) - start; start = "" }
' "$log")
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
per_render=$(awk -v c=$((last_cpu - first_cpu)) -v n="$renders" -v t="$ticks" 'BEGIN { printf "%.0f", c / n * 1000 / t }')

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $monitors monitor(s) of 1920 x 1080"
echo "first render (with start-up):     $(echo "$times" | head -n 1) ms"
echo "later renders, median:            $(echo "$times" | tail -n +2 | median) ms ($(echo "$times" | tail -n +2 | tr '\n' ' '))"
echo "CPU time a minute, one render in it: $per_render ms (over $renders minutes)"
awk -v r="$per_render" 'BEGIN { printf "CPU time an hour at the default 15 minutes: about %.1f s\n", 4 * r / 1000 }'
[[ -z ${KEEP:-} ]] || echo "home kept: $home"
echo "resident memory now:              $(awk '/^VmRSS/ {print $2}' "/proc/$updater/status") KB"
