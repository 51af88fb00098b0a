#!/usr/bin/env bash
# AddressSanitizer with LeakSanitizer, and UndefinedBehaviorSanitizer failing
# hard: the whole project built a second time (build-asan/), then the unit
# and end-to-end tests run on it. A report of either kind, or a leak that
# tests/sanitizers/lsan.supp does not name, fails its test: the runtime
# options come with the sanitized build (tests/CMakeLists.txt), and the
# end-to-end harness fails a session whose program wrote a report.
# The data checks and the long session run in test.sh already.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$SECONDS
build=build-asan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVORA_WERROR=ON \
  -DQUELVORA_SANITIZE=address,undefined >/dev/null
cmake --build "$build" -j"$(nproc)" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
echo "asan: built in $((SECONDS - started)) s"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -LE 'data|long'
echo "asan: stage took $((SECONDS - started)) s"
