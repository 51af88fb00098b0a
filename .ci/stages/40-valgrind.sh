#!/usr/bin/env bash
# Memcheck over a whole session: the program built for debugging
# (build-valgrind/), started under valgrind in Xvfb and played through the
# language, three puzzles, the score screen and the end
# (tests/sanitizers/valgrind_session.py). Any invalid access, use of an
# uninitialised value or block definitely lost that
# tests/sanitizers/valgrind.supp does not name fails the stage; memcheck's
# whole log is printed then and stays in build-valgrind/valgrind-session.log.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$SECONDS
build=build-valgrind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUELVORA_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quelvora >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
echo "valgrind: built in $((SECONDS - started)) s"
QUELVORA_BUILD_DIR="$PWD/$build" /usr/bin/python3 tests/sanitizers/valgrind_session.py
echo "valgrind: stage took $((SECONDS - started)) s"
