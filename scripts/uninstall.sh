#!/usr/bin/env bash
# Removes what `make install` put in place, as its install manifest lists it, and then the
# folders that are left empty: ours (named vantrel-orbilune) and those three or more levels below
# the prefix (icon sizes, manual sections, the user services' folder). The prefix's own folders
# (bin, share, share/applications, ...) stay.
#
#   scripts/uninstall.sh MANIFEST PREFIX
set -euo pipefail

manifest=$1
prefix=${2%/}
if [ ! -f "$manifest" ]; then
  echo "uninstall: $manifest does not exist: nothing was installed from this build" >&2
  exit 1
fi

sudo=()
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  if [ ! -w "$(dirname "$file")" ] && [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
done <"$manifest"

folders=()
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  if [ -e "$file" ] || [ -L "$file" ]; then
    "${sudo[@]}" rm -f -- "$file"
    echo "removed $file"
  fi
  folders+=("$(dirname "$file")")
done <"$manifest"

# Deepest first, so that a folder is looked at after the folders inside it.
mapfile -t folders < <(printf '%s\n' "${folders[@]}" | sort -u)
candidates=()
for folder in "${folders[@]}"; do
  while [ "${folder#"$prefix"/}" != "$folder" ]; do
    candidates+=("$folder")
    folder=$(dirname "$folder")
  done
done
mapfile -t candidates < <(printf '%s\n' "${candidates[@]}" | sort -ru)
for folder in "${candidates[@]}"; do
  relative=${folder#"$prefix"/}
  depth=$(awk -F/ '{ print NF }' <<<"$relative")
  case "$relative" in
    *vantrel-orbilune*) ;;
    *) [ "$depth" -ge 3 ] || continue ;;
  esac
  if [ -d "$folder" ] && [ -z "$(ls -A "$folder")" ]; then
    "${sudo[@]}" rmdir -- "$folder"
    echo "removed $folder/"
  fi
done
