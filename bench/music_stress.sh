#!/usr/bin/env bash
# Stress of the music's first plays (run by hand, never as a timed test): music_first_play
# in fresh processes and in-process, with a sound server (PulseAudio with a null sink, in a
# scratch home) and with none, while JOBS of them run at once and LOAD busy loops load the
# machine. Counts first plays that started, stayed silent (no device; with the reasons) or got
# stuck, plays that held the program's thread over 100 ms, the longest play and player's end,
# and fresh runs that hung (killed after 20 s) or crashed.
#   bench/music_stress.sh <build dir> [seconds per phase] [jobs] [load]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 <build dir> [seconds per phase] [jobs] [load]}" && pwd)
seconds=${2:-200}
jobs=${3:-8}
load=${4:-4}
bin=$build/bench/music_first_play
piece=$root/assets/tarvik/src/bgMusic.mp3
scratch=$(mktemp -d)
burners=()
cleanup() {
  for pid in "${burners[@]}"; do kill "$pid" 2>/dev/null || true; done
  HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run pulseaudio --kill 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$scratch/home" "$scratch/run"
chmod 700 "$scratch/run"

for ((i = 0; i < load; i++)); do (while :; do :; done) & burners+=($!); done

start_server() {
  HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run pulseaudio --start --exit-idle-time=-1 -n \
    --load=module-null-sink --load=module-native-protocol-unix 2>/dev/null
  HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run pactl info >/dev/null
}
stop_server() { HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run pulseaudio --kill 2>/dev/null || true; sleep 1; }

# Adds up the tallies music_first_play prints (the longest times: the longest of all).
sum() { awk '{for (i = 1; i < NF; i += 2) if ($i ~ /^longest/) { if ($(i + 1) > t[$i]) t[$i] = $(i + 1) } else t[$i] += $(i + 1) }
             END { printf "started %d silent %d stuck %d plays-over-100-ms %d longest-play-ms %d longest-end-ms %d",
                   t["started"], t["silent"], t["stuck"], t["slow-plays"], t["longest-play-ms"], t["longest-end-ms"] }'; }

fresh_worker() {  # runs fresh processes for $seconds; one line per run: exit status and tally
  local end=$((SECONDS + seconds))
  while ((SECONDS < end)); do
    local out rc=0
    out=$(timeout -s KILL 20 "$bin" "$piece" fresh 2>>"$errors") || rc=$?
    echo "rc $rc $out"
  done
}

phase() {  # name, then the environment of the runs
  local name=$1; shift
  local log=$scratch/$name
  local t0=$SECONDS
  for ((j = 0; j < jobs; j++)); do (env "$@" bash -c "$(declare -f fresh_worker); bin=$bin piece=$piece seconds=$seconds errors=$log.errors fresh_worker" > "$log.fresh.$j") & done
  wait_workers
  cat "$log".fresh.* > "$log.fresh"
  local runs hung crashed failed
  runs=$(wc -l < "$log.fresh")
  hung=$(awk '$2 == 137' "$log.fresh" | wc -l)
  crashed=$(awk '$2 > 128 && $2 != 137' "$log.fresh" | wc -l)
  failed=$(awk '$2 != 0 && $2 <= 128' "$log.fresh" | wc -l)
  echo "$name, fresh processes: runs $runs hung $hung crashed $crashed failed $failed; $(cut -d' ' -f3- "$log.fresh" | sum)"
  awk '$2 != 0 {print "  exit status " $2}' "$log.fresh" | sort | uniq -c
  for ((j = 0; j < jobs; j++)); do (env "$@" timeout -s KILL $((seconds + 60)) "$bin" "$piece" 100000000 "$seconds" 2>>"$log.errors" || echo "rc $?") > "$log.in.$j" & done
  wait_workers
  echo "$name, in-process: $(grep -hv '^rc' "$log".in.* | sum); $(grep -h '^rc' "$log".in.* | wc -l) processes ended badly"
  echo "  why first plays were silent:"
  { grep '^silent' "$log.errors" 2>/dev/null || true; } | sort | uniq -c | sort -rn | head -5
  echo "  ($((SECONDS - t0)) s)"
}
wait_workers() { for pid in $(jobs -p); do [[ " ${burners[*]} " == *" $pid "* ]] || wait "$pid" || true; done; }

echo "music stress: $seconds s per part, $jobs at once, $load busy loops, $(nproc) cores"
start_server
phase with-server HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run"
stop_server
phase no-server HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run"
