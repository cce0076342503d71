#!/usr/bin/env bash
# Builds the game's Box2D into PREFIX (a static library with its CMake package files) and
# prints PREFIX: Debian's box2d source package with our patches (scripts/patches/box2d-*.patch)
# and B2_NO_TIMER, so b2World::Step never reads the clock for its profile (see
# docs/decisions.md). A PREFIX that already holds a finished build is reused; concurrent
# builds into the same PREFIX wait for each other. Needs dpkg-dev, cmake and a compiler.
#   scripts/box2d.sh PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=${1:?usage: box2d.sh PREFIX}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
stamp="$prefix/.brickspell-built"

exec 9>"$prefix.lock"
flock 9
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$("$here/debian-source.sh" box2d "$work/src")
case "$src" in
  */box2d-2.4.1) ;;
  *) echo "box2d.sh: expected the 2.4.1 source, got $src" >&2; exit 1 ;;
esac
for p in "$here"/patches/box2d-*.patch; do
  patch -d "$src" -p1 --forward --quiet < "$p"
done
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS="-DB2_NO_TIMER" \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib >&2
cmake --build "$work/build" -j "${BRICKSPELL_JOBS:-4}" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
rm -rf "$prefix"/include "$prefix"/lib
cmake --install "$work/build" >/dev/null
touch "$stamp"
echo "$prefix"
