#!/usr/bin/env python3
"""Draws the tile pictures of content/Data/Bits/<group>/sprites/ as palette grids (<name>.png.txt).

    python3 tools/content/tileart.py            # writes every tile picture
    python3 tools/content/tileart.py ground box # only these groups

Each tile is drawn by a function below: small hand-drawn grids (the characters of
content/palette.txt, "." transparent) composed with a few helpers that keep a tile seamless
(wrapped stamps) and that derive the edge model pictures from the base tile, so that the inside
of every edge variant is the base tile itself. The grids this script writes are the sources that
contentc builds; change the drawing here and run it again rather than editing a written grid.
Light falls from the top left; terrain has no outline, only shading.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tileworld as tw  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")


def palette_chars():
    chars = {"."}
    with open(os.path.join(CONTENT, "palette.txt")) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                chars.add(line.split()[0])
    return chars


PALETTE = palette_chars()


class G:
    """A grid of palette characters."""

    def __init__(self, w, h, fill="."):
        self.w, self.h = w, h
        self.p = [[fill] * w for _ in range(h)]

    @staticmethod
    def of(text):
        rows = [r.strip() for r in text.strip("\n").split("\n")]
        rows = [r for r in rows if r]
        g = G(len(rows[0]), len(rows))
        for y, r in enumerate(rows):
            if len(r) != g.w:
                raise ValueError("ragged grid row %d: %r" % (y, r))
            g.p[y] = list(r)
        return g

    def copy(self):
        g = G(self.w, self.h)
        g.p = [row[:] for row in self.p]
        return g

    def get(self, x, y, wrap=False):
        if wrap:
            return self.p[y % self.h][x % self.w]
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.p[y][x]
        return "."

    def put(self, x, y, c, wrap=False):
        if c is None:
            return
        if wrap:
            self.p[y % self.h][x % self.w] = c
        elif 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = c

    def rect(self, x, y, w, h, c, wrap=False):
        for j in range(h):
            for i in range(w):
                self.put(x + i, y + j, c, wrap)

    def stamp(self, s, x, y, wrap=False, keep=None):
        """Draws grid s at (x, y); "." in s is transparent; keep: characters of self never covered."""
        for j in range(s.h):
            for i in range(s.w):
                c = s.p[j][i]
                if c == ".":
                    continue
                if keep and self.get(x + i, y + j, wrap) in keep:
                    continue
                self.put(x + i, y + j, c, wrap)

    def sub(self, x, y, w, h):
        g = G(w, h)
        for j in range(h):
            for i in range(w):
                g.p[j][i] = self.get(x + i, y + j)
        return g

    def tiled(self, nx, ny):
        g = G(self.w * nx, self.h * ny)
        for y in range(g.h):
            for x in range(g.w):
                g.p[y][x] = self.p[y % self.h][x % self.w]
        return g

    def recolor(self, mapping):
        g = self.copy()
        for row in g.p:
            for i, c in enumerate(row):
                row[i] = mapping.get(c, c)
        return g

    def flip_x(self):
        g = self.copy()
        g.p = [row[::-1] for row in g.p]
        return g

    def rows(self):
        return ["".join(r) for r in self.p]


def hcat(*grids):
    h = grids[0].h
    g = G(sum(x.w for x in grids), h)
    ox = 0
    for s in grids:
        g.stamp(s, ox, 0)
        for j in range(h):
            for i in range(s.w):
                g.p[j][ox + i] = s.p[j][i]
        ox += s.w
    return g


def vcat(*grids):
    g = G(grids[0].w, sum(x.h for x in grids))
    oy = 0
    for s in grids:
        for j in range(s.h):
            g.p[oy + j] = s.p[j][:]
        oy += s.h
    return g


WRITTEN = []


def write(group, name, *frames):
    """Writes one picture; several frames become a strip laid left to right."""
    for f in frames:
        for row in f.p:
            for c in row:
                if c not in PALETTE:
                    raise ValueError("%s/%s: %r is not in the palette" % (group, name, c))
        if f.w != frames[0].w or f.h != frames[0].h:
            raise ValueError("%s/%s: frames differ in size" % (group, name))
    folder = os.path.join(CONTENT, "Data", "Bits", group, "sprites")
    os.makedirs(folder, exist_ok=True)
    lines = ["# drawn by tools/content/tileart.py"]
    for k, f in enumerate(frames):
        if k:
            lines.append("")
        lines.extend(f.rows())
    with open(os.path.join(folder, name + ".png.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")
    WRITTEN.append((group, name))


# ---------------------------------------------------------------------------------------------
# Edge models. Each is built from the base tile repeated over the model's area, with a border
# painted by a function of the pixel's distances to the four outer sides of that area. That keeps
# the inside of every variant equal to the base tile, so variants and plain cells join seamlessly.


def model_from(base, cols, rows, border):
    """border(g, x, y, dl, dr, dt, db) paints pixel (x, y) of the grid g given its distances to the
    left, right, top and bottom sides (0 on the outermost pixel)."""
    g = base.tiled(cols, rows)
    src = g.copy()
    for y in range(g.h):
        for x in range(g.w):
            border(g, src, x, y, x, g.w - 1 - x, y, g.h - 1 - y)
    return g


def rnd(seed):
    return random.Random(seed)


# ---------------------------------------------------------------------------------------------
# Shared stamps.

PEBBLE_A = G.of("""
.43.
3322
.221
..55
""")
PEBBLE_B = G.of("""
43.
221
.5.
""")
PEBBLE_C = G.of("""
.3.
321
.5.
""")

# ---------------------------------------------------------------------------------------------
# ground


BUMP_A = G.of("""
.77.
7665
.55.
""")
BUMP_B = G.of("""
.7.
765
.5.
""")
BUMP_C = G.of("""
.777.
76665
.5555
""")
DASH = G.of("""
555
""")


def soil_base():
    g = G(16, 16, "6")
    # Clumps lit from the top left, a few dark dashes, one pebble; placed by hand so the tile is calm.
    for s, x, y in [(BUMP_C, 1, 1), (BUMP_A, 10, 4), (BUMP_B, 5, 9), (BUMP_A, 12, 12), (BUMP_B, 1, 13)]:
        g.stamp(s, x, y, wrap=True)
    for x, y in [(7, 2), (13, 9), (2, 7), (8, 14)]:
        g.stamp(DASH, x, y, wrap=True)
    for x, y in [(15, 1), (9, 11), (6, 6)]:
        g.put(x, y, "5", wrap=True)
    return g


def grass_border(g, src, x, y, dl, dr, dt, db):
    """Soil block border: a grass lip on top, a lit left rim, a shaded right rim and underside."""
    corner_tl = dl + dt < 2
    corner_tr = dr + dt < 2
    if corner_tl or corner_tr:
        g.put(x, y, ".")
        return
    if (dl == 0 and db == 0) or (dr == 0 and db == 0):
        g.put(x, y, ".")
        return
    if dt < 4:
        lip = ["hHhh", "GhGG", "gGgG", "5g5g"][dt]
        c = lip[x % 4]
        if dt == 3 and c == "5" and src.get(x, y) not in "56":
            c = "5"
        if dt == 0 and (dl == 0 or dr == 0 or dl == 1 or dr == 1):
            c = "h" if dl <= 1 else "G"
        if dt <= 2 and dl == 0:
            c = "h" if dt < 2 else "G"
        if dt <= 2 and dr == 0:
            c = "g"
        g.put(x, y, c)
        return
    if dl == 0:
        g.put(x, y, "7" if src.get(x, y) != "5" else "6")
    elif dr == 0:
        g.put(x, y, "5")
    elif dr == 1 and src.get(x, y) == "7":
        g.put(x, y, "6")
    if db == 0 and dl > 0 and dr > 0:
        g.put(x, y, "D")
    elif db == 1 and dl > 0 and dr > 0:
        g.put(x, y, "5" if src.get(x, y) in "67" else src.get(x, y))


def cap_wave(x):
    return [0, 0, 1, 1, 1, 0, 0, 0, 1, 2, 2, 1, 1, 0, 0, 1][x % 16]


def snow_border(g, src, x, y, dl, dr, dt, db):
    """Frozen rock under a snow cap: the cap rounds over the top corners and runs a little way
    down both sides; the underside is dark."""
    if dl + dt < 2 or dr + dt < 2 or dl + db < 2 or dr + db < 2:
        g.put(x, y, ".")
        return
    cap = 6 + cap_wave(x)
    side = max(0, 3 - dt // 3)  # snow on the sides, thinning downward
    if dt < cap or (dl < side and dt < 9) or (dr < side - 1 and dt < 8):
        last = dt == cap - 1 or (dl < side and dt == 8) or (dr < side - 1 and dt == 7)
        if dt == 0 or (dl == 0 and dt < 4):
            c = "w"
        elif last:
            c = "f"
        elif dr == 0:
            c = "f"
        elif dt == 1 and (x * 7) % 5 == 0:
            c = "w"
        else:
            c = "i"
        g.put(x, y, c)
        return
    if dt == cap and dl > 0:
        g.put(x, y, "b")
        return
    if dl == 0:
        g.put(x, y, "3")
    elif dr == 0:
        g.put(x, y, "b")
    elif db == 0:
        g.put(x, y, "b")
    elif db == 1:
        g.put(x, y, "1")


def jungle_border(g, src, x, y, dl, dr, dt, db):
    """Dark loam under a thick moss lip; the moss runs a little down the sides."""
    if dl + dt < 2 or dr + dt < 2:
        g.put(x, y, ".")
        return
    if (dl == 0 and db == 0) or (dr == 0 and db == 0):
        g.put(x, y, ".")
        return
    if dt < 4:
        lip = ["hHhh", "GhGG", "gGGg", "g5gg"][dt]
        c = lip[x % 4]
        if dl == 0:
            c = "h" if dt < 2 else "G"
        elif dr == 0:
            c = "g"
        g.put(x, y, c)
        return
    if dl == 0:
        g.put(x, y, "G" if dt < 7 else "6")
    elif dr == 0:
        g.put(x, y, "g" if dt < 6 else "K")
    elif db == 0:
        g.put(x, y, "K")


def canopy_border(g, src, x, y, dl, dr, dt, db):
    """A leafy outline: round corners, the outer two pixels ragged (period 4 along each side)."""
    for a, b in ((dl, dt), (dr, dt), (dl, db), (dr, db)):
        if a < 4 and b < 4 and (3.5 - a) ** 2 + (3.5 - b) ** 2 > 12:
            g.put(x, y, ".")
            return
    if min(dl, dt) == 0 and (dl + dt) < 3 or min(dr, dt) == 0 and (dr + dt) < 3:
        g.put(x, y, ".")
        return
    if min(dl, db) == 0 and (dl + db) < 3 or min(dr, db) == 0 and (dr + db) < 3:
        g.put(x, y, ".")
        return
    if dt == 0:
        g.put(x, y, "." if x % 4 in (0, 3) else "H")
    elif dt == 1:
        g.put(x, y, "h" if x % 4 in (0, 3) else "H")
    elif dt == 2:
        g.put(x, y, "h" if x % 4 != 2 else "G")
    elif db == 0:
        g.put(x, y, "." if x % 4 in (1, 2) else "g")
    elif db == 1:
        g.put(x, y, "g")
    elif dl == 0:
        g.put(x, y, "." if y % 4 in (0, 3) else "h")
    elif dl == 1:
        g.put(x, y, "h" if y % 4 in (0, 3) else src.get(x, y))
    elif dr == 0:
        g.put(x, y, "." if y % 4 in (1, 2) else "g")
    elif dr == 1:
        g.put(x, y, "g")


def moon_border(g, src, x, y, dl, dr, dt, db):
    """Pale dust: a bright dusty top, a lit left rim, a blue-shadowed right rim and underside."""
    if dl + dt < 2 or dr + dt < 2 or dl + db < 1 or dr + db < 1:
        g.put(x, y, ".")
        return
    if dt == 0:
        g.put(x, y, "w" if x % 4 == 1 else "i")
    elif dt == 1:
        g.put(x, y, "4")
    elif dt == 2:
        g.put(x, y, "4" if x % 4 != 3 else "3")
    elif dl == 0:
        g.put(x, y, "4")
    elif dr == 0:
        g.put(x, y, "2")
    elif dr == 1 and src.get(x, y) == "4":
        g.put(x, y, "3")
    elif db == 0:
        g.put(x, y, "1")
    elif db == 1:
        g.put(x, y, "2" if src.get(x, y) in "34" else src.get(x, y))


CRATER = G.of("""
.1111.
112221
122223
122233
.3333.
""")
CRATER_SMALL = G.of("""
.11.
1223
.33.
""")


def moon_base():
    """Pale dust lit from the top left, shadows toward blue."""
    g = G(16, 16, "3")
    for s, x, y in [(BUMP_C, 1, 1), (BUMP_A, 10, 4), (BUMP_B, 5, 9), (BUMP_A, 12, 12), (BUMP_B, 1, 13)]:
        g.stamp(s.recolor({"6": "3", "5": "2", "7": "4"}), x, y, wrap=True)
    for x, y in [(7, 2), (13, 9), (2, 7), (8, 14)]:
        g.put(x, y, "f", wrap=True)
    g.stamp(CRATER_SMALL.recolor({"1": "2", "2": "f", "3": "4"}), 7, 5, wrap=True)
    return g


def coal_base(seed):
    g = G(16, 16, "K")
    facets = [
        G.of("""
        .11.
        1122
        .1k.
        """),
        G.of("""
        12.
        1kk
        """),
        G.of("""
        .1.
        12k
        .k.
        """),
    ]
    r = rnd(seed)
    for _ in range(7):
        g.stamp(r.choice(facets), r.randrange(16), r.randrange(16), wrap=True)
    for _ in range(3):
        x, y = r.randrange(16), r.randrange(16)
        g.put(x, y, "k", wrap=True)
        g.put(x + 1, y, "k", wrap=True)
    return g


def draw_ground():
    base = soil_base()
    write("ground", "cityground", base)
    alt0 = base.copy()
    alt0.stamp(G.of("""
    .88.
    8777
    .765
    ..5.
    """), 4, 1)  # a buried bone end
    write("ground", "cityground_0", alt0)
    alt1 = base.copy()
    alt1.stamp(PEBBLE_B, 9, 7)
    write("ground", "cityground_1", alt1)
    alt2 = base.copy()
    alt2.stamp(BUMP_C, 8, 12, wrap=True)
    write("ground", "cityground_2", alt2)
    write("ground", "cityground_model", model_from(base, 1, 1, grass_border))

    # The wall behind the ground: the same soil, darker and flatter.
    back = base.recolor({"6": "5", "5": "K", "7": "6", "8": "6"})
    write("ground", "cityback", back)
    wides = []
    for k, (s, x, y) in enumerate([(PEBBLE_A, 3, 4), (PEBBLE_C, 9, 9), (BUMP_C, 6, 2), (PEBBLE_B, 11, 3)]):
        v = back.copy()
        v.stamp(s.recolor({"4": "2", "3": "1", "2": "1", "1": "K", "5": "K", "6": "5", "7": "6"}), x, y, wrap=True)
        wides.append(v)
    write("ground", "cityback_wide", hcat(*wides))

    write("ground", "grasstop", G.of("""
    ................
    ................
    ................
    ..h.........H...
    ..h..H...h..h...
    .hG..h..hG..hG.h
    .GG.hGh.GG.hGG.G
    hGg.GGghGgGGgghG
    ggggggggggggggg.
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    """))

    # snow: frozen rock under a snow cap, edges from a 3 x 3 model.
    sbase = soil_base().recolor({"6": "2", "5": "b", "7": "3", "8": "3"})
    for x, y in [(4, 3), (12, 7), (8, 12), (1, 9)]:
        sbase.put(x, y, "f")
    write("ground", "snow", sbase)
    s0 = sbase.copy()
    s0.stamp(PEBBLE_A.recolor({"4": "f", "3": "3", "2": "2", "1": "1", "5": "b"}), 9, 8)
    write("ground", "snow_0", s0)
    write("ground", "snow_model", model_from(sbase, 3, 3, snow_border))
    write("ground", "snowback", sbase.recolor({"2": "b", "b": "K", "3": "1", "f": "1"}))
    write("ground", "swonrock", G.of("""
    ................
    ................
    ................
    ................
    ................
    ......wwww......
    ....wwiiiiw.....
    ...wiiiiiiif....
    ...iiffiifff....
    ..33f222ff21....
    .3332222221211..
    .32222222211211.
    .322223222211211
    32222322221111b1
    2222222221111bb1
    122221111111bbb.
    """))

    # jungle: dark loam with roots under a moss lip; vines hang under overhangs.
    jbase = G(16, 16, "5")
    for s, x, y in [(BUMP_C, 2, 1), (BUMP_A, 11, 5), (BUMP_B, 6, 10), (BUMP_A, 13, 12), (BUMP_B, 1, 8)]:
        jbase.stamp(s.recolor({"6": "5", "5": "K", "7": "6"}), x, y, wrap=True)
    for x, y in [(8, 3), (14, 9), (3, 13)]:
        jbase.stamp(G.of("""
        KK
        """), x, y, wrap=True)
    root = G.of("""
    7.....
    .77...
    ...76.
    .....6
    """)
    write("ground", "jground", jbase)
    j0 = jbase.copy()
    j0.stamp(G.of("""
    .43.
    3322
    .211
    """), 3, 3)
    write("ground", "jground_0", j0)
    j1 = jbase.copy()
    j1.stamp(root, 7, 6, wrap=True)
    write("ground", "jground_1", j1)
    j2 = jbase.copy()
    j2.stamp(root.flip_x(), 2, 9, wrap=True)
    write("ground", "jground_2", j2)
    write("ground", "jground_model", model_from(jbase, 1, 1, jungle_border))
    write("ground", "jback", jbase.recolor({"5": "g", "K": "K", "6": "5", "7": "5", "8": "6"}).recolor({"g": "K"}).recolor({"5": "g"}))
    write("ground", "vines", G.of("""
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    .g.....g...g....
    .G.....g...G..g.
    .hG....G..hG..G.
    ..G...hG...g..g.
    ..g...G....G..h.
    .hG....g...h..G.
    .G.........G....
    .g..........g...
    ................
    """))
    write("ground", "jundeco", G.of("""
    ................
    ................
    .......H........
    ......hH...H....
    ..H...hG..hh....
    ..hh..G...hG..H.
    ...hG.G..hG..hh.
    .H..hGG.hG..hG..
    .hh..gGhG..hG...
    ..hG.gGGg.hG..H.
    ...gGgGgGGg..hG.
    .....ggGgg.ggG..
    ..hGG..gg.GGg...
    ...ggg.mg.gg....
    .......mm.......
    ......mmmm......
    """))

    # moon: grey dust with craters; edges are recomputed when the ground is blown open.
    mbase = moon_base()
    write("ground", "moon", mbase)
    m0 = mbase.copy()
    m0.stamp(CRATER.recolor({"1": "2", "2": "f", "3": "4"}), 2, 8)
    write("ground", "moon_0", m0)
    m1 = mbase.copy()
    m1.stamp(PEBBLE_A.recolor({"5": "f"}), 10, 10)
    write("ground", "moon_1", m1)
    write("ground", "moon_model", model_from(mbase, 1, 1, moon_border))

    # coal: black rock with glinting facets; alternatives come from a wide strip.
    coal = coal_base(3)
    write("ground", "coalground", coal)
    glint = []
    for k in range(3):
        v = coal_base(10 + k)
        r = rnd(20 + k)
        for _ in range(2):
            x, y = r.randrange(1, 15), r.randrange(1, 15)
            v.put(x, y, "S")
            v.put(x + 1, y + 1, "s")
        glint.append(v)
    write("ground", "coalground_wide", hcat(*glint))

    write("ground", "coalwood", G.of("""
    8888888788888887
    7777776577777765
    6666665566666655
    5555555555555555
    .65..........65.
    .65..........65.
    .656........565.
    .65.66....66.65.
    .65...6666...65.
    .65...6556...65.
    .65.66....56.65.
    .6566......6565.
    .665........565.
    .65..........65.
    .65..........65.
    .55..........55.
    """))

    write("ground", "rails", G.of("""
    4444444444444444
    3333333333333333
    2222222222222222
    .11111111111111.
    ...1.....1.....1
    7776657777766577
    6665556666655566
    5555555555555555
    K2K3K1K2K3K1K2K3
    23K213K3122K2312
    1K3221K2132K3K21
    K21K3K2K1K2K21K1
    1K2K1K21K3K1K2K1
    K1K1K1K1K1K1K1K1
    KKK1KKKK1KKKK1KK
    KKKKKKKKKKKKKKKK
    """))

    write("ground", "boulder", G.of("""
    .....333322.....
    ...3344443322...
    ..344444333222..
    .34444333322221.
    .34443332222221.
    3444333222222211
    3443332222222211
    3433322222122211
    3333222221222111
    3332222212222111
    3322222221221111
    .32222222211111.
    .22222222211111.
    ..222222211111..
    ...1111111111...
    .....111111.....
    """))

    # Trees for the background layers: a bark trunk and a leaf canopy with a leafy edge.
    write("ground", "trunk", G.of("""
    ....76656D5D....
    ....76655D5D....
    ....7665DD5D....
    ....76565D5D....
    ....7656655D....
    ....7556655D....
    ....76566D5D....
    ....7656DD5D....
    ....76656D5D....
    ....766565DD....
    ....766565DD....
    ....75665D5D....
    ....7566555D....
    ....76566D5D....
    ....76566D5D....
    ....76656D5D....
    """))
    leaves = G(16, 16, "G")
    leaf = G.of("""
    .hh.
    hGGg
    .gg.
    """)
    for x, y in [(1, 1), (7, 3), (12, 0), (3, 7), (10, 8), (0, 12), (6, 12), (13, 13)]:
        leaves.stamp(leaf, x, y, wrap=True)
    for x, y in [(5, 1), (14, 5), (9, 13), (2, 10)]:
        leaves.put(x, y, "H", wrap=True)
    write("ground", "canopy", leaves)
    write("ground", "canopy_model", model_from(leaves, 1, 1, canopy_border))

    sand = G(16, 16, "7")
    for x, y in [(2, 1), (9, 3), (13, 7), (5, 8), (1, 12), (11, 13), (7, 15), (15, 1)]:
        sand.put(x, y, "6", wrap=True)
        sand.put(x + 1, y, "6", wrap=True)
    for x, y in [(6, 2), (12, 10), (3, 5), (8, 12), (14, 4)]:
        sand.put(x, y, "8", wrap=True)
    for x, y in [(0, 5), (1, 5), (2, 4), (3, 4), (8, 11), (9, 11), (10, 10), (11, 10)]:
        sand.put(x, y, "8", wrap=True)
    write("ground", "sand", sand)


# ---------------------------------------------------------------------------------------------
# brick


def brick_wall(brick_variants, mortar="1", offset=4, seed=1):
    """Running bond of 7 x 3 bricks with one-pixel mortar, rows shifted by offset."""
    g = G(16, 16, mortar)
    r = rnd(seed)
    for row in range(4):
        y = row * 4
        sx = (row % 2) * offset
        for k in range(2):
            x = sx + k * 8
            g.stamp(r.choice(brick_variants), x, y, wrap=True)
    return g


RED_BRICKS = [
    G.of("""
    edddddc
    dcccccc
    ccccaca
    """),
    G.of("""
    edddddc
    dcdcccc
    cccccaa
    """),
    G.of("""
    ddddddc
    dcccccc
    cccccca
    """),
    G.of("""
    eddddcc
    dccccca
    ccacaca
    """),
]

GREY_STONE = G.of("""
4433333
4332222
3322222
3222222
3222221
3222211
2211111
""")
GREY_STONE_B = G.of("""
4333333
3322222
3222322
3222222
3222222
3222221
2111111
""")


def stone_wall(seed):
    g = G(16, 16, "1")
    for row in range(2):
        sx = row * 4
        for k in range(2):
            s = GREY_STONE if (row + k) % 2 == 0 else GREY_STONE_B
            g.stamp(s, sx + k * 8, row * 8, wrap=True)
    return g


def draw_brick():
    redb = brick_wall(RED_BRICKS, seed=4)
    write("brick", "redb", redb)
    r0 = redb.copy()
    r0.stamp(G.of("""
    a...
    .a..
    .aa.
    ...a
    """), 9, 1)
    write("brick", "redb_0", r0)
    r1 = redb.copy()
    r1.stamp(G.of("""
    .1K
    1KK
    """), 4, 8)
    r1.put(3, 10, "a")
    write("brick", "redb_1", r1)
    back = redb.recolor({"e": "a", "d": "a", "c": "D", "a": "K", "1": "K"})
    write("brick", "brickback", back)
    write("brick", "rubble", G.of("""
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    .........ed.....
    ...ed....cca....
    ..dcca..edca..e.
    .edcca1.dcca.dca
    1dcc1ca1cca1dcca
    11111111111K1111
    KKKKKKKKKKKKKKKK
    """))
    greyb = stone_wall(2)
    write("brick", "greyb", greyb)
    g0 = greyb.copy()
    g0.stamp(G.of("""
    1..
    .1.
    .11
    """), 2, 2)
    write("brick", "greyb_0", g0)
    write("brick", "stoneback", greyb.recolor({"4": "2", "3": "1", "2": "1", "1": "K"}))
    gate = greyb.copy()
    for y in (3, 12):
        gate.rect(0, y, 16, 2, "2")
        gate.rect(0, y, 16, 1, "3")
        gate.rect(0, y + 1, 16, 1, "1")
        for x in (3, 12):
            gate.put(x, y, "4")
    gate.rect(7, 6, 2, 4, "K")
    gate.put(7, 6, "1")
    write("brick", "gate", gate)
    shaft = G.of("""
    ..1KKKKKKKKKK1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..1KKKKKKKKKK1..
    """)
    shaft_mid = shaft.copy()
    shaft_mid.p[0] = shaft.p[1][:]
    shaft_mid.p[15] = shaft.p[1][:]
    top = G.of("""
    4444444444444443
    3333333333333332
    2222222222222221
    .11111111111111.
    ..444444444443..
    ..333333333332..
    ..1KKKKKKKKKK1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    """)
    bottom = G.of("""
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..4332332332K1..
    ..1KKKKKKKKKK1..
    ..444444444443..
    ..333333333332..
    .44444444444443.
    4333333333333332
    3222222222222221
    2111111111111111
    1KKKKKKKKKKKKKK1
    """)
    write("brick", "pillar", shaft_mid)
    write("brick", "pillar_model", vcat(top, shaft_mid, bottom))


# ---------------------------------------------------------------------------------------------
# box

def crate_picture(size=16):
    """A wooden crate: a two-pixel frame lit from the top left, vertical planks, a diagonal brace."""
    n = size
    g = G(n, n, "6")
    inner = range(2, n - 2)
    for x in inner:
        k = (x - 2) % 4
        for y in inner:
            g.put(x, y, "7" if k == 0 else ("5" if k == 3 else "6"))
    for y in inner:
        g.put(2, y, "5")  # shadow under the left frame
    for x in inner:
        g.put(x, 2, "5")  # shadow under the top frame
    # Brace from the bottom left to the top right: lit top edge, body, shadow below.
    for i in range(2, n - 2):
        x, y = i, n - 1 - i
        g.put(x, y - 1, "8")
        g.put(x, y, "7")
        g.put(x, y + 1, "6")
        g.put(x, y + 2, "5")
    g.rect(0, 0, n, 2, "7")
    g.rect(0, 0, 2, n, "7")
    g.rect(0, 0, n, 1, "8")
    g.rect(0, 0, 1, n, "8")
    g.rect(n - 2, 1, 2, n - 1, "5")
    g.rect(1, n - 2, n - 1, 2, "5")
    g.rect(n - 1, 1, 1, n - 1, "D")
    g.rect(1, n - 1, n - 1, 1, "D")
    g.put(n - 2, 1, "6")
    g.put(1, n - 2, "6")
    for x, y in [(1, 1), (n - 2, 1), (1, n - 2), (n - 2, n - 2)]:
        g.put(x, y, "3")
    return g


def draw_box():
    crate = crate_picture()
    for x, y in [(2, 2), (13, 2), (2, 13), (13, 13)]:
        crate.put(x, y, "3")
    write("box", "crate", crate)
    c0 = crate.copy()
    c0.stamp(G.of("""
    K...K
    .K.K.
    ..K..
    .K.K.
    K...K
    """), 3, 4, keep="8")
    write("box", "crate_0", c0)
    c1 = crate.copy()
    c1.stamp(G.of("""
    .K..
    K5K.
    ..KK
    """), 9, 9)
    write("box", "crate_1", c1)

    write("box", "metalbox", G.of("""
    4444444444444443
    4333333333333332
    4343222222223432
    4332222222222232
    4322333333331232
    4323222222221232
    4323222222221232
    4323222222221232
    4323222222221232
    4323222222221232
    4323222222221232
    4322111111111232
    4322222222222232
    4343222222223412
    4222222222222221
    3111111111111111
    """))
    write("box", "ammobox", G.of("""
    qqqqqqqqqqqqqqqn
    qnnnnnnnnnnnnnnm
    qn3nnnnnnnnnn3nm
    qnnnnnnnnnnnnnnm
    qnnnnnyynnnnnnnm
    qnnnnyYOnnnnnnnm
    qnnnnyOOnyynnnnm
    qnnnnyOOyYOnnnnm
    qnnnn7OOyOOnnnnm
    qnnnn7OOyOOnnnnm
    qnnnn755yOOnnnnm
    qnnnnnnn755nnnnm
    mmmmmmmmmmmmmmmm
    qn3nnnnnnnnnn3nm
    qnnnnnnnnnnnnnnm
    nmmmmmmmmmmmmmmm
    """))
    write("box", "healthbox", G.of("""
    wwwwwwwwwwwwwwwi
    wiiiiiiiiiiiiiif
    wi3iiiiiiiiii3if
    wiiiiiooooiiiiif
    wiiiiiOoorriiiif
    wiiiiiOoorriiiif
    wiiOOOOoooooorif
    wiiOooooooooorif
    wiiOoooooooorrif
    wiiirrrooorrrrif
    wiiiiiOoorriiiif
    wiiiiiOoorriiiif
    wiiiiirrrrriiiif
    wi3iiiiiiiiii3if
    wiiiiiiiiiiiiiif
    iffffffffffffff1
    """))
    big = crate_picture(32)
    write("box", "bigcrate", big)

    write("box", "cage", G.of("""
    2222222222222221
    3444444444444432
    3211211211211211
    32K1KK1KK1KK1K12
    32K1KK1KK1KK1K12
    32K1KK1KK1KK1K12
    32K1hK1KK1hK1K12
    32K1HK1KK1HK1K12
    32K1KK1KK1KK1K12
    32K1KK1gg1KK1K12
    32K1KK1KK1KK1K12
    32K1KK1KK1KK1K12
    32K1KK1KK1KK1K12
    3211211211211211
    3444444444444432
    2111111111111111
    """))


# ---------------------------------------------------------------------------------------------
# explosion


def draw_explosion():
    write("explosion", "tnt", G.of("""
    .........y......
    ........Y.......
    ........7.......
    ........7.......
    ...doddodddo....
    ..dooodoodooo...
    ..ooroooroooro..
    ..ooroooroooro..
    ..kkkkkkkkkkkk..
    ..yyYyyyyyyyy7..
    ..kkkkkkkkkkkk..
    ..ooroooroooro..
    ..ooroooroooro..
    ..ooroooroooro..
    ..ooroooroooro..
    ..rrrrrrrrrrrr..
    """))
    write("explosion", "barrel", G.of("""
    ...2344443332...
    ..234444333221..
    ..122222222221..
    .doooooooooorra.
    .dOoooooooooora.
    .dOoooooooooora.
    .yykkyykkyykkya.
    .kkyykkyykkyyka.
    .dOoooooooooora.
    .dOoooooooooora.
    .2333333332222a.
    .dOoooooooooora.
    .dOoooooooooora.
    .dOoooooooooora.
    .rroooooooorrra.
    ..aaaaaaaaaaaa..
    """).sub(0, 0, 16, 16))
    write("explosion", "mine", G.of("""
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    .......oo.......
    .......Oo.......
    ....2443332.....
    ...244333222....
    ..12222222211...
    .K11111111111K..
    """))


# ---------------------------------------------------------------------------------------------
# house


def beam_border(g, src, x, y, dl, dr, dt, db):
    """A timber frame around a wall: posts at the sides, a beam on top, a sill at the bottom."""
    d = min(dl, dr, dt, db)
    if d > 2:
        return
    if dt <= 2 and dt <= min(dl, dr):
        g.put(x, y, "8" if dt == 0 else ("7" if dt == 1 else "5"))
    elif db <= 2 and db <= min(dl, dr):
        g.put(x, y, "7" if db == 2 else ("6" if db == 1 else "5"))
    elif dl <= 2:
        g.put(x, y, "7" if dl == 0 else ("6" if dl == 1 else "5"))
    else:
        g.put(x, y, "6" if dr == 2 else ("5" if dr == 1 else "D"))


def draw_house():
    wall = G(16, 16, "6")
    for x, y in [(3, 2), (11, 5), (6, 9), (14, 12), (1, 13), (9, 1)]:
        wall.put(x, y, "5", wrap=True)
    for x, y in [(4, 2), (12, 5), (7, 9), (2, 13)]:
        wall.put(x, y, "7", wrap=True)
    wall = wall.recolor({"6": "a", "5": "D", "7": "c"})
    # Siding boards every four rows.
    for y in (3, 7, 11, 15):
        for x in range(16):
            wall.put(x, y, "D")
    write("house", "wall", wall)
    write("house", "wall_model", model_from(wall, 1, 1, beam_border))
    w0 = wall.copy()
    w0.stamp(G.of("""
    D...
    .D..
    .DD.
    ...D
    ...D
    """), 6, 4)
    write("house", "wall_0", w0)
    write("house", "wood", G.of("""
    6555D6555D6555D5
    5555D5555D5555D5
    5555D5555D5555D5
    5555D5555D5555D5
    555DD5555D5555D5
    5555D5555D5555D5
    5555D5555DD555D5
    5555D5555D5555D5
    5555D5555D5555D5
    6555D5555D5555D5
    5555D5555D555DD5
    5555D5555D5555D5
    5555D6555D5555D5
    5555D5555D5555D5
    5555D5555D5555D5
    5555D5555D5555D5
    """))
    write("house", "floor", G.of("""
    8888888888888888
    7777777877777777
    6666666766666666
    5555555555555555
    7776666677766666
    6665555566655555
    5555555555555555
    6667777666667777
    5556666555556666
    5555555555555555
    7777666667777666
    6666555556666555
    5555555555555555
    6666667777766666
    5555556666655555
    DDDDDDDDDDDDDDDD
    """))
    # Roof tiles; the ends of a row are cut at a slant (edges from a 48 x 16 model).
    roof = G.of("""
    eedddeedddeedddd
    dddccdddccdddccc
    cccaacccaacccaaa
    aaaaaaaaaaaaaaaa
    dddeedddeedddeed
    cccddcccddcccddc
    aaaccaaaccaaacca
    aaaaaaaaaaaaaaaa
    eedddeedddeedddd
    dddccdddccdddccc
    cccaacccaacccaaa
    aaaaaaaaaaaaaaaa
    dddeedddeedddeed
    cccddcccddcccddc
    aaaccaaaccaaacca
    DDDDDDDDDDDDDDDD
    """)
    write("house", "roof", roof)
    left = roof.copy()
    right = roof.copy()
    for y in range(16):
        for x in range(16):
            if x < 15 - y:
                left.put(x, y, ".")
            if x > y:
                right.put(x, y, ".")
        if 15 - y >= 0:
            left.put(15 - y, y, "e")
        right.put(y, y, "a")
    write("house", "roof_model", hcat(left, roof, right))
    door = G(16, 32, ".")
    door.rect(0, 0, 16, 32, "5")
    door.rect(0, 0, 16, 1, "7")
    door.rect(0, 0, 1, 32, "7")
    door.rect(15, 0, 1, 32, "D")
    door.rect(2, 2, 12, 30, "6")
    door.rect(2, 2, 12, 1, "D")
    door.rect(2, 2, 1, 30, "D")
    for x in (5, 8, 11):
        door.rect(x, 3, 1, 29, "5")
    for x in (3, 6, 9, 12):
        door.rect(x, 3, 1, 29, "7")
    door.rect(3, 8, 10, 1, "5")
    door.rect(3, 22, 10, 1, "5")
    door.put(11, 17, "y")
    door.put(11, 18, "O")
    door.put(12, 17, "Y")
    write("house", "door", door)


# ---------------------------------------------------------------------------------------------
# ladders

WOOD_LADDER = G.of("""
..76........76..
..76........76..
..788888888876..
..776666666656..
..65........65..
..76........76..
..76........76..
..76........76..
..76........76..
..788888888876..
..776666666656..
..65........65..
..76........76..
..76........76..
..76........76..
..76........76..
""")


def draw_ladders():
    write("ladders", "wood", WOOD_LADDER)
    iron = G.of("""
    ..43........43..
    ..43........43..
    ..444444444443..
    ..322222222221..
    ..43........43..
    ..43........43..
    ..43........43..
    ..43........43..
    ..43........43..
    ..43........43..
    ..444444444443..
    ..322222222221..
    ..43........43..
    ..43........43..
    ..43........43..
    ..43........43..
    """)
    top = iron.copy()
    for y in range(4):
        top.p[y] = list("................")
    top.p[0] = list("...33......33...")
    top.p[1] = list("..4..3....4..3..")
    top.p[2] = list("..4..3....4..3..")
    top.p[3] = list("..43.3....43.3..")
    bottom = iron.copy()
    bottom.p[14] = list(".2433......2433.")
    bottom.p[15] = list(".1111......1111.")
    write("ladders", "iron", iron)
    write("ladders", "iron_model", vcat(top, iron, bottom))
    write("ladders", "rope", G.of("""
    ...8........8...
    ..7.........7...
    ...8........8...
    ..7.........7...
    ..87777777777...
    ..766666666658..
    ..75........7...
    ...8........8...
    ..7.........7...
    ...8........8...
    ..7.........7...
    ...8........8...
    ..87777777777...
    ..766666666658..
    ..75........7...
    ...8........8...
    """))


# ---------------------------------------------------------------------------------------------
# brige


def draw_brige():
    write("brige", "bambo", G.of("""
    qqqnqqqqqqqnqqqq
    nnnmnnnnnnnmnnnn
    nnnmnnnnnnnmnnnn
    mmmmmmmmmmmmmmmm
    qqqqqqqnqqqqqqqn
    nnnnnnnmnnnnnnnm
    nnnnnnnmnnnnnnnm
    mmmmmmmmmmmmmmmm
    ..7.......7.....
    ..6.......6.....
    ..7.......7.....
    .6.6.....6.6....
    6...6...6...6...
    .....6.6.....6.6
    ......6.......6.
    ................
    """))
    ironb = G.of("""
    eeeeeeeeeeeeeeee
    dddddddddddddddd
    cccccccccccccccc
    aaaaaaaaaaaaaaaa
    .dc.........dc..
    ..dc.......dc...
    ...dc.....dc....
    ....dc...dc.....
    .....dc.dc......
    ......dcc.......
    .....dc.dc......
    ....dc...dc.....
    eeeeeeeeeeeeeeee
    dddddddddddddddd
    cccccccccccccccc
    aaaaaaaaaaaaaaaa
    """)
    write("brige", "ironb", ironb)
    plate = G.of("""
    eeeeeeeeeeeeeeee
    ddddddddddddddda
    dc3ccccccccc3cca
    dcccccccccccccca
    dcccccccccccccca
    dcccccccccccccca
    dcccccccccccccca
    dc3ccccccccc3cca
    dcccccccccccccca
    dcccccccccccccca
    dcccccccccccccca
    dcccccccccccccca
    dc3ccccccccc3cca
    dcccccccccccccca
    dcccccccccccccca
    aaaaaaaaaaaaaaaa
    """)
    left = ironb.copy()
    left.stamp(plate.sub(0, 0, 6, 16), 0, 0)
    for y in range(16):
        left.put(5, y, "a")
    right = ironb.copy()
    right.stamp(plate.sub(10, 0, 6, 16), 10, 0)
    for y in range(16):
        right.put(10, y, "d")
    write("brige", "ironb_model", hcat(left, ironb, right))
    write("brige", "cran", lattice_h())
    v = lattice_v()
    write("brige", "cranv", v)
    top = v.copy()
    top.stamp(G.of("""
    YYYYYYYYYYYYYYYY
    yyyyyyyyyyyyyyyy
    OOOOOOOOOOOOOOOO
    5555555555555555
    """), 0, 0)
    bottom = v.copy()
    bottom.stamp(G.of("""
    YYYYYYYYYYYYYYYY
    yyyyyyyyyyyyyyyy
    3333333333333333
    2222222222222222
    1111111111111111
    """), 0, 11)
    write("brige", "cranv_model", vcat(top, v, bottom))
    write("brige", "plank", G.of("""
    8887888878888788
    7776777767777677
    6665666656666566
    5555555555555555
    .5....5....5....
    ..5..5.5..5.5..5
    ...55...55...55.
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    ................
    """))


def lattice_h():
    g = G(16, 16, ".")
    g.rect(0, 0, 16, 1, "Y")
    g.rect(0, 1, 16, 1, "y")
    g.rect(0, 2, 16, 1, "O")
    g.rect(0, 13, 16, 1, "y")
    g.rect(0, 14, 16, 1, "O")
    g.rect(0, 15, 16, 1, "7")
    for k in range(10):
        y = 3 + k
        g.put(k * 16 // 10, y, "y")
        g.put(k * 16 // 10 + 1, y, "O")
        g.put(15 - k * 16 // 10, y, "y")
        g.put(14 - k * 16 // 10, y, "7")
    return g


def lattice_v():
    g = G(16, 16, ".")
    g.rect(0, 0, 1, 16, "Y")
    g.rect(1, 0, 1, 16, "y")
    g.rect(2, 0, 1, 16, "O")
    g.rect(13, 0, 1, 16, "y")
    g.rect(14, 0, 1, 16, "O")
    g.rect(15, 0, 1, 16, "7")
    for k in range(10):
        x = 3 + k
        g.put(x, k * 16 // 10, "y")
        g.put(x, k * 16 // 10 + 1, "O")
        g.put(x, 15 - k * 16 // 10, "y")
        g.put(x, 14 - k * 16 // 10, "7")
    return g


# ---------------------------------------------------------------------------------------------
# Marker tiles (the editor shows them; the game never draws logic tiles).



def glyphs(g, text, x, y, c):
    for ch in text:
        bits = tw.LABEL_FONT[ch]
        for j in range(5):
            for i in range(3):
                if bits[j * 3 + i] == "1":
                    g.put(x + i, y + j, c)
        x += 4


def marker(ramp, text="", icon=None):
    """A bevelled plate (ramp: light, base, dark, ink) holding up to three glyphs or an icon."""
    light, base, dark, ink = ramp
    g = G(16, 16, ".")
    g.rect(1, 1, 14, 14, base)
    g.rect(1, 1, 14, 1, light)
    g.rect(1, 1, 1, 14, light)
    g.rect(1, 14, 14, 1, dark)
    g.rect(14, 1, 1, 14, dark)
    g.rect(0, 1, 1, 14, ink)
    g.rect(15, 1, 1, 14, ink)
    g.rect(1, 0, 14, 1, ink)
    g.rect(1, 15, 14, 1, ink)
    if icon is not None:
        g.stamp(icon, (16 - icon.w) // 2, (16 - icon.h) // 2)
    if text:
        w = 4 * len(text) - 1
        glyphs(g, text, (16 - w) // 2 + (1 if len(text) == 2 else 0), 6, ink)
        glyphs(g, text, (16 - w) // 2 - 1 + (1 if len(text) == 2 else 0), 5, "w")
    return g


GREEN = ("H", "h", "G", "g")
VIOLET = ("V", "V", "v", "k")
RED = ("O", "o", "r", "k")
YELLOW = ("Y", "y", "O", "5")
TEAL = ("x", "u", "t", "k")
GREY = ("4", "3", "2", "1")
BLUE = ("S", "s", "B", "b")

ARROW_DOWN = G.of("""
.kkkk.
.kYYk.
kkYYkk
kYYYYk
.kYYk.
..kk..
""")


def arrow(direction):
    a = ARROW_DOWN
    if direction == "down":
        return a
    if direction == "up":
        g = a.copy()
        g.p = g.p[::-1]
        return g
    t = G(a.h, a.w)
    for y in range(a.h):
        for x in range(a.w):
            t.p[x][y] = a.p[y][x]
    if direction == "right":
        return t
    return t.flip_x()


def coin_frames():
    """A gold coin turning: eight frames, widths 12, 10, 6, 2, 6, 10, 12 and full face."""
    frames = []
    for wdt in (12, 10, 6, 2, 2, 6, 10, 12):
        g = G(16, 16, ".")
        x0 = 8 - wdt // 2
        for y in range(2, 14):
            dy = abs(y - 7.5)
            span = wdt if dy < 4.5 else (wdt - 2 if dy < 5.5 else wdt - 4)
            if span <= 0:
                span = 1 if wdt <= 2 else 0
            sx = 8 - span // 2
            for x in range(sx, sx + span):
                c = "y"
                if x == sx or y in (2, 3) and x < 8:
                    c = "Y"
                if x == sx + span - 1 or y == 13:
                    c = "O"
                g.put(x, y, c)
        if wdt >= 10:
            g.rect(7, 5, 2, 6, "O")
            g.rect(7, 5, 1, 6, "Y")
        g.put(x0, 2, ".")
        frames.append(g)
    return frames


def lava_frames():
    """The acid's waves and bubbles in the fire colours: molten rock that takes any body."""
    swap = {"H": "Y", "h": "y", "G": "O", "g": "o"}
    frames = []
    for a in acid_frames():
        g = G(16, 16, ".")
        for y in range(16):
            for x in range(16):
                c = a.get(x, y)
                g.put(x, y, swap.get(c, c))
        frames.append(g)
    return frames


