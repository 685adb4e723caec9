# Shared by the X11 memory scripts: a private Xvfb 1920x1080 with openbox and xcompmgr (as a
# desktop has them), and the peak resident memory of a program that the probe
# (game_startup_probe.cpp) lets play. Usage: source it with `build` set, then
# peak NAME DIR ANSWER PROGRAM [ARGS]; PLAY_SECONDS shortens the play (60 s).
probe=$build/bench/libgame_startup_probe.so
x11_memory_tmp=$(mktemp -d)
Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp 4>"$x11_memory_tmp/display" 2>/dev/null &
x11_memory_pids=($!)
trap 'kill "${x11_memory_pids[@]}" 2>/dev/null; rm -rf "$x11_memory_tmp"' EXIT
for _ in $(seq 100); do [[ -s $x11_memory_tmp/display ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$x11_memory_tmp/display") QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 & x11_memory_pids+=($!)
xcompmgr >/dev/null 2>&1 & x11_memory_pids+=($!)
sleep 1

# Runs PROGRAM from DIR, the dialogs answered with ANSWER, and prints NAME's peak.
peak() {
  local name=$1 dir=$2 answer=$3 out=$x11_memory_tmp/peak
  shift 3
  (cd "$dir" && env LD_PRELOAD="$probe" GAME_STARTUP_PROBE_FD=3 GAME_STARTUP_PROBE_PLAY="${PLAY_SECONDS:-60}" \
    GAME_STARTUP_PROBE_ANSWER="$answer" "$@" 3>"$out" >/dev/null 2>&1) || true
  echo "$name: $(od -An -t d8 "$out" | awk '{printf "%.1f", $1 / 1024}') MB"
}
