#!/usr/bin/env bash
# The Windows program: built with mingw-w64 from the pinned source releases
# (windows.sh), then tested under Wine on Xvfb. A fresh Wine prefix is made
# in build-windows/wineprefix for the run; the cross-built unit tests run on
# SDL's dummy drivers, the end-to-end tests (tests/e2e/windows/) against the
# zip unpacked into build-windows/e2e/unpacked/, each session on a clone of
# the prefix. The screens are compared with the Linux build's (build/), which
# is built here if test.sh has not. Every Wine process is stopped at the end.
#
# QUELVORA_WINDOWS_SOURCES names the source releases (default
# ../shared/windows-sources, beside the clone).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
started=$SECONDS
stepStarted=$SECONDS
step() {
  echo "windows: $1 in $((SECONDS - stepStarted)) s"
  stepStarted=$SECONDS
}

bash .ci/install-packages
bash .ci/install-packages tests/e2e/windows/packages.txt
step "packages checked"

mkdir -p build-windows
QUELVORA_WINDOWS_TESTS=ON bash windows.sh "${QUELVORA_WINDOWS_SOURCES:-../shared/windows-sources}" \
  >build-windows/windows-sh.log 2>&1 || { tail -n 80 build-windows/windows-sh.log; exit 1; }
step "windows.sh built the program and the zip"

# The Linux program, its data tree and the tools that make the bad-data
# matrix's sound files.
if [ ! -x build/quelvora ] || [ ! -x build/tests/sound_file_maker ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVORA_WERROR=ON >/dev/null
  cmake --build build -j"$(nproc)" --target quelvora data sound_file_maker >build/windows-stage.log 2>&1 \
    || { cat build/windows-stage.log; exit 1; }
  step "the Linux build made"
fi

# The zip as a player unpacks it.
e2e="$root/build-windows/e2e"
rm -rf "$e2e/unpacked"
mkdir -p "$e2e/unpacked"
/usr/bin/python3 -m zipfile -e build-windows/Quelvora.zip "$e2e/unpacked"
[ -f "$e2e/unpacked/Quelvora/quelvora.exe" ] || { echo "the zip holds no Quelvora/quelvora.exe"; exit 1; }

export WINEPREFIX="$root/build-windows/wineprefix"
# Of Wine's own messages only its errors, in the logs.
export WINEDEBUG=-all,err+all
# No prompt to install Mono or Gecko: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Ends the prefix's wineserver and every Wine process it serves, and waits
# until they are gone: a program started while they end would fail.
stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
# Whatever happens, no Wine process of this prefix outlives the stage.
trap stop_wine EXIT
rm -rf "$WINEPREFIX"
# Every Wine step has a time limit: one that hangs fails the stage with its
# log instead of holding CI. Every Wine program starts with the address
# space laid out without randomization, as tests/windows/wine_run.sh.in
# explains.
timeout 300 setarch -R wineboot -i </dev/null >build-windows/wineboot.log 2>&1 \
  || { tail -n 40 build-windows/wineboot.log; echo "windows: wineboot failed"; exit 1; }
stop_wine
step "fresh Wine prefix made"

# Wine's own start-up: the program started in the fresh prefix without a
# display, so that it ends at once (its video part fails), first with no
# wineserver running (as each end-to-end session starts), then with one.
wineStart() {
  /usr/bin/python3 - "$e2e/unpacked/Quelvora" <<'EOF'
import os, resource, subprocess, sys, time
folder = sys.argv[1]
env = dict(os.environ, SDL_VIDEODRIVER="none", SDL_AUDIODRIVER="dummy")
env.pop("DISPLAY", None)
for when in ("wineserver not running", "wineserver running"):
    began = time.monotonic()
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(["setarch", "-R", "wine", "./quelvora.exe"], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
    print("windows: a start that fails at once (%s): %.2f s, %.2f s of the process's processor time"
          % (when, time.monotonic() - began, cpu))
for name in ("stdout.txt", "stderr.txt"):
    path = os.path.join(folder, name)
    if os.path.exists(path):
        os.remove(path)
EOF
}
stop_wine
wineStart
stop_wine
step "Wine's start-up measured"

# -- the cross-built unit tests ----------------------------------------------
# windows.sh, with QUELVORA_WINDOWS_TESTS=ON, builds them in build-windows/,
# where ctest runs each under Wine (tests/windows/wine_run.sh, in this run's
# prefix) on SDL's dummy drivers.
bash tests/windows/run_unit_tests.sh build-windows
step "unit tests under Wine"

# -- the end-to-end tests --------------------------------------------------------
cmake -S tests/e2e/windows -B "$e2e" -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix \
  -DQUELVORA_WINDOWS_DIR="$e2e/unpacked/Quelvora" -DQUELVORA_WINE_PREFIX="$WINEPREFIX" \
  -DQUELVORA_LINUX_BUILD="$root/build" >/dev/null
cmake --build "$e2e" >"$e2e/build.log" 2>&1 || { cat "$e2e/build.log"; exit 1; }
ctest --test-dir "$e2e" --output-on-failure --no-tests=error -j"$(nproc)"
step "end-to-end tests under Wine"

echo "windows: stage took $((SECONDS - started)) s"
