#!/usr/bin/env bash
# The overlay and the grid picture are disabled windows: a click falls through them to the
# window beneath, and the window manager raises neither. A click on the painting leaves the
# menu on top and answering; a click on an empty cell of the board or on a grid line leaves
# the grid under the board and the overlay under the grid; a click on the painting beside the
# settings window leaves it on top.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1920 1080
start_tarvik_menu "$build" "$source_dir"
# The program's windows among $1 (names), bottom to top, as the window manager stacks them.
order_of() { local n; for n in $(stack); do [[ " $1 " == *" $n "* ]] && echo -n "$n "; done; }
assert_order() {
  local got
  got=$(order_of "$1")
  [[ "$got" == "$1 " ]] || fail "$2: the stack is $(stack)"
}
# The program's window under the pointer at (x, y), at once (the server knows it).
pointed() {
  xdotool mousemove "$1" "$2"
  local id w
  id=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
  for w in $id $(xwininfo -tree -id "$id" | awk '/^ +0x/{print $1}'); do
    name=$(window_name "$w")
    [[ -n "$name" ]] && { echo "$name"; return; }
  done
}

# The painting beside the menu, as a new player clicks it.
xdotool mousemove 200 900 click 1
sleep 0.5
assert_order "background shadow MainMenu" "after a click on the painting"
start_game
assert_order "background shadow GG ShipsGround" "in play"

# The board's see-through parts: the first cell whose middle lets the mouse through, and the
# red line left of it (grid x = board x + 2).
cell=""
for r in 0 1 2 3 4 5 6; do
  for c in 0 1 2 3 4 5 6 7 8 9; do
    cx=$((BOARD_X + 6 + 97 * c + 47)) cy=$((BOARD_Y + 6 + 97 * r + 47))
    [[ "$(pointed $cx $cy)" != ShipsGround ]] && { cell="$cx $cy"; break 2; }
  done
done
[[ -n "$cell" ]] || fail "no empty cell on the board"
read -r cx cy <<<"$cell"
line_x=$((BOARD_X + 2 + 97 * c + 1))
for p in "$cx $cy" "$line_x $cy"; do
  read -r px py <<<"$p"
  xdotool mousemove "$px" "$py" click 1
  sleep 0.5
  assert_order "background shadow GG ShipsGround" "after a click at $px,$py"
  echo "after a click at $px,$py: $(window_name "$(active_window)") is active"
done

# The settings window, and a click on the painting beside it.
xdotool mousemove 24 24 click 1
wait_window Setting >/dev/null
sleep 0.5
xdotool mousemove 200 900 click 1
sleep 0.5
assert_order "background shadow Setting" "after a click beside the settings"
echo "PASS"
