#!/usr/bin/env bash
# Installs what is missing (as root), builds with warnings as errors and
# runs every test: unit tests, data checks and end-to-end tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/install-packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVORA_WERROR=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
