#!/usr/bin/env bash
# Builds the Debian package from a Release build of the program (the benchmarks are built
# beside it, not packaged), unpacks it into a temporary folder and checks it as a desktop
# would meet it: the program, its desktop entry and its icon in their places, zorvan-cli
# and its manual page, dependencies on Qt 6 Widgets and GeographicLib, the unpacked program
# starting offscreen and closing by itself once its main window is shown, and the unpacked
# zorvan-cli solving a problem.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-pkg # the release preset's folder
cmake --preset release
cmake --build --preset release
rm -f "$build"/zorvan_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/zorvan_*.deb)
deb=${debs[0]}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check failed: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/Zorvan usr/share/applications/zorvan.desktop \
    usr/share/icons/hicolor/scalable/apps/zorvan.svg usr/bin/zorvan-cli \
    usr/share/man/man1/zorvan-cli.1.gz usr/share/doc/zorvan/copyright; do
  [ -f "$work/root/$f" ] || fail "$f is not in the package"
done
[ -x "$work/root/usr/bin/Zorvan" ] || fail "usr/bin/Zorvan is not executable"
grep -q '© ČÚZK – Czech Republic' "$work/root/usr/share/doc/zorvan/copyright" ||
  fail "the copyright file does not credit ČÚZK's grids"
desktop-file-validate "$work/root/usr/share/applications/zorvan.desktop" ||
  fail "the desktop entry does not validate"

depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "the package has no Depends line"
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends does not name Qt 6 Widgets: $depends"
grep -q 'qt6-translations-l10n' <<<"$depends" ||
  fail "Depends does not name Qt's translations (the Czech standard texts): $depends"
grep -q 'libgeographiclib' <<<"$depends" || fail "Depends does not name GeographicLib: $depends"
[ -x "$work/root/usr/bin/zorvan-cli" ] || fail "usr/bin/zorvan-cli is not executable"
man --warnings -l "$work/root/usr/share/man/man1/zorvan-cli.1.gz" >/dev/null 2>"$work/man.log" &&
  ! [ -s "$work/man.log" ] || fail "the manual page has faults: $(cat "$work/man.log")"
# Stripping must leave the version resource that the About window reads.
grep -aq "$(dpkg-deb -f "$deb" Version)" "$work/root/usr/bin/Zorvan" ||
  fail "the packaged program has lost its version resource"

mkdir -m 700 "$work/runtime"
status=0
QT_QPA_PLATFORM=offscreen ZORVAN_EXIT_WHEN_SHOWN=1 XDG_RUNTIME_DIR="$work/runtime" \
  timeout 60 "$work/root/usr/bin/Zorvan" || status=$?
[ "$status" -eq 0 ] || fail "the unpacked program did not start and close cleanly (exit $status)"

cli="$work/root/usr/bin/zorvan-cli"
[ "$("$cli" --version)" = "zorvan-cli $(dpkg-deb -f "$deb" Version)" ] ||
  fail "the unpacked zorvan-cli does not give the package's version"
[ "$(echo "0 0 0 90" | "$cli" inverse --body Koule --degrees --decimal-point)" = \
  "$(printf '90.000000000\t90.000000000\t10018538.9722979')" ] ||
  fail "the unpacked zorvan-cli does not solve a quarter of the equator"

echo "package ok: $(basename "$deb")"
echo "  Depends: $depends"
echo "  Recommends: $(dpkg-deb -f "$deb" Recommends)"
