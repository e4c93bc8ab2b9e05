#!/usr/bin/env bash
# Builds for Windows what Debian packages only for Linux: Qt (Core, Gui, Widgets, Test, the
# windows, offscreen and minimal platform plugins, the windows style) and GeographicLib from
# Debian's own source packages, GoogleTest from /usr/src/googletest, cross-compiled with
# mingw-w64. Installed into a cache folder outside the work tree, in a prefix named by a
# hash of what decides the result: the source packages' versions, the cross-compiler's, the
# toolchain's settings and every configure argument below. An edit elsewhere (a comment, the
# progress lines) reuses the cache; a changed argument or version builds afresh, with ccache
# (in the cache folder) serving the translation units that did not change.
# Prints nothing but progress.
#   windows-deps.sh            build unless cached
#   windows-deps.sh --prefix   print the prefix ("$cache/prefix-<hash>")
#   windows-deps.sh --source P print the unpacked source folder of package P (qt6-base,
#                              geographiclib), for its licence texts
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
compiler_version=$(dpkg-query -W -f='${Version} ' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)

if [ "${1:-}" = --source ]; then
  case ${2:-} in
    qt6-base) echo "$cache/src/qt6-base-$qt_version/unpacked" ;;
    geographiclib) echo "$cache/src/geographiclib-$geo_version/unpacked" ;;
    *) echo "windows-deps.sh --source: qt6-base or geographiclib" >&2; exit 2 ;;
  esac
  exit 0
fi

# Every argument that reaches a configure step; @PREFIX@ stands for the prefix, which the
# hash of these names.
common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE=@PREFIX@/toolchain.cmake -DCMAKE_INSTALL_PREFIX=@PREFIX@
  -DCMAKE_BUILD_TYPE=Release)
gtest_args=(-Dgtest_force_shared_crt=ON -DBUILD_GMOCK=ON)
geo_args=(-DBUILD_SHARED_LIBS=OFF -DBUILD_DOCUMENTATION=OFF -DBUILD_MANPAGES=OFF -DEXAMPLEDIR=)
# Qt: only what the programs and their tests use. Off: the modules and plugins nothing
# links; Qt's copies of zlib, pcre2, libpng, FreeType and HarfBuzz are used rather than the
# system's (none on Windows); and the widgets, dialogs and classes that nothing in forms/
# or tests/ uses. Kept on purpose: the file dialog and its views (for opening and saving
# files), the table and item views, the Fusion and Windows styles, accessibility, and the
# input dialog (the Windows style's code includes it unconditionally).
qt_off=(
  sql network dbus opengl_dynamic printsupport concurrent xml
  icu tabletevent direct2d direct2d1_1 direct3d11 direct3d12 directwrite3 vulkan
  jpeg gif ico imageformatplugin
  system_zlib system_pcre2 system_png system_freetype system_harfbuzz system_doubleconversion
  system_jpeg system_libb2 system_md4c
  sql_sqlite sql_odbc sql_psql sql_mysql
  mdiarea calendarwidget datetimeedit dial lcdnumber wizard dockwidget toolbox undoview
  undocommand undostack undogroup columnview fontcombobox keysequenceedit graphicsview
  graphicseffect textbrowser colordialog fontdialog errormessage systemtrayicon
  commandlinkbutton splashscreen datawidgetmapper
  pdf movie picture textodfwriter textmarkdownreader textmarkdownwriter
  process processenvironment sharedmemory systemsemaphore timezone
  jalalicalendar hijricalendar islamiccivilcalendar transposeproxymodel
  concatenatetablesproxymodel
)
qt_args=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DINPUT_opengl=no -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_png=ON)
for f in "${qt_off[@]}"; do qt_args+=("-DFEATURE_$f=OFF"); done

