#!/usr/bin/env bash
# tarvik's message boxes on a real desktop, over the stay-on-top board and top bar: the
# mutiny question, the loss question and the farewell each lie above all the program's
# windows in the window manager's stacking order, have the keyboard and are centred on the
# screen, also the farewell of the top bar's close command (a window manager centres a
# transient on its owner, here the strip at the screen's top edge); the farewell's frame asks
# for no minimise or maximise box (a minimised box took its owner along, or left it blocked). A question must be
# answered: Esc and Alt+F4 leave it open (the loss question's No used to end the program so),
# its frame asks for no close, minimise or maximise box, and on a Russian desktop its buttons
# read "Да" and "Нет" (their Alt keys answer).
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1280 1024

# Fails unless window $1 is centred on the 1280 x 1024 screen (to a pixel); $2 names it.
# (A box is laid out once shown: its place is read again for a while until it settles.)
assert_centred() {
  local x y w h
  for _ in $(seq 1 30); do
    read -r x y w h <<<"$(geometry "$1")"
    (( ${x} + w / 2 - 640 <= 1 && 640 - ${x} - w / 2 <= 1 && ${y} + h / 2 - 512 <= 1 && 512 - ${y} - h / 2 <= 1 )) &&
      return 0
    echo "$2 at $x $y ${w}x$h" >&2
    sleep 0.1
  done
  fail "$2 at $x $y ${w}x$h is not centred on the screen"
}

# Waits for the farewell (the new window titled with the program's name: a hint may open a
# window of its own), checks it lies on top and centred, confirms it and waits for the end.
# $1 names the way out in the messages.
farewell_ends_the_program() {
  local farewell="" w
  for _ in $(seq 1 50); do
    for w in $(new_windows "$play"); do
      [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == "Тальвира." ]] && farewell=$w
    done
    [[ -n "$farewell" ]] && break
    sleep 0.1
  done
  [[ -n "$farewell" ]] || fail "no farewell after $1"
  sleep 0.5
  assert_on_top "$farewell" "the farewell after $1"
  assert_centred "$farewell" "the farewell after $1"
  assert_frame "$farewell" "the farewell after $1" "0x3, 0x24, 0x1a, 0x0, 0x0" MINIMIZE MAXIMIZE
  xdotool key Return
  for _ in $(seq 1 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after the farewell after $1"
  return 0
}
# Presses Alt with a Cyrillic letter ($2) on the question $1 until it closes. xdotool maps a
# letter missing from the keyboard's map onto a spare key for the press, and a window manager
# busy taking the new map (metacity) can lose a press: one that did nothing is made again.
press_alt_letter() {
  for _ in 1 2 3; do
    xdotool key "alt+$2"
    sleep 1
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -qx "$1" || return 0
  done
  fail "Alt+$2 did not answer the question"
}

# Fails unless box $1 ($2 names it) asks for the frame $3 (Motif hints: the fields given, the
# functions, the decorations), and under metacity, which heeds them, is allowed none of the
# actions named after it.
assert_frame() {
  local box=$1 what=$2 want=$3 motif actions action
  shift 3
  motif=$(xprop -id "$box" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
  [[ "$motif" == "$want" ]] || fail "$what asks for the frame '$motif'"
  if [[ "${X11_WM:-openbox}" == metacity ]]; then
    actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
    for action in "$@"; do
      [[ "$actions" != *"$action"* ]] || fail "metacity allows $what: $actions"
    done
  fi
  return 0
}

# Fails unless the question $1 ($2 names it) stays open and the program runs on after Esc and
# Alt+F4 (and, under openbox, whose frames keep a close box whatever a window asks, a click on
# it); its frame asks for moving only (Motif hints: functions MOVE, decorations BORDER and
# TITLE), which metacity shows in the actions it allows.
assert_must_be_answered() {
  local box=$1 what=$2 x y w _
  assert_frame "$box" "$what" "0x3, 0x4, 0xa, 0x0, 0x0" CLOSE MINIMIZE MAXIMIZE
  keys=(Escape alt+F4)
  for key in "${keys[@]}"; do
    xdotool key "$key"
    sleep 0.7
    kill -0 "$APP_PID" 2>/dev/null || fail "$key on $what ended the program"
    xdotool search --onlyvisible --pid "$APP_PID" | grep -qx "$box" || fail "$key closed $what"
  done
  if [[ "${X11_WM:-openbox}" == openbox ]]; then
    # The close box: the rightmost button of the title bar.
    read -r x y w _ <<<"$(geometry "$box")"
    xdotool mousemove $((x + w - 10)) $((y - 10)) click 1
    sleep 0.7
    xdotool search --onlyvisible --pid "$APP_PID" | grep -qx "$box" || fail "the close box closed $what"
  fi
  return 0
}

# On a Russian desktop: Qt's own texts (the boxes' buttons) in Russian.
LANG=ru_RU.UTF-8 start_tarvik "$build" "$source_dir"
play=$(xdotool search --onlyvisible --pid "$APP_PID" | tr '\n' ' ')
echo "windows in play: $play"

# Sail back and forth until a question comes: the mutiny question after the food (28 days)
# runs out, or the loss question when an enemy catches the ship.
box=""
keys=(Up Down Left Right Down Up Right Left)
for i in $(seq 0 400); do
  xdotool key "${keys[i % 8]}"
  sleep 0.05
  box=$(new_windows "$play" | head -n 1)
  [[ -n "$box" ]] && break
done
[[ -n "$box" ]] || fail "no question after 400 keys"
sleep 0.5
name=$(xdotool getwindowname "$box")
echo "first question: $name"
assert_on_top "$box" "$name"
assert_centred "$box" "$name"

if [[ "$name" == "Закончилась еда" ]]; then
  assert_must_be_answered "$box" "the mutiny question"
  # Yes ("Да", Alt+Д) surrenders: the loss question comes.
  press_alt_letter "$box" Cyrillic_de
  play="$play $box"
  box=$(poll 50 new_windows "$play" | head -n 1)
  [[ -n "$box" ]] || fail "no loss question after surrendering"
  sleep 0.5
  name=$(xdotool getwindowname "$box")
  echo "then: $name"
fi
[[ "$name" == "Вы проиграли :(" ]] || fail "expected the loss question, saw '$name'"
assert_on_top "$box" "the loss question"
assert_centred "$box" "the loss question"

assert_must_be_answered "$box" "the loss question"
assert_on_top "$box" "the loss question"

# No ("Нет", Alt+Н) closes the board: the farewell.
press_alt_letter "$box" Cyrillic_en
farewell_ends_the_program "No"

# The top bar's close command: the farewell, owned by the strip at the top, is centred too.
# On a Russian desktop: Qt's own texts (the boxes' buttons) in Russian.
LANG=ru_RU.UTF-8 start_tarvik "$build" "$source_dir"
play=$(xdotool search --onlyvisible --pid "$APP_PID" | tr '\n' ' ')
# The close target: 33 x 33 at (screen width - 55, 8).
xdotool mousemove $((1280 - 55 + 16)) 24 click 1
farewell_ends_the_program "the top bar's close"
echo "PASS"
