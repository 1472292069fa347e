#!/usr/bin/env python3
"""Draws the browser build's PNG icons from the scene of
packaging/io.switchback.Switchback.svg, a yellow bus on a mountain road at
dusk: icon-192.png and icon-512.png on its rounded square, and
icon-maskable-512.png with the scene to the edges and the bus inside the middle
circle that every launcher's mask keeps.

Usage: make-icons.py OUT_DIR (prints the path of each file it writes)

Python's standard library only, so that any build machine can run it; the
shapes are the icon's, in its 256-unit space, filled by a small scanline
rasteriser with 4x4 samples a pixel. The same inputs always give the same
bytes.
"""

import math
import os
import struct
import sys
import zlib

SAMPLES = 4  # per pixel, on each axis

SKY_TOP, SKY_BOTTOM = (0x2B, 0x4F, 0x8C), (0x8F, 0xB7, 0xE8)
COLOURS = {
    "hill": (0x4F, 0x8A, 0x3C),
    "road": (0x3B, 0x3F, 0x47),
    "line": (0xF2, 0xD0, 0x4B),
    "body": (0xF2, 0xB7, 0x05),
    "stripe": (0xFF, 0xFF, 0xFF),
    "glass": (0x1F, 0x31, 0x47),
    "tyre": (0x1B, 0x1B, 0x1F),
    "hub": (0x9A, 0xA0, 0xA8),
}
CLEAR, SKY = 0, 1
INDEX = {name: i + 2 for i, name in enumerate(COLOURS)}


# Each shape answers, for one row at height y, the spans [x0, x1) it covers.

def rect_spans(x, y0, w, h, r=0.0):
    def spans(y):
        if not y0 <= y < y0 + h:
            return []
        inset = 0.0
        d = max(y0 + r - y, y - (y0 + h - r))
        if r > 0 and d > 0:
            inset = r - math.sqrt(max(r * r - d * d, 0.0))
        return [(x + inset, x + w - inset)]
    return spans


def circle_spans(cx, cy, r):
    def spans(y):
        d = y - cy
        if abs(d) >= r:
            return []
        half = math.sqrt(r * r - d * d)
        return [(cx - half, cx + half)]
    return spans


def polygon_spans(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def spans(y):
        xs = sorted(ax + (y - ay) * (bx - ax) / (by - ay)
                    for (ax, ay), (bx, by) in edges
                    if (ay <= y < by) or (by <= y < ay))
        return list(zip(xs[0::2], xs[1::2]))
    return spans


def clipped(shape, clip):
    def spans(y):
        keep = clip(y)
        return [(max(a, c), min(b, d)) for a, b in shape(y) for c, d in keep
                if max(a, c) < min(b, d)]
    return spans


def quadratic(p0, p1, p2, steps):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / steps for i in range(steps + 1))]


def dashes(curve, width, on, off):
    """The polygons of a dashed stroke along a polyline, with butt ends."""
    lengths = [0.0]
    for (ax, ay), (bx, by) in zip(curve, curve[1:]):
        lengths.append(lengths[-1] + math.hypot(bx - ax, by - ay))

    def at(s):
        for i in range(1, len(curve)):
            if lengths[i] >= s or i == len(curve) - 1:
                (ax, ay), (bx, by) = curve[i - 1], curve[i]
                span = lengths[i] - lengths[i - 1]
                t = min(max((s - lengths[i - 1]) / span, 0.0), 1.0)
                return ax + (bx - ax) * t, ay + (by - ay) * t, (bx - ax) / span, (by - ay) / span

    shapes, start, half = [], 0.0, width / 2
    while start < lengths[-1]:
        end = min(start + on, lengths[-1])
        steps = max(2, int((end - start) / 2))
        left, right = [], []
        for k in range(steps + 1):
            x, y, dx, dy = at(start + (end - start) * k / steps)
            left.append((x - dy * half, y + dx * half))
            right.append((x + dy * half, y - dx * half))
        shapes.append(polygon_spans(left + right[::-1]))
        start += on + off
    return shapes


