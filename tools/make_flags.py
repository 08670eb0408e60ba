#!/usr/bin/env python3
"""Draws the flag pictures of the shipped languages: data/languages/<Language>.bmp.

The options dialog shows each language with the 48 x 48 picture <Language>.bmp beside its
<Language>.lng (DefaultFlag.bmp for a language without one) and makes the colour of the picture's
bottom-left pixel transparent. So every picture here is 48 x 48, 24-bit, uncompressed, and draws
its flag on a background of the dialog's colour that no flag uses.

Usage: tools/make_flags.py [OUTPUT_FOLDER]   (default: data/languages beside this folder)
The output depends only on this script: running it again gives the same bytes.
"""

import math
import pathlib
import struct
import sys

SIZE = 48
BACKGROUND = (248, 247, 237)          # the dialog's colour; see-through in the dialog
OUTLINE = (112, 112, 112)
# The flag field with its one-pixel outline: x 0..46, y 8..39 (top-down); the field is 45 x 30.
FIELD_LEFT, FIELD_TOP, FIELD_W, FIELD_H = 1, 9, 45, 30
SUBSAMPLES = 4                         # per axis, for smooth diagonals and circles

WHITE = (255, 255, 255)


def german(x, y):
    return [(0, 0, 0), (221, 0, 0), (255, 206, 0)][min(int(y / 10), 2)]


def french(x, y):
    return [(0, 35, 149), WHITE, (237, 41, 57)][min(int(x / 15), 2)]


def italian(x, y):
    return [(0, 146, 70), WHITE, (206, 43, 55)][min(int(x / 15), 2)]


def spanish(x, y):
    return (255, 196, 0) if 8 <= y < 22 else (198, 11, 30)


def british(x, y):
    """The union flag, in units of a 60 x 30 field stretched over the picture's field."""
    blue, red = (1, 33, 105), (200, 16, 46)
    u, v = x * 60 / FIELD_W, y
    if abs(u - 30) < 3 or abs(v - 15) < 3:
        return red
    if abs(u - 30) < 5 or abs(v - 15) < 5:
        return WHITE
    norm = math.hypot(60, 30)
    d1 = (u * 30 - v * 60) / norm          # across the diagonal from top left to bottom right
    d2 = (u * 30 + v * 60 - 1800) / norm   # across the diagonal from top right to bottom left
    left, top = u < 30, v < 15
    # The red diagonals are counterchanged: each lies beside the middle of its white band, all
    # turned the same way around the centre.
    if (left and top and -2 < d1 < 0) or (not left and not top and 0 < d1 < 2):
        return red
    if (not left and top and -2 < d2 < 0) or (left and not top and 0 < d2 < 2):
        return red
    if abs(d1) < 3 or abs(d2) < 3:
        return WHITE
    return blue


def globe(x, y):
    """A neutral picture for a language without a flag of its own: a globe on white."""
    blue, pale = (40, 90, 160), (214, 230, 245)
    cx, cy, r = FIELD_W / 2, FIELD_H / 2, 12.5
    dx, dy = x - cx, y - cy
    dist = math.hypot(dx, dy)
    if dist > r + 0.9:
        return WHITE
    if dist > r - 0.9:
        return blue
    # Equator, two parallels and a meridian ellipse.
    if abs(dy) < 0.6 or abs(abs(dy) - r * 0.55) < 0.5 or abs(dx) < 0.6:
        return blue
    if abs(math.hypot(dx / 0.5, dy) - r) < 1.4:
        return blue
    return pale


FLAGS = {
    "Deutsch": german,
    "English": british,
    "Español": spanish,
    "Français": french,
    "Italiano": italian,
    "DefaultFlag": globe,
}


def field_colour(draw, px, py):
    """Mean colour of pixel (px, py) of the field, sampled on a SUBSAMPLES grid."""
    total = [0, 0, 0]
    for i in range(SUBSAMPLES):
        for j in range(SUBSAMPLES):
            c = draw(px + (i + 0.5) / SUBSAMPLES, py + (j + 0.5) / SUBSAMPLES)
            for k in range(3):
                total[k] += c[k]
    n = SUBSAMPLES * SUBSAMPLES
    return tuple(round(t / n) for t in total)


def picture(draw):
    """Rows top-down of (r, g, b)."""
    rows = [[BACKGROUND] * SIZE for _ in range(SIZE)]
    for y in range(FIELD_TOP - 1, FIELD_TOP + FIELD_H + 1):
        for x in range(FIELD_LEFT - 1, FIELD_LEFT + FIELD_W + 1):
            rows[y][x] = OUTLINE
    for py in range(FIELD_H):
        for px in range(FIELD_W):
            c = field_colour(draw, px, py)
            if c == BACKGROUND:  # would turn see-through in the dialog
                c = (c[0], c[1], c[2] - 1)
            rows[FIELD_TOP + py][FIELD_LEFT + px] = c
    assert rows[SIZE - 1][0] == BACKGROUND
    return rows


def bmp_bytes(rows):
    """A 24-bit uncompressed Windows bitmap, rows stored bottom-up, each padded to 4 bytes."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += bytes(stride - width * 3)
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels),
                              2835, 2835, 0, 0)  # 72 dpi
    return file_header + info_header + bytes(pixels)


def main():
    out = (pathlib.Path(sys.argv[1]) if len(sys.argv) > 1
           else pathlib.Path(__file__).resolve().parent.parent / "data" / "languages")
    out.mkdir(parents=True, exist_ok=True)
    for name, draw in FLAGS.items():
        (out / f"{name}.bmp").write_bytes(bmp_bytes(picture(draw)))


if __name__ == "__main__":
    main()
