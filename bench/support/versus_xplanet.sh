# Sourced by the benchmarks that time the renderer against xplanet. Expects `build` (a Release
# build folder), `bench_name` (names the temporary folder) and optionally `required` (further
# files the benchmark needs). Sets `ours`, `day`, `night`, `timer`, `xplanet` (empty when it is
# not installed) and `tmp`: a throw-away HOME / XDG folders, so that neither program reads a
# real user's settings, removed on exit unless KEEP=1; `$tmp/xplanet.conf` gives xplanet the
# same day and night maps (6 degrees of twilight, 25 % of day at night).

ours=$build/vantrel-orbilune-render
day=$build/"Earth by day - ocean ice.jpg"
night=$build/"Earth by night - city lights.jpg"
for f in "$ours" "$day" "$night" "${required[@]}"; do
    [[ -e $f ]] || { echo "missing: $f (build the Release tree and vo_data first)" >&2; exit 1; }
done
timer=/usr/bin/time
[[ -x $timer ]] || { echo "needs GNU time at $timer (Debian package 'time')" >&2; exit 1; }
xplanet=${XPLANET:-$(command -v xplanet || true)}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vo-$bench_name.XXXXXX")
if [[ ${KEEP:-0} == 1 ]]; then
    echo "temporary folder: $tmp"
else
    trap 'rm -rf "$tmp"' EXIT
fi
mkdir -p "$tmp/home" "$tmp/config" "$tmp/data" "$tmp/runtime" "$tmp/out"
chmod 700 "$tmp/runtime"
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/runtime
unset DISPLAY WAYLAND_DISPLAY # both render off screen

# xplanet reads its maps from a configuration file; links without spaces in their names.
ln -s "$day" "$tmp/day.jpg"
ln -s "$night" "$tmp/night.jpg"
cat >"$tmp/xplanet.conf" <<CONF
[default]
twilight=6
shade=25

[earth]
image=$tmp/day.jpg
night_map=$tmp/night.jpg
CONF

# timed RESULT COMMAND...: runs the command, its output thrown away and its errors in
# $tmp/stderr, and appends "seconds kilobytes" to RESULT: the wall time from fork to end, to
# the microsecond (GNU time's own is in hundredths, too coarse for runs of a tenth of a
# second), and the peak resident size. Fails as the command does.
timed() {
    local result=$1
    shift
    python3 "$(dirname "${BASH_SOURCE[0]}")/wall_rss.py" "$tmp/last" "$@" >/dev/null 2>"$tmp/stderr" ||
        return 1
    cat "$tmp/last" >>"$result"
}
