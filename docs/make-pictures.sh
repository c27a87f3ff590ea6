#!/usr/bin/env bash
# Takes the README's pictures from the real program in a real terminal:
# xterm under Xvfb, driven with xdotool, captured with ImageMagick.
#   sudo apt-get install xvfb xterm xdotool imagemagick fonts-dejavu-core
#   docs/make-pictures.sh            (after make; writes docs/*.png)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$PWD/build/vorlix
out=$PWD/docs
[ -x "$bin" ] || { echo "build the program first (make)"; exit 1; }

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1400x900x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# 84 x 27 leaves room for the border around the 80 x 25 screen.
LANG=C.UTF-8 LC_ALL=C.UTF-8 \
  xterm -fa 'DejaVu Sans Mono' -fs 13 -geometry 84x27+0+0 -bg black -fg grey \
        -xrm 'XTerm*cursorBlink: false' -xrm 'XTerm*allowSendEvents: true' \
        -title vorlix -e env COLORTERM=truecolor "$bin" &
term=$!
sleep 1.5
win=$(xdotool search --name vorlix | head -n 1)

shot() { import -window "$win" "$out/$1.png"; echo "wrote docs/$1.png"; }
key() { xdotool key --window "$win" "$@" 2>/dev/null; sleep 0.15; }

sleep 5.5                  # the title page's pause
shot title
key Return                 # leave the title page

# One screen: MOST where the X starts, then LEAST on the word below it.
answer() { key Return; key Down; key Return; sleep 0.1; }
answer; answer
key Down; key Down; key Return; key Up
shot questionnaire
key Return
for _ in $(seq 21); do answer; done
sleep 0.5
shot report

key c; sleep 6; key c; sleep 0.3; key c
wait "$term" || true
