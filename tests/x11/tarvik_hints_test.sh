#!/usr/bin/env bash
# The top bar's hints show while the mouse rests on their targets in play, with the board the
# active window: a tool tip by the settings, minimise and close targets.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1920 1080
start_tarvik "$build" "$source_dir"
# A shown tool tip window of the program, near the pointer at ($1, $2); prints its id.
tool_tip() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP || continue
    read -r x y _ _ <<<"$(geometry "$id")"
    (( x < $1 + 200 && x > $1 - 300 && y < $2 + 80 && y >= $2 )) && { echo "$id"; return; }
  done
}
for target in "24 24" "$((1920 - 105 + 16)) 24" "$((1920 - 55 + 16)) 24"; do
  read -r tx ty <<<"$target"
  xdotool mousemove 960 600; sleep 0.3
  [[ "$(window_name "$(active_window)")" == ShipsGround ]] || fail "the board is not active: $(window_name "$(active_window)") is"
  xdotool mousemove "$tx" "$ty"; sleep 0.1
  xdotool mousemove $((tx + 1)) "$ty"
  tip=$(poll 30 tool_tip "$tx" "$ty")
  [[ -n "$tip" ]] || fail "no hint at $tx,$ty with the board active"
  echo "hint at $tx,$ty: window $tip at $(geometry "$tip")"
done
echo "PASS"
