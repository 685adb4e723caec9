#!/usr/bin/env bash
# The window stack of the built tarvik as X sees it on a 1920 x 1080 screen with a window
# manager and a compositor: the menu phase (background, overlay, menu), the menu's colour key,
# the overlay's opacity, then the play phase (background, overlay frame, grid, board) and the
# hand-back of the keyboard from the background to the board.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1920 1080
start_tarvik_menu "$build" "$source_dir"

BG_ID=$(wait_window background)
SHADOW_ID=$(wait_window shadow)
echo "menu phase stack: $(stack)"
[[ "$(stack)" == "background shadow MainMenu " ]] || fail "menu phase stack is $(stack)"
[[ "$(geometry "$BG_ID")" == "0 0 1920 1080" ]] || fail "background at $(geometry "$BG_ID")"
[[ "$(geometry "$SHADOW_ID")" == "0 0 1920 1080" ]] || fail "overlay at $(geometry "$SHADOW_ID")"
[[ "$MENU_X $MENU_Y $MENU_W $MENU_H" == "799 364 321 352" ]] || fail "menu at $MENU_X $MENU_Y $MENU_W $MENU_H"
[[ "$(alpha "$SHADOW_ID")" == 185 ]] || fail "overlay alpha $(alpha "$SHADOW_ID"), not 185"

# The parchment and the blue panel take the mouse; outside the frame it passes the menu.
[[ "$(under $((MENU_X + 160)) $((MENU_Y + 140)))" == MainMenu ]] || fail "the blue panel is not the menu's"
[[ "$(under $((MENU_X + 3)) $((MENU_Y + 150)))" != MainMenu ]] || fail "outside the parchment: $(under $((MENU_X + 3)) $((MENU_Y + 150)))"

xdotool mousemove 10 10
sleep 0.3
shot="$WORK/menu.ppm"
screenshot "$shot"
cp "$shot" "${TMPDIR:-/tmp}/tarvik_menu_e2e.ppm" 2>/dev/null || true
# The menu's key colour is never on screen; the blue panel is.
for p in "3 150" "318 2" "160 140" "160 105"; do
  read -r px py <<<"$p"
  [[ "$(pixel "$shot" $((MENU_X + px)) $((MENU_Y + py)))" != "255 153 51" ]] || fail "key colour drawn at $p"
done
read -r r g b <<<"$(pixel "$shot" $((MENU_X + 160)) $((MENU_Y + 140)))"
(( b > r + 60 )) || fail "the menu's panel is not blue: $r $g $b"
# The overlay tints the painting golden-orange: red above blue at the screen's corners.
read -r r g b <<<"$(pixel "$shot" 30 1050)"
(( r > b + 60 )) || fail "the overlay's tint is not golden-orange: $r $g $b"

# A key on the background before a game exists changes nothing (and ends nothing).
xdotool key Left
sleep 0.3
kill -0 "$APP_PID" || fail "a key in the menu phase ended the program"

start_game
echo "play phase stack: $(stack)"
GG_ID=$(wait_window GG)
[[ "$(stack)" == "background shadow GG TopMenu ShipsGround " || "$(stack)" == "background shadow TopMenu GG ShipsGround " ]] ||
  fail "play phase stack is $(stack)"
[[ "$(geometry "$GG_ID")" == "472 198 975 683" ]] || fail "grid at $(geometry "$GG_ID")"
[[ "$BOARD_X $BOARD_Y $BOARD_W $BOARD_H" == "470 195 980 690" ]] || fail "board at $BOARD_X $BOARD_Y"
[[ "$(geometry "$SHADOW_ID")" == "467 187 986 706" ]] || fail "overlay frame at $(geometry "$SHADOW_ID")"
[[ "$(alpha "$SHADOW_ID")" == 150 ]] || fail "overlay alpha $(alpha "$SHADOW_ID") after the board's activation"

xdotool mousemove 10 1070
sleep 0.3
shot="$WORK/play.ppm"
screenshot "$shot"
cp "$shot" "${TMPDIR:-/tmp}/tarvik_play_e2e.ppm" 2>/dev/null || true
# The grid's red lines frame the pieces: board x 4 + 97k and y 5 + 97k on an even screen.
red="237 27 36"
for k in 0 5 10; do
  [[ "$(pixel "$shot" $((BOARD_X + 4 + 97 * k)) $((BOARD_Y + 250)))" == "$red" ]] || fail "no red line at column edge $k"
done
for k in 0 3 7; do
  [[ "$(pixel "$shot" $((BOARD_X + 350)) $((BOARD_Y + 5 + 97 * k)))" == "$red" ]] || fail "no red line at row edge $k"
done

# Hand-back: a click on the background, then an arrow key only gives the board the keyboard;
# the next arrow keys move the ship.
cells() { screenshot "$WORK/s.ppm"; cell_colours "$WORK/s.ppm" $((BOARD_X + 6)) $((BOARD_Y + 6)) 97 7 10 60; }
before=$(cells)
xdotool mousemove 100 700 click 1
sleep 0.5
# The background has the keyboard now, and still lies lowest: a window manager that takes a
# focused borderless window of the screen's size for a full-screen one would lift it above
# the stay-on-top windows. It keeps the whole screen and its window-manager state says why.
[[ "$(xdotool getactivewindow)" == "$((BG_ID))" ]] || fail "the click did not give the background the keyboard"
[[ "$(stack)" == "background shadow GG TopMenu ShipsGround " ]] || fail "after a click on the background the stack is $(stack)"
[[ "$(geometry "$BG_ID")" == "0 0 1920 1080" ]] || fail "background at $(geometry "$BG_ID") after the click"
shot=$(snap tarvik_background_clicked)
for k in 0 10; do
  [[ "$(pixel "$shot" $((BOARD_X + 4 + 97 * k)) $((BOARD_Y + 250)))" == "$red" ]] || fail "the grid is covered after a click on the background"
done
xdotool key Up
sleep 0.5
after=$(cells)
[[ "$(stack)" == "background shadow GG TopMenu ShipsGround " ]] || fail "after the hand-back the stack is $(stack)"
[[ "$after" == "$before" ]] || { diff <(echo "$before") <(echo "$after") >&2; fail "the key that handed back moved something"; }
moved=""
for key in Up Left Right Down Up Left; do
  xdotool key "$key"
  sleep 0.5
  [[ "$(cells)" != "$before" ]] && { moved=$key; break; }
done
[[ -n "$moved" ]] || fail "after the hand-back no arrow key moved the ship"
echo "hand-back, then $moved moved the ship"
echo "PASS"
