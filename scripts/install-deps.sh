#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Vantrel Orbilune needs.
# Idempotent: packages that are already installed are left alone, so a second run is quick.
# Runs as root directly, otherwise through sudo; never asks a question.
#
#   scripts/install-deps.sh          what the build, the tests and the benchmarks need
#   scripts/install-deps.sh --fuzz   that, and Clang with its libFuzzer runtime, for
#                                    bench/fuzz.sh only
set -euo pipefail

fuzz=0
for arg in "$@"; do
  case "$arg" in
    --fuzz) fuzz=1 ;;
    *) echo "usage: $0 [--fuzz]" >&2; exit 2 ;;
  esac
done

packages=(
  # toolchain; ccache gives a second checkout (or a tree built again) the objects already made
  g++ cmake ninja-build pkg-config make ccache
  # the format check that make test runs first
  clang-format
  # libraries
  qt6-base-dev qt6-image-formats-plugins libcurl4-openssl-dev libjpeg62-turbo-dev
  libxcb1-dev libxcb-randr0-dev libglib2.0-dev
  # the build: lrelease compiles the translations (translations/*.ts) and lupdate refreshes
  # them (Qt6 LinguistTools)
  qt6-l10n-tools qt6-tools-dev
  # run time: Qt's own texts (message box buttons, the font and colour dialogs) in the user's
  # language
  qt6-translations-l10n
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # tests: xrandr, to split an X screen into monitors and plug them in and out
  x11-xserver-utils
  # tests: the GNOME desktop's wallpaper schema and gsettings, to read it back
  gsettings-desktop-schemas libglib2.0-bin
  # tests: a private session bus for the D-Bus desktops' stand-ins, and dconf's compiler and
  # GSettings backend for a wallpaper key locked down by a dconf lock
  dbus-daemon dconf-cli dconf-gsettings-backend
  # tests: the XFCE desktop (xfconfd, xfdesktop, and xfwm4 for its workspaces), LXQt's
  # pcmanfm-qt and LXDE's pcmanfm (with openbox, LXDE's window manager, for its workspaces),
  # each run on Xvfb and read back by settings and screen
  xfconf xfdesktop4 xfwm4 pcmanfm-qt pcmanfm openbox
  # tests: an X server with two real monitors (the Xorg server with its dummy driver, whose
  # outputs DUMMY0..DUMMY15 xrandr turns on), for the desktops that name monitors by output
  xserver-xorg-core xserver-xorg-video-dummy
  # tests: a JavaScript engine to run the script that Plasma is given, with its calls stubbed
  nodejs
  # run time: the fallback font with its bold faces (core) and its italic and oblique ones
  # (extra), which bold and italic labels and the font buttons' tests need; and the X11
  # platform plugin's needs
  fonts-dejavu-core fonts-dejavu-extra libxkbcommon-x11-0 libxcb-cursor0
  # run time: Qt's Wayland platform plugin, for the programs on a Wayland session
  qt6-wayland
  # run time: the certificates that HTTPS downloads are checked against
  ca-certificates
  # run time: the time zones' reference points, where the "You are here" marker falls back to
  tzdata
  # run time: the settings window takes the GNOME family's style and colours (light or dark)
  # through the GTK platform theme; KDE's come with Qt itself
  qt6-gtk-platformtheme
  # tests: the screen-saver daemon whose user settings file (~/.xscreensaver) OK edits, with
  # xscreensaver-command, run under Xvfb to see that it takes the change
  xscreensaver
  # bench/soak.sh: xev makes the window the screen saver draws into
  x11-utils
  # run time: the background client that shows our picture on wlroots compositors other than
  # sway, wlr-randr to name their outputs, and Qt's Wayland platform plugin
  swaybg wlr-randr qt6-wayland
  # run time: xdg-open, which opens the help pages and links in the user's programs
  xdg-utils
  # make deb: dpkg-shlibdeps (the package's library dependencies) and dpkg-deb; its test checks
  # the package with lintian, the software-centre metadata with appstreamcli, the desktop
  # entries with desktop-file-validate and the manual pages with man
  dpkg-dev lintian appstream desktop-file-utils man-db
  # tests: a real headless sway (a wlroots compositor) to show the picture, and grim to take
  # its screenshot
  sway grim
)

if [ "$fuzz" -eq 1 ]; then
  # The fuzz targets: Clang, and the compiler runtime that holds libFuzzer and the sanitizers
  # (Debian 12 packs them apart from the compiler).
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
