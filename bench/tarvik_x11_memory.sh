#!/usr/bin/env bash
# Peak resident memory of tarvik after a minute of play on a real X server (Xvfb 1920x1080 with
# openbox and xcompmgr, as a desktop has them) against an empty 1920x1080 Qt window, from one
# run: bench/tarvik_x11_memory.sh [build dir] [an earlier build's tarvik]
# The probe (game_startup_probe.cpp) presses arrow keys from the first paint and reports the peak.
# PLAY_SECONDS shortens the play.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
before=${2:-}
source "$root/bench/x11_memory_lib.sh"
assets=$root/assets/tarvik
peak tarvik "$assets" "Да" "$build/random_level_game/tarvik"
[[ -n "$before" ]] && peak "earlier tarvik" "$assets" "Да" "$before"
peak "empty window" "$assets" "Да" "$build/bench/game_startup_empty_window" 1920 1080
