#!/usr/bin/env bash
# A drag ends when the button that started it is released, whichever button it is: the
# window follows the mouse while the button is down and stays where it was let go.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1280 1024
start_app "$WORK" "$build/tests/x11/drag_probe"
id=$(wait_window DragProbe)
sleep 0.5

for button in 3 1 2; do
  read -r x0 y0 _ _ <<<"$(geometry "$id")"
  xdotool mousemove $((x0 + 150)) $((y0 + 100)); sleep 0.2
  xdotool mousedown "$button"; sleep 0.2
  xdotool mousemove $((x0 + 200)) $((y0 + 130)); sleep 0.2
  xdotool mousemove $((x0 + 250)) $((y0 + 160)); sleep 0.3
  read -r x1 y1 _ _ <<<"$(geometry "$id")"
  xdotool mouseup "$button"; sleep 0.3
  (( x1 == x0 + 100 && y1 == y0 + 60 )) || fail "button $button: window at $x1,$y1 while dragged from $x0,$y0 by 100,60"
  # After the release the mouse moves alone.
  xdotool mousemove $((x0 + 500)) $((y0 + 400)); sleep 0.3
  xdotool mousemove $((x0 + 520)) $((y0 + 420)); sleep 0.3
  read -r x2 y2 _ _ <<<"$(geometry "$id")"
  echo "button $button: dragged to $x1,$y1, after the release at $x2,$y2"
  (( x2 == x1 && y2 == y1 )) || fail "button $button: the window kept following the mouse after the release"
done
echo "PASS"
