#!/usr/bin/env bash
# Builds the library and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests, as many at once as there are cores. Leaks
# are looked for in the core tests' cases (tests/CMakeLists.txt); Qt and fontconfig keep
# caches alive until exit, so the others do not look.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitizers
cmake --build --preset sanitizers
ctest --preset sanitizers -j "$(nproc)"
