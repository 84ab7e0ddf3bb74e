#!/bin/sh
# Builds the game (release) and starts it.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target blastmire
exec ./build/release/blastmire "$@"
