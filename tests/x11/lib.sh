# Shared by the end-to-end tests: a private X server with a window manager and a compositor.
# Usage: source lib.sh; start_x WIDTH HEIGHT; ...; (stop_x runs on exit)
set -euo pipefail

X11_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

X_PIDS=()
WORK=$(mktemp -d)

stop_x() {
  for pid in "${X_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap stop_x EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

start_x() {
  local w=$1 h=$2
  # A free display number of our own, so tests can run beside each other.
  local n
  for n in $(seq 91 140); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
  done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 "${w}x${h}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  X_PIDS+=($!)
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
  openbox >"$WORK/openbox.log" 2>&1 &
  X_PIDS+=($!)
  xcompmgr >"$WORK/xcompmgr.log" 2>&1 &
  X_PIDS+=($!)
  sleep 0.5
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
}

# Starts a program in the background from a folder; its pid is in APP_PID.
start_app() {
  local dir=$1 exe=$2
  (cd "$dir" && exec "$exe") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  X_PIDS+=($APP_PID)
}

# Runs a command every tenth of a second, at most `tries` times, until it prints something;
# prints that (nothing when it never did).
poll() {
  local tries=$1 out=""
  shift
  for _ in $(seq 1 "$tries"); do
    out=$("$@" || true)
    [[ -n "$out" ]] && break
    sleep 0.1
  done
  echo "$out"
}

# Waits for a visible window with this name; prints its id.
wait_window() {
  local name=$1 id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$id" ]] && break
    sleep 0.1
  done
  [[ -n "$id" ]] || { cat "$WORK/app.log" >&2; fail "no window named $name"; }
  echo "$id"
}

# Prints "X Y W H" of a window, as the X server has it.
geometry() {
  local info
  info=$(xwininfo -id "$1")
  echo "$(awk '/Absolute upper-left X/{print $4}' <<<"$info") $(awk '/Absolute upper-left Y/{print $4}' <<<"$info")" \
       "$(awk '/Width:/{print $2}' <<<"$info") $(awk '/Height:/{print $2}' <<<"$info")"
}

# A screenshot of the whole screen as a binary PPM file.
screenshot() {
  import -window root -depth 8 "$1"
}

# Prints the colour at (x, y) of a PPM screenshot as "R G B".
pixel() { python3 "$X11_DIR/ppm.py" pixel "$@"; }

# Prints one line per cell of a board, "row col R G B": the mean colour of the size x size
# pixels around the centre of each pitch x pitch cell, the first cell's corner at (x0, y0).
# Arguments: file x0 y0 pitch rows cols size.
cell_colours() { python3 "$X11_DIR/ppm.py" cells "$@"; }

# Starts the built tarvik and waits for its board; sets BOARD_ID and BOARD_X/Y/W/H.
start_tarvik() {
  local build=$1 source_dir=$2
  start_app "$source_dir/assets/tarvik" "$build/random_level_game/tarvik"
  BOARD_ID=$(wait_window ShipsGround)
  sleep 1
  read -r BOARD_X BOARD_Y BOARD_W BOARD_H <<<"$(geometry "$BOARD_ID")"
}

# Fails unless window $1 lies above every other window of the program (APP_PID) in the
# window manager's stacking order, and has the keyboard. $2 names it in the message.
assert_on_top() {
  local win=$1 what=$2 stack mine top active
  stack=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  mine=" $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | tr '\n' ' ')"
  top=""
  for w in $stack; do
    [[ "$mine" == *" $((w)) "* ]] && top=$((w))
  done
  [[ "$top" == "$((win))" ]] || fail "$what ($((win))) is not above the program's windows: top is $top of $stack"
  active=$(xdotool getactivewindow 2>/dev/null || true)
  [[ "$active" == "$((win))" ]] || fail "$what ($((win))) does not have the keyboard: $active has"
}

# Starts the built game and waits for its main window; sets GAME_ID and GAME_X/Y.
start_game() {
  local build=$1
  start_app "$WORK" "$build/fixed_map_game/game"
  GAME_ID=$(wait_window "Ундарин!")
  sleep 1
  read -r GAME_X GAME_Y _ _ <<<"$(geometry "$GAME_ID")"
}

# The program's visible windows that are not in the list $1 (ids separated by blanks).
new_windows() {
  xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vxF -f <(tr ' ' '\n' <<<"$1" | grep .) || true
}
