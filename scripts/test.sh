#!/usr/bin/env bash
# Sets up, builds and runs every test headless (no display, no sound card needed): short bounded
# runs of the save-file reader's and the level-file reader's fuzzers, then the development build's
# tests with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# A sanitised build takes about 6 GB; say what the disk has before it fills mid-build.
df -h . | tail -1
./scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j"$(nproc)"

# libFuzzer needs clang. New inputs go to a scratch folder; the seed corpus is only read.
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz --target NrbfReaderFuzz LevelFileFuzz -j"$(nproc)"
work=$(mktemp -d)
levels=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$work" "$levels" "$log"' EXIT
./build/fuzz/fuzz/NrbfReaderFuzz -max_total_time=20 "$work" fuzz/corpus/nrbf 2> "$log" ||
  { tail -40 "$log"; exit 1; }
tail -1 "$log"
# The built-in levels are the level reader's seeds.
./build/fuzz/fuzz/LevelFileFuzz -max_total_time=15 "$levels" assets/Zones 2> "$log" ||
  { tail -40 "$log"; exit 1; }
tail -1 "$log"

ctest --preset dev -j"$(nproc)"
