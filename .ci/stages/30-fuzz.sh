#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets of tests/fuzz/ with clang, address
# and undefined-behaviour sanitizers (a build of its own, build-fuzz/), then
# runs each target for a minute from its committed seeds. Any crash, leak,
# timeout, memory past the bound or failed check of a target fails the stage;
# the input that caused it is kept under build-fuzz/run/<target>/artifacts/
# and shown in hex.
#
# QUELVORA_FUZZ_SECONDS changes the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build="$root/build-fuzz"
seconds=${QUELVORA_FUZZ_SECONDS:-60}
started=$(date +%s)

cmake -S tests/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
echo "fuzz targets built in $(( $(date +%s) - started )) s"

# The longest input each target is given: an interface file is about 1.5 KB,
# a puzzle file up to 64 KB; a strip's bytes are repeated to fill its width.
declare -A maxLen=([interface_texts]=8192 [puzzle_file]=65536 [glyph_strip]=4096 [sound_file]=16384)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=()
for target in interface_texts puzzle_file glyph_strip sound_file; do
  work="$build/run/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  log="$work/fuzz.log"
  # New inputs go to the run's own corpus folder; the seeds are only read.
  rc=0
  "$build/fuzz_$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len="${maxLen[$target]}" \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1 || rc=$?
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
  echo "fuzz $target: executions ${runs:-?} cov: ${cov:-?} ft: ${ft:-?} corpus ${corp:-?} exit $rc"
  if [ "$rc" -ne 0 ]; then
    failed+=("$target")
    echo "---- $target: end of the fuzzer's log ($log)"
    tail -n 60 "$log"
    for artifact in "$work"/artifacts/*; do
      [ -e "$artifact" ] || continue
      echo "---- $target: $artifact ($(stat -c %s "$artifact") bytes)"
      od -A x -t x1z -v "$artifact" | head -n 40
    done
  fi
done

echo "fuzz stage: $(( $(date +%s) - started )) s"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz stage failed: ${failed[*]}"
  exit 1
fi
