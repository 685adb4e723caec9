#!/usr/bin/env bash
# tarvik has one entry in the task list, Alt+Tab and the pager: its main window's, named by
# the title "Тальвира.". Every other window skips the task list and the pager and carries the
# title as its name too (the caption, never seen, is its role). The windows' class is the
# program's ASCII name, in game too.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

title="Тальвира."
start_x 1920 1080
start_tarvik "$build" "$source_dir"
check_windows() {
  local id name state entries=""
  for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    name=$(window_name "$id")
    state=$(net_wm_state "$id")
    echo "$name: _NET_WM_NAME '$(net_wm_name "$id")', WM_NAME '$(wm_name "$id")', WM_CLASS '$(wm_class "$id")', state '$state'"
    [[ "$(net_wm_name "$id")" == "$title" ]] || fail "$name is named '$(net_wm_name "$id")'"
    [[ "$(wm_class "$id")" =~ ^[a-z]+\ [a-zA-Z]+$ ]] || fail "$name's class is '$(wm_class "$id")'"
    if [[ "$state" == *_NET_WM_STATE_SKIP_TASKBAR* && "$state" == *_NET_WM_STATE_SKIP_PAGER* ]]; then
      continue
    fi
    entries+="$name "
  done
  [[ "$entries" == "background " ]] || fail "task list entries: '$entries'"
}
check_windows
# The settings window as well, opened from the top bar.
xdotool mousemove 24 24 click 1
wait_window Setting >/dev/null
sleep 0.5
check_windows
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true

start_fixed_map_game "$build"
echo "game: WM_CLASS '$(wm_class "$GAME_ID")'"
[[ "$(wm_class "$GAME_ID")" =~ ^[a-z]+\ [a-zA-Z]+$ ]] || fail "game's class is '$(wm_class "$GAME_ID")'"
echo "PASS"
