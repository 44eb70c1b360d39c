#!/usr/bin/env python3
"""Draws the toolbar pictures (16 x 16) and the program's icon (48, 64, 128 and 256 pixels).

Run it from anywhere after changing a picture; it rewrites the PNG files beside itself. Needs
nothing but Python: shapes are filled on a canvas four times finer than the picture and
averaged down, which smooths their edges.
"""
import math
import os
import struct
import zlib

SUPER = 4


def rgba(hex_colour, alpha=255):
    value = int(hex_colour.lstrip("#"), 16)
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255, alpha)


OUTLINE = rgba("#2b2b2b")
WHITE = rgba("#ffffff")
PAPER = rgba("#f4f4f4")
FOLD = rgba("#c8c8c8")
GREY = rgba("#a9afb5")
DARK = rgba("#5a6068")
YELLOW = rgba("#f2c14e")
AMBER = rgba("#d99a22")
BLUE = rgba("#2f6fc0")
LIGHT_BLUE = rgba("#a8d0f5")
GREEN = rgba("#2fa24a")
SCREEN = rgba("#12301c")
RED = rgba("#d2462e")
ORANGE = rgba("#e8892a")


class Canvas:
    """A picture of size x size pixels, drawn in picture coordinates (floats allowed)."""

    def __init__(self, size):
        self.size = size
        self.n = size * SUPER
        self.px = [[(0, 0, 0, 0)] * self.n for _ in range(self.n)]

    def _fill(self, inside, colour, box=None):
        x0, y0, x1, y1 = box if box else (0, 0, self.size, self.size)
        for sy in range(max(0, int(y0 * SUPER) - 1), min(self.n, int(y1 * SUPER) + 2)):
            y = (sy + 0.5) / SUPER
            row = self.px[sy]
            for sx in range(max(0, int(x0 * SUPER) - 1), min(self.n, int(x1 * SUPER) + 2)):
                x = (sx + 0.5) / SUPER
                if inside(x, y):
                    row[sx] = colour

    def rect(self, x0, y0, x1, y1, colour):
        self._fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour, (x0, y0, x1, y1))

    def framed_rect(self, x0, y0, x1, y1, fill, line=OUTLINE, width=1.0):
        self.rect(x0, y0, x1, y1, line)
        self.rect(x0 + width, y0 + width, x1 - width, y1 - width, fill)

    def rounded(self, x0, y0, x1, y1, r, colour):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

        self._fill(inside, colour, (x0, y0, x1, y1))

    def circle(self, cx, cy, r, colour):
        self._fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour,
                   (cx - r, cy - r, cx + r, cy + r))

    def arc(self, cx, cy, r, width, start_deg, end_deg, colour):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) > width / 2:
                return False
            angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
            return (angle - start_deg) % 360 <= (end_deg - start_deg) % 360

        self._fill(inside, colour, (cx - r - width, cy - r - width, cx + r + width, cy + r + width))

    def line(self, xa, ya, xb, yb, width, colour):
        dx, dy = xb - xa, yb - ya
        length2 = dx * dx + dy * dy

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / length2))
            return math.hypot(x - xa - t * dx, y - ya - t * dy) <= width / 2

        pad = width
        self._fill(inside, colour, (min(xa, xb) - pad, min(ya, yb) - pad,
                                    max(xa, xb) + pad, max(ya, yb) + pad))

    def polyline(self, points, width, colour):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], width, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            hit = False
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
                    hit = not hit
            return hit

        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self._fill(inside, colour, (min(xs), min(ys), max(xs), max(ys)))

    def pixels(self):
        out = []
        for y in range(self.size):
            row = []
            for x in range(self.size):
                samples = [self.px[y * SUPER + j][x * SUPER + i]
                           for j in range(SUPER) for i in range(SUPER)]
                alpha = sum(s[3] for s in samples)
                if alpha == 0:
                    row.append((0, 0, 0, 0))
                    continue
                colour = tuple(round(sum(s[c] * s[3] for s in samples) / alpha) for c in range(3))
                row.append(colour + (round(alpha / len(samples)),))
            out.append(row)
        return out


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def page(c, x0=3, y0=1, x1=13, y1=15, fold=3.5):
    outline = [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]
    c.polygon(outline, OUTLINE)
    inner = [(x0 + 1, y0 + 1), (x1 - fold - 0.4, y0 + 1), (x1 - 1, y0 + fold + 0.4),
             (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)]
    c.polygon(inner, PAPER)
    c.polygon([(x1 - fold, y0 + 0.5), (x1 - fold, y0 + fold), (x1 - 0.5, y0 + fold)], FOLD)


