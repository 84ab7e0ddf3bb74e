#!/bin/sh
# Builds and runs every test, in the normal (debug) build and in the asan build, then replays
# every fuzz target's seed corpus (tools/fuzz.sh; run it with FUZZ_TIME=N to explore).
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
for preset in debug asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
FUZZ_TIME=0 ./tools/fuzz.sh
