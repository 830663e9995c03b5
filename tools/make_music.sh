#!/usr/bin/env bash
# Renders the game's music, "Orbit Watch" (tools/compose_music.py), into
# assets/Sounds/bgm_pregame.ogg: a 64 s loop that joins without a seam. Needs python3,
# fluidsynth and the General MIDI sound font of Debian's fluid-soundfont-gm, and sox; the
# shipped Ogg is committed, so only a change to the score needs this.
#   bash tools/make_music.sh [output-dir]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/assets/Sounds}
font=/usr/share/sounds/sf2/FluidR3_GM.sf2
seconds=64
for tool in python3 fluidsynth sox; do
  command -v "$tool" >/dev/null || { echo "make_music: $tool is missing" >&2; exit 1; }
done
[[ -r "$font" ]] || { echo "make_music: no sound font at $font (apt-get install fluid-soundfont-gm)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Three passes: the middle one, cut out, carries the tails of the first.
python3 "$root/tools/compose_music.py" "$work/score.mid" --loops 3
fluidsynth -ni -q -g 0.5 -r 44100 -F "$work/passes.wav" "$font" "$work/score.mid" >/dev/null
python3 "$root/tools/cut_loop.py" "$work/passes.wav" "$work/loop.wav" "$seconds"
# A gentle compressor evens the drums' peaks against the pads, then peaks at -4 dBFS leave
# the effects room over the music.
sox "$work/loop.wav" -C 2 "$out/bgm_pregame.ogg" compand 0.02,0.25 6:-40,-40,-20,-14,0,-8 -2 gain -n -4
printf 'make_music: bgm_pregame.ogg %s s, %s bytes\n' "$(soxi -D "$out/bgm_pregame.ogg")" "$(stat -c %s "$out/bgm_pregame.ogg")"
