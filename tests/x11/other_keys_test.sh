#!/usr/bin/env bash
# Keys that are no arrows move nothing, on a real X server where the keysyms of ' % & ( are
# the numbers of the arrow keys: the boards of tarvik and of game stay exactly as they were,
# and no dialog opens. A real arrow afterwards still moves the ship.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

others=(apostrophe percent ampersand parenleft apostrophe percent ampersand parenleft)

start_x 1400 1000
start_tarvik "$build" "$source_dir"
x=$BOARD_X y=$BOARD_Y
tarvik_cells() { screenshot "$WORK/t.ppm"; cell_colours "$WORK/t.ppm" $((x + 6)) $((y + 6)) 97 7 10 60; }
before=$(tarvik_cells)
windows_before=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | sort | tr '\n' ' ')
for key in "${others[@]}"; do xdotool key "$key"; sleep 0.2; done
sleep 0.5
[[ "$(tarvik_cells)" == "$before" ]] || fail "tarvik: a key that is no arrow changed the board"
windows_after=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | sort | tr '\n' ' ')
[[ "$windows_after" == "$windows_before" ]] || fail "tarvik: a window opened or closed: $windows_before -> $windows_after"
moved=""
for key in Up Left Right Down; do
  xdotool key "$key"; sleep 0.7
  [[ "$(tarvik_cells)" != "$before" ]] && { moved=$key; break; }
done
[[ -n "$moved" ]] || fail "tarvik: no arrow moved the ship after the other keys"
echo "tarvik: other keys moved nothing, $moved moved the ship"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true

start_fixed_map_game "$build"
id=$GAME_ID gx=$GAME_X gy=$GAME_Y
dialogs() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$id" || true; }
before=$(game_cells "$gx" "$gy")
for key in "${others[@]}"; do
  xdotool key "$key"; sleep 0.2
  [[ -z "$(dialogs)" ]] || fail "game: '$key' opened a dialog"
done
sleep 0.5
[[ "$(game_cells "$gx" "$gy")" == "$before" ]] || fail "game: a key that is no arrow changed the map"
xdotool key Up; sleep 0.7
[[ "$(game_cells "$gx" "$gy")" != "$before" ]] || fail "game: Up did not move the ship after the other keys"
echo "PASS"
