#!/usr/bin/env bash
# Peak resident memory of game after a minute of play on a real X server (Xvfb 1920x1080 with
# openbox and xcompmgr, as a desktop has them) against an empty Qt window of its size, from one
# run (game_memory_bench also measures the plain Qt program with the same content, offscreen):
# bench/game_x11_memory.sh [build dir] [an earlier build's game]
# The probe (game_startup_probe.cpp) presses arrow keys from the first paint, answers the
# dialogs as game_memory_bench does, and reports the peak. PLAY_SECONDS shortens the play.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
before=${2:-}
source "$root/bench/x11_memory_lib.sh"
answer="Начать заново"
peak game "$root" "$answer" "$build/fixed_map_game/game"
[[ -n "$before" ]] && peak "earlier game" "$root" "$answer" "$before"
peak "empty window" "$root" "$answer" "$build/bench/game_startup_empty_window" 1200 798
