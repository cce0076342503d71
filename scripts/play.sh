#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target brickspell
exec build/release/brickspell "$@"
