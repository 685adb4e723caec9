# Shared by the X11 memory scripts: a private Xvfb (1920x1080 unless SCREEN=<w>x<h>) with
# openbox and xcompmgr (as a desktop has them), and the peak resident memory of a program that
# plays there: real arrow keys pressed with xdotool (XTEST) into its window, the probe
# (game_startup_probe.cpp) answering its dialogs and reporting the peak. Usage: source it with
# `build` set, then peak NAME DIR ANSWER WINDOW PROGRAM [ARGS]; PLAY_SECONDS shortens the play
# (60 s).
probe=$build/bench/libgame_startup_probe.so
x11_memory_tmp=$(mktemp -d)
Xvfb -displayfd 4 -screen 0 "${SCREEN:-1920x1080}x24" -nolisten tcp 4>"$x11_memory_tmp/display" 2>/dev/null &
x11_memory_pids=($!)
trap 'kill "${x11_memory_pids[@]}" 2>/dev/null; rm -rf "$x11_memory_tmp"' EXIT
for _ in $(seq 100); do [[ -s $x11_memory_tmp/display ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$x11_memory_tmp/display") QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 & x11_memory_pids+=($!)
xcompmgr >/dev/null 2>&1 & x11_memory_pids+=($!)
sleep 1

# The visible window of process $1 named $2 by its title or its role (a borderless window of
# the layer carries the program's title and its own name as its role), or any visible one for
# "-"; waits up to 10 s.
x11_window_of() {
  local w
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
      if [[ $2 == - || $(xdotool getwindowname "$w" 2>/dev/null) == "$2" ||
            $(xprop -id "$w" WM_WINDOW_ROLE 2>/dev/null) == *"= \"$2\"" ]]; then
        echo "$w"
        return
      fi
    done
    kill -0 "$1" 2>/dev/null || return
    sleep 0.05
  done
}

# Runs PROGRAM from DIR and prints NAME's peak. The keys go to its window named WINDOW ("-":
# its first visible one), made the active window again whenever another (a dialog that stays
# open beside it) has taken the activation; a dialog that holds the program is answered with
# its button ANSWER by the probe. WINDOW "ShipsGround": tarvik's board, after a click on the
# menu's start label. The same keys in every run (one seeded sequence).
peak() {
  local name=$1 dir=$2 answer=$3 window=$4 out=$x11_memory_tmp/peak pid win menu=""
  shift 4
  : >"$out"
  (cd "$dir" && exec env LD_PRELOAD="$probe" GAME_STARTUP_PROBE_FD=3 GAME_STARTUP_PROBE_PLAY="${PLAY_SECONDS:-60}" \
    GAME_STARTUP_PROBE_KEYS=outside GAME_STARTUP_PROBE_ANSWER="$answer" "$@" 3>"$out" >/dev/null 2>&1) &
  pid=$!
  if [[ $window == ShipsGround ]]; then
    menu=$(x11_window_of "$pid" MainMenu)
    sleep 0.5
    # The middle of the start label (56, 89, 209 x 33 in the menu).
    [[ -n $menu ]] && xdotool mousemove --window "$menu" 160 105 click 1
  fi
  win=$(x11_window_of "$pid" "$window")
  local keys=(Up Down Left Right) presses=0 batch
  RANDOM=20261212
  # Ten presses a second, in batches of ten, the activation checked between batches.
  while [[ -n $win ]] && kill -0 "$pid" 2>/dev/null; do
    [[ $(xdotool getactivewindow 2>/dev/null) == "$win" ]] || xdotool windowactivate "$win" 2>/dev/null || true
    batch=()
    for _ in $(seq 10); do batch+=("${keys[RANDOM % 4]}"); done
    xdotool key --delay 100 "${batch[@]}" 2>/dev/null && presses=$((presses + 10))
  done
  wait "$pid" 2>/dev/null || true
  if [[ -s $out ]]; then
    echo "$name: $(od -An -t d8 "$out" | awk '{printf "%.1f", $1 / 1024}') MB ($presses presses)"
  else
    echo "$name: no figure (window ${window} not found or the program ended early)"
  fi
}
