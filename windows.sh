#!/usr/bin/env bash
# Installs what is missing (as root), builds the Windows program with
# mingw-w64 and its libraries from the source releases in SOURCES, and
# leaves build-windows/Quelvora/ and build-windows/Quelvora.zip:
#   bash windows.sh SOURCES
# QUELVORA_WINDOWS_TESTS=ON also configures the cross-built unit tests.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: bash windows.sh SOURCES" >&2; exit 2; }
sources=$(cd "$1" && pwd)
cd "$(dirname "$0")"
bash .ci/install-packages
bash .ci/install-packages pkg/windows/packages.txt
bash pkg/windows/build-libraries.sh "$sources" build-windows/libs
cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVORA_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/pkg/windows/toolchain-x86_64-w64-mingw32.cmake" \
  -DQUELVORA_WINDOWS_PREFIX="$PWD/build-windows/libs/prefix" \
  -DBUILD_TESTING="${QUELVORA_WINDOWS_TESTS:-OFF}"
cmake --build build-windows -j"$(nproc)"
/usr/bin/python3 pkg/windows/stage.py build-windows build-windows/libs/prefix
