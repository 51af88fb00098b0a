#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets of tests/fuzz/ with clang, address
# and undefined-behaviour sanitizers (a build of its own, build-fuzz/), then
# runs each target for a minute from its committed seeds. Any crash, leak,
# timeout, memory past the bound or failed check of a target fails the stage;
# the input that caused it is kept under build-fuzz/run/<target>/artifacts/
# and shown in hex (where the process died before libFuzzer could keep it, a
# replay of the seeds and the run's corpus names the input it dies on).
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
# a puzzle file up to 64 KB; a strip's bytes are repeated to fill its width;
# the game's pictures that serve as seeds are up to 20 KB.
declare -A maxLen=([interface_texts]=8192 [puzzle_file]=65536 [glyph_strip]=4096 [sound_file]=16384
                   [picture_file]=32768)
# The targets that hand their inputs on to the libraries keep every seed,
# each a kind of file the libraries read their own way, even where the
# game's code takes it through the same path as another. The sound target's
# own mutator (for Ogg pages) would otherwise have libFuzzer try inputs of
# every length at once: it keeps growing them from small ones, as without it.
declare -A targetOptions=([sound_file]="-keep_seed=1 -len_control=100" [picture_file]="-keep_seed=1")
# ASan's options beyond the common ones: SDL keeps no frame pointers, and
# only the slow unwinder finds SDL_LoadWAV_RW in the stack of a leak that
# tests/fuzz/lsan.supp names.
declare -A targetAsanOptions=([sound_file]=":fast_unwind_on_malloc=0")

# The libraries' readers allocate whatever a header claims, a picture's
# size or up to 4 GB of sound, before they find the file shorter. On a
# machine that lacks the memory the allocation fails and the reader reports
# "Out of memory"; here every allocation over max_allocation_size_mb fails
# so, and returns null (allocator_may_return_null) instead of stopping the
# run. Its 100 MB are far more than the game takes for all its data, and
# low enough for the sound target to catch a claim of some hundred MB from
# a file of at most 16 KB: where the game's judgement reads and allows a
# sound, the mixer's load of it may take no more, or allocate a block it
# cannot have (the target counts the load's allocations). The bound lies
# below libFuzzer's -malloc_limit_mb, so that no allocation ASan makes
# reaches that limit, over which libFuzzer would report the allocation as
# running out of memory; -rss_limit_mb still bounds what a target really
# uses.
allocationLimits="-rss_limit_mb=2048 -malloc_limit_mb=1024"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:allocator_may_return_null=1:max_allocation_size_mb=100
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The libraries' own leaks, as the sanitizer build of the tests knows them
# (SDL_mixer's FLAC loader leaks on every load), and those that only damaged
# files of the fuzz targets meet (tests/fuzz/lsan.supp).
cat "$root/tests/sanitizers/lsan.supp" "$root/tests/fuzz/lsan.supp" >"$build/lsan.supp"
export LSAN_OPTIONS=suppressions=$build/lsan.supp:print_suppressions=0

# An empty folder gives no file names, not its pattern.
shopt -s nullglob
failed=()
for target in interface_texts puzzle_file glyph_strip sound_file picture_file; do
  work="$build/run/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  log="$work/fuzz.log"
  # New inputs go to the run's own corpus folder; the seeds are only read.
  rc=0
  targetStarted=$(date +%s)
  # shellcheck disable=SC2086 # the options are words
  ASAN_OPTIONS="$ASAN_OPTIONS${targetAsanOptions[$target]:-}" "$build/fuzz_$target" \
    -max_total_time="$seconds" -timeout=10 $allocationLimits -max_len="${maxLen[$target]}" \
    ${targetOptions[$target]:-} -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1 || rc=$?
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
  echo "fuzz $target: executions ${runs:-?} cov: ${cov:-?} ft: ${ft:-?} corpus ${corp:-?}" \
    "in $(( $(date +%s) - targetStarted )) s, exit $rc"
  if [ "$rc" -ne 0 ]; then
    failed+=("$target")
    echo "---- $target: end of the fuzzer's log ($log), without ASan's lines on allocations it refused"
    grep -v 'WARNING: AddressSanitizer failed to allocate' "$log" | tail -n 60
    kept=0
    for artifact in "$work"/artifacts/*; do
      [ -s "$artifact" ] || continue
      kept=1
      echo "---- $target: $artifact ($(stat -c %s "$artifact") bytes)"
      od -A x -t x1z -v "$artifact" | head -n 40
    done
    # A crash that wrecks the process's stack can end it before libFuzzer
    # writes the input out. Run with files, libFuzzer names each one before
    # it runs it, so a replay of the seeds and the run's corpus, one input
    # after another, names the one it dies on, if the input was kept there.
    if [ "$kept" -eq 0 ]; then
      echo "---- $target: no input kept; replaying the seeds and the run's corpus one by one"
      # shellcheck disable=SC2086 # the options are words
      "$build/fuzz_$target" -timeout=10 $allocationLimits \
        "$root/tests/fuzz/corpus/$target"/* "$work"/corpus/* >"$work/replay.log" 2>&1 || true
      # The last input it began and did not finish.
      culprit=$(awk '/^Running: /{input=substr($0, 10); done=0} /^Executed /{done=1} END{if (!done) print input}' \
        "$work/replay.log")
      if [ -n "$culprit" ]; then
        echo "---- $target: the replay dies on $culprit ($(stat -c %s "$culprit") bytes)"
        grep -v 'WARNING: AddressSanitizer failed to allocate' "$work/replay.log" | grep -A 12 -m 1 'ERROR' || true
        od -A x -t x1z -v "$culprit" | head -n 40
      else
        echo "---- $target: the replay ran every input without failing"
      fi
    fi
  fi
done

echo "fuzz stage: $(( $(date +%s) - started )) s"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz stage failed: ${failed[*]}"
  exit 1
fi
