#!/usr/bin/env bash
# Sets everything up, builds the game and plays. Arguments go to the game (see README).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
[[ -f $build/build.ninja ]] ||
  echo "play: a first build of the game, about 270 files (some 6 minutes on 2 cores); later ones only what changed"
BUILD_DIR=$build BUILD_TARGET=orbitguard "$root/scripts/build.sh"

if [[ $# -gt 0 || -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} || -n ${SDL_VIDEODRIVER:-} ]]; then
  exec "$build/orbitguard" "$@"
fi
# No display: a short demo on a throwaway data directory, never the player's own progress.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/orbitguard" --headless --frames 600 --seed 1 --data-dir "$data"
echo "play: no display: ran the game headless for 600 frames; use a desktop session or xvfb-run to play"