def acid_frames():
    frames = []
    for f in range(12):
        g = G(16, 16, ".")
        for x in range(16):
            h = 5 + round(1.2 * math.sin((x + f * 4 / 3) * 2 * math.pi / 16))
            for y in range(h, 16):
                c = "G" if y > h + 1 else ("H" if y == h else "h")
                if y >= 12:
                    c = "g"
                g.put(x, y, c)
        for bx, phase in ((3, 0), (10, 5), (7, 9)):
            t = (f - phase) % 12
            if t < 6:
                y = 14 - 2 * t
                g.put(bx, y, "H")
                if t > 1:
                    g.put(bx + 1, y + 1, "h")
            elif t == 6:
                g.put(bx - 1, 4, "H")
                g.put(bx + 1, 4, "H")
        frames.append(g)
    return frames


def fire_frames():
    frames = []
    for f in range(8):
        g = G(16, 16, ".")
        for x in range(1, 15):
            top = 4 + round(3 * abs(math.sin((x * 0.9 + f * 0.8)))) + round(2 * abs(math.sin(x * 0.37 + f * 1.7)))
            for y in range(top, 16):
                d = y - top
                c = "r" if d < 1 else ("o" if d < 3 else ("O" if d < 6 else "y"))
                if y > 13 and c == "y":
                    c = "Y"
                g.put(x, y, c)
        for k in range(2):
            x = (3 + 5 * k + f * 2) % 14 + 1
            y = 3 - (f + k) % 3
            g.put(x, y, "O")
        frames.append(g)
    return frames


