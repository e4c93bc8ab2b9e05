#!/usr/bin/env bash
# Builds the library and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVAN_SANITIZE=ON -DZORVAN_WERROR=ON
cmake --build build-asan
# Qt and fontconfig keep caches alive until exit; leaks are checked in the core tests.
ASAN_OPTIONS=detect_leaks=1 ./build-asan/tests/core_tests --gtest_brief=1
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure
