#!/usr/bin/env bash
# Fetches and unpacks the Debian source package NAME into DESTDIR/NAME-VERSION and prints
# that directory. The machine's own APT sources are reused as deb-src lines in a private
# APT configuration, so the system's configuration and package lists stay untouched.
# A directory already unpacked is reused. Needs dpkg-dev (dpkg-source).
#   scripts/debian-source.sh NAME DESTDIR
set -euo pipefail
name=${1:?usage: debian-source.sh NAME DESTDIR}
dest=${2:?usage: debian-source.sh NAME DESTDIR}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)

existing=$(find "$dest" -maxdepth 1 -type d -name "$name-[0-9]*" | sort | tail -n 1)
if [ -n "$existing" ] && [ -f "$existing/debian/changelog" ]; then
  echo "$existing"
  exit 0
fi

apt=$(mktemp -d)
trap 'rm -rf "$apt"' EXIT
mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d" "$apt/get"
# deb822 files: every "Types:" stanza becomes a source stanza; one-line files likewise.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$apt/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -nE 's/^deb[[:space:]]/deb-src /p' "$f" >> "$apt/sources.list.d/lines.list"
done
cat > "$apt/apt.conf" <<CONF
APT::Sandbox::User "$(id -un)";
Dir::Etc::SourceList "$apt/sources.list.d/lines.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt";
Dir::Cache::archives "$apt/archives";
Debug::NoLocking "true";
CONF
touch "$apt/sources.list.d/lines.list"
export APT_CONFIG="$apt/apt.conf"
apt-get -qq update >&2
(cd "$apt/get" && apt-get -qq source --download-only "$name" >&2)
dsc=$(ls "$apt/get"/*.dsc | head -n 1)
version=$(sed -nE 's/^Version: ([0-9]+:)?([^-]+).*/\2/p' "$dsc" | head -n 1)
out="$dest/$name-$version"
rm -rf "$out.partial"
dpkg-source --no-check -x "$dsc" "$out.partial" >&2
rm -rf "$out"
mv "$out.partial" "$out"
echo "$out"
