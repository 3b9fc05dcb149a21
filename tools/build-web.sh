#!/usr/bin/env bash
# Builds Ragbox for the browser: build-web/ragbox.html, .js, .wasm and .data (the packed assets), with the
# page's manifest, icons and service worker.
#
# Everything comes from Debian: emscripten with its prebuilt system libraries, and the source packages of
# SDL2, Box2D, SDL2_image, SDL2_mixer, freetype and SDL2_ttf, built once as static libraries into a prefix
# in the build folder (build-web/prefix). Later runs build only the game.
#
#   ./tools/build-web.sh [BUILD_DIR]      default build-web; serve BUILD_DIR and open ragbox.html
#
# RAGBOX_WEB_LIBS=DIR keeps the libraries' sources, builds and prefix in DIR instead of BUILD_DIR, so that
# several build folders share one (the browser test keeps them in its build folder's web-libs); builds into
# the same DIR wait for each other. CMAKE_BUILD_PARALLEL_LEVEL=N compiles N files at a time (default: one a
# core).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$(realpath -m "${1:-build-web}")"
libs="$(realpath -m "${RAGBOX_WEB_LIBS:-$build}")"
prefix="$libs/prefix"
sources="$libs/sources"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

# --- Tools --------------------------------------------------------------------------------------------
# emscripten and the rest with apt-get where missing, and a deb-src entry for apt-get source.
"$root/tools/install-deps.sh" --web-build
# emcc runs its tools on node; a node that is not Debian's does not look where Debian keeps acorn.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- Libraries, once ------------------------------------------------------------------------------------
# One line a library: Debian source package, the CMake project that builds it (the package's own, or one
# of ours under cmake/ that is given the package's sources: SDL2_SOURCES for cmake/web-sdl2, BOX2D_SOURCES
# for cmake/box2d, which applies our patch as the desktop build does), then its CMake options. Only
# what the game uses is built: SDL2 without its own configure step (minutes of checks under emcc that its
# prepared browser configuration answers); SDL_image reads PNG, JPEG (downloaded pictures) and SVG
# through its built-in STB loader and rasteriser, and writes PNG; SDL_mixer reads WAV and OGG without
# outside libraries; FreeType reads TrueType fonts alone (cmake/web-freetype/ftmodule.h).
libraries=(
  "libsdl2|cmake/web-sdl2|"
  "box2d|cmake/box2d|"
  "freetype|.|-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DBUILD_SHARED_LIBS=OFF"
  "libsdl2-image|.|-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  "libsdl2-mixer|.|-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON"
  "libsdl2-ttf|.|-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF"
)

# The unpacked source folder of a Debian source package, fetched into a folder of its own on first use.
source_dir() {
  local package="$1"
  local dir="$sources/$package"
  if [ ! -f "$dir/.fetched" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source --only-source "$package" >"$dir.log" 2>&1) || { cat "$dir.log" >&2; exit 1; }
    touch "$dir/.fetched"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

build_library() {
  local package="$1" project="$2" options="$3"
  local stamp="$prefix/.built-$package"
  [ -f "$stamp" ] && return
  local src project_dir
  # Built for size (-Os): a third less code than -O3 for SDL, FreeType and the loaders, which run at
  # start and when pictures are drawn anew. Box2D steps every frame, and is no smaller at -Os: -O3.
  local build_type=MinSizeRel
  [ "$package" != box2d ] || build_type=Release
  src="$(source_dir "$package")"
  if [ "$project" = . ]; then
    project_dir="$src"
  else
    project_dir="$root/$project"
    case "$project" in
      cmake/box2d) options+=" -DBOX2D_SOURCES=$src" ;;
      *) options+=" -DSDL2_SOURCES=$src" ;;
    esac
  fi
  echo "build-web: building $package from $src"
  rm -rf "$libs/lib-$package"
  # shellcheck disable=SC2086  # the options are words
  emcmake cmake -S "$project_dir" -B "$libs/lib-$package" -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    $options >"$libs/lib-$package.log" 2>&1 || { tail -n 40 "$libs/lib-$package.log" >&2; exit 1; }
  if [ "$package" = freetype ]; then
    # FreeType looks for its configuration in its build folder before its sources: our module list
    # there leaves out the font formats, hinter and renderers the game does not use.
    cp "$root/cmake/web-freetype/ftmodule.h" "$libs/lib-$package/include/freetype/config/ftmodule.h"
  fi
  cmake --build "$libs/lib-$package" -j"$jobs" --target install >>"$libs/lib-$package.log" 2>&1 ||
    { tail -n 40 "$libs/lib-$package.log" >&2; exit 1; }
  touch "$stamp"
}

# What the prefix is built from: the table above, the way build_library builds it and our own CMake
# projects and files. A prefix built from anything else (older options, an older script) is built again
# from scratch rather than mixed with new libraries.
recipe() {
  printf '%s\n' "${libraries[@]}"
  declare -f build_library
  cat "$root/cmake/web-sdl2/CMakeLists.txt" "$root/cmake/box2d/CMakeLists.txt" "$root/cmake/box2d/"*.patch \
    "$root/cmake/web-freetype/ftmodule.h"
}

mkdir -p "$libs" "$build"
exec 9>"$libs/.lock"
flock 9 # one build of the libraries at a time in one folder
if ! recipe | cmp -s - "$prefix/.recipe"; then
  [ ! -d "$prefix" ] || echo "build-web: $prefix was built from another recipe; building it again"
  rm -rf "$prefix"
  mkdir -p "$prefix/include"
  recipe >"$prefix/.recipe"
fi
for line in "${libraries[@]}"; do
  IFS='|' read -r package project options <<<"$line"
  build_library "$package" "$project" "$options"
done
# The JSON library is headers only.
[ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"
# The libraries decode the picture formats the game reads and draw its font: a small program run under
# node, again whenever it changes (the stamp is a copy of the check that passed).
check="$root/cmake/web-libraries-check.c"
if ! cmp -s "$check" "$prefix/.checked"; then
  if ! { emcc -O1 -sSINGLE_FILE=1 -sENVIRONMENT=node "$check" -I"$prefix/include/SDL2" \
    --embed-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/font.ttf "$prefix/lib/libSDL2_ttf.a" \
    "$prefix/lib/libfreetype.a" "$prefix/lib/libSDL2_image.a" "$prefix/lib/libSDL2.a" \
    -o "$libs/web-libraries-check.js" &&
    node "$libs/web-libraries-check.js"; } >"$libs/check.log" 2>&1; then
    cat "$libs/check.log" >&2
    echo "build-web: the libraries in $prefix fail their check" >&2
    exit 1
  fi
  cp "$check" "$prefix/.checked"
fi
flock -s 9 # the game builds against the prefix: no other build may replace it meanwhile

# --- The game -------------------------------------------------------------------------------------------
emcmake cmake -S "$root" -B "$build/game" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRAGBOX_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DRAGBOX_WEB_PREFIX="$prefix" \
  >"$build/game-configure.log" 2>&1 || { tail -n 40 "$build/game-configure.log" >&2; exit 1; }
cmake --build "$build/game" -j"$jobs" --target ragbox
for f in ragbox.html ragbox.js ragbox.wasm ragbox.data manifest.webmanifest service-worker.js icon-32.png \
  icon-192.png; do
  cp "$build/game/$f" "$build/$f"
done
echo "build-web: $build/ragbox.html (serve $build over http and open it)"
