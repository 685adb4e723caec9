#!/usr/bin/env bash
# The built tarvik in a real X server: a borderless 980 x 690 board centred on the screen,
# pieces drawn on whole cells, the board's own colour keyed out to what lies beneath.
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

# Each cell's middle shows either a piece or the desktop through the key colour; the
# 2-pixel gaps between cells are never drawn.
desktop=$(pixel "$shot" 5 5)
# The middle 2 x 2 pixels of each cell.
covered=$(cell_colours "$shot" $((x + 6)) $((y + 6)) 97 7 10 2 | cut -d' ' -f3- | grep -cvx "$desktop" || true)
echo "cells with a piece: $covered"
(( covered >= 8 )) || fail "only $covered cells show a piece"
for r in 0 3 6; do
  gx=$((x + 6 + 97 * 4 + 96)); gy=$((y + 6 + 97 * r + 40))
  [[ "$(pixel "$shot" "$gx" "$gy")" == "$desktop" ]] || fail "gap between cells at $gx,$gy is drawn"
done
[[ "$(pixel "$shot" $((x + 2)) $((y + 2)))" == "$desktop" ]] || fail "board corner is not see-through"
echo "PASS"
