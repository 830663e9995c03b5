#!/usr/bin/env bash
# The engine frame against Godot 3 on the same scene: FrameBench's 10,000 objects with a
# per-frame hook and 1,000 timer routines, against 10,000 scripted nodes and 1,000 timers
# in Godot (Main.gd). Three alternating pairs run pinned to one core; prints each figure,
# the medians and how many times faster the engine frame is.
#
#   bench/godot/run.sh [BUILD_DIR] [CORE]     (defaults: build, the last core)
#
# Godot is only the comparison baseline; this script installs Debian's godot3-server when
# it is missing (root needed then), and nothing else uses it.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
core="${2:-$(($(nproc) - 1))}"
bench="$build/FrameBench"

if [[ ! -x "$bench" ]]; then
  echo "run.sh: no $bench; build the benchmarks first" >&2
  exit 1
fi
if ! command -v godot3-server > /dev/null; then
  echo "run.sh: installing godot3-server" >&2
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq godot3-server > /dev/null
fi

engine_frame_us() {
  taskset -c "$core" "$bench" --benchmark_filter='BM_Frame/10000$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2> /dev/null |
    python3 -c 'import json, sys
rows = json.load(sys.stdin)["benchmarks"]
print(next(r["real_time"] for r in rows if r.get("aggregate_name") == "median"))'
}

godot_frame_us() {
  # --fixed-fps: constant steps, run back to back without waiting for real time.
  LANG=en_US.UTF-8 taskset -c "$core" godot3-server --path "$here" --fixed-fps 60 2> /dev/null |
    sed -n 's/^godot_frame_us //p'
}

engine=()
godot=()
for pair in 1 2 3; do
  engine+=("$(engine_frame_us)")
  godot+=("$(godot_frame_us)")
  echo "pair $pair: engine ${engine[-1]} us, godot ${godot[-1]} us"
done

python3 - "${engine[@]}" "${godot[@]}" << 'PY'
import statistics, sys
values = [float(v) for v in sys.argv[1:]]
engine, godot = values[:3], values[3:]
print(f"engine frame (median of 3): {statistics.median(engine):.1f} us")
print(f"godot frame (median of 3): {statistics.median(godot):.1f} us")
# Each pair ran back to back under the same load; their ratios are the fairer figure.
ratios = [g / e for e, g in zip(engine, godot)]
print("ratios of the pairs: " + ", ".join(f"{r:.1f}x" for r in ratios))
print(f"engine is {statistics.median(ratios):.1f}x faster (median of the pairs)")
PY
