#!/usr/bin/env bash
# Zorvan for Windows, from this Debian machine: installs what is missing, builds Qt,
# GeographicLib and GoogleTest for Windows once (scripts/windows-deps.sh, cached outside
# the work tree), cross-builds the programs and tests with mingw-w64 (the windows preset,
# build-windows/), runs the tests under Wine, compares zorvan-cli.exe's answers with the
# Linux program's byte for byte, starts Zorvan.exe on a virtual display, and packs
# build-windows/Zorvan-<version>-win64.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
start=$(date +%s)
step() { echo "== $* ($(($(date +%s) - start)) s)"; }
fail() { echo "windows check failed: $*" >&2; exit 1; }

packages=(
  cmake ninja-build g++ pkg-config dpkg-dev zip
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev wine wine64 xvfb xauth xdotool xclip imagemagick groff-base locales ccache
  # The only faces Wine is shown (below).
  fonts-dejavu-core fonts-liberation2
  qt6-base-dev qt6-translations-l10n libgeographiclib-dev googletest
)
bash scripts/install-missing.sh "${packages[@]}"

step "Windows libraries"
bash scripts/windows-deps.sh
ZORVAN_WINDOWS_PREFIX=$(bash scripts/windows-deps.sh --prefix)
export ZORVAN_WINDOWS_PREFIX
cache=${ZORVAN_WINDOWS_CACHE:-$HOME/.cache/zorvan-windows}

