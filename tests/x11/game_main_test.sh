#!/usr/bin/env bash
# The built game in a real X server: a 1200 x 798 main window; a real arrow key moves the
# ship by one cell on screen; a left arrow at the map's left edge brings up the edge dialog,
# which Enter closes; the exit dialog is translucent, Esc closes it and its "Да" ends the
# program.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1400 1000
start_app "$WORK" "$build/fixed_map_game/game"
id=$(wait_window "Ундарин!")
sleep 1

read -r x y w h <<<"$(geometry "$id")"
echo "main window at $x,$y client ${w}x$h"
[[ "$w" == 1200 && "$h" == 798 ]] || fail "client area is ${w}x$h, not 1200x798"

cells() { game_cells "$x" "$y"; }

# Up from the start cell (row 4, column 0): the ship's picture moves to row 3.
after=$(press_up_from_start "$x" "$y" "$(cells)")

# The program's visible windows other than the main window.
dialogs() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$id" || true; }
no_dialog() { [[ -n "$(dialogs)" ]] || echo none; }

# Left at the left edge: the edge dialog, 355 x 111; the ship stays.
[[ -z "$(dialogs)" ]] || fail "a dialog is open before the edge"
xdotool key Left
border=$(poll 50 dialogs | head -n 1)
[[ -n "$border" ]] || fail "no edge dialog after Left at the edge"
read -r bx by bw bh <<<"$(geometry "$border")"
echo "edge dialog at $bx,$by size ${bw}x$bh"
[[ "$bw" == 355 && "$bh" == 111 ]] || fail "edge dialog is ${bw}x$bh, not 355x111"
screenshot "$WORK/border.ppm"
cp "$WORK/border.ppm" "${TMPDIR:-/tmp}/game_border_e2e.ppm" 2>/dev/null || true
# Enter presses its button, which has the focus.
xdotool key Return
[[ -n "$(poll 30 no_dialog)" ]] || fail "Enter did not close the edge dialog"
sleep 0.3
[[ "$(changed_cells "$after" "$(cells)")" == "" ]] || fail "the ship moved at the edge"

# The exit area opens the exit dialog, translucent at 247 of 255; Esc closes it.
xdotool mousemove $((x + 1060)) $((y + 748)) click 1
exitt=$(poll 50 dialogs | head -n 1)
[[ -n "$exitt" ]] || fail "no exit dialog after a click on the exit button"
[[ "$(xprop -id "$exitt" _NET_WM_NAME)" == *'"                         Выход"' ]] || fail "exit dialog: $(xprop -id "$exitt" _NET_WM_NAME)"
opacity=$(xprop -id "$exitt" _NET_WM_WINDOW_OPACITY | sed 's/.*= //')
echo "exit dialog opacity $opacity"
(( opacity / 16843009 == 247 )) || fail "exit dialog opacity $opacity is not 247/255"
xdotool key Escape
sleep 0.5
[[ -z "$(dialogs)" ]] || fail "Esc did not close the exit dialog"
kill -0 "$APP_PID" || fail "the program ended"

# "Да" ends the program: Tab from "Нет" to it, Enter presses it.
xdotool mousemove $((x + 1060)) $((y + 748)) click 1
[[ -n "$(poll 50 dialogs)" ]] || fail "the exit dialog did not open again"
xdotool key Tab Return
for _ in $(seq 1 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after Yes"
wait "$APP_PID" || fail "the program ended with exit code $?"
echo "PASS"
