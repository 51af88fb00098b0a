#!/usr/bin/env bash
# ThreadSanitizer: the whole project built with it (build-tsan/), then every
# unit test (the countdown's ticks on SDL's timer thread, the time-up, the
# play screen under stateLock) and the end-to-end tests that reach the play
# screen, where the program's real timer thread runs beside the main loop.
# The end-to-end tests of start-up and broken data never start the
# countdown, so none of the program's code runs on a second thread there;
# they run in the other builds. A race or lock-order report that
# tests/sanitizers/tsan.supp does not name fails its test.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$SECONDS
build=build-tsan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVORA_WERROR=ON \
  -DQUELVORA_SANITIZE=thread >/dev/null
cmake --build "$build" -j"$(nproc)" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
echo "tsan: built in $((SECONDS - started)) s"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -LE 'data|long' \
  -E '^e2e\.test_(bad_data|broken_install|startup_failures)$'
echo "tsan: stage took $((SECONDS - started)) s"