step "Build for Windows"
build=build-windows
# A build folder configured against another prefix (an older Qt) is configured afresh, so
# that the programs link the Qt whose DLLs go into the zip.
fresh=()
[ "$(cat "$build/.windows-prefix" 2>/dev/null)" = "$ZORVAN_WINDOWS_PREFIX" ] || fresh=(--fresh)
cmake --preset windows "${fresh[@]}" >/dev/null
echo "$ZORVAN_WINDOWS_PREFIX" >"$build/.windows-prefix"
cmake --build --preset windows -j 2
version=$(sed -n 's/^project(Zorvan VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# Wine: a prefix of its own beside the libraries (made below, once); the runtime's and
# Qt's DLLs found through WINEPATH. Wine's error lines stay visible: a
# missing DLL shows as "err:module" and exit status 53.
export WINEPREFIX=${ZORVAN_WINE_PREFIX:-$cache/wine}
export WINEARCH=win64
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$gcc_dlls;$pthread_dlls;$ZORVAN_WINDOWS_PREFIX/bin"
export WINEDEBUG=${WINEDEBUG:-fixme-all}
# Wine takes the user's locale from the Unix one, which must exist: Czech and English are
# generated into the cache (LOCPATH) rather than into the system. Without them the tests
# under a Czech user would run under the C locale and prove nothing, so a failure stops here.
export LOCPATH=$cache/locale
mkdir -p "$LOCPATH"
for l in cs_CZ en_US; do
  [ -d "$LOCPATH/$l.UTF-8" ] || localedef -i "$l" -f UTF-8 "$LOCPATH/$l.UTF-8" ||
    fail "localedef could not make the $l.UTF-8 locale in $LOCPATH"
done
# Wine sees the faces fontconfig lists, and substitutes one of them for the windows' "MS Sans
# Serif": which one depends on what else the host has (URW's base-35 serif faces come with
# Ghostscript and with any Debian desktop). The tests see the same two families on every
# machine, the ones this script installs, whatever else is there.
fonts=$cache/fonts
mkdir -p "$fonts"
cat >"$fonts/fonts.conf" <<EOF_FONTS
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <cachedir>$fonts/cache</cachedir>
</fontconfig>
EOF_FONTS
export FONTCONFIG_FILE=$fonts/fonts.conf
# A new prefix goes on setting itself up (its desktop, the registry) after wineboot
# returns; the runs below start only when its server has finished and gone. The mark says
# that this has happened once; an existing prefix without it is brought up to date.
if [ ! -f "$WINEPREFIX/.zorvan-ready" ]; then
  step "Wine prefix"
  wineboot --init >"$cache/wineboot.log" 2>&1 || { tail "$cache/wineboot.log"; fail "wineboot"; }
  wineserver -w
  touch "$WINEPREFIX/.zorvan-ready"
fi
# One server for the many short runs below (a server still up from an earlier run stays).
wineserver -p 60 || true

step "Tests under Wine"
# Qt's Czech texts where the Windows Qt looks for them, for the tests under a Czech user.
mkdir -p "$ZORVAN_WINDOWS_PREFIX/translations"
cp /usr/share/qt6/translations/qtbase_cs.qm "$ZORVAN_WINDOWS_PREFIX/translations/"
wine "$build/tests/core_tests.exe" --gtest_brief=1 || fail "core_tests.exe"
# The GUI tests, offscreen: Qt's own -platform argument overrides the program's choice.
# The cases that measure fonts need the faces they were made for, which Qt's offscreen
# platform does not find under Wine (it draws a wider one): the captions' case runs in the
# window check (real_window.sh), the others (the windows' fonts, the map's label scenes, the
# laid-out geometry, which the windows adapt to a wider and taller face) on Linux.
# The misread cases leave the windows as an error left them (a table cell open for editing,
# the focus on the box at fault); Linux runs every case in a process of its own (ctest), so
# they run in one of their own here.
gui_cases='-Layout.EveryCaptionIsReadableWhole:Layout.FontsAndGreekLetters:MapLabels.*'
gui_cases+=':Layout.EveryWindowAndControlAsLaidOut:Layout.MinimumSizeIsTheLaidOutSize:Misreads.*'
wine "$build/tests/gui_tests.exe" --gtest_brief=1 --gtest_filter="$gui_cases" \
  -platform offscreen || fail "gui_tests.exe"
wine "$build/tests/gui_tests.exe" --gtest_brief=1 --gtest_filter='Misreads.*' \
  -platform offscreen || fail "gui_tests.exe, the misread cases"
# zorvan-cli's separator and the windows' agree under a Czech and an English user, and
# the maps work under both; Qt's own texts are Czech under the Czech one.
# Each run first checks that Windows's user locale is the one asked for (ZORVAN_USER_LOCALE).
for lang in cs_CZ.UTF-8 en_US.UTF-8; do
  cases='RegionalSeparator.*:MapWindow.*'
  [ "$lang" != cs_CZ.UTF-8 ] || cases+=':Translations.*'
  user_locale=${lang%.UTF-8}
  export ZORVAN_USER_LOCALE=${user_locale/_/-}
  LANG=$lang LC_ALL= wine "$build/tests/gui_tests.exe" \
    --gtest_brief=1 --gtest_filter="$cases" -platform offscreen ||
    fail "the regional separator under $lang"
  LANG=$lang LC_ALL= wine "$build/tests/core_tests.exe" --gtest_brief=1 \
    --gtest_filter='LocaleSeparator.*' || fail "the locale tests under $lang"
  unset ZORVAN_USER_LOCALE
done

step "Same bits as Linux"
cmake --preset core >/dev/null
cmake --build --preset core --target zorvan-cli >/dev/null
bash tests/windows/same_bits.sh tests/problems.txt "$root/build-core/cli/zorvan-cli" \
  "$root/$build/cli/zorvan-cli.exe"

step "zorvan-cli.exe in a console"
bash tests/windows/console.sh "$root/$build/cli/zorvan-cli.exe" "$root/$build/tests/core_tests.exe"

step "The zip"
name=Zorvan-$version-win64
stage=$build/$name
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations" "$stage/licence"
cp "$build/Zorvan.exe" "$build/cli/zorvan-cli.exe" "$stage/"
cp "$gcc_dlls/libgcc_s_seh-1.dll" "$gcc_dlls/libstdc++-6.dll" "$pthread_dlls/libwinpthread-1.dll" \
  "$stage/"
for m in Core Gui Widgets; do cp "$ZORVAN_WINDOWS_PREFIX/bin/Qt6$m.dll" "$stage/"; done
cp "$ZORVAN_WINDOWS_PREFIX/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$ZORVAN_WINDOWS_PREFIX/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp /usr/share/qt6/translations/qtbase_cs.qm "$stage/translations/"
# Qt looks for its plugins and translations beside the program, not in the folder it was
# built for.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll
# Texts for Notepad: CRLF, and UTF-8 with its byte-order mark, without which Notepad
# before Windows 10 1903 (and Wine's) reads them in the ANSI code page.
crlf() { sed 's/$/\r/'; }
utf8() { printf '\xEF\xBB\xBF'; crlf; }
utf8 <packaging/windows/README.txt >"$stage/README.txt"
# The manual's text for Windows users (its cmd.exe and PowerShell passages), made by the
# build from the same page.
utf8 <"$build/cli/zorvan-cli.txt" >"$stage/zorvan-cli.txt"
for text in README.txt zorvan-cli.txt; do
  [ "$(head -c 3 "$stage/$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "$text does not start with UTF-8's byte-order mark"
done
grep -q 'zorvan-cli' "$stage/zorvan-cli.txt" || fail "the manual page did not render as text"
bash tests/cli/manual_examples.sh windows-text "$stage/zorvan-cli.txt" "$stage/README.txt" ||
  fail "zorvan-cli.txt is not written for Windows"
# Their examples as printed, in Wine's cmd.exe.
bash tests/cli/manual_examples.sh wine "$stage/zorvan-cli.exe" "$stage/zorvan-cli.txt" \
  "$stage/README.txt" || fail "the examples of zorvan-cli.txt and README.txt in cmd.exe"
qt_src=$(bash scripts/windows-deps.sh --source qt6-base)
geo_src=$(bash scripts/windows-deps.sh --source geographiclib)
crlf <"$qt_src/LICENSES/LGPL-3.0-only.txt" >"$stage/licence/Qt-LGPL-3.0.txt"
crlf <"$qt_src/LICENSES/GPL-3.0-only.txt" >"$stage/licence/Qt-GPL-3.0.txt"
crlf <"$qt_src/debian/copyright" >"$stage/licence/Qt-copyright.txt"
crlf <"$geo_src/LICENSE.txt" >"$stage/licence/GeographicLib-MIT.txt"
cat /usr/share/doc/gcc-mingw-w64-base/copyright /usr/share/doc/mingw-w64-common/copyright |
  crlf >"$stage/licence/MinGW-runtime.txt"
crlf <third_party/musl-math/COPYRIGHT >"$stage/licence/musl-MIT.txt"
utf8 <third_party/cuzk/COPYING >"$stage/licence/cuzk.txt"

# Nothing but what the folder holds and Windows's own DLLs.
shipped=$(cd "$stage" && find . -name '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
system='^(kernel32|user32|shcore|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|imm32|winmm|ws2_32|version|msvcrt|dwmapi|uxtheme|uiautomationcore|netapi32|userenv|mpr|setupapi|authz|wtsapi32|shlwapi|d3d9|dxgi|d3d11|d3d12|secur32|crypt32|bcrypt|ntdll|api-ms-win-.*)\.dll$'
for f in "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    grep -qx "$dll" <<<"$shipped" || grep -Eq "$system" <<<"$dll" ||
      fail "$(basename "$f") needs $dll, which is neither shipped nor Windows's"
  done
done
(cd "$build" && zip -qr9 "$name.zip" "$name")
echo "$build/$name.zip: $(du -k "$build/$name.zip" | cut -f1) KiB"

step "Zorvan.exe on a virtual display"
# The program from the folder alone: no WINEPATH, so a DLL the zip lacks shows here.
WINEPATH= bash tests/windows/real_window.sh "$stage" "$root/build-core/cli/zorvan-cli"
# The six windows as the screenshot test draws them, with the test's own DLLs.
bash tests/windows/real_window.sh "$stage" "$root/build-core/cli/zorvan-cli" \
  "$root/$build/tests/gui_tests.exe"

step "done"
