"""Pixel-art helpers shared by the game-art scripts: palette grids, shading, outlines, movie manifests.

A picture is a Grid of palette characters ("." transparent). Shapes are drawn as masks and shaded
with a material ramp (shadow, base, light, highlight) lit from the top left; characters, pick-ups
and bullets get a one-pixel ink outline around their silhouette.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")


def read_palette():
    colours = {".": (0, 0, 0, 0)}
    with open(os.path.join(CONTENT, "palette.txt")) as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            ch, _name, hexv = line.split()[:3]
            v = int(hexv, 16)
            if len(hexv) == 6:
                v = (v << 8) | 0xFF
            colours[ch] = (v >> 24, (v >> 16) & 255, (v >> 8) & 255, v & 255)
    return colours


PALETTE = read_palette()
INK = "k"

# Material ramps: shadow, base, light, highlight (hue-shifted: shadows lean cool, lights warm).
RAMPS = {
    "grey": "1234",
    "steel": "K234",
    "earth": "5678",
    "tan": "6788",
    "green": "gGhH",
    "jungle": "gGhn",
    "olive": "mnqq",
    "blue": "bBsS",
    "navy": "KbBs",
    "red": "roOy",
    "crimson": "aroO",
    "brick": "acde",
    "snow": "fiww",
    "teal": "tuxx",
    "violet": "vVAA",
    "pink": "VEjj",
    "gold": "7Oyy",
    "brass": "67yY",
    "black": "kKK2",
    "white": "3iww",
    "cream": "8CCw",
    "skin": "pPjj",
    "skindark": "5677",
    "skinpale": "78jj",
    "zombie": "mnqq",
    "slime": "gGhH",
    "fire": "oOyY",
}


class Grid:
    def __init__(self, w, h, fill="."):
        self.w, self.h = w, h
        self.p = [[fill] * w for _ in range(h)]

    @staticmethod
    def of(text):
        rows = [r.strip() for r in text.strip("\n").split("\n")]
        rows = [r for r in rows if r]
        g = Grid(max(len(r) for r in rows), len(rows))
        for y, r in enumerate(rows):
            for x, c in enumerate(r):
                g.p[y][x] = c
        return g

    def copy(self):
        g = Grid(self.w, self.h)
        g.p = [row[:] for row in self.p]
        return g

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.p[y][x]
        return "."

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = c

    def paste(self, src, dx, dy):
        for y in range(src.h):
            for x in range(src.w):
                c = src.p[y][x]
                if c != ".":
                    self.set(x + dx, y + dy, c)

    def mask(self):
        return {(x, y) for y in range(self.h) for x in range(self.w) if self.p[y][x] != "."}

    def bbox(self):
        m = self.mask()
        if not m:
            return None
        xs = [x for x, _ in m]
        ys = [y for _, y in m]
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1

    def crop(self, x0, y0, x1, y1):
        g = Grid(x1 - x0, y1 - y0)
        for y in range(y0, y1):
            for x in range(x0, x1):
                g.p[y - y0][x - x0] = self.get(x, y)
        return g

    def flip(self):
        g = Grid(self.w, self.h)
        g.p = [row[::-1] for row in self.p]
        return g

    def rows(self):
        return ["".join(r) for r in self.p]

    def scaled(self, s):
        g = Grid(self.w * s, self.h * s)
        for y in range(g.h):
            for x in range(g.w):
                g.p[y][x] = self.p[y // s][x // s]
        return g


def shade(mask, ramp, grid, light_only=False):
    """Fills `mask` (a set of points) on `grid` with the ramp, lit from the top left."""
    sh, base, li, hi = ramp
    for (x, y) in mask:
        up = (x, y - 1) in mask
        left = (x - 1, y) in mask
        down = (x, y + 1) in mask
        right = (x + 1, y) in mask
        if not up and not left:
            c = hi
        elif not up or not left:
            c = li
        elif (not down or not right) and not light_only:
            c = sh
        else:
            c = base
        grid.set(x, y, c)


def outline(grid, ink=INK):
    """A one-pixel ink ring around every drawn pixel (4-neighbours), kept inside the grid."""
    m = grid.mask()
    for (x, y) in list(m):
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            q = (x + dx, y + dy)
            if q not in m and 0 <= q[0] < grid.w and 0 <= q[1] < grid.h:
                grid.set(q[0], q[1], ink)
    return grid


def rect_mask(x, y, w, h):
    return {(i, j) for j in range(y, y + h) for i in range(x, x + w)}


def ellipse_mask(cx, cy, rx, ry):
    out = set()
    for j in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for i in range(int(cx - rx) - 1, int(cx + rx) + 2):
            if ((i + 0.5 - cx) / max(rx, 0.01)) ** 2 + ((j + 0.5 - cy) / max(ry, 0.01)) ** 2 <= 1.0:
                out.add((i, j))
    return out


def shape_grid(text, ramp, extra=None):
    """A small drawing: "x" pixels are the material (shaded), "=" the plain base, "^" the light,
    "_" the shadow; other characters are palette colours as they stand."""
    g = Grid.of(text)
    out = Grid(g.w, g.h)
    m = {(x, y) for y in range(g.h) for x in range(g.w) if g.p[y][x] in "x=^_"}
    shade(m, ramp, out)
    for y in range(g.h):
        for x in range(g.w):
            c = g.p[y][x]
            if c == "=":
                out.p[y][x] = ramp[1]
            elif c == "^":
                out.p[y][x] = ramp[2]
            elif c == "_":
                out.p[y][x] = ramp[0]
            elif c not in "x.":
                out.p[y][x] = (extra or {}).get(c, c)
    return out


class Noise:
    """A small deterministic hash noise, the same on every machine and Python version."""

    def __init__(self, seed):
        self.seed = seed & 0xFFFFFFFF

    def at(self, x, y=0, k=0):
        h = (x * 374761393 + y * 668265263 + k * 2147483647 + self.seed * 144665) & 0xFFFFFFFF
        h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
        return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


# ----- movies -----------------------------------------------------------------------------------


class Movie:
    """A manifest being written, with the palette grids it uses."""

    def __init__(self, name):
        self.name = name
        self.files = {}  # relative png path -> list of Grid cells
        self.bitmaps = []  # (id, src, frames)
        self.clips = {}  # id -> [frame]; frame = (label, [child xml])
        self.clip_order = []
        self.scenes = []  # (name, [frame])
        self._ids = set()

    def bitmap(self, bid, cells):
        """Adds a bitmap of one picture or a strip of equal cells; returns its id."""
        assert bid not in self._ids, bid
        self._ids.add(bid)
        src = "%s/%s.png" % (self.name, bid)
        self.files[src] = cells
        self.bitmaps.append((bid, src, len(cells)))
        return bid

    def clip(self, cid, frames):
        assert cid not in self.clips, cid
        self.clips[cid] = frames
        self.clip_order.append(cid)
        return cid

    def scene(self, name, frames):
        self.scenes.append((name, frames))

    def xml(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               "<!-- Written by tools/content/make_models.py; change the script, not this file. -->",
               "<movie>"]
        for bid, src, n in self.bitmaps:
            extra = ' frames="%d"' % n if n > 1 else ""
            out.append('  <bitmap id="%s" src="%s"%s/>' % (bid, src, extra))

        def frame_lines(frames, indent):
            for label, children in frames:
                lab = ' label="%s"' % label if label else ""
                if children:
                    out.append("%s<frame%s>%s</frame>" % (indent, lab, "".join(children)))
                else:
                    out.append("%s<frame%s/>" % (indent, lab))

        for cid in self.clip_order:
            out.append('  <clip id="%s">' % cid)
            frame_lines(self.clips[cid], "    ")
            out.append("  </clip>")
        for name, frames in self.scenes:
            out.append('  <scene name="%s">' % name)
            frame_lines(frames, "    ")
            out.append("  </scene>")
        out.append("</movie>")
        return "\n".join(out) + "\n"

    def outputs(self, folder):
        """{path: text} of the manifest and every grid file."""
        res = {os.path.join(folder, self.name + ".movie.xml"): self.xml()}
        for src, cells in self.files.items():
            res[os.path.join(folder, src + ".txt")] = grid_text(cells)
        return res


def grid_text(cells):
    w, h = cells[0].w, cells[0].h
    for c in cells:
        assert (c.w, c.h) == (w, h), "cells of one strip differ in size"
    return "\n\n".join("\n".join(c.rows()) for c in cells) + "\n"


def num(v):
    v = round(v, 2)
    return str(int(v)) if v == int(v) else str(v)


def image(bitmap, x=0, y=0, frame=None, name=None):
    s = '<image bitmap="%s"' % bitmap
    if name:
        s += ' name="%s"' % name
    if x or y:
        s += ' x="%s" y="%s"' % (num(x), num(y))
    if frame:
        s += ' frame="%d"' % frame
    return s + "/>"


def clip(symbol, x=0, y=0, name=None, frame=None, label=None):
    s = '<clip symbol="%s"' % symbol
    if name:
        s += ' name="%s"' % name
    if x or y:
        s += ' x="%s" y="%s"' % (num(x), num(y))
    if frame:
        s += ' frame="%d"' % frame
    if label:
        s += ' label="%s"' % label
    return s + "/>"


def marker(name=None, x=0, y=0, w=0, h=0):
    s = "<marker"
    if name:
        s += ' name="%s"' % name
    if x or y:
        s += ' x="%s" y="%s"' % (num(x), num(y))
    if w or h:
        s += ' width="%s" height="%s"' % (num(w), num(h))
    return s + "/>"


def shape(points, name=None):
    s = "<shape"
    if name:
        s += ' name="%s"' % name
    return s + ' points="%s"/>' % " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


# ----- review pictures --------------------------------------------------------------------------


class Canvas:
    """An RGBA picture for review sheets."""

    def __init__(self, w, h, bg=(40, 36, 48, 255)):
        self.w, self.h = w, h
        self.px = [list(bg) for _ in range(w * h)]

    def blend(self, x, y, rgba):
        if not (0 <= x < self.w and 0 <= y < self.h) or rgba[3] == 0:
            return
        d = self.px[y * self.w + x]
        a = rgba[3] / 255.0
        for i in range(3):
            d[i] = int(round(rgba[i] * a + d[i] * (1 - a)))
        d[3] = 255

    def grid(self, g, x0, y0):
        for y in range(g.h):
            for x in range(g.w):
                c = g.p[y][x]
                if c != ".":
                    self.blend(x0 + x, y0 + y, PALETTE[c])

    def fill(self, x0, y0, w, h, rgba):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.blend(x, y, rgba)

    def scaled(self, s):
        c = Canvas(1, 1)
        c.w, c.h = self.w * s, self.h * s
        c.px = []
        for y in range(self.h):
            row = [p for p in self.px[y * self.w:(y + 1) * self.w] for _ in range(s)]
            for _ in range(s):
                c.px.extend(row)
        return c

    def png(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for p in self.px[y * self.w:(y + 1) * self.w]:
                raw.extend(p)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)
