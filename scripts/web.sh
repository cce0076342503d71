#!/usr/bin/env bash
# The web version: builds the game for WebAssembly into build/web/ and puts the site a host
# serves into build/web/site/ (the page, the game's code and data, the app manifest, the
# service worker, the icons and loading logo that the desktop game draws). `bash
# scripts/web.sh serve` serves that folder on localhost; `bash scripts/web.sh test` runs the
# browser tests against it, `bash scripts/web.sh bench` measures it.
#
# The libraries (SDL2, SDL2_ttf with FreeType, SDL2_mixer, Box2D, SQLite) are built static
# for WebAssembly from Debian's own source packages (scripts/debian-source.sh: a private APT
# configuration derived from the machine's own package sources; apt checks every file
# against the signed archive index) into a prefix that later runs reuse
# (build/web-deps/prefix; delete it to rebuild).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
mode="${1:-build}"
port="${BRICKSPELL_WEB_PORT:-8765}"

deps="$root/build/web-deps"
prefix="$deps/prefix"
out="$root/build/web"
site="$out/site"
jobs="${BRICKSPELL_JOBS:-$(nproc)}"
py=/usr/bin/python3  # Debian's, with its fonttools and brotli modules

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_packages() {
  local want=(emscripten dpkg-dev tcl8.6 python3 python3-fonttools python3-brotli fonts-dejavu-core cmake ninja-build)
  { [ "$mode" = test ] || [ "$mode" = bench ]; } && want+=(chromium)
  local missing=()
  for p in "${want[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p"); done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    sudo_if_needed apt-get update -qq
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# emcc of Debian's package wants a writable cache and temporary directory of its own: in this
# tree's build/, also where build/web-deps is shared from another tree (a link to its prefix).
emscripten_env() {
  local scratch="$root/build/web-scratch"
  export EM_CACHE="$scratch/em-cache"
  mkdir -p "$EM_CACHE" "$scratch/tmp"
  if [ ! -f "$EM_CACHE/.seeded" ] && [ -d /usr/share/emscripten/cache ]; then
    cp -a /usr/share/emscripten/cache/. "$EM_CACHE/" 2>/dev/null || true
    touch "$EM_CACHE/.seeded"
  fi
  export TMPDIR="$scratch/tmp"
  export NODE_PATH=/usr/share/nodejs
  export EMSDK_PYTHON=/usr/bin/python3
}

# fetch NAME: Debian's source package NAME unpacked under $deps/src (the shared fetch reuses
# the machine's own package sources as source lines in a private APT configuration).
fetch() { bash "$root/scripts/debian-source.sh" "$1" "$deps/src"; }

# cmake_lib NAME SOURCE_DIR [OPTIONS...]: a static WebAssembly build installed into the prefix.
cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  [ -f "$prefix/.done-$name" ] && return 0
  echo "web: building $name"
  emcmake cmake -S "$dir" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$deps/build-$name.log" 2>&1 ||
    { tail -n 30 "$deps/build-$name.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >> "$deps/build-$name.log" 2>&1 ||
    { tail -n 30 "$deps/build-$name.log"; exit 1; }
  cmake --install "$deps/build/$name" >> "$deps/build-$name.log" 2>&1
  touch "$prefix/.done-$name"
}

build_libraries() {
  mkdir -p "$prefix"
  cmake_lib sdl2 "$(fetch libsdl2)" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  # The same Box2D as the desktop game's: our patches, no profiling clock in the step.
  local box2d
  box2d="$(fetch box2d)"
  if [ ! -f "$box2d/.brickspell-patched" ]; then
    for p in "$root"/scripts/patches/box2d-*.patch; do patch -d "$box2d" -p1 --forward --quiet < "$p"; done
    touch "$box2d/.brickspell-patched"
  fi
  cmake_lib box2d "$box2d" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_DOCS=OFF -DCMAKE_CXX_FLAGS=-DB2_NO_TIMER
  cmake_lib freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_lib sdl2-ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
  cmake_lib sdl2-mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
  # Only for saving pictures (PNG through its own deflate); no image formats are read.
  cmake_lib sdl2-image "$(fetch libsdl2-image)" -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  build_sqlite
  # Header-only: copied so that the system include directory stays out of the compile.
  if [ ! -d "$prefix/include/nlohmann" ]; then
    [ -f /usr/include/nlohmann/json.hpp ] || sudo_if_needed env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -qq --no-install-recommends nlohmann-json3-dev
    cp -r /usr/include/nlohmann "$prefix/include/"
  fi
}

