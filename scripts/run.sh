#!/usr/bin/env bash
# Installs what is missing, builds in Release, lays out dist/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSODAM_BENCH=OFF
cmake --build build-release --target dist
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a dist/SodamLedger
fi
exec dist/SodamLedger
