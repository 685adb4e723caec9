#!/usr/bin/env bash
# tarvik minimises and restores as one: after the top bar's minimise, whichever window the
# desktop restores (here through the grid's, the top bar's and the overlay's own entries),
# every window comes back, none stays iconic, in the play stack (background, overlay, grid,
# board) with the board active and the alphas of its activation; a settings round trip
# afterwards brings the grid back too.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1920 1080
start_tarvik "$build" "$source_dir"
declare -A ID
names="background shadow GG TopMenu ShipsGround"
for n in $names; do ID[$n]=$(wait_window "$n"); done
order_of() { local n; for n in $(stack); do [[ " $1 " == *" $n "* ]] && echo -n "$n "; done; }
all_normal() { local n; for n in $names; do [[ "$(wm_state "${ID[$n]}")" == Normal ]] || return 1; done; }
check_play() {
  local n want
  for _ in $(seq 1 30); do all_normal && [[ "$(window_name "$(active_window)")" == ShipsGround ]] && break; sleep 0.1; done
  sleep 0.3
  for n in $names; do
    [[ "$(wm_state "${ID[$n]}")" == Normal ]] || fail "$1: $n is $(wm_state "${ID[$n]}")"
  done
  [[ "$(order_of "background shadow GG ShipsGround")" == "background shadow GG ShipsGround " ]] ||
    fail "$1: the stack is $(stack)"
  [[ "$(window_name "$(active_window)")" == ShipsGround ]] || fail "$1: $(window_name "$(active_window)") is active"
  for n in background GG ShipsGround; do
    [[ "$(alpha "${ID[$n]}")" == 255 ]] || fail "$1: $n at alpha $(alpha "${ID[$n]}")"
  done
  [[ "$(alpha "${ID[shadow]}")" == 150 ]] || fail "$1: the overlay at alpha $(alpha "${ID[shadow]}")"
  echo "$1: $(stack)"
}

for through in GG TopMenu shadow; do
  xdotool mousemove $((1920 - 105 + 16)) 24 click 1
  for _ in $(seq 1 50); do [[ "$(wm_state "${ID[ShipsGround]}")" == Iconic ]] && break; sleep 0.1; done
  sleep 0.3
  for n in $names; do [[ "$(wm_state "${ID[$n]}")" == Iconic ]] || fail "$n not minimised"; done
  xdotool windowactivate "${ID[$through]}" 2>/dev/null || true
  check_play "restored through $through"
done

# The settings and back: the grid returns with the board.
xdotool mousemove 24 24 click 1
SET_ID=$(wait_window Setting)
sleep 0.5
read -r SX SY _ _ <<<"$(geometry "$SET_ID")"
xdotool mousemove $((SX + 396)) $((SY + 428)) click 1
check_play "after the settings"
echo "PASS"
