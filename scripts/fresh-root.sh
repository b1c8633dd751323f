#!/usr/bin/env bash
# Follows the README as a newcomer does, on a machine that has nothing yet: a fresh minimal
# Debian 12 root (debootstrap --variant=minbase bookworm, this machine's package sources) with
# only git, make and sudo added, a user with sudo, LANG unset, and a fresh clone of one commit.
# There it runs `make run` until the first picture is written, then `make test` and `make deb`;
# then it installs that package with apt-get into a second fresh root and checks that the
# installed programs work there (tests/packaging/fresh_install_check.sh).
#
#   scripts/fresh-root.sh [COMMIT]     the commit to check (default HEAD)
#
# Needs root (it re-runs itself through sudo) and the network to the package sources. The roots
# lie below $VO_FRESH_DIR (default /var/tmp) and are removed however the run ends. Each step
# prints how long it took; the exit status is that of the first step that failed, or 3 when
# this machine cannot mount or chroot at all (a container without the rights).
set -euo pipefail
export PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin

# The checkout may belong to another user than the one this runs as (root, through sudo).
hostgit() { git -c safe.directory='*' "$@"; }

repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(hostgit -C "$repo" rev-parse --verify "${1:-HEAD}^{commit}")

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=VO_FRESH_DIR "$0" "$commit"
fi

user=newcomer
work=$(mktemp -d "${VO_FRESH_DIR:-/var/tmp}/vantrel-orbilune-fresh.XXXXXX")
started=$SECONDS

say() { printf '[fresh-root %4ds] %s\n' "$((SECONDS - started))" "$*"; }

