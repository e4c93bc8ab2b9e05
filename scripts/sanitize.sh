#!/usr/bin/env bash
# Builds the library and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitizers
cmake --build --preset sanitizers
# Qt and fontconfig keep caches alive until exit; leaks are checked in the core tests.
ASAN_OPTIONS=detect_leaks=1 ./build-asan/tests/core_tests --gtest_brief=1
ctest --preset sanitizers
