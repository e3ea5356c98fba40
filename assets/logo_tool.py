#!/usr/bin/env python3
"""The Quellmire logo: a moonlit marsh in a round badge over the game's name.

    assets/logo_tool.py draw    paints the logo into assets/logo.png
    assets/logo_tool.py embed   turns assets/logo.png into assets/logo_bitmap.cpp

logo.png is the file to open and touch up in any image editor; "embed" then brings the
edited picture into the launcher. The picture must stay 210 x 173 pixels, 8-bit RGBA, with
every alpha either 0 or 255 (the launcher scales it with hard edges in mind).
Needs nothing beyond Python's standard library.
"""

import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 210, 173
HERE = os.path.dirname(os.path.abspath(__file__))
PNG_PATH = os.path.join(HERE, "logo.png")
CPP_PATH = os.path.join(HERE, "logo_bitmap.cpp")

# The palette: night marsh greens, a pale moon, mud and lantern light.
INK = (8, 18, 12)            # outlines
RING = (58, 112, 44)         # the badge's mossy rim
RING_LIGHT = (120, 220, 64)  # the rim's highlight, the launcher's accent green
SKY = [(14, 34, 40), (18, 44, 48), (24, 56, 54), (32, 70, 60)]
MOON = (226, 236, 184)
MOON_SHADE = (190, 204, 150)
TREES = (12, 30, 22)
WATER = (16, 50, 48)
WATER_DEEP = (10, 34, 34)
GLINT = (170, 200, 140)
STEM = (34, 82, 36)
STEM_DARK = (20, 54, 26)
CATTAIL = (104, 66, 34)
CATTAIL_LIGHT = (140, 94, 48)
BUBBLE = (150, 232, 120)
EYE = (250, 214, 70)
LETTER = [(196, 244, 120), (150, 228, 84), (120, 220, 64), (84, 176, 48), (58, 132, 40)]


class Canvas:
    def __init__(self):
        self.px = [[None] * WIDTH for _ in range(HEIGHT)]

    def set(self, x, y, color):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.px[y][x] = color

    def get(self, x, y):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            return self.px[y][x]
        return None

    def fill(self, inside, color, clip=None):
        """Paints every pixel whose centre passes inside(x, y) (and clip, if given)."""
        for y in range(HEIGHT):
            for x in range(WIDTH):
                cx, cy = x + 0.5, y + 0.5
                if inside(cx, cy) and (clip is None or clip(cx, cy)):
                    self.px[y][x] = color

    def outline(self, color, mask_color=None):
        """Rings every painted area (or every area of mask_color) with one pixel of color."""
        add = []
        for y in range(HEIGHT):
            for x in range(WIDTH):
                if self.px[y][x] is not None:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    c = self.get(x + dx, y + dy)
                    if c is not None and (mask_color is None or c == mask_color):
                        add.append((x, y))
                        break
        for x, y in add:
            self.px[y][x] = color


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    length = vx * vx + vy * vy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / length))
    qx, qy = ax + t * vx, ay + t * vy
    return math.hypot(px - qx, py - qy)


def stroke(points, width):
    """The pixels within width / 2 of a polyline."""
    half = width / 2.0
    segments = list(zip(points, points[1:]))

    def inside(x, y):
        return any(segment_distance(x, y, a[0], a[1], b[0], b[1]) <= half for a, b in segments)

    return inside


def curve(x0, y0, x1, y1, bend, steps=12):
    """A gentle arc from (x0, y0) to (x1, y1), bowed sideways by bend pixels."""
    pts = []
    for i in range(steps + 1):
        t = i / steps
        pts.append((x0 + (x1 - x0) * t + bend * math.sin(math.pi * t), y0 + (y1 - y0) * t))
    return pts


# The badge ---------------------------------------------------------------------------------

BADGE_X, BADGE_Y, BADGE_R = 105.0, 62.0, 57.0
INNER_R = BADGE_R - 5
WATER_TOP = 78.0


