#!/usr/bin/env bash
# game's modal dialogs on a real desktop. Each one (the edge dialog, the island dialog, the
# settings dialog) is the transient of the main window, lies above it in the window manager's
# stacking order and has the keyboard; once it closes, the main window has the X input focus
# again (xfwm4 left it on its own window after a dialog that was no transient). The edge
# dialog, whose caption is empty, has an empty title (not the program's name), and each
# showing opens where the first did (metacity moved a reused dialog up by its title bar).
# Only the sizeable dialogs may be minimised and maximised, as their frames say.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1400 1000
start_fixed_map_game "$build"
id=$GAME_ID
dialogs() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$id" || true; }
no_dialog() { [[ -n "$(dialogs)" ]] || echo none; }
main_has_focus() { [[ "$(input_focus)" == "$id" ]] && echo yes; }

# Fails unless window $1 ($3 names it) may be minimised and maximised exactly when $2 is
# "yes": the sizeable windows have those boxes, the main window and the dialog-framed ones only
# a close box. (openbox offers both to every window whatever it asks, so it is not asked.)
assert_min_max() {
  [[ "${X11_WM:-openbox}" == openbox ]] && return 0
  local actions has=no
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  [[ "$actions" == *_NET_WM_ACTION_MINIMIZE* || "$actions" == *_NET_WM_ACTION_MAXIMIZE* ]] && has=yes
  [[ "$has" == "$2" ]] || fail "$3 may be minimised or maximised: $has, not $2 ($actions)"
}
assert_min_max "$id" no "the main window"

# Opens a dialog by the input "$2..." (xdotool's arguments); checks that it belongs to the main
# window, lies on top, has the keyboard, and may be minimised and maximised when $1 is "yes".
# Sets DIALOG and DIALOG_AT ("X Y" of its client area).
open_dialog() {
  local min_max=$1
  shift
  xdotool "$@"
  DIALOG=$(poll 50 dialogs | head -n 1)
  [[ -n "$DIALOG" ]] || fail "no dialog after '$*'"
  sleep 0.5
  local name
  name=$(xdotool getwindowname "$DIALOG")
  echo "'$*' opened '$name'"
  [[ "$(transient_for "$DIALOG")" == "$id" ]] || fail "'$name' is not the transient of the main window"
  assert_on_top "$DIALOG" "'$name'"
  [[ "$(input_focus)" == "$DIALOG" ]] || fail "'$name' does not have the X input focus: $(input_focus) has"
  assert_min_max "$DIALOG" "$min_max" "'$name'"
  read -r x y _ _ <<<"$(geometry "$DIALOG")"
  DIALOG_AT="$x $y"
}

# Closes the open dialog by the input "$@"; the main window has the keyboard again.
close_dialog() {
  xdotool "$@"
  [[ -n "$(poll 30 no_dialog)" ]] || fail "'$*' did not close the dialog"
  [[ -n "$(poll 20 main_has_focus)" ]] ||
    fail "after '$*' the X input focus is on $(input_focus), not on the main window $id"
}

# The edge dialog (Left at the left edge), three times.
open_dialog no key Left
title_of() { local p; p=$(xprop -id "$DIALOG" "$1"); [[ "$p" == *=* ]] || echo "(missing)"; sed -n 's/^[^=]*= \?//p' <<<"$p"; }
net_name=$(title_of _NET_WM_NAME)
wm_title=$(title_of WM_NAME)
echo "edge dialog title: _NET_WM_NAME '$net_name', WM_NAME '$wm_title'"
[[ "$net_name" == "" || "$net_name" == '""' ]] || fail "edge dialog's _NET_WM_NAME is not empty: $net_name"
[[ "$wm_title" == "" || "$wm_title" == '""' ]] || fail "edge dialog's WM_NAME is not empty: $wm_title"
first=$DIALOG_AT
close_dialog key Return
for showing in 2 3; do
  open_dialog no key Left
  [[ "$DIALOG_AT" == "$first" ]] || fail "the edge dialog's showing $showing is at $DIALOG_AT, the first was at $first"
  close_dialog key Return
done

# The island dialog (Right onto the island beside the start), or, one time in twenty, the
# food-found dialog, which has no button: its close box (Alt+F4) closes it.
open_dialog yes key Right
if [[ "$(xdotool getwindowname "$DIALOG")" == "УРААА!!! МЫ НАШЛИ КЛААД!!!" ]]; then
  close_dialog key alt+F4
else
  close_dialog key Return
fi

# The settings dialog, from the settings picture button (the middle of lbl4, 944, 620, 241 x 81),
# closed by its close box (Alt+F4).
open_dialog yes mousemove $((GAME_X + 1064)) $((GAME_Y + 660)) click 1
close_dialog key alt+F4
echo "PASS"
