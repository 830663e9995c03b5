#!/usr/bin/env bash
# Cold start of the window: from launching the program to the first presented lobby frame,
# the median of N runs on an Xvfb server of its own. Given two build folders, the runs
# alternate between them so both see the same machine load. Also prints how many shared
# libraries a window start and a headless start load, and a headless start's wall time.
#
#   bench/startup.sh [-n RUNS] [-c CORE] BUILD_DIR [OTHER_BUILD_DIR]
#
# The lobby frame is marked by the trace: its `page` line for `Lobby` is written during the
# frame that opens the lobby, and the trace reaches its file right after that frame was
# presented. The trace goes to a FIFO read here, so the time is taken as the line arrives,
# not when the program exits.
set -euo pipefail
runs=11
core=9
while getopts n:c: opt; do
  case $opt in
    n) runs=$OPTARG ;;
    c) core=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ $# -ge 1 && $# -le 2 ]] || {
  echo "usage: $0 [-n RUNS] [-c CORE] BUILD_DIR [OTHER_BUILD_DIR]" >&2
  exit 2
}
builds=("$@")
for b in "${builds[@]}"; do [[ -x $b/orbitguard ]] || {
  echo "startup: no program at $b/orbitguard" >&2
  exit 2
}; done

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <"$tmp/display" || {
  echo "startup: Xvfb did not report its display" >&2
  exit 1
}
export DISPLAY=:$display
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

now_us() { echo $((${EPOCHREALTIME/./})); }

# One window start of build $1; prints "to-lobby-ms whole-run-ms".
window_start() {
  local data fifo start lobby end
  data=$(mktemp -d -p "$tmp")
  fifo=$tmp/trace.fifo
  rm -f "$fifo"
  mkfifo "$fifo"
  start=$(now_us)
  taskset -c "$core" "$1/orbitguard" --window 540x960 --frames 2 --offline --signin accept \
    --data-dir "$data" --trace "$fifo" >/dev/null 2>&1 &
  local pid=$!
  lobby=$(
    while IFS= read -r line; do
      if [[ $line == *'"k":"page","type":"Lobby"'* ]]; then
        now_us
        break
      fi
    done <"$fifo"
    cat "$fifo" >/dev/null
  )
  wait "$pid" || {
    echo "startup: $1/orbitguard failed" >&2
    exit 1
  }
  end=$(now_us)
  [[ -n $lobby ]] || {
    echo "startup: $1/orbitguard wrote no lobby page line" >&2
    exit 1
  }
  echo "$(((lobby - start) / 1000)).$((((lobby - start) % 1000) / 100)) $(((end - start) / 1000))"
}

headless_ms() {
  local data start end
  data=$(mktemp -d -p "$tmp")
  start=$(now_us)
  taskset -c "$core" "$1/orbitguard" --headless --frames 2 --offline --data-dir "$data" >/dev/null 2>&1
  end=$(now_us)
  echo $(((end - start) / 1000))
}

# Shared objects the dynamic loader maps in a run: at start and any opened later.
libraries() {
  local data
  data=$(mktemp -d -p "$tmp")
  LD_DEBUG=files "$1/orbitguard" "${@:2}" --frames 2 --offline --signin accept --data-dir "$data" 2>&1 >/dev/null |
    grep -oE 'file=[^ ]+ \[0\]; +(needed|dynamically loaded)' | sort -u | wc -l
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

declare -A lobby whole headless
for ((i = 0; i < runs; i++)); do
  for b in "${builds[@]}"; do
    read -r l w <<<"$(window_start "$b")"
    lobby[$b]+="$l "
    whole[$b]+="$w "
    headless[$b]+="$(headless_ms "$b") "
  done
done

printf '%-40s %14s %14s %14s %10s %10s\n' build "to lobby ms" "window run ms" "headless ms" "libs win" "libs hl"
for b in "${builds[@]}"; do
  printf '%-40s %14s %14s %14s %10s %10s\n' "$b" \
    "$(tr ' ' '\n' <<<"${lobby[$b]}" | grep . | median)" \
    "$(tr ' ' '\n' <<<"${whole[$b]}" | grep . | median)" \
    "$(tr ' ' '\n' <<<"${headless[$b]}" | grep . | median)" \
    "$(libraries "$b" --window 540x960)" "$(libraries "$b" --headless)"
  echo "  to lobby, each run: ${lobby[$b]}(fastest $(tr ' ' '\n' <<<"${lobby[$b]}" | grep . | sort -n | head -1))"
done