# SQLite's source package has no amalgamation: make it natively, compile it with emcc.
build_sqlite() {
  [ -f "$prefix/.done-sqlite" ] && return 0
  echo "web: building sqlite"
  local dir
  dir="$(fetch sqlite3)"
  local b="$deps/build/sqlite"
  mkdir -p "$b" "$prefix/include" "$prefix/lib"
  (cd "$b" && "$dir/configure" --disable-tcl > "$deps/build-sqlite.log" 2>&1 && make sqlite3.c >> "$deps/build-sqlite.log" 2>&1) ||
    { tail -n 30 "$deps/build-sqlite.log"; exit 1; }
  emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$dir/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$b/sqlite3.h" "$prefix/include/"
  touch "$prefix/.done-sqlite"
}

build_game() {
  echo "web: building the game"
  # Optimised for size: the download is what a visitor waits for, and -Os keeps the frame
  # rate of -O3 within measurement noise here (docs/decisions.md).
  emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBRICKSPELL_WEB=ON -DBRICKSPELL_TESTS=OFF -DBRICKSPELL_BENCH=OFF -DBRICKSPELL_WERROR=ON \
    -DPython3_EXECUTABLE="$py" > "$out.log" 2>&1 ||
    { tail -n 40 "$out.log"; exit 1; }
  cmake --build "$out" -j "$jobs"
  build_pictures
  "$py" "$root/scripts/web_site.py" "$out" "$out/pictures" "$site"
  ls -l "$site"
}

# The icons and the loading logo, drawn by the desktop game's own painter (driver `picture`).
build_pictures() {
  local native
  if [ -f "$root/build/ci/CMakeCache.txt" ]; then
    native="$root/build/ci"
  else
    bash "$root/scripts/deps.sh"
    cmake --preset release > /dev/null
    native="$root/build/release"
  fi
  echo "web: drawing the pictures with $native/brickspell"
  cmake --build "$native" --target brickspell -j "$jobs" > "$out/pictures.log" 2>&1 ||
    { tail -n 30 "$out/pictures.log"; exit 1; }
  local p="$out/pictures" work
  mkdir -p "$p"
  work="$(mktemp -d)"
  printf '%s\n' "picture app_icon 192 192 $p/icon-192.png" "picture app_icon 512 512 $p/icon-512.png" \
    "picture app_icon_maskable 512 512 $p/icon-maskable-512.png" "picture menu_logo 800 340 $p/logo.png" \
    > "$work/pictures.bs"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$native/brickspell" --headless --script "$work/pictures.bs" \
    --data-dir "$work/store" || { rm -rf "$work"; echo "web: the pictures could not be drawn" >&2; exit 1; }
  rm -rf "$work"
}

serve() {
  echo "web: serving $site on http://localhost:$port/brickspell.html (Ctrl+C stops)"
  exec "$py" "$root/scripts/web_serve.py" "$site" "$port"
}

install_packages
emscripten_env
case "$mode" in
  build) build_libraries; build_game ;;
  libs) build_libraries ;;
  serve) [ -f "$site/brickspell.html" ] || { build_libraries; build_game; }; serve ;;
  test) [ -f "$site/brickspell.html" ] || { build_libraries; build_game; }
        "$py" "$root/tests/web/browser_test.py" "$out" ;;
  bench) [ -f "$site/brickspell.html" ] || { build_libraries; build_game; }
        "$py" "$root/tests/web/browser_test.py" "$out" --bench ;;
  *) echo "usage: bash scripts/web.sh [build|serve|test|bench]" >&2; exit 2 ;;
esac
