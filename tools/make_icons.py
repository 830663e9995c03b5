#!/usr/bin/env python3
"""Renders the application icon dist/icons/com.orbitguard.game.svg to the PNG sizes desktops
look for (dist/icons/<size>.png, committed; run it again after changing the SVG)."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_atlases import render_png  # noqa: E402

ICONS = Path(__file__).resolve().parent.parent / "dist" / "icons"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def main():
    svg = ICONS / "com.orbitguard.game.svg"
    for size in SIZES:
        png = ICONS / f"{size}.png"
        if not render_png(svg, png, size, size):
            sys.exit(f"make_icons: could not render {png} (needs SDL2_image)")
        print(f"wrote {png.relative_to(ICONS.parent.parent)}")


if __name__ == "__main__":
    main()
