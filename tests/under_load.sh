#!/bin/bash
# Runs the test suite several times with every core kept busy beside it, to
# show that no test depends on the machine being idle.
#
#   tests/under_load.sh [-n RUNS] [-b BUSY] [-j JOBS] [-d BUILD] [-- CTEST ARGS...]
#
# RUNS (5) runs of ctest in the build folder BUILD (build), JOBS (4) tests
# at a time, with BUSY (nproc) busy loops running all the while; anything
# after -- goes to ctest as well (-L e2e, for instance). The busy loops are
# ended whichever way the script ends. Prints one line per run and exits 0
# only when every run passed.
set -u

runs=5
busy=$(nproc 2>/dev/null || echo 2)
jobs=4
build=build
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    -b) busy=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    -d) build=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "under_load.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "under_load.sh: no tests in '$build'; build them first (make test)" >&2
  exit 2
fi

loops=()
stop_loops() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${loops[@]}"; do wait "$pid" 2>/dev/null; done
  loops=()
}
trap stop_loops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in $(seq "$busy"); do
  sh -c 'while :; do :; done' &
  loops+=("$!")
done
echo "under_load.sh: $busy busy loops, $runs runs of ctest -j $jobs $*"

passed=0
for run in $(seq "$runs"); do
  log=$(mktemp)
  start=$(date +%s)
  if ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "run $run: passed in $(($(date +%s) - start)) s"
  else
    echo "run $run: FAILED in $(($(date +%s) - start)) s"
    sed -n '/tests passed/,$p' "$log" | head -20
    grep -E '^\S+:[0-9]+: Failure' -A6 "$log" | head -60
  fi
  rm -f "$log"
done
echo "under_load.sh: $passed of $runs runs passed"
[ "$passed" = "$runs" ]
