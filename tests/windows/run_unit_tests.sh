#!/usr/bin/env bash
# Runs the cross-built unit tests and the long session of BUILD under Wine,
# as the Windows stage does:
#   bash tests/windows/run_unit_tests.sh BUILD
# BUILD is a Windows build with its tests (QUELVORA_WINDOWS_TESTS=ON bash
# windows.sh leaves one in build-windows/). The tests run in the Wine prefix
# that WINEPREFIX names (BUILD/wineprefix when it is unset), made first if
# it is missing; QUELVORA_SKIP_LONG=1 leaves out the long session. Every
# Wine process of the prefix is stopped at the end.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: bash tests/windows/run_unit_tests.sh BUILD" >&2; exit 2; }
build=$(cd "$1" && pwd)
[ -f "$build/tests/wine_run.sh" ] || { echo "$build holds no cross-built tests" >&2; exit 2; }
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all,err+all}
export WINEDLLOVERRIDES="mscoree,mshtml="

# Ends the prefix's wineserver and every Wine process it serves, and waits
# until they are gone: a program started while they end would fail.
stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
trap stop_wine EXIT

# Every Wine program starts with the address space laid out without
# randomization, as tests/windows/wine_run.sh.in explains; every Wine step
# has a time limit, so that one that hangs fails with its log.
if [ ! -d "$WINEPREFIX" ]; then
  timeout 300 setarch -R wineboot -i </dev/null >"$build/wineboot.log" 2>&1 \
    || { tail -n 40 "$build/wineboot.log"; echo "run_unit_tests: wineboot failed" >&2; exit 1; }
  stop_wine
fi

# The wineserver is started first and kept running, and a first program has
# started Wine's services: of eight test programs that start them at once,
# one may hang, and a first start can outlast ctest's wait for the list of
# tests (both measured).
wineserver -p
timeout 120 setarch -R wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true

skip=()
[ "${QUELVORA_SKIP_LONG:-}" = 1 ] && skip=(-E '^long\.session$')
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$(nproc)" "${skip[@]}"
