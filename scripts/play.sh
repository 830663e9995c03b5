#!/usr/bin/env bash
# Sets everything up, builds and plays. Arguments go to the game (see README).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
# With a display the game opens its window; without one a short headless run shows the log.
if [[ $# -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  set -- --headless --frames 600 --seed 1
fi
exec "${BUILD_DIR:-$root/build}/orbitguard" "$@"