recipe_hash=$(
  {
    echo "qt $qt_version geographiclib $geo_version googletest $gtest_version"
    echo "compiler $compiler_version"
    sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$toolchain"
    printf '%s\n' "${common[@]}" -- "${gtest_args[@]}" -- "${geo_args[@]}" -- "${qt_args[@]}"
  } | sha256sum | cut -c1-16
)
prefix=$cache/prefix-$recipe_hash
if [ "${1:-}" = --prefix ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "Windows libraries: cached in $prefix"
  exit 0
fi

# A fresh machine's apt may have binary entries only: add the matching source entries for
# every enabled entry of the machine's own lists (Debian's archive or a mirror of it), so
# that apt-get source finds the packages. An entry whose host serves no sources makes apt's
# update complain, not fail: what matters is checked right after.
if ! apt-get source --print-uris -qq qt6-base="$qt_version" >/dev/null 2>&1; then
  echo "Adding deb-src entries beside the machine's apt sources"
  src_list=/etc/apt/sources.list.d/zorvan-deb-src.sources
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$src_list" ] && continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Enabled: *no/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  "${sudo_cmd[@]}" install -m 644 "$tmp" "$src_list"
  : >"$tmp"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    [ "$f" = "${src_list%.sources}.list" ] && continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\(.*\)$/deb-src \1/p' "$f" >>"$tmp"
  done
  "${sudo_cmd[@]}" install -m 644 "$tmp" "${src_list%.sources}.list"
  rm -f "$tmp"
  "${sudo_cmd[@]}" apt-get update -qq || echo "apt-get update reported errors (above)"
  apt-get source --print-uris -qq qt6-base="$qt_version" >/dev/null ||
    { echo "No source package qt6-base $qt_version in the apt sources" >&2; exit 1; }
fi

mkdir -p "$cache/src"
work=$cache/build-$recipe_hash
mkdir -p "$work"
# The toolchain file is copied into the prefix: Qt's installed package files refer to the
# toolchain they were built with, and the work tree may move.
mkdir -p "$prefix"
cp "$toolchain" "$prefix/toolchain.cmake"

launcher=()
if command -v ccache >/dev/null; then
  # Paths under the cache folder are hashed relative to it, so that a build in the folder of
  # another recipe's hash finds what this one compiled.
  export CCACHE_DIR=$cache/ccache CCACHE_BASEDIR=$cache CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-2G}
  # Qt compiles with precompiled headers, which ccache serves only with this sloppiness.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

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

configure() { # source build args...
  local src=$1 build=$2
  shift 2
  cmake -S "$src" -B "$build" "${common[@]//@PREFIX@/$prefix}" "${launcher[@]}" "$@"
}

start=$(date +%s)
# Each part leaves a stamp in the prefix, so that an interrupted build resumes after it.
if [ ! -f "$prefix/.googletest" ]; then
  echo "GoogleTest for Windows"
  configure /usr/src/googletest "$work/googletest" "${gtest_args[@]}" >/dev/null
  cmake --build "$work/googletest" -j "$jobs" >/dev/null
  cmake --install "$work/googletest" >/dev/null
  touch "$prefix/.googletest"
fi

if [ ! -f "$prefix/.geographiclib" ]; then
  echo "GeographicLib $geo_version for Windows"
  geo_src=$(fetch geographiclib "$geo_version")
  configure "$geo_src" "$work/geographiclib" "${geo_args[@]}" >/dev/null
  cmake --build "$work/geographiclib" -j "$jobs" >/dev/null
  cmake --install "$work/geographiclib" >/dev/null
  touch "$prefix/.geographiclib"
fi
echo "  $(($(date +%s) - start)) s so far"

echo "Qt $qt_version for Windows (the long part: about a quarter of an hour on two cores)"
qt_src=$(fetch qt6-base "$qt_version")
configure "$qt_src" "$work/qtbase" "${qt_args[@]}" >"$work/qtbase-configure.log" 2>&1 ||
  { tail -50 "$work/qtbase-configure.log"; exit 1; }
cmake --build "$work/qtbase" -j "$jobs" >"$work/qtbase-build.log" 2>&1 ||
  { grep -B5 -A20 -m3 'FAILED\|error:' "$work/qtbase-build.log" | head -80; exit 1; }
cmake --install "$work/qtbase" >/dev/null
[ -z "${CCACHE_DIR:-}" ] || ccache --show-stats | sed -n 's/^ *\(Hits\|Misses\):/  ccache \1:/p'

rm -rf "$work"
touch "$prefix/.complete"
echo "Windows libraries: built into $prefix in $(($(date +%s) - start)) s" \
  "($(du -sm "$prefix" | cut -f1) MB)"