def conveyor_frames():
    frames = []
    for f in range(4):
        g = G(16, 16, "2")
        g.rect(0, 0, 16, 1, "1")
        g.rect(0, 1, 16, 3, "K")
        for x in range(16):
            if (x + f * 2) % 8 in (0, 1):
                g.put(x, 2, "y")
                g.put(x + 1, 1, "y")
                g.put(x + 1, 3, "y")
        g.rect(0, 4, 16, 1, "1")
        g.rect(0, 5, 16, 9, "2")
        for cx in (3, 12):
            g.stamp(G.of("""
            .33.
            3442
            3422
            .21.
            """), cx - 2, 7)
            spoke = [(0, 0), (1, 0), (1, 1), (0, 1)][f]
            g.put(cx - 1 + spoke[0], 8 + spoke[1], "1")
        g.rect(0, 5, 16, 1, "3")
        g.rect(0, 14, 16, 1, "1")
        g.rect(0, 15, 16, 1, "K")
        g.rect(0, 4, 1, 12, "3")
        g.rect(15, 4, 1, 12, "1")
        frames.append(g)
    return frames


def lift_frames():
    frames = []
    for f in range(6):
        g = G(16, 16, ".")
        for k, (x, ph) in enumerate([(3, 0), (7, 3), (11, 1), (5, 4), (13, 2), (9, 5)]):
            y = (15 - ((f + ph) * 16 // 6)) % 16
            g.put(x, y, "x" if k % 2 else "u")
            g.put(x, (y + 1) % 16, "t")
        frames.append(g)
    return frames


def draw_bodybits():
    write("bodybits", "apoint", marker(GREEN, icon=G.of("""
    ..kkk...
    .kwwwk..
    .kwwwk..
    ..kwk...
    .kwwwk..
    kwwwwwk.
    .kwwwk..
    .kwkwk..
    """)))
    write("bodybits", "prefableveler", marker(VIOLET, "p"))
    for own, text, ramp in [("pzombie", "nz", RED), ("pfido", "fi", RED), ("pshaun", "sh", RED),
                            ("pvanjaz", "va", RED), ("pmariozi", "ma", RED), ("pciv", "ci", BLUE),
                            ("pgoose", "go", YELLOW), ("pturret", "t1", RED), ("proto", "ro", RED)]:
        write("bodybits", own, marker(ramp, text))
    write("bodybits", "spikebase", G.of("""
    4444444444444443
    4333333333333332
    432KKKKKKKKKK232
    432K11111111K232
    432K1KKKKKK1K232
    432K1K....K1K232
    432K1KKKKKK1K232
    432K11111111K232
    432KKKKKKKKKK232
    4333333333333332
    43o3333333333o32
    4333333333333332
    4322222222222232
    4343434343434342
    4222222222222221
    3111111111111111
    """))
    write("bodybits", "lever", G.of("""
    ................
    ................
    ................
    ................
    ...........oo...
    ..........oOor..
    ..........oorr..
    .........43rr...
    ........43......
    .......43.......
    ......43........
    .....43.........
    ...2444443......
    ..244333332.....
    ..322222221.....
    ..111111111.....
    """))
    write("bodybits", "win", G.of("""
    ................
    ...yyyyyyyyy....
    ..YyYyyyyyyyO...
    .y.YyyyyyyyO.y..
    .y.YyyyyyyyO.y..
    ..yYyyyyyyyOy...
    ...YyyyyyyyO....
    ....yyyyyyO.....
    .....OyyyO......
    .......yO.......
    .......yO.......
    ......yyOO......
    .....YyyyyO.....
    ....2333333.....
    ....3444442.....
    ....1111111.....
    """))
    flag = G.of("""
    .3..............
    .4oooooooo......
    .4Oooooooor.....
    .4Ooooooorr.....
    .4Ooooooor......
    .4Oooooorr......
    .4rrrrrrr.......
    .4..............
    .4..............
    .4..............
    .4..............
    .4..............
    .4..............
    .4..............
    2321............
    1111............
    """)
    write("bodybits", "chek", flag)
    write("bodybits", "chekdone", flag.recolor({"o": "h", "O": "H", "r": "G"}))
    write("bodybits", "coin", *coin_frames())
    write("bodybits", "gem", G.of("""
    ................
    ................
    ................
    ....bSSSSSb.....
    ...bSwSSssBb....
    ..bSwSSsssBBb...
    ..bBBBBBBBBBb...
    ...bsssssBBb....
    ....bsssBBb.....
    .....bssBb......
    ......bBb.......
    .......b........
    ................
    ................
    ................
    ................
    """))
    write("bodybits", "spikes", G.of("""
    ...4.......4....
    ...4.......4....
    ..443.....443...
    ..432.....432...
    .4432....44321..
    .43322...433221.
    4433221.44332211
    4332221.43322211
    4322221143222211
    2222222222222222
    3333333333333333
    2222222222222222
    2122212221222122
    1111111111111111
    1K111K111K111K11
    KKKKKKKKKKKKKKKK
    """))
    write("bodybits", "thorns", G.of("""
    ................
    ................
    ................
    ................
    ......o.........
    ....g.G...o.....
    ...oGgG..gG.....
    ....gGg.gGgo....
    ..gG.gGgGg......
    .o.gGgGGgG.go...
    ...gGggGGgGg....
    .gGgG.gGgGgGgo..
    ..oggGgGGgGgg...
    .gGgGgGmGgGgGg..
    ..gg.gmmmgg.g...
    .....mmmmmm.....
    """))
    write("bodybits", "acid", *acid_frames())
    write("bodybits", "lava", *lava_frames())
    write("bodybits", "fire", *fire_frames())
    write("bodybits", "spring", G.of("""
    o444444444444443
    o333333333333332
    r111111111111111
    ..2..........2..
    ...4433333344...
    ..2..........2..
    ...4433333344...
    ..2..........2..
    ...4433333344...
    ..2..........2..
    ...4433333344...
    ..2..........2..
    .44444444444443.
    4333333333333332
    3222222222222221
    1111111111111111
    """))
    write("bodybits", "conveyor", *conveyor_frames())
    write("bodybits", "tele", G.of("""
    ................
    ................
    ................
    ................
    ......x..x......
    ....x......x....
    .......x........
    ...x.........x..
    .....x....x.....
    ..x..........x..
    ....x.x..x.x....
    ..uxxxxxxxxxxu..
    .2tuuuuuuuuuut2.
    .433333333333321
    .322222222222221
    1111111111111111
    """))
    write("bodybits", "antigrav", *lift_frames())
    write("bodybits", "gun", G.of("""
    ................
    ................
    .......3........
    ......434.......
    .....nnnnn......
    ....nqqnnnm.....
    ....nqnnnnm.....
    ....nnnnnnm.....
    ....nnnnnnm.....
    .....mmmmm......
    ................
    ....2444443.....
    ....3333332.....
    ....3222221.....
    ....3222221.....
    ...111111111....
    """))
    write("bodybits", "blastmire", G.of("""
    ................
    ......vvvv......
    ....vvVVVVvv....
    ...vVVVxVVVVv...
    ...vVVxxVVVVv...
    ..vVVVVVVVVVVv..
    ..vVVVVVVVVVVv..
    ..vVVVVVVVVVVv..
    ..vVVVVVVVVVvv..
    ...vVVVVVVVVv...
    ...vvVVVVVVvv...
    ....vvvvvvvv....
    ......vvvv......
    ................
    ....2444443.....
    ...111111111....
    """))
    net = G(16, 16, ".")
    for y in range(2, 16):
        for x in range(2, 16):
            if (x + y) % 3 == 0 or (x - y) % 3 == 0:
                net.put(x, y, "4")
    net.rect(0, 0, 16, 2, "o")
    net.rect(0, 0, 16, 1, "O")
    net.rect(0, 0, 2, 16, "o")
    net.rect(0, 0, 1, 16, "O")
    write("bodybits", "ballwin", net)
    crumble = G.of("""
    4444344444443444
    3333233333332333
    3322.22332232322
    3222.22222.22222
    2222.2222.222222
    222.2222.2222221
    2222.2222.222221
    222.22222.222221
    2221.2222.222221
    222.22222.222221
    2222.222.2222221
    222.2222.2222211
    2222.222.2222211
    2221.2221.222111
    2111111111111111
    1111111111111111
    """)
    write("bodybits", "crumble", crumble)
    write("bodybits", "icebox", G.of("""
    wwwwwwwwwwwwwwwS
    wSSSSSSSSSSSSSSs
    wSwwSSSSSSSSSSSs
    wSwSSSSSSSSSSSSs
    wSSSSSSSSSSwSSSs
    wSSSSSSSSSwSSSSs
    wSSSSSSSSwSSSSSs
    wSSSSSSSSSSSSSSs
    wSSSSwSSSSSSSSSs
    wSSSwSSSSSSSSSSs
    wSSwSSSSSSSSSSSs
    wSSSSSSSSSSSSSSs
    wSSSSSSSSSSSSwSs
    wSSSSSSSSSSSwSSs
    wSSSSSSSSSSSSSSs
    Ssssssssssssssss
    """))


# ---------------------------------------------------------------------------------------------
# points (the generator's checkpoint and goal, 2 x 2 cells)


def crystal(light, base, dark, ink):
    g = G(32, 32, ".")
    cx = 16
    for y in range(2, 30):
        if y < 12:
            half = (y - 2) * 9 // 10 + 1
        else:
            half = max(1, (29 - y) * 9 // 17)
        for x in range(cx - half, cx + half):
            if x < cx - half + 1 or y == 2:
                c = light
            elif x < cx:
                c = light if (y < 12 and x < cx - half + 3) else base
            else:
                c = dark if x > cx + half - 3 or y > 20 else base
            g.put(x, y, c)
        g.put(cx - half - 1, y, ink)
        g.put(cx + half, y, ink)
    for y in range(12, 29):
        g.put(cx, y, dark if y > 12 else light)
    g.put(cx, 1, ink)
    g.put(cx - 1, 1, ink)
    g.put(cx, 30, ink)
    for x, y in [(6, 6), (26, 10), (8, 22), (25, 24)]:
        g.put(x, y, "w")
        g.put(x - 1, y, light)
        g.put(x + 1, y, light)
        g.put(x, y - 1, light)
        g.put(x, y + 1, light)
    return g


def portal_frames(bright=True):
    frames = []
    for f in range(4):
        g = G(32, 32, ".")
        for y in range(32):
            for x in range(32):
                dx, dy = x - 15.5, y - 15.5
                r = math.hypot(dx, dy)
                if r > 15:
                    continue
                if r > 12.5:
                    c = "O" if (dx + dy > 0) else "Y"
                    if r > 14.2:
                        c = "5"
                elif r > 11:
                    c = "y" if dx + dy <= 0 else "O"
                elif bright:
                    a = math.atan2(dy, dx) + r / 3.0 - f * math.pi / 2
                    band = (math.sin(a * 2) + 1) / 2
                    c = "v" if band < 0.3 else ("V" if band < 0.75 else "x")
                    if r < 3:
                        c = "w"
                else:
                    c = "K" if (x + y) % 5 else "v"
                g.put(x, y, c)
        frames.append(g)
    return frames


def draw_points():
    write("points", "chekpoint", crystal("e", "o", "r", "a"))
    write("points", "chekdone", crystal("H", "h", "G", "g"))
    write("points", "chekfake", crystal("S", "s", "B", "b"))
    write("points", "winpoint", *portal_frames())
    write("points", "windone", portal_frames(False)[0])
    write("points", "winfake", portal_frames()[1].recolor({"V": "o", "v": "r", "x": "y"}))


# ---------------------------------------------------------------------------------------------
# windows


def window(glass, frame="2"):
    g = G(16, 16, ".")
    g.rect(1, 1, 14, 14, frame)
    g.rect(1, 1, 14, 1, "3")
    g.rect(1, 1, 1, 14, "3")
    g.rect(1, 14, 14, 1, "1")
    g.rect(14, 1, 1, 14, "1")
    g.stamp(glass, 3, 3)
    g.rect(3, 8, 10, 1, frame)
    g.rect(7, 3, 2, 10, frame)
    g.rect(2, 14, 12, 1, "1")
    g.rect(0, 13, 16, 2, "3")
    g.rect(0, 15, 16, 1, "1")
    return g


def draw_windows():
    dark = G(10, 10, "b")
    for k in range(4):
        dark.put(5 + k, k, "B")
        dark.put(6 + k, k, "B")
        dark.put(k, 5 + k, "B")
    write("windows", "swin", window(dark))
    lit = G(10, 10, "y")
    for y in range(10):
        for x in range(10):
            if x + y > 13:
                lit.put(x, y, "O")
    lit.put(1, 1, "Y")
    lit.put(2, 1, "Y")
    lit.put(1, 2, "Y")
    write("windows", "swin_0", window(lit))
    curtain = G(10, 10, "y")
    for y in range(10):
        curtain.put(0, y, "c")
        curtain.put(1, y, "d")
        curtain.put(8, y, "d")
        curtain.put(9, y, "c")
        if y > 2:
            curtain.put(2, y, "c")
            curtain.put(7, y, "c")
    write("windows", "swin_1", window(curtain))
    pane = G(16, 16, "W")
    pane.rect(0, 0, 16, 1, "3")
    pane.rect(0, 15, 16, 1, "1")
    pane.rect(0, 0, 1, 16, "3")
    pane.rect(15, 0, 1, 16, "1")
    for k in range(5):
        pane.put(9 + k, 2 + k, "Q")
        pane.put(10 + k, 2 + k, "Q")
        pane.put(3 + k, 8 + k, "Q")
    pane.put(2, 2, "w")
    write("windows", "glass", pane)
    broken = G(16, 16, ".")
    broken.rect(0, 0, 16, 1, "3")
    broken.rect(0, 15, 16, 1, "1")
    broken.rect(0, 0, 1, 16, "3")
    broken.rect(15, 0, 1, 16, "1")
    broken.stamp(G.of("""
    WWWWW
    WWWW.
    WWQ..
    WW...
    W....
    """), 1, 1)
    broken.stamp(G.of("""
    ...QW
    ....W
    ...WW
    ..WWW
    WWWWW
    """), 10, 10)
    broken.stamp(G.of("""
    WWW
    .WW
    ..W
    """), 12, 1)
    write("windows", "broken", broken)
    big = G(32, 32, ".")
    big.rect(1, 1, 30, 28, "2")
    big.rect(1, 1, 30, 1, "3")
    big.rect(1, 1, 1, 28, "3")
    big.rect(30, 1, 1, 28, "1")
    for px, py in [(3, 3), (17, 3), (3, 16), (17, 16)]:
        big.rect(px, py, 12, 11, "b")
        for k in range(6):
            big.put(px + 5 + k, py + k, "B")
            big.put(px + 6 + k, py + k, "B")
        big.put(px, py, "s")
    big.rect(0, 28, 32, 2, "3")
    big.rect(0, 30, 32, 1, "2")
    big.rect(0, 31, 32, 1, "1")
    write("windows", "bigwin", big)


# ---------------------------------------------------------------------------------------------
# spacex


def hull_border(g, src, x, y, dl, dr, dt, db):
    if dl + dt < 1 or dr + dt < 1 or dl + db < 1 or dr + db < 1:
        g.put(x, y, ".")
        return
    if dt == 0:
        g.put(x, y, "4")
    elif dt == 1:
        g.put(x, y, "x" if 2 <= x % 4 else "u")
    elif dt == 2:
        g.put(x, y, "3")
    elif dl == 0:
        g.put(x, y, "4")
    elif dr == 0:
        g.put(x, y, "1")
    elif db == 0:
        g.put(x, y, "K")
    elif db == 1:
        g.put(x, y, "1")


def draw_spacex():
    hull = G.of("""
    3333333333333332
    3222222222222221
    3242222222224221
    3222222222222221
    3222222222222221
    3222222222222221
    3222222222222221
    1111111111111111
    3333333333333332
    3222222222222221
    3222222222222221
    3222222222222221
    3222222222222221
    3242222222224221
    3222222222222221
    1111111111111111
    """)
    write("spacex", "hull", hull)
    h0 = hull.copy()
    h0.stamp(G.of("""
    1111111
    1tuuut1
    1tuxut1
    1111111
    """), 4, 3)
    write("spacex", "hull_0", h0)
    write("spacex", "hull_model", model_from(hull, 1, 1, hull_border))
    write("spacex", "floor", G.of("""
    4444444444444444
    3333333333333333
    2121212121212121
    1K1K1K1K1K1K1K1K
    2222222222222222
    2KK2KK2KK2KK2KK2
    2K12K12K12K12K12
    2112112112112112
    2222222222222222
    2KK2KK2KK2KK2KK2
    2K12K12K12K12K12
    2112112112112112
    2222222222222222
    3333333333333333
    1111111111111111
    KKKKKKKKKKKKKKKK
    """))
    back = G.of("""
    1111111111111111
    1bbbbbbbbbbbbbbK
    1b2bbbbbbbbbb2bK
    1bbbbbbbbbbbbbbK
    1bbbbbbbbbbbbbbK
    1bbbbbbbbbbbbbbK
    1bbbbbbbbbbbbbbK
    1bbbbbbbbbbbbbbK
    1bbbbbbbbbbbbbbK
    1bbbbbbbbbbbbbbK
    1bbbbbbbbbbbbbbK
    1bbbbbbbbbbbbbbK
    1bbbbbbbbbbbbbbK
    1b2bbbbbbbbbb2bK
    1bbbbbbbbbbbbbbK
    KKKKKKKKKKKKKKKK
    """).recolor({"b": "K", "1": "1", "2": "1"})
    write("spacex", "back", back)
    frames = []
    for f in range(6):
        g = back.copy()
        glow = [("t", "t"), ("u", "t"), ("x", "u"), ("w", "x"), ("x", "u"), ("u", "t")][f]
        g.stamp(G.of("""
        .KKKK.
        K1111K
        K1ab1K
        K1bb1K
        K1111K
        .KKKK.
        """).recolor({"a": glow[0], "b": glow[1]}), 5, 4)
        frames.append(g)
    write("spacex", "light", *frames)
    write("spacex", "pipe", G.of("""
    ................
    ................
    ................
    4444444444444444
    3333333333333333
    3333333333333333
    2222222222222222
    2222222222222222
    1111111111111111
    ..1K......1K....
    ..1K......1K....
    ..1K......1K....
    ..1K......1K....
    ..1K......1K....
    ..1K......1K....
    ..1K......1K....
    """).recolor({"4": "3", "3": "2", "2": "1", "1": "K"}))
    write("spacex", "window", G.of("""
    3333333333333332
    32222222222222K1
    32kkkkkkkkkkkk21
    32kkkkkwkkkkkk21
    32kkkkkkkkkkkk21
    32kwkkkkkkkskk21
    32kkkkkkkkkkkk21
    32kkkkkkkkkkkk21
    32kkkkskkkkkkk21
    32kkkkkkkkkkwk21
    32kkkkkkkkkkkk21
    32kskkkkkkkkkk21
    32kkkkkkkkskkk21
    32kkkkkkkkkkkk21
    322222222222K221
    1111111111111111
    """))
    write("spacex", "crate", G.of("""
    4444444444444443
    4333333333333332
    43tuxutuxutuxu32
    4333333333333332
    4322222222222232
    4322222222222232
    4322222222222232
    43222y22222O2232
    43222yO222OO2232
    4322222222222232
    4322222222222232
    4322222222222232
    4333333333333332
    43tuxutuxutuxu32
    4333333333333332
    3111111111111111
    """))


# ---------------------------------------------------------------------------------------------
# bblogic (rule tiles: never drawn in a game)


def draw_bblogic():
    for own, d in [("elvdown", "down"), ("elvup", "up"), ("elvleft", "left"), ("elvright", "right")]:
        write("bblogic", own, marker(YELLOW, icon=arrow(d).recolor({"Y": "w"})))
    write("bblogic", "elvstop", marker(RED, icon=G.of("""
    kkkkkk
    kwwwwk
    kwwwwk
    kwwwwk
    kwwwwk
    kkkkkk
    """)))
    write("bblogic", "brail&rail", marker(GREY, icon=G.of("""
    ..k..k..
    .kwkkwk.
    kwwwwwwk
    .kwkkwk.
    ..k..k..
    """)))
    write("bblogic", "zzzgravi98", marker(VIOLET, "g9"))
    write("bblogic", "gravlow", marker(VIOLET, "g3"))
    write("bblogic", "gravhigh", marker(VIOLET, "g24"))
    write("bblogic", "trigkill", marker(RED, "ka"))
    write("bblogic", "trigtime", marker(RED, "kt"))
    write("bblogic", "trigscore", marker(GREEN, "+1"))
    write("bblogic", "globaltop", marker(TEAL, "gt"))
    write("bblogic", "hardall", marker(TEAL, "h0"))


# ---------------------------------------------------------------------------------------------
# mp (the ground of the "nine" world) and apmb (decals placed during play)


def draw_mp():
    write("mp", "ground", G.of("""
    VVVVVVVVVVVVVVVv
    VxVVVVVVVVVVVVvk
    VVVVVVVVVVVVVVvk
    VVVvvVVVVVVVVVvk
    VVVVvVVVVVVvVVvk
    VVVVVVVVVVvvVVvk
    VVVVVVVVVVVVVVvk
    vvvvvvvvvvvvvvvk
    VVVVVVVvVVVVVVVv
    VVVVVVVkVxVVVVVV
    VVVVVVVkVVVVVVVV
    VVVvVVVkVVVVVVvV
    VVvvVVVkVVVVVvvV
    VVVVVVVkVVVVVVVV
    VVVVVVVkVVVVVVVV
    vvvvvvvkvvvvvvvv
    """))


def draw_apmb():
    write("apmb", "bld", G.of("""
    ................
    ................
    ................
    ................
    ................
    ......o.........
    ...o.......o....
    .....oo..o......
    ..roooooorooo...
    .rrooorrooorr...
    ..r.rr..r..r....
    ....r......r....
    ....r...........
    ................
    ................
    ................
    """))


GROUPS = {
    "ground": draw_ground,
    "brick": draw_brick,
    "box": draw_box,
    "explosion": draw_explosion,
    "house": draw_house,
    "ladders": draw_ladders,
    "brige": draw_brige,
    "bodybits": draw_bodybits,
    "points": draw_points,
    "windows": draw_windows,
    "spacex": draw_spacex,
    "bblogic": draw_bblogic,
    "mp": draw_mp,
    "apmb": draw_apmb,
}


def main(argv):
    names = argv[1:] or list(GROUPS)
    for n in names:
        GROUPS[n]()
    print("wrote %d pictures" % len(WRITTEN))


if __name__ == "__main__":
    main(sys.argv)
