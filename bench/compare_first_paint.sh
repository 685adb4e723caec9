#!/usr/bin/env bash
# Compares what two builds of a program first show: each is started alone on a fresh X server
# (Xvfb, no window manager), its window is captured once painted, and the number of pixels
# that differ is printed (0: unchanged). A difference picture is left in the output folder.
#   bench/compare_first_paint.sh <program before> <program after> [output folder]
# FIRST_PAINT_SCREEN=1 captures the whole screen instead: a program of several windows
# (tarvik: run it from its asset folder).
set -euo pipefail
before=$1 after=$2 out=${3:-$(mktemp -d)}
mkdir -p "$out"
shot() {
  local program=$1 picture=$2 fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
  local xvfb=$!
  for _ in $(seq 100); do [[ -s $fdfile ]] && break; sleep 0.05; done
  local display=:$(cat "$fdfile")
  rm -f "$fdfile"
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" 2>/dev/null &
  local pid=$! window=""
  for _ in $(seq 100); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
    [[ -n $window ]] && break
    sleep 0.05
  done
  sleep 1  # nothing changes without input once the first paint is done
  if [[ -n ${FIRST_PAINT_SCREEN:-} ]]; then window=root; fi
  DISPLAY=$display import -window "$window" "$picture"
  kill "$pid" "$xvfb"
  wait "$pid" "$xvfb" 2>/dev/null || true
}
shot "$before" "$out/before.png"
shot "$after" "$out/after.png"
echo "pixels that differ: $(compare -metric AE "$out/before.png" "$out/after.png" "$out/difference.png" 2>&1 || true)"
echo "pictures in $out"
