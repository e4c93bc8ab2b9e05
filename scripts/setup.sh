#!/usr/bin/env bash
# Installs what building and testing Zorvan needs, only what is missing (Debian).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6svg6 qt6-translations-l10n fonts-liberation2
  libgeographiclib-dev geographiclib-tools
  libgtest-dev libbenchmark-dev time
  clang libclang-rt-14-dev clang-format
  dpkg-dev desktop-file-utils man-db
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
