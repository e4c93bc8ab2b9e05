#!/usr/bin/env bash
# Builds for Windows what Debian packages only for Linux: Qt (Core, Gui, Widgets, Test, the
# windows and offscreen platform plugins, the windows style) and GeographicLib from Debian's
# own source packages, GoogleTest from /usr/src/googletest, cross-compiled with mingw-w64.
# Installed into a cache folder outside the work tree, in a prefix named by a hash of the
# recipe (this script, the toolchain file, the source versions): an unchanged recipe is
# reused, a changed one builds afresh. Prints nothing but progress; the prefix is
# "$cache/prefix-<hash>", also printed by `windows-deps.sh --prefix`.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cache=${ZORVAN_WINDOWS_CACHE:-$HOME/.cache/zorvan-windows}
jobs=${ZORVAN_JOBS:-2}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
# The toolchain adds this prefix to its searches when set; the libraries are built without.
unset ZORVAN_WINDOWS_PREFIX

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# The versions built are the host's own, so that the host's moc, uic and rcc serve as the
# cross-build's tools and GeographicLib's results match the Linux build's.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
geo_version=$(dpkg-query -W -f='${Version}' libgeographiclib-dev)
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
recipe_hash=$( (cat "$0" "$toolchain"; echo "$qt_version $geo_version $gtest_version") |
  sha256sum | cut -c1-16)
prefix=$cache/prefix-$recipe_hash
if [ "${1:-}" = --prefix ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "Windows libraries: cached in $prefix"
  exit 0
fi

# A fresh machine's apt has binary entries only: add the source entries of the same
# Debian archive and suites, so that apt-get source finds the packages.
if ! apt-get source --print-uris -qq qt6-base="$qt_version" >/dev/null 2>&1; then
  echo "Adding deb-src entries for Debian's archive"
  src_list=/etc/apt/sources.list.d/zorvan-deb-src.sources
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$src_list" ] && continue
    # deb822 stanzas of debian.org URIs, with their type changed to deb-src.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /URIs:[^\n]*debian\.org/ && /Types:[^\n]*deb/ && !/Enabled: *no/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  "${sudo_cmd[@]}" install -m 644 "$tmp" "$src_list"
  # One-line entries likewise.
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian\.org.*\)$/deb-src \1/p' /etc/apt/sources.list >"$tmp"
    "${sudo_cmd[@]}" install -m 644 "$tmp" "${src_list%.sources}.list"
  fi
  rm -f "$tmp"
  "${sudo_cmd[@]}" apt-get update -qq
fi

mkdir -p "$cache/src"
work=$cache/build-$recipe_hash
mkdir -p "$work"
# The toolchain file is copied into the prefix: Qt's installed package files refer to the
# toolchain they were built with, and the work tree may move.
mkdir -p "$prefix"
cp "$toolchain" "$prefix/toolchain.cmake"

fetch() { # package version -> unpacked source folder under $cache/src
  local dir=$cache/src/$1-$2
  if [ ! -d "$dir/unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$1=$2" >/dev/null)
    local d
    d=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$d" "$dir/unpacked"
  fi
  echo "$dir/unpacked"
}

start=$(date +%s)
# Each part leaves a stamp in the prefix, so that an interrupted build resumes after it.
if [ ! -f "$prefix/.googletest" ]; then
echo "GoogleTest for Windows"
cmake -S /usr/src/googletest -B "$work/googletest" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_force_shared_crt=ON -DBUILD_GMOCK=ON >/dev/null
cmake --build "$work/googletest" -j "$jobs" >/dev/null
cmake --install "$work/googletest" >/dev/null
touch "$prefix/.googletest"
fi

if [ ! -f "$prefix/.geographiclib" ]; then
echo "GeographicLib $geo_version for Windows"
geo_src=$(fetch geographiclib "$geo_version")
cmake -S "$geo_src" -B "$work/geographiclib" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_DOCUMENTATION=OFF \
  -DBUILD_MANPAGES=OFF -DEXAMPLEDIR= >/dev/null
cmake --build "$work/geographiclib" -j "$jobs" >/dev/null
cmake --install "$work/geographiclib" >/dev/null
touch "$prefix/.geographiclib"
fi
echo "  $(($(date +%s) - start)) s so far"

echo "Qt $qt_version for Windows (the long part: tens of minutes on two cores)"
qt_src=$(fetch qt6-base "$qt_version")
off=(
  sql network dbus opengl_dynamic printsupport concurrent xml
  icu tabletevent direct2d direct2d1_1 direct3d11 direct3d12 directwrite3 vulkan
  jpeg gif ico imageformatplugin
  system_zlib system_pcre2 system_png system_freetype system_harfbuzz system_doubleconversion
  system_jpeg system_libb2 system_md4c
  sql_sqlite sql_odbc sql_psql sql_mysql
)
features=()
for f in "${off[@]}"; do features+=("-DFEATURE_$f=OFF"); done
cmake -S "$qt_src" -B "$work/qtbase" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF \
  -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF \
  -DINPUT_opengl=no -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_png=ON \
  "${features[@]}" >"$work/qtbase-configure.log" 2>&1 ||
  { tail -50 "$work/qtbase-configure.log"; exit 1; }
cmake --build "$work/qtbase" -j "$jobs" >"$work/qtbase-build.log" 2>&1 ||
  { grep -B5 -A20 -m3 'FAILED\|error:' "$work/qtbase-build.log" | head -80; exit 1; }
cmake --install "$work/qtbase" >/dev/null
echo "  $(($(date +%s) - start)) s so far"

rm -rf "$work"
touch "$prefix/.complete"
echo "Windows libraries: built into $prefix in $(($(date +%s) - start)) s"
