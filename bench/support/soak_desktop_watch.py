#!/usr/bin/env python3
"""Watches the GNOME wallpaper setting in GLib's keyfile settings store for bench/soak.sh.

Usage: soak_desktop_watch.py KEYFILE STOP_FILE REPORT

Every 50 ms, until STOP_FILE exists, reads picture-uri and picture-uri-dark of
org.gnome.desktop.background from KEYFILE and checks that each names an existing file. A file
counts as missing only when the setting still names it after the check (the store unchanged),
so a picture removed just after a later one was set is not taken for one the desktop shows.
Once STOP_FILE exists, REPORT gets one line: "checks N named M missing K", then the first
missing files, one a line ("missing <key> <path>").
"""
import os
import sys
import time
import urllib.parse

SECTION = "[org/gnome/desktop/background]"
KEYS = ("picture-uri", "picture-uri-dark")


def read_store(path):
    """The store's bytes, or None while there is none."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def named_paths(text):
    """{key: local path} for the keys that name a file URI."""
    paths = {}
    section = None
    for line in text.decode("utf-8", "replace").splitlines():
        line = line.strip()
        if line.startswith("["):
            section = line
            continue
        if section != SECTION or "=" not in line:
            continue
        key, value = (part.strip() for part in line.split("=", 1))
        if key not in KEYS or len(value) < 2 or value[0] not in "'\"" or value[-1] != value[0]:
            continue
        uri = value[1:-1]
        if uri.startswith("file://"):
            paths[key] = urllib.parse.unquote(uri[len("file://"):])
    return paths


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    store, stop, report = sys.argv[1:]
    checks = named = 0
    missing = []
    while not os.path.exists(stop):
        before = read_store(store)
        if before is not None:
            checks += 1
            paths = named_paths(before)
            named += bool(paths)
            for key, path in paths.items():
                if not os.path.exists(path) and read_store(store) == before:
                    missing.append(f"missing {key} {path}")
        time.sleep(0.05)
    with open(report + ".new", "w") as f:
        f.write(f"checks {checks} named {named} missing {len(missing)}\n")
        f.writelines(line + "\n" for line in missing[:20])
    os.replace(report + ".new", report)
    return 0


if __name__ == "__main__":
    sys.exit(main())
