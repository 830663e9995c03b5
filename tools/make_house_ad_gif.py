#!/usr/bin/env python3
"""Draws a small animated house-ad banner GIF: a ship circling a planet on a coloured field.

Each frame is an SVG rendered by the same renderer as tools/make_atlases.py; ImageMagick
joins the frames into a looping GIF.

Usage: tools/make_house_ad_gif.py OUT.gif COLOUR   (COLOUR like #2f7fd8)
"""
import math
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_atlases import render_png  # noqa: E402

WIDTH, HEIGHT, FRAMES = 400, 100, 12


def frame_svg(colour, step):
    angle = 2 * math.pi * step / FRAMES
    ship_x, ship_y = 200 + 150 * math.cos(angle), 50 + 30 * math.sin(angle)
    stars = "".join(f'<circle cx="{(37 * i) % WIDTH}" cy="{(53 * i) % HEIGHT}" r="1.5" fill="#ffffff" '
                    f'opacity="{0.3 + 0.6 * ((i + step) % 3) / 2:.2f}"/>' for i in range(1, 14))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
            f'viewBox="0 0 {WIDTH} {HEIGHT}">'
            f'<rect width="{WIDTH}" height="{HEIGHT}" fill="#0b1030"/>{stars}'
            f'<ellipse cx="200" cy="50" rx="150" ry="30" fill="none" stroke="#ffd166" stroke-width="3" '
            f'stroke-dasharray="10 8" opacity="0.8"/>'
            f'<circle cx="200" cy="50" r="26" fill="{colour}"/>'
            f'<circle cx="{ship_x:.1f}" cy="{ship_y:.1f}" r="8" fill="#ff5d73" stroke="#ffffff" stroke-width="2"/>'
            f'</svg>')


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    out, colour = Path(argv[0]), argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        frames = []
        for step in range(FRAMES):
            svg, png = Path(tmp, f"{step:02}.svg"), Path(tmp, f"{step:02}.png")
            svg.write_text(frame_svg(colour, step))
            if not render_png(svg, png, WIDTH, HEIGHT):
                sys.exit("make_house_ad_gif: no SVG renderer (needs SDL2_image)")
            frames.append(str(png))
        subprocess.run(["convert", "-delay", "8", "-loop", "0", *frames, str(out)], check=True)


if __name__ == "__main__":
    main(sys.argv[1:])
