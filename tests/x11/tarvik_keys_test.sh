#!/usr/bin/env bash
# Real arrow keys move the ship on the board of the built tarvik: after the first key that
# is a counted move, exactly two neighbouring cells change and the ship's picture is now in
# the other one.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1280 1024
start_tarvik "$build" "$source_dir"
x=$BOARD_X y=$BOARD_Y w=$BOARD_W h=$BOARD_H id=$BOARD_ID

cells() { screenshot "$WORK/s.ppm"; cell_colours "$WORK/s.ppm" $((x + 6)) $((y + 6)) 97 7 10 60; }
before=$(cells)
moved=""
for key in Up Left Right Down Up Left; do
  xdotool key "$key"
  sleep 0.7
  after=$(cells)
  changed=$(diff <(echo "$before") <(echo "$after") | grep '^>' | cut -c3- || true)
  if [[ -n "$changed" ]]; then moved=$key; break; fi
  before=$after
done
[[ -n "$moved" ]] || fail "no arrow key changed the board"
count=$(wc -l <<<"$changed")
echo "key $moved changed $count cells:"; echo "$changed"
[[ "$count" == 2 ]] || fail "expected the two cells of one ship move to change"
read -r r1 c1 _ <<<"$(sed -n 1p <<<"$changed")"
read -r r2 c2 _ <<<"$(sed -n 2p <<<"$changed")"
(( (r1 - r2) * (r1 - r2) + (c1 - c2) * (c1 - c2) == 1 )) || fail "the changed cells are not neighbours"
# The ship's colours moved from one cell to the other.
old_of() { grep "^$1 $2 " <<<"$before" | cut -d' ' -f3-; }
new_of() { grep "^$1 $2 " <<<"$after" | cut -d' ' -f3-; }
if [[ "$(new_of "$r2" "$c2")" == "$(old_of "$r1" "$c1")" || "$(new_of "$r1" "$c1")" == "$(old_of "$r2" "$c2")" ]]; then
  echo "PASS"
else
  fail "the ship's picture did not move with the key"
fi
