#!/usr/bin/env bash
# The layering check can fail: on a copy of the tree at $1 with an upward
# include and a POSIX header planted, it must fail and name both places.
set -euo pipefail
source=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
(cd "$source" && find . -mindepth 1 \( -name 'build*' -o -name node_modules -o -name '.*' \) -prune \
   -o -type f \( -name '*.cpp' -o -name '*.h' -o -name LAYERS \) -print | tar cf - -T -) |
  tar xf - -C "$copy"

bash "$source/tests/layering_test.sh" "$copy" >/dev/null ||
  { echo "the unchanged copy should pass"; exit 1; }

# After the first line, so that the planted include is line 2.
sed -i '1a #include "app/program.h"' "$copy/terminal/escape.cpp"
sed -i '1a #include <termios.h>' "$copy/screens/title_page.cpp"
if report=$(bash "$source/tests/layering_test.sh" "$copy"); then
  echo "the check passed with planted faults:"; echo "$report"; exit 1
fi
status=0
for place in 'terminal/escape.cpp:2: includes "app/program.h"' 'screens/title_page.cpp:2: <termios.h>'; do
  grep -qF "$place" <<<"$report" || { echo "not named: $place"; status=1; }
done
[ "$(grep -c '^[a-z/_]*\.[ch]p*:[0-9]*:' <<<"$report")" -eq 2 ] || { echo "faults beyond the two planted:"; status=1; }
[ $status -eq 0 ] || echo "$report"
exit $status
