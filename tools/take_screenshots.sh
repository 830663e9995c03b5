#!/usr/bin/env bash
# Shoots the game's main screens into docs/screenshots/ under Xvfb.
#
#   bash tools/take_screenshots.sh [BINARY]
#
# BINARY defaults to build/orbitguard (build it first: scripts/build.sh). For each window
# size (540x960, the default phone window, and 1080x2340, a tall phone) and each language
# (en, kr) it runs the
# game in its SDL window on a virtual X server, driven by a script from tools/screenshots/,
# and writes docs/screenshots/<screen>-<W>x<H>-<lang>.png after the screen's frame:
#   lobby   the lobby
#   play    a stage in play, with units, a shot and a pickup on screen and the joystick held
#   guide   a stage's first seconds: its guide caption, a shot, a pickup, the joystick held
#   result  the result popup after the planet fell undefended
#   shop    the shop opened from the lobby
#   title   the pre-game screen's title, while it hands over
#   settings the lobby's settings popup
#   language the language popup
#   pause   the pause popup over a stage
#   move    the tutorial's "Move and Fire" page, its unit held in view
#   pickups the tutorial's "Pickups" page
#   ranking the leaderboard screen after a stage (online: signed in, every address on a
#           closed loopback port, so only the local leaderboard answers)
# Every run has a fresh data directory and a fixed seed, and a scripted window steps whole
# 1/60 s frames, so the pictures come out the same each time. Runs are offline (no ads or
# sign-in popups) and silent, but for ranking. Needs xvfb-run (Debian package xvfb) and the game's fonts.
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
    "title 2 3"
    "settings 230 3"
    "language 260 3"
    "pause 720 6"
    "move 1500 6"
    "pickups 2000 6"
    "ranking 3470 3 --online"
)

# One window size and language: every screen in turn, each in its own virtual display.
shoot_variant() {
    local w=$1 h=$2 lang=$3 shot name frame seed extra file
    for shot in "${shots[@]}"; do
        read -r name frame seed extra <<<"$shot"
        file="$out/$name-${w}x$h-$lang.png"
        network=(--offline)
        [[ "$extra" == --online ]] && network=(--online-settings "$work/closed.json" --signin accept) extra=
        # shellcheck disable=SC2086  # extra holds whole options
        SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${w}x${h}x24" \
            "$binary" --window "${w}x$h" --lang "$lang" --seed "$seed" "${network[@]}" \
            --data-dir "$work/$name-${w}x$h-$lang" --script "$scripts/$name.txt" \
            --frames "$frame" --screenshot "$file" $extra >"$work/$name-${w}x$h-$lang.log" 2>&1 ||
            { echo "take_screenshots: $file failed:" >&2; cat "$work/$name-${w}x$h-$lang.log" >&2; return 1; }
        [[ -s "$file" ]] || { echo "take_screenshots: $file was not written" >&2; return 1; }
        echo "wrote ${file#"$root"/}"
    done
}

# Online settings whose every address is a closed port on this machine.
closed=http://127.0.0.1:9/
cat >"$work/closed.json" <<EOF
{"apiBaseUrl": "$closed", "region": "ap-northeast-2",
 "identityPoolId": "ap-northeast-2:00000000-0000-0000-0000-000000000000",
 "cognitoEndpoint": "$closed", "dynamoDbEndpoint": "$closed", "houseAdsBucketUrl": "$closed"}
EOF

pids=()
for size in 540x960 1080x2340; do
    for lang in en kr; do
        shoot_variant "${size%x*}" "${size#*x}" "$lang" &
        pids+=($!)
    done
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit "$status"
