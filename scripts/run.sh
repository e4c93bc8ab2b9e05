#!/usr/bin/env bash
# Builds Zorvan and zorvan-cli, and starts Zorvan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The dev preset's folder, build/, so that the everyday loop and this share one build.
cmake --preset dev
cmake --build --preset dev --target Zorvan zorvan-cli
exec ./build/Zorvan