def star(c, cx, cy, outer, inner, colour):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + i * 36)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.polygon(points, colour)


def icon_new(c):
    page(c, 2, 2, 12, 15, 3)
    star(c, 12, 4, 4.2, 1.9, OUTLINE)
    star(c, 12, 4, 3.0, 1.3, YELLOW)


def icon_open(c):
    c.polygon([(1, 3), (6, 3), (7.5, 5), (14, 5), (14, 14), (1, 14)], OUTLINE)
    c.polygon([(2, 4), (5.6, 4), (7, 6), (13, 6), (13, 13), (2, 13)], AMBER)
    c.polygon([(3.5, 8), (15.5, 8), (13, 14), (1, 14)], OUTLINE)
    c.polygon([(4.2, 9), (14.2, 9), (12.3, 13), (2.4, 13)], YELLOW)


def icon_save(c):
    c.rounded(1, 1, 15, 15, 1.5, OUTLINE)
    c.rounded(2, 2, 14, 14, 1.0, BLUE)
    c.rect(4, 2, 12, 7.5, PAPER)
    c.rect(5, 3.5, 11, 4.3, FOLD)
    c.rect(5, 5.3, 11, 6.1, FOLD)
    c.rect(4.5, 9.5, 11.5, 14, GREY)
    c.rect(6, 10.5, 8, 13, DARK)


def icon_print(c):
    c.framed_rect(4, 1, 12, 7, PAPER)
    c.rounded(1, 6, 15, 12.5, 1.5, OUTLINE)
    c.rounded(2, 7, 14, 11.5, 1.0, GREY)
    c.circle(12, 8.6, 0.8, GREEN)
    c.rect(2, 10, 14, 11.5, DARK)
    c.framed_rect(4, 10, 12, 15, WHITE)
    c.rect(5.5, 12, 10.5, 12.8, FOLD)


def icon_preview(c):
    page(c, 1, 1, 11, 14, 3)
    for y in (5, 7, 9):
        c.rect(3, y, 8, y + 0.8, FOLD)
    c.line(10.5, 10.5, 14.5, 14.5, 2.2, OUTLINE)
    c.circle(8.5, 8.5, 3.6, OUTLINE)
    c.circle(8.5, 8.5, 2.6, LIGHT_BLUE)
    c.circle(7.6, 7.6, 0.8, WHITE)


def icon_connect(c):
    # A cable ending in a plug whose two pins point at a socket.
    c.polyline([(1, 14), (3, 12), (4.5, 10.5)], 2.0, OUTLINE)
    c.polygon([(3.2, 8.2), (7.8, 3.6), (11.2, 7.0), (6.6, 11.6)], OUTLINE)
    c.polygon([(4.6, 8.2), (7.8, 5.0), (9.8, 7.0), (6.6, 10.2)], GREEN)
    c.line(9.5, 4.0, 12.0, 1.5, 1.3, DARK)
    c.line(11.8, 6.3, 14.3, 3.8, 1.3, DARK)


