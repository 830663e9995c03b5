#!/usr/bin/env bash
# Shoots the game's main screens into docs/screenshots/ under Xvfb.
#
#   bash tools/take_screenshots.sh [BINARY]
#
# BINARY defaults to build/orbitguard (build it first: scripts/build.sh). For each window
# size (1280x720 landscape, 1080x2340 tall phone) and each language (en, kr) it runs the
# game in its SDL window on a virtual X server, driven by a script from tools/screenshots/,
# and writes docs/screenshots/<screen>-<W>x<H>-<lang>.png after the screen's frame:
#   lobby   the lobby
#   play    a stage in play, with units, a shot and a pickup on screen and the joystick held
#   guide   a stage's first seconds: its guide caption, a shot, a pickup, the joystick held
#   result  the result popup after the planet fell undefended
#   shop    the shop opened from the lobby
# Every run has a fresh data directory and a fixed seed, and a scripted window steps whole
# 1/60 s frames, so the pictures come out the same each time. Runs are offline (no ads or
# sign-in popups) and silent. Needs xvfb-run (Debian package xvfb) and the game's fonts.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/orbitguard}"
scripts="$root/tools/screenshots"
out="$root/docs/screenshots"

[[ -x "$binary" ]] || { echo "take_screenshots: no game binary at $binary (run scripts/build.sh)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "take_screenshots: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# screen name, frame to shoot, seed, extra options. The play frames were found in the traces
# of those seeds' runs and by looking: for play, a pickup's "spawn" line before it and units
# alive; for guide, a pickup floating in while the guide caption still shows (the stage's
# first 5 s, up to frame 615; the first units reach the view only after it has gone). Both
# with the shot on screen and the stick held.
shots=(
    "lobby 120 3"
    "play 680 6"
    "guide 612 148"
    "result 1560 3"
    "shop 300 3"
)

# One window size and language: every screen in turn, each in its own virtual display.
shoot_variant() {
    local w=$1 h=$2 lang=$3 shot name frame seed extra file
    for shot in "${shots[@]}"; do
        read -r name frame seed extra <<<"$shot"
        file="$out/$name-${w}x$h-$lang.png"
        # shellcheck disable=SC2086  # extra holds whole options
        SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${w}x${h}x24" \
            "$binary" --window "${w}x$h" --lang "$lang" --seed "$seed" --offline \
            --data-dir "$work/$name-${w}x$h-$lang" --script "$scripts/$name.txt" \
            --frames "$frame" --screenshot "$file" $extra >"$work/$name-${w}x$h-$lang.log" 2>&1 ||
            { echo "take_screenshots: $file failed:" >&2; cat "$work/$name-${w}x$h-$lang.log" >&2; return 1; }
        [[ -s "$file" ]] || { echo "take_screenshots: $file was not written" >&2; return 1; }
        echo "wrote ${file#"$root"/}"
    done
}

pids=()
for size in 1280x720 1080x2340; do
    for lang in en kr; do
        shoot_variant "${size%x*}" "${size#*x}" "$lang" &
        pids+=($!)
    done
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit "$status"