def scene(maskable):
    """The icon's shapes, back to front, as (colour index, spans)."""
    if maskable:
        # To the edges: the launcher's mask decides the outline.
        frame = rect_spans(0, 0, 256, 256)
        left, right, sky_y = 0, 256, (0, 256)
    else:
        frame = rect_spans(8, 8, 240, 240, 44)
        left, right, sky_y = 8, 248, (8, 248)
    hills = [(left, 170 + (8 - left) * 60 / 62), (70, 110), (120, 150), (178, 92),
             (right, 160 + (right - 248) * 68 / 70), (right, 256), (left, 256)]
    road = ([(left, 214)] + quadratic((8, 214), (128, 170), (248, 200), 48)
            + [(right, 200), (right, 256), (left, 256)])
    shapes = [(SKY, frame),
              (INDEX["hill"], clipped(polygon_spans(hills), frame)),
              (INDEX["road"], clipped(polygon_spans(road), frame))]
    shapes += [(INDEX["line"], dash)
               for dash in dashes(quadratic((30, 226), (128, 196), (226, 214), 200), 4, 14, 12)]

    # The bus, in its own units from its top left corner; the maskable icon
    # draws it smaller, so that it stays inside the middle 80% circle.
    f, ox, oy = (0.8, 64, 129) if maskable else (1.0, 48, 120)

    def bus(kind, *a):
        if kind == "rect":
            x, y, w, h, r = a
            return rect_spans(ox + x * f, oy + y * f, w * f, h * f, r * f)
        cx, cy, r = a
        return circle_spans(ox + cx * f, oy + cy * f, r * f)

    shapes += [(INDEX["body"], bus("rect", 0, 0, 160, 74, 12)),
               (INDEX["stripe"], bus("rect", 0, 50, 160, 8, 0))]
    shapes += [(INDEX["glass"], bus("rect", x, 10, 30, 28, 4)) for x in (12, 50, 88)]
    shapes += [(INDEX["glass"], bus("rect", 126, 10, 24, 40, 4))]
    for cx in (36, 124):
        shapes += [(INDEX["tyre"], bus("circle", cx, 76, 14)), (INDEX["hub"], bus("circle", cx, 76, 6))]
    return shapes, sky_y


def render(size, maskable=False):
    """RGBA rows of the icon at size x size pixels."""
    shapes, (sky0, sky1) = scene(maskable)
    n = size * SAMPLES
    unit = n / 256  # samples per icon unit
    fills = [bytes([i]) * n for i in range(len(COLOURS) + 2)]
    fixed = [(0, 0, 0, 0), None] + [c + (255,) for c in COLOURS.values()]

    def sky(y):
        t = min(max((y - sky0) / (sky1 - sky0), 0.0), 1.0)
        return tuple(a + (b - a) * t for a, b in zip(SKY_TOP, SKY_BOTTOM)) + (255,)

    def sample_row(j):
        y = (j + 0.5) / unit
        row = bytearray(n)
        for index, spans in shapes:
            for x0, x1 in spans(y):
                # Sample i is covered when its centre, (i + 0.5) / unit, is in [x0, x1).
                i0 = max(0, math.ceil(x0 * unit - 0.5))
                i1 = min(n, math.ceil(x1 * unit - 0.5))
                if i0 < i1:
                    row[i0:i1] = fills[index][:i1 - i0]
        return row, sky(y)

    out = []
    for py in range(size):
        rows = [sample_row(py * SAMPLES + k) for k in range(SAMPLES)]
        skies = [s for _, s in rows]
        sky_mean = tuple(sum(c) / SAMPLES for c in zip(*skies))
        line = bytearray()
        for px in range(size):
            a = px * SAMPLES
            block = [r[a:a + SAMPLES] for r, _ in rows]
            first = block[0][0]
            if all(b.count(first) == SAMPLES for b in block):
                colour = sky_mean if first == SKY else fixed[first]
            else:
                # An edge: average the samples, weighted by their alpha.
                sums = [0.0, 0.0, 0.0, 0.0]
                for b, s in zip(block, skies):
                    for v in b:
                        c = s if v == SKY else fixed[v]
                        w = c[3] / 255
                        sums[0] += c[0] * w
                        sums[1] += c[1] * w
                        sums[2] += c[2] * w
                        sums[3] += c[3]
                alpha = sums[3] / SAMPLES ** 2
                weight = sums[3] / 255
                colour = ((sums[0] / weight, sums[1] / weight, sums[2] / weight, alpha)
                          if weight else (0, 0, 0, 0))
            line += bytes(min(255, int(v + 0.5)) for v in colour)
        out.append(bytes(line))
    return out


def png(rows, size):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-icons.py OUT_DIR")
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        path = os.path.join(out_dir, name)
        with open(path, "wb") as f:
            f.write(png(render(size, maskable), size))
        print(path)


if __name__ == "__main__":
    main()
