#!/usr/bin/env bash
# Builds the Debian package from a Release build of the program alone, unpacks it into a
# temporary folder and checks it as a desktop would meet it: the program, its desktop
# entry and its icon in their places, a dependency on Qt 6 Widgets, and the unpacked
# program starting offscreen and closing by itself once its main window is shown.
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
    usr/share/icons/hicolor/scalable/apps/zorvan.svg; do
  [ -f "$work/root/$f" ] || fail "$f is not in the package"
done
[ -x "$work/root/usr/bin/Zorvan" ] || fail "usr/bin/Zorvan is not executable"
desktop-file-validate "$work/root/usr/share/applications/zorvan.desktop" ||
  fail "the desktop entry does not validate"

depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "the package has no Depends line"
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends does not name Qt 6 Widgets: $depends"
grep -q 'qt6-translations-l10n' <<<"$depends" ||
  fail "Depends does not name Qt's translations (the Czech standard texts): $depends"
# Stripping must leave the version resource that the About window reads.
grep -aq "$(dpkg-deb -f "$deb" Version)" "$work/root/usr/bin/Zorvan" ||
  fail "the packaged program has lost its version resource"

mkdir -m 700 "$work/runtime"
status=0
QT_QPA_PLATFORM=offscreen ZORVAN_EXIT_WHEN_SHOWN=1 XDG_RUNTIME_DIR="$work/runtime" \
  timeout 60 "$work/root/usr/bin/Zorvan" || status=$?
[ "$status" -eq 0 ] || fail "the unpacked program did not start and close cleanly (exit $status)"

echo "package ok: $(basename "$deb")"
echo "  Depends: $depends"
echo "  Recommends: $(dpkg-deb -f "$deb" Recommends)"
