#!/usr/bin/env bash
# Peak resident memory of tarvik after a minute of play on a real X server (Xvfb 1920x1080, or
# SCREEN=<w>x<h>, with openbox and xcompmgr, as a desktop has them) against an empty Qt window
# of the screen's size and the plain Qt program showing tarvik's start-up content
# (tarvik_startup_plain_window), from one run:
#   bench/tarvik_x11_memory.sh [build dir] [an earlier build's tarvik]
# tarvik's game is started from its menu with a click, then real arrow keys go to the board
# (x11_memory_lib.sh); the yardsticks get the same keys. PLAY_SECONDS shortens the play.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
before=${2:-}
source "$root/bench/x11_memory_lib.sh"
assets=$root/assets/tarvik
answer="Да|Yes"  # a lost game is played again
screen=${SCREEN:-1920x1080}
peak tarvik "$assets" "$answer" ShipsGround "$build/random_level_game/tarvik"
[[ -n "$before" ]] && peak "earlier tarvik" "$assets" "$answer" ShipsGround "$before"
peak "plain Qt program" "$assets" "$answer" MainMenu "$build/bench/tarvik_startup_plain_window" "$assets" "Liberation Serif"  # the layer's Times New Roman
peak "empty window" "$assets" "$answer" - "$build/bench/game_startup_empty_window" "${screen%x*}" "${screen#*x}"
