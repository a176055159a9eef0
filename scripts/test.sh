#!/usr/bin/env bash
# Sets up, builds and runs every test headless (no display, no sound card needed): short bounded
# runs of the fuzzers of every file the game reads from its data folder (the save files, level
# files, preferences and cached thumbnails), then the development build's tests with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# A sanitised build takes about 6 GB; say what the disk has before it fills mid-build.
df -h . | tail -1
./scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j"$(nproc)"

# libFuzzer needs clang. New inputs go to a scratch folder; the seed corpus is only read.
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz --target NrbfReaderFuzz LevelFileFuzz SaveRecordsFuzz ChestPayoutFuzz \
  PreferenceFileFuzz ThumbnailFileFuzz -j"$(nproc)"
scratch=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$scratch" "$log"' EXIT
# fuzz <target> <seconds> <seed folder>
fuzz() {
  mkdir -p "$scratch/$1"
  ./build/fuzz/fuzz/"$1" -max_total_time="$2" "$scratch/$1" "$3" 2> "$log" || { tail -40 "$log"; exit 1; }
  echo "$1: $(tail -1 "$log")"
}
fuzz NrbfReaderFuzz 20 fuzz/corpus/nrbf
# The built-in levels are the level reader's seeds, our sprites the picture decoder's.
fuzz LevelFileFuzz 15 assets/Zones
fuzz SaveRecordsFuzz 10 fuzz/corpus/records
fuzz ChestPayoutFuzz 10 fuzz/corpus/payouts
fuzz PreferenceFileFuzz 5 fuzz/corpus/preferences
fuzz ThumbnailFileFuzz 5 assets/Sprites

ctest --preset dev -j"$(nproc)"
