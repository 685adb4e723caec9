#!/usr/bin/env bash
# The top bar and the settings window of the built tarvik in a real X server with a window
# manager and a compositor (1920 x 1080): the bar's opacity falls to 29/255 with the mouse on
# the background and rises to 255 with the mouse on its strip; the minimise leaves every
# window minimised and a restore brings them all back at full opacity; the settings window
# shows its scroll shape, lets the mouse through outside it, moves when dragged by its gradient,
# and closing it brings the play back.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1920 1080
start_tarvik "$build" "$source_dir"
TOP_ID=$(wait_window TopMenu)
BG_ID=$(wait_window background)
SHADOW_ID=$(wait_window shadow)
GG_ID=$(wait_window GG)

map_state() { xwininfo -id "$1" | awk '/Map State:/{print $3}'; }
minimised() { xprop -id "$1" WM_STATE | grep -q "Iconic"; }

[[ "$(geometry "$TOP_ID")" == "0 0 1920 145" ]] || fail "top bar at $(geometry "$TOP_ID")"

# The mouse over the background picture: the bar fades out to 29 and stays there.
xdotool mousemove 200 700
xdotool mousemove 220 720
wait_alpha "$TOP_ID" 29 "faded out"
sleep 0.3
[[ "$(alpha "$TOP_ID")" == 29 ]] || fail "the fade-out went below 29"
# The faded bar still takes the mouse: onto the strip, and it fades in to 255.
xdotool mousemove 960 20
xdotool mousemove 970 24
wait_alpha "$TOP_ID" 255 "faded in"

# The strip's gradient: amber along the top, dark red towards the bottom-left corner; the
# bar's see-through rest shows the painting; the food panel's words are there.
xdotool mousemove 970 30
sleep 0.3
shot=$(snap tarvik_topbar)
read -r r g b <<<"$(pixel "$shot" 1000 2)"
(( r > 230 && g > 170 && b < 110 )) || fail "top of the strip is not amber: $r $g $b"
read -r r g b <<<"$(pixel "$shot" 60 46)"
(( r > 110 && g < 110 && b < 110 )) || fail "bottom-left of the strip is not dark red: $r $g $b"
[[ "$(under 700 100)" == background ]] || fail "below the strip the mouse does not reach the background"
xdotool mousemove 970 24
wait_alpha "$TOP_ID" 255 "back on the strip"

# Minimise: the minimise target at SW - 105.
xdotool mousemove $((1920 - 105 + 16)) 24 click 1
for _ in $(seq 1 50); do minimised "$BOARD_ID" && break; sleep 0.1; done
for id in "$BG_ID" "$SHADOW_ID" "$GG_ID" "$TOP_ID" "$BOARD_ID"; do
  minimised "$id" || fail "window $id not minimised"
done
kill -0 "$APP_PID" || fail "the program ended at the minimise"
# Restore one from the window manager: every window comes back, all at full opacity.
xdotool windowactivate "$BG_ID" 2>/dev/null || xdotool windowmap "$BG_ID"
for _ in $(seq 1 50); do [[ "$(map_state "$BOARD_ID")" == IsViewable ]] && break; sleep 0.1; done
for id in "$BG_ID" "$SHADOW_ID" "$GG_ID" "$TOP_ID" "$BOARD_ID"; do
  [[ "$(map_state "$id")" == IsViewable ]] || fail "window $id not restored"
done
for id in "$BG_ID" "$GG_ID" "$BOARD_ID"; do wait_alpha "$id" 255 "restored window $id"; done
wait_alpha "$SHADOW_ID" 150 "restored overlay"
[[ "$(geometry "$BG_ID")" == "0 0 1920 1080" ]] || fail "the restored background at $(geometry "$BG_ID")"
echo "after the restore: $(stack)"

# Settings: the target at the left of the strip.
xdotool mousemove 24 24 click 1
SET_ID=$(wait_window Setting)
sleep 0.5
read -r SX SY SW SH <<<"$(geometry "$SET_ID")"
[[ "$SX $SY $SW $SH" == "545 285 830 510" ]] || fail "settings window at $SX $SY $SW $SH"
[[ "$(map_state "$TOP_ID")" != IsViewable ]] || fail "the top bar shows beside the settings"
[[ "$(map_state "$BOARD_ID")" != IsViewable ]] || fail "the board shows beside the settings"
xdotool mousemove 10 1070
sleep 0.3
shot=$(snap tarvik_settings)
# Maroon near the top of the sheet, orange near the bottom roll; the corner is not drawn.
read -r r g b <<<"$(pixel "$shot" $((SX + 377)) $((SY + 20)))"
(( r > 100 && g < 60 && b < 60 )) || fail "top roll is not maroon: $r $g $b"
read -r r g b <<<"$(pixel "$shot" $((SX + 390)) $((SY + 468)))"
(( r > 200 && g > 110 && b < 80 )) || fail "bottom roll is not orange: $r $g $b"
read -r r g b <<<"$(pixel "$shot" $((SX + 3)) $((SY + 3)))"
read -r r2 g2 b2 <<<"$(pixel "$shot" $((SX + 377)) $((SY + 20)))"
[[ "$r $g $b" != "$r2 $g2 $b2" ]] || fail "the corner outside the scroll is drawn"
[[ "$(under $((SX + 3)) $((SY + 3)))" != Setting ]] || fail "outside the scroll the mouse does not pass the window"
[[ "$(under $((SX + 80)) $((SY + 330)))" != Setting ]] || fail "a notch of the ragged edge takes the mouse"
[[ "$(under $((SX + 383)) $((SY + 150)))" == Setting ]] || fail "the sheet does not take the mouse"

# Dragged by its gradient, the window and its shape move with the mouse.
xdotool mousemove $((SX + 377)) $((SY + 30)) mousedown 1
# The window manager's move starts from where the pointer is once the press has been handled.
sleep 0.3
for step in 1 2 3 4 5; do xdotool mousemove $((SX + 377 + 20 * step)) $((SY + 30 + 10 * step)); sleep 0.05; done
xdotool mouseup 1
sleep 0.5
read -r DX DY _ _ <<<"$(geometry "$SET_ID")"
[[ "$DX $DY" == "$((SX + 100)) $((SY + 50))" ]] || fail "dragged to $DX $DY, not $((SX + 100)) $((SY + 50))"
SX=$DX SY=$DY
[[ "$(under $((SX + 3)) $((SY + 3)))" != Setting ]] || fail "after the drag the corner takes the mouse"

# The wide button closes it: the bar, the grid and the board are back, the board active.
xdotool mousemove $((SX + 396)) $((SY + 428)) click 1
for _ in $(seq 1 50); do [[ "$(map_state "$BOARD_ID")" == IsViewable ]] && break; sleep 0.1; done
[[ "$(map_state "$SET_ID")" != IsViewable ]] || fail "the settings window is still shown"
for id in "$TOP_ID" "$GG_ID" "$BOARD_ID"; do [[ "$(map_state "$id")" == IsViewable ]] || fail "window $id not back"; done
[[ "$(geometry "$SHADOW_ID")" == "467 187 986 706" ]] || fail "overlay frame at $(geometry "$SHADOW_ID")"
echo "PASS"
