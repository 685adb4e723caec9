#!/usr/bin/env bash
# The built tarvik in a real X server: a borderless 980 x 690 board centred on the screen,
# pieces drawn on whole cells over the grid picture's red lines, the board's own colour keyed out.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1280 1024
start_tarvik "$build" "$source_dir"
x=$BOARD_X y=$BOARD_Y w=$BOARD_W h=$BOARD_H id=$BOARD_ID
echo "board at $x,$y size ${w}x$h"
[[ "$w" == 980 && "$h" == 690 ]] || fail "board is ${w}x$h, not 980x690"
[[ "$x" == 150 && "$y" == 167 ]] || fail "board at $x,$y, not centred at 150,167"
# Borderless: the window manager drew no frame around it.
extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //')
[[ -z "$extents" || "$extents" == *"not found"* || "$extents" == "0, 0, 0, 0" ]] || fail "frame extents $extents"

shot="$WORK/board.ppm"
screenshot "$shot"
cp "$shot" "${TMPDIR:-/tmp}/tarvik_board_e2e.ppm" 2>/dev/null || true

# The board's own colour is never drawn: each cell's middle shows a piece or, through the
# key colour, what lies beneath.
key="18 52 86"
drawn_key=$(cell_colours "$shot" $((x + 6)) $((y + 6)) 97 7 10 2 | cut -d' ' -f3- | grep -cx "$key" || true)
(( drawn_key == 0 )) || fail "$drawn_key cells show the board's key colour"
kinds=$(cell_colours "$shot" $((x + 6)) $((y + 6)) 97 7 10 2 | cut -d' ' -f3- | sort -u | wc -l)
(( kinds >= 3 )) || fail "only $kinds different cell colours: the pieces are not drawn"
# Between the pieces lie the grid picture's red lines: on an even screen the grid is 2 px
# right of and 3 px below the board, so its lines run at board x 2..4 (+97k) and y 3..5.
red="237 27 36"
for k in 0 3 7 10; do
  gx=$((x + 4 + 97 * k)); gy=$((y + 6 + 97 * 3 + 47))
  [[ "$(pixel "$shot" "$gx" "$gy")" == "$red" ]] || fail "no red grid line at $gx,$gy: $(pixel "$shot" "$gx" "$gy")"
done
for k in 0 4 7; do
  gx=$((x + 6 + 97 * 5 + 47)); gy=$((y + 5 + 97 * k))
  [[ "$(pixel "$shot" "$gx" "$gy")" == "$red" ]] || fail "no red grid line at $gx,$gy: $(pixel "$shot" "$gx" "$gy")"
done
# The grid's white cells are not drawn either.
[[ "$(pixel "$shot" $((x + 6 + 97 * 9 + 96)) $((y + 6 + 97 * 6 + 50)))" != "255 255 255" ]] || fail "grid white drawn"
echo "PASS"
