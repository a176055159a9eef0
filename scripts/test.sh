#!/usr/bin/env bash
# Sets up, builds and runs every test headless (no display, no sound card needed): short bounded
# runs of the fuzzers of every file the game reads from its data folder (the save files, level
# files, preferences and cached thumbnails), then the development build's tests with
# AddressSanitizer and UndefinedBehaviorSanitizer.
#
# The siege test plays a whole level of eleven waves, about five minutes under the sanitizers. It
# is built first and plays while the rest builds and the other tests and the fuzzers run.
set -euo pipefail
cd "$(dirname "$0")/.."
# A sanitised build takes about 13 GB; say what the disk has before it fills mid-build.
df -h . | tail -1
./scripts/install-deps.sh
cmake --preset dev
# A sanitised test program takes about 2 GB to link: as many jobs as the memory holds, so that
# parallel links are not killed.
jobs=$(awk '/MemAvailable/ { print int($2 / 2300000) }' /proc/meminfo)
jobs=$(( jobs < 1 ? 1 : (jobs > $(nproc) ? $(nproc) : jobs) ))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --build --preset dev --target siege_tests -j"$jobs"
timeout 900 ./build/dev/tests/scenario/siege_tests > "$scratch/siege.log" 2>&1 &
siege=$!
cmake --build --preset dev -j"$jobs"

# fuzz <target> <seconds> <seed folder>: new inputs go to a scratch folder; the seeds are only read.
fuzz() {
  mkdir -p "$scratch/$1"
  if ./build/fuzz/fuzz/"$1" -max_total_time="$2" "$scratch/$1" "$3" 2> "$scratch/$1.log"; then
    echo "$1: $(tail -1 "$scratch/$1.log")"
  else
    tail -40 "$scratch/$1.log"
    return 1
  fi
}
# libFuzzer needs clang. The fuzzers run side by side, each on one core.
fuzzing() {
  cmake --preset fuzz > /dev/null
  cmake --build --preset fuzz --target NrbfReaderFuzz LevelFileFuzz SaveRecordsFuzz ChestPayoutFuzz \
    PreferenceFileFuzz ThumbnailFileFuzz -j"$(( ($(nproc) + 1) / 2 ))"
  local runs=()
  fuzz NrbfReaderFuzz 20 fuzz/corpus/nrbf & runs+=($!)
  # The built-in levels are the level reader's seeds, our sprites the picture decoder's.
  fuzz LevelFileFuzz 15 assets/Zones & runs+=($!)
  fuzz SaveRecordsFuzz 10 fuzz/corpus/records & runs+=($!)
  fuzz ChestPayoutFuzz 10 fuzz/corpus/payouts & runs+=($!)
  fuzz PreferenceFileFuzz 5 fuzz/corpus/preferences & runs+=($!)
  fuzz ThumbnailFileFuzz 5 assets/Sprites & runs+=($!)
  local failed=0
  for run in "${runs[@]}"; do wait "$run" || failed=1; done
  return "$failed"
}
fuzzing > "$scratch/fuzz.log" 2>&1 &
fuzzers=$!

failed=()
ctest --preset dev -E '^SiegeTest\.' -j"$(nproc)" || failed+=(tests)
if wait "$fuzzers"; then grep 'Fuzz: ' "$scratch/fuzz.log"; else cat "$scratch/fuzz.log"; failed+=(fuzzers); fi
wait "$siege" || failed+=(siege)
if [[ " ${failed[*]} " == *" siege "* ]]; then cat "$scratch/siege.log"; else tail -3 "$scratch/siege.log"; fi
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
