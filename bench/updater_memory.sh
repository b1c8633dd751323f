#!/usr/bin/env bash
# The background updater between renders: resident memory right after its first render and
# after a quiet minute, and the CPU time it used in that minute (it should use none).
# Runs `vantrel-orbilune /s` on its own Xvfb at 1920x1080 in a throw-away home.
#
# Builds nothing. Usage: bench/updater_memory.sh BUILD_DIR [IDLE_SECONDS]
set -euo pipefail
[[ $# -ge 1 ]] || { sed -n '2,6p' "$0" >&2; exit 2; }
build=$(cd "$1" && pwd)
idle=${2:-60}

home=$(mktemp -d)
trap 'kill "${updater:-}" "${xvfb:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION SWAYSOCK DBUS_SESSION_BUS_ADDRESS

exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 30 number <&3
export DISPLAY=:$number

"$build/vantrel-orbilune" /s 2>/dev/null &
updater=$!
image="$XDG_DATA_HOME/Vantrel Software/Orbilune/Vantrel Orbilune Current Image.bmp"
for _ in $(seq 600); do [[ -f $image ]] && break; sleep 0.1; done
[[ -f $image ]] || { echo "no picture after 60 s" >&2; exit 1; }
sleep 2 # the render thread ends and is seen by the poll

rss() { awk '/^VmRSS/ {print $2}' "/proc/$updater/status"; }
cpu() { awk '{print $14 + $15}' "/proc/$updater/stat"; }
after_render=$(rss)
cpu_before=$(cpu)
sleep "$idle"
echo "resident memory after the first render: $after_render KB"
echo "resident memory after $idle s idle:       $(rss) KB"
echo "CPU time used in those $idle s:          $(( $(cpu) - cpu_before )) ticks of $(getconf CLK_TCK) a second"
