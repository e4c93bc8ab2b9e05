#!/usr/bin/env bash
# Installs what building and testing Zorvan needs, only what is missing (Debian).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6svg6 qt6-translations-l10n fonts-liberation2
  libgeographiclib-dev geographiclib-tools
  libgtest-dev libbenchmark-dev time
  clang libclang-rt-14-dev clang-format
  dpkg-dev desktop-file-utils man-db groff-base
)
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
