#!/usr/bin/env bash
# Peak resident memory of game after a minute of play on a real X server (Xvfb 1920x1080, or
# SCREEN=<w>x<h>, with openbox and xcompmgr, as a desktop has them) against an empty Qt window
# of its size and the plain Qt program with the same content (game_startup_plain_window), from
# one run:
#   bench/game_x11_memory.sh [build dir] [an earlier build's game]
# Real arrow keys go to the main window (x11_memory_lib.sh), the dialogs are answered as
# game_memory_bench does; the yardsticks get the same keys. PLAY_SECONDS shortens the play.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
before=${2:-}
source "$root/bench/x11_memory_lib.sh"
answer="Начать заново"
title="Ундарин!"
peak game "$root" "$answer" "$title" "$build/fixed_map_game/game"
[[ -n "$before" ]] && peak "earlier game" "$root" "$answer" "$title" "$before"
# The stand-ins of the layer's fonts (platform/Fonts.cpp) for Tahoma, Segoe Print and Georgia.
peak "plain Qt program" "$root" "$answer" "$title" "$build/bench/game_startup_plain_window" "$root/assets/game" \
  "DejaVu Sans" "Liberation Sans" "Liberation Serif"
peak "empty window" "$root" "$answer" - "$build/bench/game_startup_empty_window" 1200 798
