#!/usr/bin/env bash
# Builds Ragbox for the browser: build-web/ragbox.html, .js, .wasm and .data (the packed assets).
#
# Everything comes from Debian: emscripten with its prebuilt system libraries, and the source packages of
# SDL2, Box2D, SDL2_image, SDL2_mixer, freetype and SDL2_ttf, built once as static libraries into a cached
# prefix (build-web/prefix). Later runs build only the game.
#
#   ./tools/build-web.sh [BUILD_DIR]      default build-web; serve BUILD_DIR and open ragbox.html
#
# RAGBOX_WEB_LIBS=DIR keeps the libraries' sources, builds and prefix in DIR instead of BUILD_DIR, so that
# several build folders share one (the tests do); builds into the same DIR wait for each other.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$(realpath -m "${1:-build-web}")"
libs="$(realpath -m "${RAGBOX_WEB_LIBS:-$build}")"
prefix="$libs/prefix"
sources="$libs/sources"
jobs="$(nproc)"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# --- Tools --------------------------------------------------------------------------------------------
needed=(emscripten cmake dpkg-dev nlohmann-json3-dev fonts-dejavu-core python3)
missing=()
for p in "${needed[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
# emcc runs its tools on node; a node that is not Debian's does not look where Debian keeps acorn.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- Libraries, once ------------------------------------------------------------------------------------
# One line a library: Debian source package, then its CMake options.
libraries=(
  "libsdl2|-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
  "box2d|-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBUILD_SHARED_LIBS=OFF"
  "freetype|-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DBUILD_SHARED_LIBS=OFF"
  "libsdl2-image|-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF"
  "libsdl2-mixer|-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON"
  "libsdl2-ttf|-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF"
)

# apt-get source needs a deb-src entry; one is derived from the machine's own Debian list when none exists.
ensure_source_list() {
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
    return
  fi
  local list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$list" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$list" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/ragbox-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/ragbox-src.list >/dev/null
  else
    echo "build-web: no Debian source list to derive a deb-src entry from" >&2
    exit 1
  fi
  "${sudo_cmd[@]}" apt-get update >&2
}

# The unpacked source folder of a Debian source package, fetched into a folder of its own on first use.
source_dir() {
  local package="$1"
  local dir="$sources/$package"
  if [ ! -f "$dir/.fetched" ]; then
    ensure_source_list
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source --only-source "$package" >"$dir.log" 2>&1) || { cat "$dir.log" >&2; exit 1; }
    touch "$dir/.fetched"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

build_library() {
  local package="$1" options="$2"
  local stamp="$prefix/.built-$package"
  [ -f "$stamp" ] && return
  local src
  src="$(source_dir "$package")"
  echo "build-web: building $package from $src"
  # shellcheck disable=SC2086  # the options are words
  emcmake cmake -S "$src" -B "$libs/lib-$package" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    $options >"$libs/lib-$package.log" 2>&1 || { tail -n 40 "$libs/lib-$package.log" >&2; exit 1; }
  cmake --build "$libs/lib-$package" -j"$jobs" --target install >>"$libs/lib-$package.log" 2>&1 ||
    { tail -n 40 "$libs/lib-$package.log" >&2; exit 1; }
  touch "$stamp"
}

mkdir -p "$prefix/include" "$build"
exec 9>"$libs/.lock"
flock 9 # one build of the libraries at a time in one folder
for line in "${libraries[@]}"; do
  build_library "${line%%|*}" "${line#*|}"
done
# The JSON library is headers only.
[ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"
flock -u 9

# --- The game -------------------------------------------------------------------------------------------
emcmake cmake -S "$root" -B "$build/game" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRAGBOX_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DRAGBOX_WEB_PREFIX="$prefix" \
  >"$build/game-configure.log" 2>&1 || { tail -n 40 "$build/game-configure.log" >&2; exit 1; }
cmake --build "$build/game" -j"$jobs" --target ragbox
for f in ragbox.html ragbox.js ragbox.wasm ragbox.data; do
  cp "$build/game/$f" "$build/$f"
done
echo "build-web: $build/ragbox.html (serve $build over http and open it)"
