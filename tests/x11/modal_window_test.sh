#!/usr/bin/env bash
# A borderless modal window reused as tarvik's win window is, over a borderless stay-on-top
# owner as tarvik's board: at each of three showings it opens at its designed place (489, 207)
# (metacity opened tarvik's at 470, 0), as the transient of its owner, on top and with the X
# input focus; once it closes, the owner has the X input focus again.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1920 1080
start_app "$WORK" "$build/tests/x11/modal_probe"
owner=$(wait_window ModalProbeOwner)
sleep 0.5
owner_has_focus() { [[ "$(input_focus)" == "$owner" ]] && echo yes; }
[[ -n "$(poll 20 owner_has_focus)" ]] || fail "the owner does not have the X input focus at start"

for showing in 1 2 3; do
  xdotool key Return
  won=$(wait_window ModalProbeWon)
  sleep 0.5
  read -r x y _ _ <<<"$(geometry "$won")"
  echo "showing $showing at $x $y"
  [[ "$x $y" == "489 207" ]] || fail "showing $showing is at $x $y, not at 489 207"
  [[ "$(transient_for "$won")" == "$owner" ]] || fail "showing $showing is not the transient of its owner"
  assert_on_top "$won" "showing $showing"
  [[ "$(input_focus)" == "$won" ]] || fail "showing $showing does not have the X input focus: $(input_focus) has"
  xdotool key Return
  [[ -n "$(poll 30 owner_has_focus)" ]] ||
    fail "after showing $showing the X input focus is on $(input_focus), not on the owner $owner"
done
echo "PASS"
