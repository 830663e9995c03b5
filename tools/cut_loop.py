#!/usr/bin/env python3
"""Cuts one seamless loop out of a rendering of several passes of a score.

    python3 tools/cut_loop.py IN.wav OUT.wav SECONDS

IN holds at least three passes of SECONDS each (16-bit PCM). OUT is the second pass, which
starts with the reverb tails of the first. So that its end flows into its start sample for
sample, its first 50 ms fade over from what followed the second pass in IN (the third
pass's start, the true continuation of its end) to its own start.
"""
import struct
import sys
import wave

CROSSFADE_SECONDS = 0.05


def main():
    source, target, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    with wave.open(source, "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        if width != 2:
            sys.exit("cut_loop: needs 16-bit PCM")
        frames = w.readframes(w.getnframes())
    length = round(seconds * rate)
    count = len(frames) // (2 * channels)
    if count < 2 * length + round(CROSSFADE_SECONDS * rate):
        sys.exit(f"cut_loop: {source} is shorter than two passes and the crossfade")
    samples = struct.unpack(f"<{count * channels}h", frames)
    start, after = length * channels, 2 * length * channels
    loop = list(samples[start:after])
    fade = round(CROSSFADE_SECONDS * rate)
    for i in range(fade):
        w = (i + 0.5) / fade
        for c in range(channels):
            k = i * channels + c
            loop[k] = round((1.0 - w) * samples[after + k] + w * samples[start + k])
    with wave.open(target, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(struct.pack(f"<{len(loop)}h", *loop))


if __name__ == "__main__":
    main()
