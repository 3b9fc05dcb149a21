#!/usr/bin/env bash
# Installs what is missing, builds Ragbox twice (plain with gcc, and with AddressSanitizer and
# UndefinedBehaviorSanitizer, with clang where it is installed) and runs every test in both builds, the
# fuzz targets and a short random-play soak in the second. The plain build's tests include the web game
# played in headless Chromium; its libraries are built once into build/web-libs.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAGBOX_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

# The sanitizer build uses clang where it is installed: its UndefinedBehaviorSanitizer also checks
# float-to-integer casts, and the fuzz targets (libFuzzer) build only with it. The plain build keeps gcc.
sanitize_compiler=()
if command -v clang++ >/dev/null; then
  sanitize_compiler=(-DCMAKE_CXX_COMPILER=clang++)
fi
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DRAGBOX_SANITIZE=ON -DRAGBOX_WERROR=ON \
  "${sanitize_compiler[@]}"
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j"$jobs")
echo "All tests passed."
