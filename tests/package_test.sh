#!/usr/bin/env bash
# Builds the Debian package from a configured build tree, unpacks it and
# checks that the program, its manual page, copyright file and changelog are
# inside, that the packaged program starts (without a terminal it must say
# so and exit 1), and, where lintian is installed, that lintian finds no
# error and no warning in it.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
listing=$(dpkg-deb -c "$deb")
for path in ./usr/bin/vorlix ./usr/share/man/man1/vorlix.1.gz ./usr/share/doc/vorlix/copyright \
            ./usr/share/doc/vorlix/changelog.gz; do
  grep -q " $path\$" <<<"$listing" || { echo "missing from the package: $path"; echo "$listing"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = vorlix ] || { echo "wrong package name"; exit 1; }
# The terminal descriptions of kitty, alacritty and the direct-colour entries.
[ "$(dpkg-deb -f "$deb" Recommends)" = ncurses-term ] || { echo "ncurses-term not recommended"; exit 1; }

status=0
message=$("$work/root/usr/bin/vorlix" </dev/null 2>&1 >/dev/null) || status=$?
if [ "$status" -ne 1 ] || [ -z "$message" ]; then
  echo "packaged vorlix without a terminal: status $status, message '$message'"
  exit 1
fi

if command -v lintian >/dev/null; then
  # lintian's own notes (such as the one on running as root) go to standard
  # error; its findings, one per line, to standard output.
  findings=$(lintian --fail-on none "$deb" 2>/dev/null)
  if grep -q '^[EW]: ' <<<"$findings"; then
    echo "lintian on $(basename "$deb"):"
    echo "$findings"
    exit 1
  fi
else
  echo "lintian is not installed: the package is not linted"
fi
echo "package ok: $(basename "$deb")"
