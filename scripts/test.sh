#!/usr/bin/env bash
# Sets up, builds and runs every test headless (no display, no sound card needed): a short
# bounded run of the save-file reader's fuzzer, then the development build's tests with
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
cmake --build --preset fuzz --target NrbfReaderFuzz -j"$(nproc)"
work=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$work" "$log"' EXIT
./build/fuzz/fuzz/NrbfReaderFuzz -max_total_time=20 "$work" fuzz/corpus/nrbf 2> "$log" ||
  { tail -40 "$log"; exit 1; }
tail -1 "$log"

ctest --preset dev -j"$(nproc)"
