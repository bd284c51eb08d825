#!/usr/bin/env bash
# Fetches Debian's own sources of the libraries that Debian ships for Linux only (pugixml,
# libzip) so that the Windows cross-builds compile them with mingw-w64. The sources land in
# a cache folder outside the repository (ARTIX7_WINDOWS_SOURCES, default
# ~/.cache/device_artix7/windows-sources), which the windows presets read; an existing copy is
# kept. apt-get works on a private source list, so the system's apt set-up is left alone.
set -euo pipefail
target=${ARTIX7_WINDOWS_SOURCES:-${XDG_CACHE_HOME:-$HOME/.cache}/device_artix7/windows-sources}
packages=(pugixml libzip)
missing=()
for p in "${packages[@]}"; do
  compgen -G "$target/$p-*/CMakeLists.txt" >/dev/null || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "$target"; exit 0; }
mkdir -p "$target"
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
mkdir -p "$state/lists/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
  >"$state/sources.list"
apt_options=(-qq -o "Dir::Etc::SourceList=$state/sources.list" -o Dir::Etc::SourceParts=/nonexistent
             -o "Dir::State::Lists=$state/lists" -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update >&2
(cd "$target" && apt-get "${apt_options[@]}" source "${missing[@]}" >&2)
echo "$target"
