#!/usr/bin/env bash
# Builds Zorvan and zorvan-cli, and starts Zorvan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVAN_TESTS=OFF
cmake --build build --target Zorvan zorvan-cli
exec ./build/Zorvan
