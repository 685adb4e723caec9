#!/usr/bin/env bash
# Left alone in play with the top bar faded out, tarvik sleeps: its fade timer, whose steps
# change nothing at the floor, wakes the program no more (a few wake-ups a second at most,
# where it woke some 330 times a second). The bar stays at 29 and still fades in and out.
build=$1 source_dir=$2
source "$(dirname "$0")/lib.sh"

start_x 1920 1080
start_tarvik "$build" "$source_dir"
TOP_ID=$(wait_window TopMenu)
# The main thread's wake-ups (voluntary context switches) and the process's CPU ticks.
wakeups() { awk '/^voluntary_ctxt_switches/{print $2}' "/proc/$APP_PID/task/$APP_PID/status"; }
ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }

for round in 1 2; do
  xdotool mousemove 200 700; sleep 0.05; xdotool mousemove 220 720
  wait_alpha "$TOP_ID" 29 "the top bar"
  sleep 0.5
  w0=$(wakeups) t0=$(ticks)
  sleep 3
  w1=$(wakeups) t1=$(ticks)
  echo "round $round: $(( (w1 - w0) / 3 )) wake-ups a second idle, $((t1 - t0)) CPU ticks in 3 s"
  (( w1 - w0 < 3 * 20 )) || fail "the idle program woke $((w1 - w0)) times in 3 s"
  [[ "$(alpha "$TOP_ID")" == 29 ]] || fail "the faded bar is at $(alpha "$TOP_ID")"
  # Onto the strip: the bar fades in, as ever.
  xdotool mousemove 960 20; sleep 0.05; xdotool mousemove 970 24
  wait_alpha "$TOP_ID" 255 "the top bar"
done
# A resting fade-out still answers the board's activation (a click on the painting, then a key
# handed back to the board): the bar shows in full and fades out again.
xdotool mousemove 100 1000; sleep 0.05; xdotool mousemove 110 1000
wait_alpha "$TOP_ID" 29 "the top bar"
sleep 0.5
xdotool click 1; sleep 0.3
xdotool key Left
seen=""
for _ in $(seq 1 40); do a=$(alpha "$TOP_ID"); (( a > 100 )) && { seen=$a; break; }; sleep 0.05; done
[[ -n "$seen" ]] || fail "the board's activation did not bring the bar back"
wait_alpha "$TOP_ID" 29 "the top bar"
echo "after the hand-back the bar was at $seen and faded out again"
echo "PASS"