def icon_monitor(c):
    c.rounded(1, 1.5, 15, 11.5, 1.2, OUTLINE)
    c.rect(2.2, 2.7, 13.8, 10.3, SCREEN)
    wave = [(2.5 + i * 0.5, 6.5 - 2.6 * math.sin(i * 0.5 * 0.9)) for i in range(23)]
    c.polyline(wave, 1.0, GREEN)
    c.rect(7, 11.5, 9, 13.5, DARK)
    c.rect(4, 13.5, 12, 15, OUTLINE)


def drive_box(c):
    c.rounded(3, 0.5, 13, 7.5, 1.2, OUTLINE)
    c.rounded(4, 1.5, 12, 6.5, 0.8, GREY)
    c.rect(5, 2.5, 9.5, 4.5, SCREEN)
    c.circle(10.8, 3.5, 0.7, GREEN)


def arrow(c, pointing_down, colour):
    if pointing_down:
        shaft, head = (8, 8, 8, 12), [(3.5, 11), (12.5, 11), (8, 15.5)]
    else:
        shaft, head = (8, 15, 8, 11.5), [(3.5, 12.5), (12.5, 12.5), (8, 8)]
    c.line(*shaft, 3.6, OUTLINE)
    c.polygon([(head[0][0] - 1, head[0][1] + (-0.5 if pointing_down else 0.6)),
               (head[1][0] + 1, head[1][1] + (-0.5 if pointing_down else 0.6)),
               (head[2][0], head[2][1] + (0.9 if pointing_down else -1.1))], OUTLINE)
    c.line(*shaft, 1.8, colour)
    c.polygon(head, colour)


def icon_read(c):
    drive_box(c)
    arrow(c, True, BLUE)


def icon_write(c):
    drive_box(c)
    arrow(c, False, ORANGE)


def icon_help(c):
    c.circle(8, 8, 7.2, OUTLINE)
    c.circle(8, 8, 6.3, BLUE)
    c.arc(8, 6.2, 2.4, 1.8, 180, 80, WHITE)
    c.line(9.2, 8.2, 8, 9.6, 1.8, WHITE)
    c.line(8, 9.4, 8, 10.4, 1.8, WHITE)
    c.circle(8, 12.6, 1.1, WHITE)


def program_icon(c):
    s = c.size / 16.0
    c.rounded(0.5 * s, 0.5 * s, 15.5 * s, 15.5 * s, 3 * s, rgba("#1f4e8c"))
    c.rounded(3.5 * s, 1.8 * s, 12.5 * s, 14.2 * s, 1.4 * s, rgba("#d0d8e0"))
    c.rounded(4.3 * s, 2.6 * s, 11.7 * s, 13.4 * s, 1.0 * s, rgba("#3a4652"))
    c.rect(5.2 * s, 3.6 * s, 10.8 * s, 6.8 * s, SCREEN)
    wave = [((5.6 + i * 0.25) * s, (5.2 - 1.1 * math.sin(i * 0.55)) * s) for i in range(20)]
    c.polyline(wave, 0.45 * s, rgba("#6cff6c"))
    for i, colour in enumerate((GREEN, RED, YELLOW)):
        c.circle((5.9 + i * 2.1) * s, 9.3 * s, 0.8 * s, colour)
    c.rect(5.2 * s, 11.2 * s, 10.8 * s, 11.8 * s, GREY)


TOOLBAR = {
    "new": icon_new, "open": icon_open, "save": icon_save, "print": icon_print,
    "preview": icon_preview, "connect": icon_connect, "monitor": icon_monitor,
    "read": icon_read, "write": icon_write, "help": icon_help,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, draw in TOOLBAR.items():
        canvas = Canvas(16)
        draw(canvas)
        write_png(os.path.join(here, name + ".png"), canvas.pixels())
    for size in (48, 64, 128, 256):
        canvas = Canvas(size)
        program_icon(canvas)
        suffix = "" if size == 64 else "-%d" % size
        write_png(os.path.join(here, "qx725%s.png" % suffix), canvas.pixels())


if __name__ == "__main__":
    main()
