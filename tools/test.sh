#!/bin/sh
# Builds and runs every test, in the normal (debug) build and in the asan build, then runs
# every fuzz target briefly (tools/fuzz.sh).
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
for preset in debug asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
./tools/fuzz.sh
