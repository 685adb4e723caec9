#!/usr/bin/env bash
# game's dialogs on a real desktop: the edge dialog, whose caption is empty, has an empty
# title on the window manager (not the program's name); it lies above all the program's
# windows in the window manager's stacking order and has the keyboard.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1400 1000
start_fixed_map_game "$build"
id=$GAME_ID
dialogs() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$id" || true; }

# Left at the left edge from the start cell opens the edge dialog.
xdotool key Left
border=$(poll 50 dialogs | head -n 1)
[[ -n "$border" ]] || fail "no edge dialog after Left at the edge"
sleep 0.5
# xprop prints an empty text as nothing after "= "; a missing property has no "=".
title_of() { local p; p=$(xprop -id "$border" "$1"); [[ "$p" == *=* ]] || echo "(missing)"; sed -n 's/^[^=]*= \?//p' <<<"$p"; }
net_name=$(title_of _NET_WM_NAME)
wm_name=$(title_of WM_NAME)
echo "edge dialog title: _NET_WM_NAME '$net_name', WM_NAME '$wm_name'"
[[ "$net_name" == "" || "$net_name" == '""' ]] || fail "edge dialog's _NET_WM_NAME is not empty: $net_name"
[[ "$wm_name" == "" || "$wm_name" == '""' ]] || fail "edge dialog's WM_NAME is not empty: $wm_name"

assert_on_top "$border" "edge dialog"
# Enter presses its button, and the main window has the keyboard again.
xdotool key Return
no_dialog() { [[ -n "$(dialogs)" ]] || echo none; }
[[ -n "$(poll 30 no_dialog)" ]] || fail "Enter did not close the edge dialog"
sleep 0.3
[[ "$(xdotool getactivewindow)" == "$id" ]] || fail "the main window did not get the keyboard back"
echo "PASS"
