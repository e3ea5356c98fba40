#!/usr/bin/env python3
"""The launcher's program icon, made from the logo's badge at build time.

    assets/icon_tool.py <folder> [<file.cpp>]    writes into <folder>:
        quel-launcher-<N>.png   the badge on an N x N transparent square, for Linux desktops
        quel-launcher.ico       the same sizes in one Windows icon, for the exe
    and into <file.cpp>, when named, the PNG sizes as the launcher carries them for its
    window (packed_window_icons, src/draw/logo.h): each picture's ARGB8888 words, little-
    endian, compressed with zlib.

The picture is assets/logo.png without the name under the badge (too small to read at icon
sizes), centred on a transparent square and scaled by averaging, so that edits to the logo
reach the icon with the next build. Needs nothing beyond Python's standard library.
"""

import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # run by the build: nothing may be written into the sources
import logo_tool  # noqa: E402

PNG_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICO_SIZES = (16, 24, 32, 48, 64, 256)
# Windows reads large icon images as PNG; smaller ones stay bitmaps, which every reader knows.
ICO_PNG_FROM = 256
# The badge and its reeds end above the name; rows from here down belong to the lettering.
NAME_TOP = int(logo_tool.LETTER_TOP - logo_tool.STROKE)


def badge_square(rows):
    """The logo's pixels above the name, cut to what is painted and centred on a square."""
    painted = [(x, y) for y, row in enumerate(rows[:NAME_TOP]) for x, px in enumerate(row) if px[3]]
    if not painted:
        sys.exit("icon_tool: the logo has nothing painted above its name")
    left = min(x for x, _ in painted)
    right = max(x for x, _ in painted) + 1
    top = min(y for _, y in painted)
    bottom = max(y for _, y in painted) + 1
    side = max(right - left, bottom - top)
    ox = (side - (right - left)) // 2
    oy = (side - (bottom - top)) // 2
    square = [[(0, 0, 0, 0)] * side for _ in range(side)]
    for y in range(top, bottom):
        for x in range(left, right):
            square[oy + y - top][ox + x - left] = rows[y][x]
    return square


def scaled(square, size):
    """square resampled to size x size: each new pixel averages the area it covers, colours
    weighted by their alpha so that transparent pixels lend no colour to the edge."""
    side = len(square)
    step = side / size
    out = []
    for oy in range(size):
        y0, y1 = oy * step, (oy + 1) * step
        row = []
        for ox in range(size):
            x0, x1 = ox * step, (ox + 1) * step
            r = g = b = a = 0.0
            for sy in range(int(y0), min(side, int(y1) + 1)):
                wy = min(y1, sy + 1) - max(y0, sy)
                if wy <= 0:
                    continue
                for sx in range(int(x0), min(side, int(x1) + 1)):
                    wx = min(x1, sx + 1) - max(x0, sx)
                    if wx <= 0:
                        continue
                    pr, pg, pb, pa = square[sy][sx]
                    w = wx * wy * pa
                    r, g, b, a = r + pr * w, g + pg * w, b + pb * w, a + w
            area = step * step
            if a <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(r / a), round(g / a), round(b / a), min(255, round(a / area))))
        out.append(row)
    return out


def dib_bytes(rows):
    """An icon image as a bitmap: 32-bit BGRA rows bottom-up, then the 1-bit mask (set where
    transparent), also bottom-up, each row padded to four bytes."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    color = b"".join(bytes(v for r, g, b, a in row for v in (b, g, r, a)) for row in reversed(rows))
    mask_stride = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + color + mask


def ico_bytes(images):
    """images: (size, encoded image) pairs in the order of the directory."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for size, data in images:
        dim = 0 if size >= 256 else size  # 0 stands for 256
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset + len(body))
        body += data
    return out + body


def window_icons_cpp(images):
    """The C++ source of packed_window_icons, in the order of PNG_SIZES, which the compiler
    holds to WINDOW_ICON_SIZES."""
    lines = [
        "// Made by assets/icon_tool.py from assets/logo.png at build time; not kept in the sources.",
        '#include "draw/logo.h"',
        "",
        "#include <iterator>",
        "",
        f"static_assert(std::size(WINDOW_ICON_SIZES) == {len(PNG_SIZES)});",
    ]
    entries = []
    for i, size in enumerate(PNG_SIZES):
        words = b"".join(struct.pack("<I", a << 24 | r << 16 | g << 8 | b) for row in images[size] for r, g, b, a in row)
        packed = zlib.compress(words, 9)
        lines.append(f"static_assert(WINDOW_ICON_SIZES[{i}] == {size});")
        lines.append(f"static const unsigned char icon_{size}[{len(packed)}] = {{")
        for at in range(0, len(packed), 24):
            lines.append("    " + ", ".join(str(v) for v in packed[at:at + 24]) + ",")
        lines.append("};")
        entries.append(f"    {{{size}, icon_{size}, sizeof icon_{size}}},")
    lines.append("const PackedIcon packed_window_icons[std::size(WINDOW_ICON_SIZES)] = {")
    lines += entries
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    square = badge_square(logo_tool.read_png(logo_tool.PNG_PATH))
    images = {size: scaled(square, size) for size in sorted(set(PNG_SIZES) | set(ICO_SIZES))}

    def png_path(size):
        return os.path.join(folder, f"quel-launcher-{size}.png")

    for size in PNG_SIZES:
        logo_tool.write_png(png_path(size), images[size])

    def ico_image(size):
        if size < ICO_PNG_FROM:
            return dib_bytes(images[size])
        with open(png_path(size), "rb") as f:  # one of PNG_SIZES
            return f.read()

    ico = ico_bytes([(size, ico_image(size)) for size in ICO_SIZES])
    with open(os.path.join(folder, "quel-launcher.ico"), "wb") as f:
        f.write(ico)

    if len(sys.argv) == 3:
        with open(sys.argv[2], "w", newline="\n") as f:
            f.write(window_icons_cpp(images))


if __name__ == "__main__":
    main()
