#!/usr/bin/env bash
# Builds Zorvan and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVAN_TESTS=OFF
cmake --build build --target Zorvan
exec ./build/Zorvan
