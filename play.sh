#!/usr/bin/env bash
# Installs what is missing (as root), builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/install-packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build && exec ./quelvora
