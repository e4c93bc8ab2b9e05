#!/usr/bin/env bash
# Installs what building and testing Zorvan needs, only what is missing (Debian): every
# program that a test, a benchmark or a script of the README calls is named here (or in
# scripts/windows.sh for the Windows part), never left to a machine that happens to have it.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6svg6 qt6-translations-l10n fonts-liberation2
  libgeographiclib-dev
  # The peer tools the tests compare with: GeodSolve, Planimeter, GeoConvert,
  # TransverseMercatorProj; PROJ's cs2cs and cct.
  geographiclib-tools proj-bin
  # GDAL reads the GeoTIFF grids of third_party/cuzk for the test of their compiled nodes.
  gdal-bin
  libgtest-dev libbenchmark-dev time
  clang libclang-rt-14-dev clang-format
  dpkg-dev desktop-file-utils man-db groff-base
)
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
