#!/bin/sh
# Builds the fuzz targets (preset `fuzz`: clang, libFuzzer, ASan + UBSan) and runs each one for a
# bounded time on its seed corpus. Fails when any target finds a crash, a hang, a leak or a
# sanitizer report; the finding is kept under build/fuzz/runs/<name>/ and its report is printed.
#
#   tools/fuzz.sh              every target (fuzz/*_fuzz.cpp)
#   tools/fuzz.sh map movie    only these
#
# FUZZ_TIME: seconds per target (default 20). 0 only replays the seeds: each file of
# fuzz/corpus/<name>/ once, whole and in name order, so every replay runs the same inputs.
# FUZZ_JOBS: targets at once (default 4).
# A finding replays with: build/fuzz/fuzz/fuzz_<name> <file>
set -eu
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$self")/.."
FUZZ_TIME=${FUZZ_TIME:-20}
FUZZ_JOBS=${FUZZ_JOBS:-4}
export FUZZ_TIME

# One target (the script runs itself so for each, several at once): new inputs go to the
# scratch corpus, never into the seeds in fuzz/corpus.
if [ "${1:-}" = "--one" ]; then
  name=$2
  dir=build/fuzz/runs/$name
  mkdir -p "$dir/corpus"
  dict=""
  [ -f "fuzz/$name.dict" ] && dict="-dict=fuzz/$name.dict"
  if [ "$FUZZ_TIME" = 0 ]; then
    # Files named one by one are run as they are: no mutation, no cut to a length, no reordering.
    seeds=$(find "fuzz/corpus/$name" -maxdepth 1 -type f | LC_ALL=C sort)
    [ -n "$seeds" ] || { echo "fuzz_$name: FINDING (no seeds in fuzz/corpus/$name)"; exit 1; }
    count=$(echo "$seeds" | wc -l)
    # shellcheck disable=SC2086
    if echo "$seeds" | xargs -d '\n' "build/fuzz/fuzz/fuzz_$name" -timeout=5 -rss_limit_mb=2048 \
        -artifact_prefix="$dir/" >"$dir/log" 2>&1 &&
        [ "$(grep -c '^Executed ' "$dir/log")" -eq "$count" ]; then
      echo "fuzz_$name: $count runs, no finding"
      exit 0
    fi
    echo "fuzz_$name: FINDING (log: $dir/log)"
    sed -n '/^==[0-9]*==\|runtime error\|ERROR: libFuzzer/,/^SUMMARY/p' "$dir/log" | head -40
    exit 1
  fi
  # shellcheck disable=SC2086
  if "build/fuzz/fuzz/fuzz_$name" -max_total_time="$FUZZ_TIME" -timeout=5 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/" $dict "$dir/corpus" "fuzz/corpus/$name" >"$dir/log" 2>&1; then
    echo "fuzz_$name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | grep -o '[0-9]*$') runs, no finding"
    exit 0
  fi
  echo "fuzz_$name: FINDING (log: $dir/log)"
  sed -n '/^==[0-9]*==\|runtime error\|ERROR: libFuzzer/,/^SUMMARY/p' "$dir/log" | head -40
  grep -a 'Test unit written' "$dir/log" || true
  exit 1
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 4

if [ "$#" -gt 0 ]; then
  names="$*"
else
  names=$(for f in fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done)
fi
for name in $names; do
  [ -x "build/fuzz/fuzz/fuzz_$name" ] || { echo "no fuzz target $name" >&2; exit 2; }
done

rm -rf build/fuzz/runs
mkdir -p build/fuzz/runs
status=0
results=$(for name in $names; do echo "$name"; done | xargs -P "$FUZZ_JOBS" -n 1 "$self" --one) || status=1
echo "$results"
passed=$(echo "$results" | grep -c ' runs, no finding$' || true)
failed=$(echo "$results" | grep -c ': FINDING' || true)
echo "fuzz: $passed passed, $failed failed"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
