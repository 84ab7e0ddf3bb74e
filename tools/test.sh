#!/bin/sh
# What CI runs: the layer and format checks, every test in the debug and the asan build, a replay
# of every fuzz target's seeds (the same inputs every time), then each fuzz target for a fixed
# budget, long enough to find shallow crashes before they land.
#
# FUZZ_TIME: seconds per fuzz target after the replay (default 120: with 4 at a time about 6 minutes
# for the eleven targets); 0 only replays the seeds.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
./tools/check_layers.py
./tools/check_format.sh
for preset in debug asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
FUZZ_TIME=0 ./tools/fuzz.sh
budget=${FUZZ_TIME:-120}
if [ "$budget" != 0 ]; then
  FUZZ_TIME=$budget ./tools/fuzz.sh
fi
