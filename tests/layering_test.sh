#!/usr/bin/env bash
# Checks the source tree at $1 against its LAYERS file: every include between
# folders runs downward, no folder is left out of the order, only tests
# include a testing/ folder, and POSIX, terminal and emscripten headers stay
# in the places LAYERS gives them. Each fault is named by file and line.
set -euo pipefail
cd "$1"
[ -f LAYERS ] || { echo "LAYERS: not found in $1"; exit 1; }

# Every C++ file of the tree, build folders and npm's aside.
files=$(find . -mindepth 1 \( -name 'build*' -o -name node_modules -o -name '.*' \) -prune -o \
          \( -name '*.cpp' -o -name '*.h' \) -type f -print | sed 's|^\./||' | LC_ALL=C sort)

# shellcheck disable=SC2086
awk -v layers=LAYERS '
  # The longest entry of `list` (space-separated) that holds `path`.
  function owner(path, list,    n, parts, i, best) {
    n = split(list, parts, " ")
    best = ""
    for (i = 1; i <= n; ++i)
      if (index(path, parts[i]) == 1 && substr(path, length(parts[i]) + 1, 1) ~ /^[\/._]$/ &&
          length(parts[i]) > length(best))
        best = parts[i]
    return best
  }
  function trim(text) { gsub(/^[ \t]+|[ \t]+$/, "", text); gsub(/[ \t]+/, " ", text); return text }
  function fault(message) { print FILENAME ":" FNR ": " message; faults++ }
  BEGIN {
    rank = 0
    while ((getline line < layers) > 0) {
      sub(/#.*/, "", line)
      if (line !~ /[^ \t]/) continue
      if (line ~ /^devices:/) { sub(/^devices:/, "", line); devices = trim(line); continue }
      if (line ~ /^emscripten:/) { sub(/^emscripten:/, "", line); emscripten = trim(line); continue }
      ++rank
      sees = ""
      if (line ~ /:/) { sees = line; sub(/^[^:]*:/, "", sees); sees = trim(sees); sub(/:.*/, "", line) }
      n = split(line, names, " ")
      for (i = 1; i <= n; ++i) {
        layerOf[names[i]] = rank
        seesOnly[names[i]] = sees
        folders = folders " " names[i]
      }
    }
    posix = "^<(aio|cpio|dirent|dlfcn|fcntl|fmtmsg|fnmatch|ftw|glob|grp|iconv|langinfo|libgen|" \
            "monetary|mqueue|ndbm|netdb|nl_types|poll|pthread|pty|pwd|regex|sched|search|" \
            "semaphore|signal|spawn|strings|stropts|syslog|tar|termios|trace|ulimit|unistd|utime|" \
            "utmpx|util|wordexp|term|termcap|curses|ncurses|ncursesw/[a-z_]*|arpa/[a-z_]*|" \
            "net/[a-z_]*|netinet/[a-z_]*|sys/[a-z_]*)\\.h>|^<csignal>"
  }
  FNR == 1 {
    from = owner(FILENAME, folders)
    isTest = FILENAME ~ /_test\.cpp$/ || FILENAME ~ /(^|\/)testing\// || FILENAME ~ /^tests\//
    ++files
    if (from == "") fault("not in any folder that LAYERS names")
  }
  /^[ \t]*#[ \t]*include[ \t]*</ {
    header = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", header)
    sub(/>.*/, ">", header)
    if (header ~ posix && owner(FILENAME, devices) == "")
      fault(header " is a POSIX or terminal header, for " devices " alone")
    if (header ~ /^<emscripten/ && owner(FILENAME, emscripten) == "")
      fault(header " is emscripten'"'"'s, for " emscripten " alone")
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ && from != "" {
    target = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", target)
    sub(/".*/, "", target)
    if (target !~ /\//) next
    to = owner(target, folders)
    if (to == "") { fault("includes \"" target "\", which is in no folder that LAYERS names"); next }
    if (target ~ /(^|\/)testing\// && !isTest)
      fault("includes \"" target "\": a testing/ folder is for tests alone")
    if (to == from) next
    if (seesOnly[from] != "") {
      if (owner(target, seesOnly[from]) == "")
        fault("includes \"" target "\": " from " sees " seesOnly[from] " alone")
    } else if (layerOf[to] == layerOf[from]) {
      fault("includes \"" target "\": " to " stands beside " from ", not below it")
    } else if (layerOf[to] > layerOf[from]) {
      fault("includes \"" target "\": " to " is above " from)
    }
  }
  END {
    if (faults) { print faults " layering fault(s) against LAYERS"; exit 1 }
    print "layers ok: " files " files, " rank " layers"
  }
' $files