def paint_badge(c):
    inner = disc(BADGE_X, BADGE_Y, INNER_R)
    c.fill(disc(BADGE_X, BADGE_Y, BADGE_R), RING)
    # A lighter arc along the upper left of the rim, as if the moon lit it.
    c.fill(lambda x, y: x + y < BADGE_X + BADGE_Y - 40,
           RING_LIGHT, clip=lambda x, y: disc(BADGE_X, BADGE_Y, BADGE_R - 1)(x, y)
           and not disc(BADGE_X, BADGE_Y, BADGE_R - 3)(x, y))
    c.fill(disc(BADGE_X, BADGE_Y, INNER_R + 1), INK)

    # Sky in bands, darkest at the top.
    top = BADGE_Y - INNER_R
    band = (WATER_TOP - top) / len(SKY)
    for i, color in enumerate(SKY):
        c.fill(lambda x, y, i=i: top + i * band <= y < top + (i + 1) * band + 1, color, clip=inner)

    # Stars.
    for sx, sy in ((78, 26), (92, 17), (66, 44), (118, 22), (84, 40), (137, 52), (71, 31)):
        c.set(sx, sy, GLINT)
    c.set(92, 16, MOON)
    c.set(91, 17, MOON)
    c.set(93, 17, MOON)
    c.set(92, 18, MOON)

    # The moon with a few soft craters.
    moon = disc(128, 40, 17)
    c.fill(moon, MOON, clip=inner)
    for mx, my, mr in ((121, 35, 4), (133, 47, 3), (135, 32, 2.5), (124, 48, 2)):
        c.fill(disc(mx, my, mr), MOON_SHADE, clip=moon)

    # The far shore: a ragged tree line with a dead tree leaning over it.
    def tree_line(x, y):
        ridge = WATER_TOP - 7 - 4 * math.sin(x * 0.21) - 3 * math.sin(x * 0.53 + 1.3)
        return ridge <= y < WATER_TOP
    c.fill(tree_line, TREES, clip=inner)
    c.fill(stroke([(74, WATER_TOP), (76, 52), (71, 40)], 3), TREES, clip=inner)
    c.fill(stroke([(76, 54), (84, 46), (89, 47)], 2), TREES, clip=inner)
    c.fill(stroke([(74, 46), (66, 41)], 2), TREES, clip=inner)
    c.fill(stroke([(148, WATER_TOP), (149, 60), (152, 55)], 2.5), TREES, clip=inner)

    # Water, with the moon's broken reflection.
    c.fill(lambda x, y: y >= WATER_TOP, WATER, clip=inner)
    c.fill(lambda x, y: y >= WATER_TOP + 22, WATER_DEEP, clip=inner)
    for gx, gy, gw in ((120, 81, 16), (123, 85, 11), (118, 89, 8), (126, 89, 5), (122, 94, 6),
                       (125, 99, 3), (88, 84, 5), (98, 92, 4), (140, 95, 4)):
        c.fill(lambda x, y, gx=gx, gy=gy, gw=gw: gx <= x < gx + gw and gy <= y < gy + 1,
               GLINT, clip=inner)

    # Something watching from the water: two lantern eyes above a low, dark hump.
    c.fill(lambda x, y: ((x - 98) / 13) ** 2 + ((y - WATER_TOP - 3) / 6) ** 2 <= 1
           and y < WATER_TOP + 2, TREES, clip=inner)
    for ex in (93, 102):
        c.fill(lambda x, y, ex=ex: ex <= x < ex + 3 and WATER_TOP - 4 <= y < WATER_TOP - 2, EYE)
    # Ripples around it.
    c.fill(lambda x, y: (82 <= x < 88 or 109 <= x < 116) and WATER_TOP + 3 <= y < WATER_TOP + 4,
           GLINT, clip=inner)

    # Bubbles rising out of the marsh.
    for bx, by, br in ((110, 64, 3.2), (114, 54, 2.4), (108, 46, 1.8), (60, 70, 2.6), (63, 61, 1.7)):
        ring = disc(bx, by, br)
        c.fill(ring, BUBBLE)
        c.fill(disc(bx, by, br - 1.0), SKY[2] if by < WATER_TOP - 14 else SKY[3])
        c.set(int(bx - br / 2), int(by - br / 2), MOON)


def paint_reeds(c):
    """Reeds and cattails in front of the badge, poking out past its rim on both sides."""
    reeds = [
        # (foot x, foot y, tip x, tip y, bend, cattail)
        (56, 112, 44, 30, -6, True),
        (62, 114, 58, 46, 4, False),
        (50, 108, 36, 58, -3, False),
        (67, 116, 70, 58, 5, True),
        (150, 112, 164, 26, 6, True),
        (144, 114, 150, 50, -4, False),
        (157, 108, 172, 62, 3, False),
        (138, 116, 138, 66, -4, True),
    ]
    for fx, fy, tx, ty, bend, cattail in reeds:
        pts = curve(fx, fy, tx, ty, bend)
        c.fill(stroke(pts, 3.0), STEM)
        if cattail:
            # The brown head sits a third of the way down from the tip, the tip stays a spike.
            hx, hy = pts[3]
            head = stroke([pts[2], pts[4]], 5.5)
            c.fill(head, CATTAIL)
            c.fill(stroke([(hx - 1, pts[2][1] + 2), (hx - 1, pts[3][1])], 1.2), CATTAIL_LIGHT,
                   clip=head)
    # A few blades of marsh grass across the foot of the badge.
    for gx, lean, height in ((72, -5, 16), (78, 4, 12), (128, -3, 14), (133, 5, 11), (84, -2, 9),
                             (122, 3, 9)):
        c.fill(stroke([(gx, 112), (gx + lean, 112 - height)], 2.2), STEM_DARK)
    c.fill(lambda x, y: 50 <= x < 160 and 110 <= y < 117
           and (x - BADGE_X) ** 2 / 56.0 ** 2 + (y - 104) ** 2 / 14.0 ** 2 <= 1, STEM_DARK)


# The name ----------------------------------------------------------------------------------

