#!/usr/bin/env python3
"""Packs the sprite SVGs of assets/Sprites/<Atlas>/ into the atlases the engine reads.

For each atlas it writes assets/Sprites/<Atlas>.json (the SpriteAtlas format: texture,
pixelsPerUnit, and [x, y, width, height] per sprite with y from the sheet's bottom edge, plus
"borders": the nine-slice [left, bottom, right, top] of the sprites that stretch) and
assets/Sprites/<Atlas>.svg, the sheet itself: every sprite copied to its rectangle, so the
desktop backend rasterises one texture per atlas. The SVGs named by the image tables
(assets/Json/image-*.json) are stand-alone textures and stay out of the atlases.

Then it renders build/art-preview/<Atlas>.png on a dark background with each rectangle
outlined, through SDL2_image (the renderer the game uses) or, failing that, ImageMagick.
The same inputs always give the same files.

Usage: tools/make_atlases.py [--no-preview]
"""

import ctypes
import ctypes.util
import json
import math
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SPRITES = ROOT / "assets" / "Sprites"
TABLES = ROOT / "assets" / "Json"
PREVIEW = ROOT / "build" / "art-preview"
SVG_NS = "{http://www.w3.org/2000/svg}"

ATLASES = ("Playable", "Ui", "Icons")
PIXELS_PER_UNIT = 100
PADDING = 2  # transparent pixels around each sprite so filtering never bleeds a neighbour in
# Nine-slice borders (left, bottom, right, top, in pixels) of the sprites that stretch.
BORDERS = {
    "btn_normal": [44, 44, 44, 44],
    "btn_pressed": [44, 44, 44, 44],
    "btn_disabled": [44, 44, 44, 44],
    "panel": [48, 48, 48, 48],
    "popup_frame": [64, 64, 64, 64],
    "slider_track": [16, 0, 16, 0],
    "slider_fill": [16, 0, 16, 0],
    "fever_gauge_bg": [28, 0, 28, 0],
    "fever_gauge_fill": [28, 0, 28, 0],
    "countdown_bar_bg": [14, 0, 14, 0],
    "countdown_bar_fill": [14, 0, 14, 0],
}
# SDL2_image's SVG renderer draws none of these; a sprite using one would look broken.
UNDRAWN = ("text", "use", "image", "foreignObject")


class ArtError(Exception):
    pass


def standalone_textures():
    """The SVG paths the image tables name: textures of their own, not atlas sprites."""
    paths = set()
    for table in sorted(TABLES.glob("image-*.json")):
        data = json.loads(table.read_text(encoding="utf-8"))
        for records in data.values():
            for path in records.values():
                paths.add((ROOT / "assets" / (path + ".svg")).resolve())
    return paths


def read_sprite(path):
    """(width, height, inner markup) of one sprite file, after checking what the game needs."""
    text = path.read_text(encoding="utf-8")
    try:
        root = ET.fromstring(text)
    except ET.ParseError as error:
        raise ArtError(f"{path}: not well-formed XML ({error})")
    if root.tag != SVG_NS + "svg":
        raise ArtError(f"{path}: the root element is not <svg>")
    view_box = root.get("viewBox", "").split()
    if len(view_box) != 4 or view_box[:2] != ["0", "0"] or not all(v.isdigit() for v in view_box[2:]):
        raise ArtError(f"{path}: needs viewBox=\"0 0 W H\" with whole pixel sizes")
    width, height = int(view_box[2]), int(view_box[3])
    if width <= 0 or height <= 0 or root.get("width") != str(width) or root.get("height") != str(height):
        raise ArtError(f"{path}: width and height must equal the viewBox size")
    for element in root.iter():
        if element.tag.removeprefix(SVG_NS) in UNDRAWN:
            raise ArtError(f"{path}: <{element.tag.removeprefix(SVG_NS)}> is not drawn by the game's renderer")
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")].strip("\n")
    return width, height, inner


