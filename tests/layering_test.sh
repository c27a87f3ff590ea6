#!/usr/bin/env bash
# The folders are the layers: the includes between folders (tests aside)
# must form no loop, and the console model must include no terminal or
# POSIX header, so that every back end can reuse it as it is.
set -euo pipefail
cd "$1"
status=0

edges=$(for f in $(git ls-files -co --exclude-standard '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h'); do
  case $f in tests/* | bench/* | fuzz/* | *_test.cpp | */*/*) continue ;; esac
  from=${f%%/*}
  [ "$from" = "$f" ] && continue  # main.cpp
  sed -n 's/^#include "\([a-z_]*\)\/.*"/\1/p' "$f" | while read -r to; do
    if [ "$to" != "$from" ]; then echo "$from $to"; fi
  done
done | sort -u)
if ! sorted=$(printf '%s\n' "$edges" | tsort 2>&1); then
  echo "the folders include each other in a loop:"; echo "$sorted"; printf '%s\n' "$edges"; status=1
fi
if grep -q 'loop' <<<"$sorted"; then
  echo "the folders include each other in a loop:"; echo "$sorted"; status=1
fi

posix='unistd|termios|fcntl|poll|signal|pthread|sys/[a-z]*|langinfo|term|curses|emscripten[a-z/]*'
if grep -nE "^#include <($posix)\.h>|^#include \"(terminal|web|app|state)/" console/*.h console/*.cpp |
   grep -v '_test\.cpp:'; then
  echo "the console model includes a device, POSIX or higher layer's header (above)"; status=1
fi
[ $status -eq 0 ] && echo "layers ok: $(printf '%s\n' "$edges" | wc -l) folder dependencies, no loop"
exit $status