# Letters as strokes on a 0..4 by 0..6 grid, drawn thick.
GLYPHS = {
    "Q": [[(4, 2), (4, 4), (3, 5.6), (1, 5.6), (0, 4), (0, 2), (1, 0.4), (3, 0.4), (4, 2)],
          [(2.6, 4.2), (4.4, 6.6)]],
    "U": [[(0, 0), (0, 4.4), (1, 5.6), (3, 5.6), (4, 4.4), (4, 0)]],
    "E": [[(4, 0.3), (0.3, 0.3), (0.3, 5.7), (4, 5.7)], [(0.3, 2.9), (3, 2.9)]],
    "L": [[(0.3, 0), (0.3, 5.7), (4, 5.7)]],
    "M": [[(0.2, 6), (0.2, 0.2), (2, 3.2), (3.8, 0.2), (3.8, 6)]],
    "I": [[(2, 0.3), (2, 5.7)], [(0.6, 0.3), (3.4, 0.3)], [(0.6, 5.7), (3.4, 5.7)]],
    "R": [[(0.3, 6), (0.3, 0.3), (3, 0.3), (4, 1.2), (4, 2.2), (3, 3), (0.3, 3)],
          [(2.2, 3), (4, 6)]],
}
NAME = "QUELLMIRE"
LETTER_TOP = 131.0
CELL_X, CELL_Y = 3.6, 4.5
LETTER_W = 4 * CELL_X
STROKE = 5.0
ADVANCE = 22.0


def paint_name(c):
    left = (WIDTH - (ADVANCE * (len(NAME) - 1) + LETTER_W)) / 2.0
    height = 6 * CELL_Y
    shapes = []
    for i, ch in enumerate(NAME):
        ox = left + i * ADVANCE
        for line in GLYPHS[ch]:
            shapes.append(stroke([(ox + gx * CELL_X, LETTER_TOP + gy * CELL_Y) for gx, gy in line],
                                 STROKE))

    def inside(x, y):
        return any(s(x, y) for s in shapes)

    # Bands from a bright lime top to a deep moss bottom.
    name = Canvas()
    name.fill(inside, LETTER[0])
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if name.px[y][x] is not None:
                t = (y + 0.5 - (LETTER_TOP - STROKE / 2)) / (height + STROKE)
                band = min(len(LETTER) - 1, max(0, int(t * len(LETTER))))
                name.px[y][x] = LETTER[band]
    # Mud dripping from the bottoms of a few letters.
    bottom = LETTER_TOP + height
    for letter, offset, length in ((1, -2, 6), (3, 0, 4), (5, 3, 7), (7, -3, 4)):
        x = left + letter * ADVANCE + LETTER_W / 2 + offset
        drip = stroke([(x, bottom), (x, bottom + length)], 2.2)
        drop = disc(x, bottom + length + 0.5, 1.8)
        name.fill(lambda px, py: drip(px, py) or drop(px, py), LETTER[-1])
    # A two-pixel ink outline, then a shadow one pixel down and right.
    name.outline(INK)
    name.outline(INK)
    for y in range(HEIGHT - 1, 0, -1):
        for x in range(WIDTH - 1, 0, -1):
            if name.px[y][x] is None and name.px[y - 1][x - 1] == INK:
                name.px[y][x] = (4, 10, 6)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if name.px[y][x] is not None:
                c.px[y][x] = name.px[y][x]


def draw():
    c = Canvas()
    paint_badge(c)
    paint_reeds(c)
    c.outline(INK)
    paint_name(c)
    return [[(p[0], p[1], p[2], 255) if p else (0, 0, 0, 0) for p in row] for row in c.px]


# PNG in and out ----------------------------------------------------------------------------

def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def read_png(path):
    """Reads an 8-bit RGBA or RGB, non-interlaced PNG, as image editors save them."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or color_type not in (2, 6) or interlace:
        sys.exit(f"{path}: save it as 8-bit RGBA (or RGB) without interlacing")
    channels = 4 if color_type == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            cc = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - cc
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - cc)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else cc)
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        prev = line
    return rows


def embed():
    rows = read_png(PNG_PATH)
    if len(rows) != HEIGHT or len(rows[0]) != WIDTH:
        sys.exit(f"{PNG_PATH}: the logo must be {WIDTH} x {HEIGHT} pixels")
    out = ["// Made by assets/logo_tool.py embed from assets/logo.png; edit the picture, not this.",
           '#include "draw/logo.h"', "",
           "const uint32_t logo_bitmap[LOGO_WIDTH * LOGO_HEIGHT] = {"]
    for row in rows:
        # Hard edges only: a pixel is either there or not.
        words = ["0x%08x" % (0xFF000000 | (r << 16) | (g << 8) | b) if a >= 128 else "0"
                 for r, g, b, a in row]
        for i in range(0, len(words), 10):
            out.append("    " + ", ".join(words[i:i + 10]) + ",")
    out.append("};")
    with open(CPP_PATH, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in ("draw", "embed"):
        sys.exit(__doc__)
    if sys.argv[1] == "draw":
        write_png(PNG_PATH, draw())
    else:
        embed()


if __name__ == "__main__":
    main()
