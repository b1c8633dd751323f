# A throw-away home for a soak script, sourced by it: `soak_home NAME` makes $root (kept at the
# end with SOAK_KEEP=1), a cleanup on exit that ends every process in $pids, and the XDG
# variables of a user of that home with nothing of the calling session's desktop, bus or proxy.
soak_home() {
    local name=$1
    root=$(mktemp -d "/tmp/vo-$name.XXXXXX")
    pids=()
    SOAK_NAME=$name
    trap soak_cleanup EXIT
    trap 'exit 130' INT TERM
    export HOME=$root/home XDG_CONFIG_HOME=$root/home/.config
    export XDG_DATA_HOME=$root/home/.local/share XDG_CACHE_HOME=$root/home/.cache
    export XDG_RUNTIME_DIR=$root/run XDG_DESKTOP_DIR=$root/home/Desktop
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_DESKTOP_DIR" "$root/server"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION SWAYSOCK DBUS_SESSION_BUS_ADDRESS
}

soak_cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    if [[ ${SOAK_KEEP:-0} == 1 ]]; then echo "$SOAK_NAME: kept $root"; else rm -rf "$root"; fi
}
