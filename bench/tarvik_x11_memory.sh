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
probe=$build/bench/libgame_startup_probe.so
Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp 4>/tmp/tarvik_x11_memory.$$ 2>/dev/null &
xvfb=$!
pids=()
trap 'kill "${pids[@]}" $xvfb 2>/dev/null; rm -f /tmp/tarvik_x11_memory.$$*' EXIT
for _ in $(seq 100); do [[ -s /tmp/tarvik_x11_memory.$$ ]] && break; sleep 0.05; done
export DISPLAY=:$(cat /tmp/tarvik_x11_memory.$$) QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 & pids+=($!)
xcompmgr >/dev/null 2>&1 & pids+=($!)
sleep 1
peak() {  # name program [args]: run from tarvik's asset folder, print the peak
  local name=$1 out=/tmp/tarvik_x11_memory.$$.out
  shift
  (cd "$root/assets/tarvik" && env LD_PRELOAD="$probe" GAME_STARTUP_PROBE_FD=3 \
    GAME_STARTUP_PROBE_PLAY="${PLAY_SECONDS:-60}" GAME_STARTUP_PROBE_ANSWER="Да" "$@" 3>"$out" >/dev/null 2>&1) || true
  echo "$name: $(od -An -t d8 "$out" | awk '{printf "%.1f", $1 / 1024}') MB"
}
peak tarvik "$build/random_level_game/tarvik"
[[ -n "$before" ]] && peak "earlier tarvik" "$before"
peak "empty window" "$build/bench/game_startup_empty_window" 1920 1080
