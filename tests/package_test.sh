#!/usr/bin/env bash
# Builds the Debian package from a configured build tree, unpacks it and
# checks that the program and its manual page are inside and that the
# packaged program starts (without a terminal it must say so and exit 1).
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
listing=$(dpkg-deb -c "$deb")
for path in ./usr/bin/vorlix ./usr/share/man/man1/vorlix.1; do
  grep -q " $path\$" <<<"$listing" || { echo "missing from the package: $path"; echo "$listing"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = vorlix ] || { echo "wrong package name"; exit 1; }

status=0
message=$("$work/root/usr/bin/vorlix" </dev/null 2>&1 >/dev/null) || status=$?
if [ "$status" -ne 1 ] || [ -z "$message" ]; then
  echo "packaged vorlix without a terminal: status $status, message '$message'"
  exit 1
fi
echo "package ok: $(basename "$deb")"
