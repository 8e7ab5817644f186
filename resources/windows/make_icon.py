#!/usr/bin/env python3
"""Draws Pelno's icon and writes it as a Windows .ico file.

The picture is what the tool does: a straight line between two indicated
points, on a tile in the settings window's green. It is drawn in unit
coordinates (0..1, y downwards) and sampled 4 x 4 times per pixel, so every
size is rendered from the same shapes. The small sizes are stored as 32-bit
bitmaps, the largest as PNG, as Windows expects them.

    make_icon.py OUT.ico
"""
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 256)
PNG_FROM = 256  # sizes from here on are stored as PNG
SAMPLES = 4

TILE = (0.06, 0.94, 0.16)  # left/top, right/bottom, corner radius
TILE_FILL = (192, 220, 192)
TILE_EDGE = (70, 110, 70)
EDGE_WIDTH = 0.05
LINE = ((0.27, 0.73), (0.73, 0.27))
LINE_COLOUR = (20, 40, 130)
LINE_WIDTH = 0.09
POINT_RADIUS = 0.11
POINT_COLOUR = (200, 30, 30)


def inside_tile(x, y, shrink=0.0):
    low, high, radius = TILE
    low += shrink
    high -= shrink
    radius = max(radius - shrink, 0.0)
    if not (low <= x <= high and low <= y <= high):
        return False
    cx = min(max(x, low + radius), high - radius)
    cy = min(max(y, low + radius), high - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def distance_to_line(x, y):
    (ax, ay), (bx, by) = LINE
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return ((x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2) ** 0.5


def colour_at(x, y):
    """The colour of the picture at a point, or None outside the tile."""
    if any((x - px) ** 2 + (y - py) ** 2 <= POINT_RADIUS ** 2 for px, py in LINE):
        return POINT_COLOUR
    if distance_to_line(x, y) <= LINE_WIDTH / 2:
        return LINE_COLOUR
    if inside_tile(x, y, EDGE_WIDTH):
        return TILE_FILL
    if inside_tile(x, y):
        return TILE_EDGE
    return None


def render(size):
    """Rows from the top, each pixel (r, g, b, a) with straight alpha."""
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = colour_at((column + (sx + 0.5) / SAMPLES) / size,
                                       (row + (sy + 0.5) / SAMPLES) / size)
                    if colour is not None:
                        covered += 1
                        total = [t + c for t, c in zip(total, colour)]
            if covered == 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append(tuple(round(t / covered) for t in total) +
                              (round(255 * covered / SAMPLES ** 2),))
        rows.append(pixels)
    return rows


def bitmap(size, rows):
    """An icon image as a device-independent bitmap: header, colours bottom-up, mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = b"".join(bytes((b, g, r, a)) for pixels in reversed(rows) for r, g, b, a in pixels)
    mask_stride = (size + 31) // 32 * 4
    mask = bytearray()
    for pixels in reversed(rows):
        line = bytearray(mask_stride)
        for column, pixel in enumerate(pixels):
            if pixel[3] == 0:
                line[column // 8] |= 0x80 >> (column % 8)
        mask += line
    return header + colours + bytes(mask)


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(v for pixel in pixels for v in pixel) for pixels in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon():
    images = [png(size, render(size)) if size >= PNG_FROM else bitmap(size, render(size))
              for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(SIZES, images):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUT.ico")
    with open(sys.argv[1], "wb") as out:
        out.write(icon())


if __name__ == "__main__":
    main()
