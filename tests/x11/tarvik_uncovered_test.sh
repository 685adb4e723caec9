#!/usr/bin/env bash
# What the overlay uncovers when a game starts must show the painting, on a desktop with a
# compositor and on one without (where the background draws it again when uncovered).
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

check() {
  start_x 1920 1080
  start_tarvik_menu "$build" "$source_dir"
  xdotool mousemove 10 10
  sleep 0.3
  local menu play
  menu=$(snap "tarvik_uncovered_menu_$1")
  start_game
  xdotool mousemove 10 10
  sleep 0.5
  play=$(snap "tarvik_uncovered_play_$1")
  # Outside the overlay's frame, in the sea at the bottom left and the sky at the top right.
  for p in "60 1000" "1800 300"; do
    read -r px py <<<"$p"
    local was now
    was=$(pixel "$menu" "$px" "$py")
    now=$(pixel "$play" "$px" "$py")
    [[ "$now" != "0 0 0" ]] || fail "$1: the background shows nothing at $p"
    [[ "$now" != "$was" ]] || fail "$1: the overlay's picture is left at $p ($now)"
  done
  kill "$APP_PID"
  stop_x
  WORK=$(mktemp -d)
  X_PIDS=()
}

check composited
NO_COMPOSITOR=1 check plain
echo "PASS"
