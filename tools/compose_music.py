#!/usr/bin/env python3
"""Writes the score of the game's music, "Orbit Watch", as a standard MIDI file.

    python3 tools/compose_music.py OUT.mid [--loops N]

One pass is 32 bars of 4/4 at 120 beats a minute (64 s) in A minor: eight bars of pad and
arpeggio, eight with bass and drums joining, eight with the lead's tune, eight where the
tune climbs and the drums thin out, its last bar (E) leading back to the first (Am). The
file holds N passes back to back (default 1), so a renderer can cut one pass out of the
middle with every reverb tail of the pass before it: that pass loops without a seam.
Nothing random: the same script writes the same file.
"""
import argparse
import struct

TICKS = 480  # per beat
BAR = 4 * TICKS
TEMPO_US = 500_000  # 120 beats a minute
PASS_BARS = 32

# Channels and General MIDI programs (0-based).
PAD, ARP, BASS, LEAD, DRUMS = 0, 1, 2, 3, 9
PROGRAMS = {PAD: 89, ARP: 80, BASS: 38, LEAD: 81}  # warm pad, square, synth bass, saw lead
VOLUMES = {PAD: 70, ARP: 52, BASS: 88, LEAD: 70, DRUMS: 78}
REVERB = {PAD: 70, ARP: 60, BASS: 20, LEAD: 55, DRUMS: 30}
KICK, SNARE, HAT, OPEN_HAT, CRASH = 36, 38, 42, 46, 49

A3 = 57
# Chords as semitones above A3: root position triads, the bass an octave or two below.
CHORDS = {
    "Am": (0, 3, 7), "F": (-4, 0, 3), "C": (3, 7, 10), "G": (-2, 2, 5),
    "Dm": (-7, -3, 0), "E": (-5, -1, 2), "Em": (-5, -2, 2),
}
FIRST_HALF = ["Am", "F", "C", "G", "Am", "F", "Dm", "E"]
SECOND_HALF = ["F", "G", "Em", "Am", "F", "G", "Dm", "E"]
PROGRESSION = FIRST_HALF + FIRST_HALF + SECOND_HALF + SECOND_HALF

# The tune, one list per bar of a half: (beat, beats long, semitones above A4).
TUNE = [
    [(0, 1.5, 0), (1.5, 0.5, 3), (2, 1, 7), (3, 1, 5)],
    [(0, 2, 3), (2, 1, 0), (3, 1, -2)],
    [(0, 1.5, -2), (1.5, 0.5, 0), (2, 1, 3), (3, 1, 7)],
    [(0, 3, 5), (3, 1, 2)],
    [(0, 1.5, 0), (1.5, 0.5, 3), (2, 1, 7), (3, 1, 10)],
    [(0, 2, 12), (2, 1, 8), (3, 1, 7)],
    [(0, 1.5, 5), (1.5, 0.5, 3), (2, 1, 2), (3, 1, 0)],
    [(0, 3, -1), (3, 1, 2)],
]
TUNE_HIGH = [
    [(0, 1, 12), (1, 1, 10), (2, 2, 8)],
    [(0, 1, 10), (1, 1, 7), (2, 2, 5)],
    [(0, 1, 7), (1, 1, 10), (2, 1, 12), (3, 1, 14)],
    [(0, 4, 12)],
    [(0, 1, 12), (1, 1, 10), (2, 2, 8)],
    [(0, 1, 10), (1, 1, 14), (2, 2, 15)],
    [(0, 1.5, 12), (1.5, 0.5, 10), (2, 2, 8)],
    [(0, 2, 7), (2, 1, 11), (3, 1, 14)],
]


def notes_of_pass(first_bar):
    """(start tick, length ticks, channel, key, velocity) of one pass from `first_bar` on."""
    out = []
    for i, name in enumerate(PROGRESSION):
        t0 = (first_bar + i) * BAR
        chord = CHORDS[name]
        section = i // 8
        # Pad: the chord held for the bar.
        for n in chord:
            out.append((t0, BAR - 10, PAD, A3 + n, 58 if section != 3 else 50))
        # Arpeggio in eighths: up the chord and its octave, then back.
        pattern = [chord[0], chord[1], chord[2], chord[0] + 12, chord[2] + 12, chord[0] + 12, chord[2], chord[1]]
        for k, n in enumerate(pattern):
            accent = 62 if k % 2 == 0 else 48
            out.append((t0 + k * TICKS // 2, TICKS // 2 - 20, ARP, A3 + n + 12, accent))
        # Bass and drums from the second section on.
        if section >= 1:
            root = A3 + chord[0] - 24
            for beat, length, key in [(0, 1.5, root), (1.5, 0.5, root), (2, 1, root + 12), (3, 1, root + 7)]:
                out.append((t0 + int(beat * TICKS), int(length * TICKS) - 20, BASS, key, 90))
            if section < 3:
                for beat in (0, 2, 2.5):
                    out.append((t0 + int(beat * TICKS), TICKS // 4, DRUMS, KICK, 100))
                for beat in (1, 3):
                    out.append((t0 + beat * TICKS, TICKS // 4, DRUMS, SNARE, 88))
            else:
                out.append((t0, TICKS // 4, DRUMS, KICK, 96))
            for k in range(8):
                hat = OPEN_HAT if (section == 3 and k == 7) else HAT
                out.append((t0 + k * TICKS // 2, TICKS // 4, DRUMS, hat, 70 if k % 2 == 0 else 52))
            if i % 8 == 0:
                out.append((t0, TICKS, DRUMS, CRASH, 80))
        # The tune over the last two sections.
        if section >= 2:
            tune = TUNE if section == 2 else TUNE_HIGH
            for beat, beats, n in tune[i % 8]:
                out.append((t0 + int(beat * TICKS), int(beats * TICKS) - 30, LEAD, A3 + 12 + n, 84))
    return out


def vlq(value):
    data = [value & 0x7F]
    value >>= 7
    while value:
        data.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(data))


def track(passes):
    events = []  # (tick, order, bytes): note-offs before note-ons at the same tick
    events.append((0, 0, b"\xff\x51\x03" + TEMPO_US.to_bytes(3, "big")))
    for ch, program in PROGRAMS.items():
        events.append((0, 1, bytes([0xC0 | ch, program])))
    for ch, volume in VOLUMES.items():
        events.append((0, 1, bytes([0xB0 | ch, 7, volume])))
        events.append((0, 1, bytes([0xB0 | ch, 91, REVERB[ch]])))
    for p in range(passes):
        for start, length, ch, key, velocity in notes_of_pass(p * PASS_BARS):
            events.append((start, 3, bytes([0x90 | ch, key, velocity])))
            events.append((start + length, 2, bytes([0x80 | ch, key, 0])))
    events.sort(key=lambda e: (e[0], e[1]))
    body, now = b"", 0
    for tick, _, data in events:
        body += vlq(tick - now) + data
        now = tick
    end = passes * PASS_BARS * BAR
    body += vlq(end - now) + b"\xff\x2f\x00"
    return body


def main():
    parser = argparse.ArgumentParser(description="Writes the game's music score as MIDI.")
    parser.add_argument("out")
    parser.add_argument("--loops", type=int, default=1)
    args = parser.parse_args()
    body = track(args.loops)
    with open(args.out, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS))
        f.write(b"MTrk" + struct.pack(">I", len(body)) + body)


if __name__ == "__main__":
    main()
