#!/usr/bin/env bash
# Key-to-repaint of game against a minimal Qt window, and against a plain Qt program making the
# same changes, on a real X server (Xvfb, no window manager), from one run:
# bench/x11_key_repaint.sh [build dir] [earlier game]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
before=${2:-}
Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp 4>/tmp/x11_key_repaint.$$ 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [[ -s /tmp/x11_key_repaint.$$ ]] && break; sleep 0.05; done
export DISPLAY=:$(cat /tmp/x11_key_repaint.$$)
rm -f /tmp/x11_key_repaint.$$
"$build/bench/key_repaint_x11" "${ROUNDS:-8}" 6 "$build/fixed_map_game/game" \
  "$build/bench/key_repaint_minimal_window" "$root/assets/game/ship-player.jpg" ${before:+"$before"}
