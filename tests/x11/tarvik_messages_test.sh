#!/usr/bin/env bash
# tarvik's message boxes on a real desktop, over the stay-on-top board and top bar: the
# mutiny question, the loss question and the farewell each lie above all the program's
# windows in the window manager's stacking order and have the keyboard.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1280 1024
start_tarvik "$build" "$source_dir"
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

if [[ "$name" == "Закончилась еда" ]]; then
  # Yes (the default button) surrenders: the loss question comes.
  xdotool key Return
  box=$(poll 50 new_windows "$play" | head -n 1)
  [[ -n "$box" ]] || fail "no loss question after surrendering"
  sleep 0.5
  name=$(xdotool getwindowname "$box")
  echo "then: $name"
fi
[[ "$name" == "Вы проиграли :(" ]] || fail "expected the loss question, saw '$name'"
assert_on_top "$box" "the loss question"

# No (Esc) closes the board: the farewell.
xdotool key Escape
farewell=""
for _ in $(seq 1 50); do
  farewell=$(new_windows "$play" | grep -vx "$box" | head -n 1 || true)
  [[ -n "$farewell" && "$(xdotool getwindowname "$farewell" 2>/dev/null)" == "Тальвира." ]] && break
  farewell=""
  sleep 0.1
done
[[ -n "$farewell" ]] || fail "no farewell after No"
sleep 0.5
assert_on_top "$farewell" "the farewell"
xdotool key Return
for _ in $(seq 1 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after the farewell"
echo "PASS"
