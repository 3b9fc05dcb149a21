#!/usr/bin/env bash
# Installs what is missing, builds Ragbox and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh --desktop
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target ragbox
exec ./build/ragbox "$@"
