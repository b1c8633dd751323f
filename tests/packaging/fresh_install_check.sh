#!/usr/bin/env bash
# The installed package at work on a machine that has nothing but it and what apt-get pulled in
# for it (scripts/fresh-root.sh runs this as a user of such a root; busybox is there only as the
# loopback web server): the renderer from /usr/bin downloads clouds from a server on 127.0.0.1,
# reads a TIFF day map, draws labels, and the updater renders off screen.
set -euo pipefail

scratch=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
export XDG_CACHE_HOME=$scratch/home/.cache XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY LANG LC_ALL
data="$XDG_DATA_HOME/Vantrel Software/Orbilune"

render() { /usr/bin/vantrel-orbilune-render --utc "2006-12-21 12:00" "$@"; }

/usr/bin/vantrel-orbilune-render --version

# A clouds picture of the size the downloads take, served with its list from loopback.
www=$scratch/www
mkdir -p "$www"
render --size 2048x1024 --set DrawClouds=0 "$www/clouds.jpg" || fail "the renderer made no picture"
port=
for attempt in 1 2 3 4 5; do
  candidate=$((20000 + RANDOM % 30000))
  busybox httpd -f -p "127.0.0.1:$candidate" -h "$www" &
  server=$!
  for i in $(seq 50); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
      port=$candidate
      break 2
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill "$server" 2>/dev/null || true
  server=
done
[ -n "$port" ] || fail "no loopback web server started"
printf 'http://127.0.0.1:%s/clouds.jpg\n' "$port" >"$www/clouds.txt"
export VANTREL_ORBILUNE_VENDOR_URL=http://127.0.0.1:$port VANTREL_ORBILUNE_GEO_URL=http://127.0.0.1:$port

render --size 640x320 --set DrawClouds=1 --log "$scratch/clouds.png" 2>"$scratch/clouds.log" ||
  { cat "$scratch/clouds.log"; fail "the render with clouds failed"; }
if grep -q "cannot load the internet library" "$scratch/clouds.log"; then
  grep "internet library" "$scratch/clouds.log"
  fail "the downloads cannot load libcurl"
fi
cmp -s "$www/clouds.jpg" "$data/clouds.jpg" || fail "the clouds picture was not downloaded"
echo "ok: clouds downloaded from 127.0.0.1:$port and drawn"

# A TIFF day map: 16 x 8 red pixels, uncompressed RGB, written byte by byte.
tiff_map() {
  local w=16 h=8
  le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
  le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
  entry() { le16 "$1"; le16 "$2"; le32 "$3"; if [ "$2" -eq 3 ] && [ "$3" -eq 1 ]; then le16 "$4"; le16 0; else le32 "$4"; fi; }
  {
    printf 'II*\0'; le32 8
    le16 10
    entry 256 3 1 $w       # width
    entry 257 3 1 $h       # height
    entry 258 3 3 134      # bits per sample: three shorts at 134
    entry 259 3 1 1        # no compression
    entry 262 3 1 2        # RGB
    entry 273 4 1 140      # the strip's offset
    entry 277 3 1 3        # samples per pixel
    entry 278 3 1 $h       # rows per strip
    entry 279 4 1 $((w * h * 3))
    entry 284 3 1 1        # chunky
    le32 0
    le16 8; le16 8; le16 8
    for i in $(seq $((w * h))); do printf '\xff\0\0'; done
  }
}
tiff_map >"$scratch/red.tif"
# (AutoBM2=0: the day map itself, not the month's blend)
render --size 320x160 --set DrawClouds=0 --set AutoBM2=0 --set "SrcImgPath=$scratch/red.tif" \
  "$scratch/tiff.png" 2>"$scratch/tiff.log" || { cat "$scratch/tiff.log"; fail "the TIFF day map was not read"; }
render --size 320x160 --set DrawClouds=0 --set AutoBM2=0 "$scratch/plain.png"
cmp -s "$scratch/tiff.png" "$scratch/plain.png" && fail "the TIFF day map made no difference"
echo "ok: a TIFF day map"

# Labels need a font: the places and zones make the picture differ.
render --size 640x320 --set DrawClouds=0 --set DrawLocations=1 --set DrawZones=1 "$scratch/labels.png" \
  2>"$scratch/labels.log" || { cat "$scratch/labels.log"; fail "the render with labels failed"; }
render --size 640x320 --set DrawClouds=0 --set DrawLocations=0 --set DrawZones=0 "$scratch/bare.png"
cmp -s "$scratch/labels.png" "$scratch/bare.png" && fail "the labels drew nothing"
echo "ok: labels"

# The updater, off screen: it says what it updates and writes that picture.
/usr/bin/vantrel-orbilune /s 2>"$scratch/updater.log" &
updater=$!
picture=
for i in $(seq 1200); do
  picture=$(sed -n 's/^vantrel-orbilune: updating \(.*\) every [0-9]* minute.*/\1/p' "$scratch/updater.log")
  [ -n "$picture" ] && [ -s "$picture" ] && break
  kill -0 "$updater" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$updater" 2>/dev/null || true
wait "$updater" || true
cat "$scratch/updater.log"
[ -n "$picture" ] && [ -s "$picture" ] || fail "the updater wrote no picture"
echo "ok: the updater off screen wrote $picture"
