#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Ragbox need, when any is missing: the
# desktop game's compilers and libraries, and what the web build and its browser test need (emscripten,
# dpkg-dev for the libraries' Debian sources, Chromium and its DevTools client). Also gives apt a deb-src
# entry when it has none, derived from the machine's own Debian list, so that the builds can fetch the
# libraries' sources (Box2D's for every build, the rest for the web build). Uses sudo when not root.
#
#   ./tools/install-deps.sh             everything (the test command runs this first)
#   ./tools/install-deps.sh --desktop   only what building and playing the desktop game needs (play.sh;
#                                       no emscripten, no Chromium; Box2D's source package)
#   ./tools/install-deps.sh --web-build only what tools/build-web.sh needs (it runs this itself)
set -euo pipefail

desktop=(
  build-essential cmake pkg-config python3 dpkg-dev patch # Box2D is built from its Debian source package
  libbox2d-dev # Debian's own Box2D, which a test compares our patched build with
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libcurl4-openssl-dev ca-certificates nlohmann-json3-dev
  libgtest-dev libgmock-dev # the build folder is the test command's too, which configures the tests
)
# vorbis-tools and python3-fonttools pack the page's sounds and font (tools/web_assets.py).
web_build=(emscripten cmake dpkg-dev nlohmann-json3-dev fonts-dejavu-core python3 vorbis-tools python3-fonttools)
case "${1:-}" in
  --desktop) packages=("${desktop[@]}") ;;
  --web-build) packages=("${web_build[@]}") ;;
  "")
    packages=(
      "${desktop[@]}" clang clang-format openssl
      libbenchmark-dev
      xvfb xdotool imagemagick x11-utils
      chromium python3-websocket
      "${web_build[@]}"
    )
    ;;
  *)
    echo "usage: $0 [--desktop | --web-build]" >&2
    exit 2
    ;;
esac

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# apt-get source needs a deb-src entry: a fresh Debian has only binary ones. One is written beside the
# machine's own list, with the same mirrors, suites and keys. The desktop build needs it too: it builds Box2D
# from its source package with our patch (cmake/box2d.cmake), fetched once into the build folder.
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/ragbox-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/ragbox-src.list >/dev/null
  else
    echo "install-deps: no Debian source list to derive a deb-src entry from" >&2
    exit 1
  fi
  echo "Added a deb-src entry for the libraries' sources"
  "${sudo_cmd[@]}" apt-get update
fi
