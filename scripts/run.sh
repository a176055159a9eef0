#!/usr/bin/env bash
# Sets up, builds and starts the game in a desktop window (the release build).
# Extra arguments go to the game, e.g. --frames 300.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)" --target tarnwell
exec ./build/release/app/tarnwell "$@"
