#!/usr/bin/env bash
# Key-to-repaint of game against a minimal Qt window, and against a plain Qt program making the
# same changes, on a real X server (Xvfb 1920x1080, or SCREEN=<w>x<h>; no window manager, or
# the one WM names, e.g. WM=openbox, with xcompmgr beside it), from one run:
#   bench/x11_key_repaint.sh [build dir] [earlier game]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
before=${2:-}
fdfile=$(mktemp)
Xvfb -displayfd 4 -screen 0 "${SCREEN:-1920x1080}x24" -nolisten tcp 4>"$fdfile" 2>/dev/null &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null; rm -f "$fdfile"' EXIT
for _ in $(seq 100); do [[ -s $fdfile ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$fdfile")
if [[ -n ${WM:-} ]]; then
  "$WM" >/dev/null 2>&1 & pids+=($!)
  xcompmgr >/dev/null 2>&1 & pids+=($!)
  sleep 1
fi
"$build/bench/key_repaint_x11" "${ROUNDS:-8}" 6 "$build/fixed_map_game/game" \
  "$build/bench/key_repaint_minimal_window" "$root/assets/game/ship-player.jpg" ${before:+"$before"}
