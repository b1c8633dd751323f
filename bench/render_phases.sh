#!/usr/bin/env bash
# Where the time of a one-shot render goes: runs BUILD_DIR/bench/render_phases RUNS times per
# variant (each run a fresh process, variants interleaved) and prints the median of every step
# in milliseconds, the median minor page faults and the median peak RSS.
#
# Builds nothing. Usage:
#   bench/render_phases.sh BUILD_DIR [RUNS] [SIZE] [VARIANT ...]
#     RUNS     default 7;  SIZE  default 1920x1080
#     VARIANT  quoted option lists for render_phases, default:
#              "--variant current" "--variant lean" "--variant lean --huge-pages"
#              "--variant lean --huge-pages --scaled-decode=force"
set -euo pipefail

if [[ $# -lt 1 ]]; then
    sed -n '2,11p' "$0" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-7}
size=${3:-1920x1080}
shift $(( $# >= 3 ? 3 : $# ))
variants=("$@")
[[ ${#variants[@]} -gt 0 ]] || variants=("--variant current" "--variant lean"
    "--variant lean --huge-pages" "--variant lean --huge-pages --scaled-decode=force")
prog=$build/bench/render_phases
[[ -x $prog ]] || { echo "missing $prog (cmake --build $1 --target render_phases)" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vo-render-phases.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/config" "$tmp/data" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/runtime
unset DISPLAY WAYLAND_DISPLAY

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); size $size; $runs runs each, interleaved; medians"
for ((i = 1; i <= runs; ++i)); do
    for v in "${!variants[@]}"; do
        # shellcheck disable=SC2086 # the variant is a list of options
        "$prog" --size "$size" ${variants[$v]} --out "$tmp/out-$v.jpg" >>"$tmp/v$v.txt"
    done
done
for v in "${!variants[@]}"; do
    echo "[${variants[$v]}]"
    # Lines of name=value pairs; the median of each name, in the order of the first line.
    awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (NR == 1) order[++n] = kv[1];
                                        vals[kv[1]] = vals[kv[1]] " " kv[2] } }
         END { for (j = 1; j <= n; ++j) {
                   k = order[j]; m = split(substr(vals[k], 2), a, " ");
                   for (x = 1; x <= m; ++x) for (y = x + 1; y <= m; ++y) if (a[y] < a[x]) { t = a[x]; a[x] = a[y]; a[y] = t }
                   med = (m % 2) ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2;
                   printf "  %-11s %10s\n", k, med } }' "$tmp/v$v.txt"
done
