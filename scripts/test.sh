#!/usr/bin/env bash
# Builds and runs every test: the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings as errors), the fuzz targets for a bounded time, and
# the Debian package from a Release build (built, unpacked and started; the benchmarks built
# beside it, so that they compile with optimisation). The suite runs once: the Windows
# build runs it again optimised, under Wine (scripts/windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/sanitize.sh
bash scripts/fuzz.sh
bash scripts/package.sh
