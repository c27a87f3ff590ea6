#!/bin/bash
# The Makefile's own logic, run in a scratch folder with a stand-in cmake
# and a stand-in program: the configure stamp follows the flags, make clean
# removes only this project's build folders, and make run passes ARGS and
# turns the program's Ctrl+C end into make's own "Interrupt".
#
# Usage: makefile_test.sh SOURCE_DIR
set -u
src=$1
# Nothing of an outer make (its flags, and the variables given to it, which
# it passes on in the environment) reaches the makes here.
unset MAKEFLAGS MFLAGS MAKEOVERRIDES MAKELEVEL BUILD TYPE PREFIX DESTDIR WERROR SANITIZE JOBS WEB ARGS
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir "$tmp/bin"
cat >"$tmp/bin/cmake" <<'EOF'
#!/bin/sh
echo "cmake $*" >>"$CMAKE_LOG"
EOF
chmod +x "$tmp/bin/cmake"
export PATH="$tmp/bin:$PATH" CMAKE_LOG="$tmp/cmake.log"
touch "$tmp/CMakeLists.txt" "$CMAKE_LOG"
# The Makefile as it is, but run in the scratch folder; no package checks.
m() { make --no-print-directory -f "$src/Makefile" -C "$tmp" BUILD_PACKAGES= "$@"; }
configures() { grep -c -- ' -S ' "$CMAKE_LOG"; }

# ---- The configure stamp --------------------------------------------------
m all >/dev/null
m all >/dev/null
[ "$(configures)" = 1 ] || fail "configured $(configures) times for the same flags"
m all TYPE=Debug SANITIZE=ON >/dev/null
[ "$(configures)" = 2 ] || fail "a change of flags did not configure again"
grep -- ' -S ' "$CMAKE_LOG" | tail -n 1 | grep -q -- '-DCMAKE_BUILD_TYPE=Debug .*-DVORLIX_SANITIZE=ON' ||
  fail "the new flags did not reach cmake: $(tail -n 1 "$CMAKE_LOG")"
m all TYPE=Debug SANITIZE=ON >/dev/null
[ "$(configures)" = 2 ] || fail "configured again with unchanged flags"

# ---- make run -------------------------------------------------------------
cat >"$tmp/build/vorlix" <<'EOF'
#!/bin/sh
for arg in "$@"; do echo "[$arg]"; done
[ "$1" = "--end" ] && exit "$2"
exit 0
EOF
chmod +x "$tmp/build/vorlix"
out=$(m run ARGS='--report "a b.txt"' TYPE=Debug SANITIZE=ON 2>&1)
echo "$out" | grep -qx '\[a b.txt\]' || fail "make run did not pass ARGS: $out"
out=$(m run ARGS='--end 130' TYPE=Debug SANITIZE=ON 2>&1)
echo "$out" | grep -q 'run\] Interrupt$' || fail "an end by Ctrl+C is not make's Interrupt: $out"
out=$(m run ARGS='--end 1' TYPE=Debug SANITIZE=ON 2>&1)
echo "$out" | grep -q 'run\] Error 1$' || fail "a failure is not make's Error 1: $out"

# ---- make clean -----------------------------------------------------------
cache() { mkdir -p "$tmp/$1" && echo "CMAKE_PROJECT_NAME:STATIC=$2" >"$tmp/$1/CMakeCache.txt"; }
cache build vorlix
cache build-web vorlix
cache elsewhere/b vorlix
cache theirs someother
mkdir -p "$tmp/plain" && touch "$tmp/plain/keep"
m clean BUILD=elsewhere/b >/dev/null || fail "make clean refused this project's build folders"
for gone in build build-web elsewhere/b; do
  [ -e "$tmp/$gone" ] && fail "make clean left $gone"
done
for dir in plain theirs .; do
  out=$(m clean BUILD="$dir" 2>&1) && fail "make clean BUILD=$dir succeeded"
  echo "$out" | grep -q "make clean: not removing" || fail "no message for BUILD=$dir: $out"
done
[ -e "$tmp/plain/keep" ] || fail "make clean removed a folder it did not make"
[ -e "$tmp/theirs/CMakeCache.txt" ] || fail "make clean removed another project's build"
[ -e "$tmp/CMakeLists.txt" ] || fail "make clean removed the source tree"

[ "$failures" = 0 ] && echo "all Makefile checks passed"
[ "$failures" = 0 ]