def pack(sizes):
    """Shelf packing, tallest first: {name: (x, top, w, h)} and the sheet size."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    area = sum((w + 2 * PADDING) * (h + 2 * PADDING) for w, h in sizes.values())
    widest = max(w for w, _ in sizes.values()) + 2 * PADDING
    sheet_width = 1 << max(math.ceil(math.log2(max(widest, math.sqrt(area)))), 6)
    placed, x, shelf_top, shelf_height = {}, 0, 0, 0
    for name in order:
        w, h = sizes[name]
        if x + w + 2 * PADDING > sheet_width:
            x, shelf_top, shelf_height = 0, shelf_top + shelf_height, 0
        placed[name] = (x + PADDING, shelf_top + PADDING, w, h)
        x += w + 2 * PADDING
        shelf_height = max(shelf_height, h + 2 * PADDING)
    sheet_height = (shelf_top + shelf_height + 3) // 4 * 4
    return placed, sheet_width, sheet_height


def scoped(name, markup):
    """The markup with its ids and references prefixed, so sprites on one sheet never collide."""
    markup = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{name}-{m.group(1)}"', markup)
    return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{name}-{m.group(1)})", markup)


def sheet_svg(placed, sprites, width, height, background=""):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}">']
    if background:
        parts.append(background)
    for name in sorted(placed):
        x, top, _, _ = placed[name]
        parts.append(f'<g id="{name}" transform="translate({x} {top})">\n{scoped(name, sprites[name])}\n</g>')
    parts.append("</svg>\n")
    return "\n".join(parts)


def atlas_json(name, placed, sheet_height):
    sprites = {n: [x, sheet_height - top - h, w, h] for n, (x, top, w, h) in sorted(placed.items())}
    data = {"texture": f"Sprites/{name}", "pixelsPerUnit": PIXELS_PER_UNIT, "sprites": sprites}
    borders = {n: BORDERS[n] for n in sorted(placed) if n in BORDERS}
    if borders:
        data["borders"] = borders
    lines = ["{", f'  "texture": {json.dumps(data["texture"])},', f'  "pixelsPerUnit": {PIXELS_PER_UNIT},']
    for key in ("sprites", "borders"):
        if key not in data:
            continue
        rows = [f"    {json.dumps(n)}: {json.dumps(v)}" for n, v in data[key].items()]
        lines.append(f'  "{key}": {{\n' + ",\n".join(rows) + "\n  },")
    lines[-1] = lines[-1].rstrip(",")
    return "\n".join(lines) + "\n}\n"


def render_png(svg_path, png_path, width, height):
    """True when a renderer wrote the PNG: SDL2_image first, the game's own, then ImageMagick."""
    sdl_name, image_name = ctypes.util.find_library("SDL2-2.0"), ctypes.util.find_library("SDL2_image-2.0")
    if sdl_name and image_name:
        sdl, image = ctypes.CDLL(sdl_name), ctypes.CDLL(image_name)
        sdl.SDL_RWFromFile.restype = ctypes.c_void_p
        sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
        image.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
        image.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        image.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        stream = sdl.SDL_RWFromFile(str(svg_path).encode(), b"rb")
        surface = image.IMG_LoadSizedSVG_RW(stream, width, height) if stream else None
        if surface:
            saved = image.IMG_SavePNG(surface, str(png_path).encode()) == 0
            sdl.SDL_FreeSurface(surface)
            if saved:
                return True
    if shutil.which("convert"):
        done = subprocess.run(["convert", "-background", "none", str(svg_path), str(png_path)],
                              capture_output=True)
        return done.returncode == 0 and png_path.exists()
    return False


def preview(name, placed, sprites, width, height):
    PREVIEW.mkdir(parents=True, exist_ok=True)
    outlines = "".join(f'<rect x="{x - 0.5}" y="{top - 0.5}" width="{w + 1}" height="{h + 1}" fill="none" '
                       f'stroke="#3a4f8a" stroke-width="1"/>' for x, top, w, h in placed.values())
    background = f'<rect x="0" y="0" width="{width}" height="{height}" fill="#0b1026"/>{outlines}'
    svg_path = PREVIEW / f"{name}.svg"
    svg_path.write_text(sheet_svg(placed, sprites, width, height, background), encoding="utf-8")
    png_path = PREVIEW / f"{name}.png"
    if render_png(svg_path, png_path, width, height):
        print(f"preview {png_path.relative_to(ROOT)}")
    else:
        print(f"preview of {name}: no SVG renderer here (SDL2_image or ImageMagick with rsvg)", file=sys.stderr)


def build_atlas(name, skip):
    """(placed rectangles, sprite markup, sheet width, sheet height) of one atlas."""
    files = sorted(p for p in (SPRITES / name).glob("*.svg") if p.resolve() not in skip)
    if not files:
        raise ArtError(f"{SPRITES / name}: no sprites")
    sprites, sizes = {}, {}
    for path in files:
        width, height, inner = read_sprite(path)
        sizes[path.stem], sprites[path.stem] = (width, height), inner
    placed, width, height = pack(sizes)
    return placed, sprites, width, height


def write_atlas(name, placed, sprites, width, height):
    (SPRITES / f"{name}.json").write_text(atlas_json(name, placed, height), encoding="utf-8")
    (SPRITES / f"{name}.svg").write_text(sheet_svg(placed, sprites, width, height), encoding="utf-8")
    print(f"{name}: {len(placed)} sprites on {width}x{height}")


def main(argv):
    if any(arg not in ("--no-preview",) for arg in argv):
        print(__doc__.strip().splitlines()[-1].replace("Usage", "usage"), file=sys.stderr)
        return 2
    try:
        skip = standalone_textures()
        for path in sorted(skip):
            read_sprite(path)
        # Every sprite is checked before anything is written, so a bad one leaves the atlases as they were.
        atlases = {name: build_atlas(name, skip) for name in ATLASES}
        for name, atlas in atlases.items():
            write_atlas(name, *atlas)
        if "--no-preview" not in argv:
            for name, atlas in atlases.items():
                preview(name, *atlas)
    except (ArtError, OSError, ValueError) as error:
        print(f"make_atlases: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
