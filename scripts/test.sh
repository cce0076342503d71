#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit tests, driver
# scripts, a short autoplay soak) under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
preset="${BRICKSPELL_PRESET:-release}"
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
