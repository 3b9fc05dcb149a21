#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Ragbox need, when any is missing.
# With --web also what the web build and its browser test need (emscripten, Chromium and the DevTools
# client); without them that test is skipped.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-format python3
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libcurl4-openssl-dev ca-certificates openssl nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils
)
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten dpkg-dev chromium python3-websocket)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
