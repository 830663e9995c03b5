#!/usr/bin/env bash
# Synthesises the game's sounds with sox into assets/Sounds/: five short effects (mono WAV).
# The music comes from tools/make_music.sh. Repeatable: sox runs with a fixed seed, so
# the same sox gives the same files. Usage: tools/make_sounds.sh [output-dir]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/assets/Sounds}
rate=22050
command -v sox >/dev/null || { echo "make_sounds: sox is missing (scripts/deps.sh installs it)" >&2; exit 1; }
sox -h | grep -q 'vorbis' || { echo "make_sounds: this sox cannot write Ogg Vorbis" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# sox with a fixed random seed, writing 16-bit mono at the game's rate.
gen() { sox -R -n -r "$rate" -c 1 -b 16 "$@"; }

# ---- effects (each under a second, peaks below full scale) ----

# click: a short bright tick for every button.
gen "$out/click.wav" synth 0.045 sine 1900 fade h 0 0.045 0.04 gain -n -6

# weapon: a falling "pew".
gen "$out/weapon.wav" synth 0.2 square 1300-260 gain -4 lowpass 2800 fade q 0.003 0.2 0.16 gain -n -4

# explosion_e: a bright noise burst over a quick falling thump.
gen "$work/noise_e.wav" synth 0.5 brownnoise gain -4 lowpass 1800 fade q 0.002 0.5 0.46
gen "$work/thump_e.wav" synth 0.5 sine 140/45 fade q 0.002 0.5 0.44
sox -R -m "$work/noise_e.wav" "$work/thump_e.wav" -b 16 "$out/explosion_e.wav" highpass 30 gain -n -1

# explosion_p: the planet is hit; lower, longer and rougher than an enemy's.
gen "$work/noise_p.wav" synth 0.8 brownnoise gain -4 lowpass 700 fade q 0.002 0.8 0.74
gen "$work/thump_p.wav" synth 0.8 sine 90/28 fade q 0.002 0.8 0.7
sox -R -m "$work/noise_p.wav" "$work/thump_p.wav" -b 16 "$out/explosion_p.wav" overdrive 8 gain -6 lowpass 1500 highpass 30 gain -n -1

# item: a rising three-note chime (C6 E6 G6; sox counts semitones from A4 with %).
notes=()
for n in 15 19 22; do
  gen "$work/item_$n.wav" synth 0.09 pluck "%$n" fade q 0.002 0.09 0.02
  notes+=("$work/item_$n.wav")
done
gen "$work/item_tail.wav" synth 0.2 pluck %27 fade q 0.002 0.2 0.18
sox -R "${notes[@]}" "$work/item_tail.wav" -b 16 "$out/item.wav" gain -n -3

# Every sound must stay below full scale and swing around zero (a stray DC offset would
# only thump the speaker).
status=0
for f in "$out"/*.wav; do
  stats=$(sox "$f" -n stat 2>&1)
  peak=$(awk '/^Maximum amplitude/ {print $3}' <<<"$stats")
  trough=$(awk '/^Minimum amplitude/ {print $3}' <<<"$stats")
  mean=$(awk '/^Mean    amplitude/ {print $3}' <<<"$stats")
  printf 'make_sounds: %-18s %6.3f s %7d bytes  peak %s\n' "$(basename "$f")" "$(soxi -D "$f")" "$(stat -c %s "$f")" "$peak"
  if ! awk -v p="$peak" -v t="$trough" -v m="$mean" 'BEGIN { exit !(p < 0.98 && -t < 0.98 && m < 0.02 && -m < 0.02) }'; then
    echo "make_sounds: $(basename "$f") clips or is off-centre (peak $peak, trough $trough, mean $mean)" >&2
    status=1
  fi
done
exit $status
