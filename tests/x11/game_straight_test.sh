#!/usr/bin/env bash
# game's main window draws straight to the X server, on a desktop without a compositor (the
# window system keeps nothing of a covered window there): what lies under its see-through
# labels shows through them, a real arrow key moves the ship's picture on screen, and what
# the edge dialog covered is drawn again, pixel for pixel, once it closes.
build=$1 source_dir=$2
NO_COMPOSITOR=1
source "$(dirname "$0")/lib.sh"

start_x 1400 1000
start_fixed_map_game "$build"
id=$GAME_ID x=$GAME_X y=$GAME_Y
window_shot() { screenshot "$WORK/$1.ppm"; convert "$WORK/$1.ppm" -crop "1200x798+$x+$y" +repage "$WORK/$1.png"; }

# The two bays lie under empty see-through labels: the map's dark skull pictures show there.
before=$(game_cells "$x" "$y")
for bay in "0 8" "7 8"; do
  read -r r g b <<<"$(colour_of "$before" $bay)"
  echo "bay cell $bay: $r $g $b"
  (( r + g + b < 3 * 160 )) || fail "the bay cell $bay does not show the map through its label ($r $g $b)"
done

# Up from the start cell (row 4, column 0): the ship's picture moves to row 3.
press_up_from_start "$x" "$y" "$before" >/dev/null

# Back down (a day ends: the enemy moves as well), then Left at the map's edge opens the edge
# dialog over the window without changing it; Enter closes it.
xdotool key Down
sleep 0.7
window_shot open
dialogs() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$id" || true; }
no_dialog() { [[ -n "$(dialogs)" ]] || echo none; }
xdotool key Left
[[ -n "$(poll 50 dialogs)" ]] || fail "no edge dialog after Left at the edge"
sleep 0.5
window_shot covered
[[ "$(compare -metric AE "$WORK/open.png" "$WORK/covered.png" null: 2>&1 || true)" != 0 ]] ||
  fail "the edge dialog did not cover the window"
xdotool key Return
[[ -n "$(poll 30 no_dialog)" ]] || fail "Enter did not close the edge dialog"
sleep 0.7
window_shot uncovered
differ=$(compare -metric AE "$WORK/open.png" "$WORK/uncovered.png" "$WORK/difference.png" 2>&1 || true)
if [[ "$differ" != 0 ]]; then
  # The pictures outlive the test's scratch folder, for a look at what differs.
  cp "$WORK/uncovered.png" "$WORK/difference.png" "${TMPDIR:-/tmp}/" 2>/dev/null || true
  fail "$differ pixels of the window differ once the edge dialog closed"
fi
echo "PASS"