# Everything below $work that is mounted, deepest first.
mounts_below() {
  awk -v w="$work/" 'index($5, w) == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

# Ends the processes still running inside a root (servers a test left behind keep its
# mounts busy), unmounts everything below $work, and removes it, never crossing into a mount.
cleanup() {
  local status=$?
  trap - EXIT INT TERM HUP
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/root" 2>/dev/null)" in
      "$work"/*) kill -KILL "${proc#/proc/}" 2>/dev/null || true ;;
    esac
  done
  local mount
  for mount in $(mounts_below); do
    umount "$mount" 2>/dev/null || umount -l "$mount" || true
  done
  if [ -n "$(mounts_below)" ]; then
    echo "fresh-root: still mounted below $work; left in place" >&2
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The first archive that the machine's own sources name for bookworm.
mirror() {
  local found
  found=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk '/^URIs:/ { uri = $2 } /^Suites:/ && / bookworm( |$)/ && uri != "" { print uri; exit }')
  if [ -z "$found" ]; then
    found=$(grep -hE '^deb\s' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk '$3 == "bookworm" { print $2; exit }')
  fi
  echo "${found:-http://deb.debian.org/debian}"
}

# Runs a command; when it fails (a download the network dropped), runs it once more.
retry_once() {
  "$@" && return 0
  say "retrying once: $*"
  sleep 5
  "$@"
}

# The machine's package sources and the apt options that reach them, and its name service.
copy_sources() {
  local root=$1 file
  rm -f "$root/etc/apt/sources.list"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && cp "$file" "$root$file"
  done
  for file in /etc/apt/apt.conf.d/*; do
    grep -q '^[[:space:]]*Acquire::' "$file" 2>/dev/null && cp "$file" "$root$file"
  done
  echo 'Acquire::Retries "1";' >"$root/etc/apt/apt.conf.d/80vantrel-orbilune-retry"
  cp /etc/resolv.conf /etc/hosts "$root/etc/" 2>/dev/null || true
}

make_base() {
  say "debootstrap --variant=minbase bookworm from $(mirror)"
  retry_once debootstrap --variant=minbase bookworm "$work/base" "$(mirror)" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; return 1; }
  copy_sources "$work/base"
}

# A copy of the base root with /proc, /sys, /dev, /dev/pts and /dev/shm bound in.
enter_copy() {
  local root=$work/$1 dir
  cp -a "$work/base" "$root"
  for dir in proc sys dev dev/pts dev/shm; do
    mount --bind "/$dir" "$root/$dir"
  done
}

# in_root NAME COMMAND...: as root inside the root, with a bare environment.
in_root() {
  local root=$work/$1
  shift
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root DEBIAN_FRONTEND=noninteractive "$@"
}

# as_user NAME SCRIPT: a login-like shell of the newcomer inside the root, LANG unset.
as_user() {
  chroot --userspec="$user:$user" "$work/$1" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin \
    HOME="/home/$user" USER="$user" LOGNAME="$user" SHELL=/bin/bash TERM=dumb \
    /bin/bash -c "$2"
}

# add_user NAME [sudo]: the newcomer's account, allowed sudo without a password if asked.
add_user() {
  in_root "$1" useradd --create-home --shell /bin/bash "$user"
  if [ "${2:-}" = sudo ]; then
    echo "$user ALL=(ALL) NOPASSWD:ALL" >"$work/$1/etc/sudoers.d/$user"
    chmod 0440 "$work/$1/etc/sudoers.d/$user"
  fi
}

# step TITLE FUNCTION: runs the function in a subshell that stops at its first failing command
# (a function called as a condition would not), and says how long it took.
step() {
  local name=$1 begun=$SECONDS status
  shift
  say "$name"
  set +e
  (
    set -e
    "$@"
  )
  status=$?
  set -e
  if [ "$status" -eq 0 ]; then
    say "$name: done in $((SECONDS - begun)) s"
  else
    say "$name: FAILED (status $status) after $((SECONDS - begun)) s"
    return "$status"
  fi
}

prepare_newcomer() {
  enter_copy newcomer
  retry_once in_root newcomer apt-get update -qq
  retry_once in_root newcomer apt-get install -y -qq --no-install-recommends git make sudo >/dev/null
  add_user newcomer sudo
  local clone=$work/newcomer/home/$user/vantrel-orbilune
  hostgit clone --quiet --no-local --no-checkout "$repo" "$clone"
  hostgit -C "$clone" checkout --quiet --detach "$commit"
  in_root newcomer chown -R "$user:$user" "/home/$user/vantrel-orbilune"
}

# `make run` until the updater says it is updating and its picture is there, then Ctrl+C.
first_picture() {
  as_user newcomer '
    cd ~/vantrel-orbilune
    setsid make run >run.log 2>&1 &
    runner=$!
    picture=
    for i in $(seq 3600); do
      picture=$(sed -n "s/^vantrel-orbilune: updating \(.*\) every [0-9]* minute.*/\1/p" run.log | head -1)
      [ -n "$picture" ] && [ -s "$picture" ] && break
      kill -0 $runner 2>/dev/null || break
      sleep 1
    done
    kill -INT -- -$runner 2>/dev/null || true
    wait $runner || true
    tail -5 run.log
    [ -n "$picture" ] && [ -s "$picture" ] && echo "the first picture: $picture"
  '
}

newcomer_test() { as_user newcomer 'cd ~/vantrel-orbilune && make test'; }
newcomer_deb() { as_user newcomer 'cd ~/vantrel-orbilune && make deb'; }

install_package() {
  enter_copy package
  local deb
  deb=$(ls "$work/newcomer/home/$user/vantrel-orbilune/"vantrel-orbilune_*.deb)
  cp "$deb" "$work/package/tmp/"
  retry_once in_root package apt-get update -qq
  retry_once in_root package apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
  add_user package
  cp "$repo/tests/packaging/fresh_install_check.sh" "$work/package/tmp/"
}

# The check's own web server on loopback; nothing the package needs.
check_package() {
  retry_once in_root package apt-get install -y -qq --no-install-recommends busybox >/dev/null
  as_user package 'bash /tmp/fresh_install_check.sh'
}

# The run itself, one block that bash reads whole before it starts: the script may be edited
# (or checked out anew) while it runs.
{
  # Roots need mounts and chroot: where this machine gives neither, say so with status 3.
  mkdir -p "$work/probe/inside" "$work/probe/outside"
  if ! mount --bind "$work/probe/outside" "$work/probe/inside" 2>/dev/null ||
    ! chroot / /bin/true 2>/dev/null; then
    say "this machine cannot mount or chroot here: no fresh root can be made"
    exit 3
  fi
  umount "$work/probe/inside"
  rm -r "$work/probe"

  step "make the base root" make_base
  step "the newcomer's root: git, make, sudo and a clone of $commit" prepare_newcomer
  step "make run, until the first picture" first_picture
  step "make test" newcomer_test
  step "make deb" newcomer_deb
  step "apt-get install ./the package into a fresh root" install_package
  step "the installed programs at work" check_package
  say "all done in $((SECONDS - started)) s"
  exit
}
