# Shared by the end-to-end tests: a private X server with a window manager and (unless
# NO_COMPOSITOR is set) a compositor.
# X11_WM picks the window manager: openbox (with xcompmgr; the default), xfwm4 (its own
# compositor) or metacity (its own compositor); each runs in a D-Bus session of its own.
# Usage: source lib.sh; start_x WIDTH HEIGHT; ...; (stop_x runs on exit)
set -euo pipefail

X11_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

X_PIDS=()
WORK=$(mktemp -d)

stop_x() {
  local pid i
  # The services the session's bus started (xfconfd for xfwm4) first, then ours, last first.
  for pid in "${X_PIDS[@]}"; do pkill -P "$pid" 2>/dev/null || true; done
  for ((i = ${#X_PIDS[@]} - 1; i >= 0; i--)); do kill "${X_PIDS[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  X_PIDS=()
  rm -rf "$WORK" 2>/dev/null || true
}
trap stop_x EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

start_x() {
  local w=$1 h=$2
  # A free display number of our own, so tests can run beside each other: a server that
  # finds its number taken meanwhile (its lock file made by another) ends, and the next is tried.
  # XVFB_ARGS: more of the server's options (say, an extension turned off).
  local n pid started=""
  for n in $(seq 141 240); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    # shellcheck disable=SC2086
    Xvfb ":$n" -screen 0 "${w}x${h}x24" -nolisten tcp ${XVFB_ARGS:-} >"$WORK/xvfb.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      xdpyinfo -display ":$n" >/dev/null 2>&1 && break
      sleep 0.1
    done
    # Ours only if its lock file names it: another's server may answer on a number taken twice.
    if kill -0 "$pid" 2>/dev/null && xdpyinfo -display ":$n" >/dev/null 2>&1 &&
       [[ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" == "$pid" ]]; then
      X_PIDS+=("$pid")
      export DISPLAY=:$n
      started=1
      break
    fi
    kill "$pid" 2>/dev/null || true
  done
  [[ -n "$started" ]] || { cat "$WORK/xvfb.log" >&2; fail "Xvfb did not start"; }
  start_wm
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
}

# Starts the window manager X11_WM on DISPLAY and waits until it has taken the screen.
start_wm() {
  local wm=${X11_WM:-openbox}
  # The desktop's settings stay in memory: nothing of the user's is read or written.
  # No accessibility bus either: it would outlive the test.
  export GSETTINGS_BACKEND=memory XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache" NO_AT_BRIDGE=1
  # The session's bus, a child of ours so that what it starts can be found and ended.
  dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >/dev/null 2>&1 &
  X_PIDS+=($!)
  for _ in $(seq 1 50); do [[ -s "$WORK/bus" ]] && break; sleep 0.05; done
  [[ -s "$WORK/bus" ]] || fail "no D-Bus session"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
  export DBUS_SESSION_BUS_ADDRESS
  # NO_COMPOSITOR=1: a desktop where windows draw again what they uncover.
  case $wm in
    openbox) openbox >"$WORK/wm.log" 2>&1 & ;;
    # No --replace: with it xfwm4 takes its own compositor for another one and leaves it off.
    xfwm4) xfwm4 --compositor="$([[ -n "${NO_COMPOSITOR:-}" ]] && echo off || echo on)" --vblank=off \
             >"$WORK/wm.log" 2>&1 & ;;
    # Xvfb has no GL: metacity's compositor draws through XRender.
    metacity) metacity --replace --sm-disable \
                --compositor="$([[ -n "${NO_COMPOSITOR:-}" ]] && echo none || echo xrender)" >"$WORK/wm.log" 2>&1 & ;;
    *) fail "X11_WM=$wm: not openbox, xfwm4 or metacity" ;;
  esac
  X_PIDS+=($!)
  if [[ $wm == openbox && -z "${NO_COMPOSITOR:-}" ]]; then
    xcompmgr >"$WORK/xcompmgr.log" 2>&1 &
    X_PIDS+=($!)
  fi
  local check=""
  # A loaded machine may take a while.
  for _ in $(seq 1 300); do
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [[ -n "$check" ]] && break
    sleep 0.1
  done
  [[ -n "$check" ]] || { cat "$WORK/wm.log" >&2; fail "$wm did not start"; }
  # The compositor takes the screen just after the window manager.
  sleep 0.3
  X11_WM=$wm
}

# The window manager's own habits, for a test that relies on one of them: true when it is $1.
wm_is() { [[ "${X11_WM:-openbox}" == "$1" ]]; }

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

# A window's name for the tests: its role (WM_WINDOW_ROLE) where it has one, else its X name.
window_name() {
  local role
  role=$(xprop -id "$1" WM_WINDOW_ROLE 2>/dev/null | sed -n 's/.*= "//; s/"$//p')
  [[ -n "$role" ]] && { echo "$role"; return; }
  xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/.*= "//; s/"$//p'
}

# Prints the first visible window of the program (APP_PID; any program's without one) with
# this name (role or X name), or nothing.
find_window() {
  local name=$1 w
  if [[ -z "${APP_PID:-}" ]]; then
    xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1 || true
    return
  fi
  for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
    [[ "$(window_name "$w")" == "$name" || "$(wm_name "$w")" == "$name" ]] && { echo "$w"; return; }
  done
}

# Waits for a visible window with this name (role or X name); prints its id.
wait_window() {
  local name=$1 id=""
  for _ in $(seq 1 100); do
    id=$(find_window "$name")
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

# Takes a screenshot into $WORK/NAME.ppm, keeps a copy as $TMPDIR/NAME_e2e.ppm to look at,
# and prints its path.
snap() {
  local shot="$WORK/$1.ppm"
  screenshot "$shot"
  cp "$shot" "${TMPDIR:-/tmp}/$1_e2e.ppm" 2>/dev/null || true
  echo "$shot"
}

# Prints the colour at (x, y) of a PPM screenshot as "R G B".
pixel() { python3 "$X11_DIR/ppm.py" pixel "$@"; }

# Prints one line per cell of a board, "row col R G B": the mean colour of the size x size
# pixels around the centre of each pitch x pitch cell, the first cell's corner at (x0, y0).
# Arguments: file x0 y0 pitch rows cols size.
cell_colours() { python3 "$X11_DIR/ppm.py" cells "$@"; }

# Starts the built tarvik and waits for its main menu; sets MENU_ID and MENU_X/Y/W/H.
start_tarvik_menu() {
  local build=$1 source_dir=$2
  start_app "$source_dir/assets/tarvik" "$build/random_level_game/tarvik"
  MENU_ID=$(wait_window MainMenu)
  sleep 1
  read -r MENU_X MENU_Y MENU_W MENU_H <<<"$(geometry "$MENU_ID")"
}

# Clicks the menu's start label and waits for the board; sets BOARD_ID and BOARD_X/Y/W/H.
start_game() {
  # The middle of the start label (56, 89, 209 x 33 in the menu).
  xdotool mousemove $((MENU_X + 160)) $((MENU_Y + 105)) click 1
  BOARD_ID=$(wait_window ShipsGround)
  sleep 1
  read -r BOARD_X BOARD_Y BOARD_W BOARD_H <<<"$(geometry "$BOARD_ID")"
}

# Starts the built tarvik and a game from its menu; sets MENU_* and BOARD_*.
start_tarvik() {
  start_tarvik_menu "$1" "$2"
  start_game
}

# The window manager's managed windows from bottom to top, as decimal ids.
stack_ids() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do echo $((id)); done
}
# The mapped windows of the program from bottom to top, by name.
stack() {
  local id
  for id in $(stack_ids); do window_name "$id"; done | tr '\n' ' '
}
# A window's _NET_WM_STATE atoms, blank-separated ("" when none).
net_wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= //p' | tr -d ','; }
# A window's ICCCM state: Normal, Iconic or Withdrawn (nothing when it has none).
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
# The window a window is the transient of, in decimal ("" when none).
transient_for() {
  local v
  v=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
  [[ -n "$v" ]] && echo $((v))
}
# A window's _NET_WM_NAME (UTF-8) and WM_NAME, as xprop prints their text.
net_wm_name() { LC_ALL=C.UTF-8 xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^=]*= "//; s/"$//p'; }
wm_name() { LC_ALL=C.UTF-8 xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/^[^=]*= "//; s/"$//p'; }
# A window's WM_CLASS as "instance class".
wm_class() { xprop -id "$1" WM_CLASS 2>/dev/null | sed -n 's/^[^=]*= //p' | tr -d '",'; }
# The client window that has the X input focus, in decimal.
input_focus() { xdotool getwindowfocus 2>/dev/null || true; }
# The window the window manager calls active, in decimal.
active_window() { xdotool getactivewindow 2>/dev/null || true; }
# The window's opacity as a 0..255 alpha value (none: fully opaque).
alpha() {
  local v
  v=$(xprop -id "$1" _NET_WM_WINDOW_OPACITY | sed -n 's/.*= //p')
  [[ -z "$v" ]] && { echo 255; return; }
  echo $(( (v + 8421504) / 16843009 ))
}

wait_alpha() {
  local id=$1 want=$2 what=$3 got
  for _ in $(seq 1 50); do
    got=$(alpha "$id")
    [[ "$got" == "$want" ]] && return 0
    sleep 0.1
  done
  fail "$what: alpha $got, not $want"
}
# The program's window under the pointer at (x, y), by name.
under() {
  local id
  xdotool mousemove "$1" "$2"
  sleep 0.2
  id=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
  # The window manager's frame holds the program's window: the first named one in the tree.
  for w in $id $(xwininfo -tree -id "$id" | awk '/^ +0x/{print $1}'); do
    name=$(window_name "$w")
    [[ -n "$name" ]] && { echo "$name"; return; }
  done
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

# Starts the built fixed-map game and waits for its main window; sets GAME_ID and GAME_X/Y.
start_fixed_map_game() {
  local build=$1
  start_app "$WORK" "$build/fixed_map_game/game"
  GAME_ID=$(wait_window "Ундарин!")
  sleep 1
  read -r GAME_X GAME_Y _ _ <<<"$(geometry "$GAME_ID")"
}

# game's map cells in its main window at ($1, $2), "row col R G B" each: origin (19, 4), pitch 99,
# 8 rows by 9 columns.
game_cells() { screenshot "$WORK/cells.ppm"; cell_colours "$WORK/cells.ppm" $(($1 + 19)) $(($2 + 4)) 99 8 9 60; }
colour_of() { grep "^$2 $3 " <<<"$1" | cut -d' ' -f3-; }
# The cells of $2 whose colour differs from $1, as "row col;" each.
changed_cells() { diff <(echo "$1") <(echo "$2") | grep '^>' | cut -c3- | cut -d' ' -f1-2 | tr '\n' ';' || true; }

# Presses Up with the ship on its start cell (row 4, column 0) of game's main window at ($1, $2),
# whose cells were $3: fails unless the ship's picture moved to row 3 and nothing else changed.
# Prints the cells after.
press_up_from_start() {
  local before=$3 after changed
  xdotool key Up
  sleep 0.7
  after=$(game_cells "$1" "$2")
  changed=$(changed_cells "$before" "$after")
  echo "Up changed: $changed" >&2
  [[ "$changed" == "3 0;4 0;" ]] || fail "Up changed cells '$changed', not rows 3 and 4 of column 0"
  [[ "$(colour_of "$after" 3 0)" == "$(colour_of "$before" 4 0)" ]] || fail "the ship's picture did not move up"
  echo "$after"
}

# The program's visible windows that are not in the list $1 (ids separated by blanks).
new_windows() {
  xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vxF -f <(tr ' ' '\n' <<<"$1" | grep .) || true
}
