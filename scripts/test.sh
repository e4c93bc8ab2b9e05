#!/usr/bin/env bash
# Builds and runs every test: the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets for a bounded time, the Debian package
# (built, unpacked and started), then the suite in the ordinary build with warnings as
# errors (GUI tests offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/sanitize.sh
bash scripts/fuzz.sh
bash scripts/package.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
