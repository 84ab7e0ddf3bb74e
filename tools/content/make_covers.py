#!/usr/bin/env python3
"""Draws the season covers, content/Data/Textures/Covers/covers (the cards of the season screen).

    python3 tools/content/make_covers.py            # writes the movie and its grids
    python3 tools/content/make_covers.py --check    # exits with 1 when the written files differ
    python3 tools/content/make_covers.py --sheet /tmp/covers.png   # also writes a review sheet (3x)

Scene "smallx" holds one frame a season and language, labelled "<season>_ensmall" and
"<season>_rusmall": a view of the season's world under a title plate that names the season in
that language. The converter writes the scene name only for a movie of several scenes, so a
second scene, "back", holds the plain card back. The titles are set in the menu's own pixel font
(content/Data/Font/pixomamoder.glyphs.txt), so they read like the labels below them.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib as A  # noqa: E402
from artlib import Grid  # noqa: E402

OUT = os.path.join(A.CONTENT, "Data", "Textures", "Covers")
FONT = os.path.join(A.CONTENT, "Data", "Font", "pixomamoder.glyphs.txt")
HEADER = "<!-- Written by tools/content/make_covers.py; change the script, not this file. -->"

W, H = 88, 96  # a cover, in menu units; the play button (80 wide) sits on its lower part
PLATE_H = 22  # the title plate at the top

# Every season the season screen can list, with its title in each language and its world.
SEASONS = [
    ("herocon", "hero con", "геройкон", "city"),
    ("QUICKpackone", "pack one", "пак один", "snow"),
    ("QUICKjungle", "jungle", "джунгли", "jungle"),
    ("QUICKgamezorium", "gamezorium", "геймзориум", "arcade"),
    ("QUICKodyssey", "odyssey", "одиссея", "moon"),
    ("MyMaps", "my maps", "мои карты", "plan"),
    ("editor", "editor", "редактор", "works"),
]


# ----- the pixel font -----------------------------------------------------------------------------


def read_font():
    glyphs, name, rows = {}, None, []
    with open(FONT, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.startswith("glyph "):
                if name is not None:
                    glyphs[name] = rows
                key = line[6:]
                name = chr(int(key[2:], 16)) if key.startswith("U+") else key
                rows = []
            elif name is not None and line and not line.startswith("#"):
                rows.append(line)
    if name is not None:
        glyphs[name] = rows
    return glyphs


GLYPHS = read_font()


def text_width(text, scale):
    return sum((len(GLYPHS[ch][0]) + 1) * scale for ch in text) - scale


def draw_text(g, text, x, y, colour, scale):
    for ch in text:
        rows = GLYPHS[ch]
        for j, row in enumerate(rows):
            for i, c in enumerate(row):
                if c != ".":
                    for sy in range(scale):
                        for sx in range(scale):
                            g.set(x + i * scale + sx, y + j * scale + sy, colour)
        x += (len(rows[0]) + 1) * scale


# ----- drawing helpers ----------------------------------------------------------------------------


def rect(g, x, y, w, h, c):
    for j in range(y, y + h):
        for i in range(x, x + w):
            g.set(i, j, c)


def bands(g, top, bottom, colours):
    """Horizontal sky bands from top to bottom, a dither row between two bands."""
    n = len(colours)
    for y in range(top, bottom):
        k = (y - top) * n // max(1, bottom - top)
        c = colours[k]
        edge = (y - top) * n % max(1, bottom - top) < n and k > 0
        for x in range(W):
            g.set(x, y, colours[k - 1] if edge and (x + y) % 2 else c)


def hills(g, base, amp, period, ramp, seed, phase=0):
    """A rolling ridge from the row `base` down to the bottom, shaded as one mass."""
    noise = A.Noise(seed)
    m = set()
    for x in range(W):
        wave = amp * (0.5 + 0.5 * math.sin((x + phase) * 6.2832 / period))
        top = int(base - wave - noise.at(x // 3) * 2)
        for y in range(top, H):
            m.add((x, y))
    A.shade(m, ramp, g, light_only=True)
    return m


def stars(g, count, seed, bottom, c="w"):
    noise = A.Noise(seed)
    for k in range(count):
        x = int(noise.at(k, 1) * W)
        y = PLATE_H + int(noise.at(k, 2) * (bottom - PLATE_H))
        g.set(x, y, c if noise.at(k, 3) > 0.3 else "4")


# ----- the worlds ---------------------------------------------------------------------------------


def city(g):
    bands(g, PLATE_H, 70, ["K", "v", "V", "E"])
    noise = A.Noise(7)
    x = 0
    k = 0
    while x < W:
        w = 10 + int(noise.at(k) * 9)
        h = 22 + int(noise.at(k, 1) * 30)
        top = 84 - h
        rect(g, x, top, w - 1, H - top, "1" if k % 2 else "K")
        rect(g, x, top, 1, H - top, "2")
        for wy in range(top + 3, 82, 4):
            for wx in range(x + 2, x + w - 3, 3):
                if noise.at(wx, wy) > 0.45:
                    g.set(wx, wy, "y" if noise.at(wx, wy, 1) > 0.3 else "O")
        x += w
        k += 1
    rect(g, 0, 84, W, H - 84, "2")
    rect(g, 0, 84, W, 1, "3")
    for bx in range(0, W, 16):  # the destructible street tiles
        rect(g, bx, 85, 1, 11, "1")
    hero(g, 30, 71, "B", "P")


def snow(g):
    bands(g, PLATE_H, 64, ["b", "B", "s", "S"])
    noise = A.Noise(11)
    for k in range(18):  # falling flakes
        g.set(int(noise.at(k) * W), PLATE_H + int(noise.at(k, 1) * 40), "w")
    hills(g, 66, 8, 60, "fiww", 3)
    for tx in (8, 22, 61, 75):  # pines
        h = 16 + int(noise.at(tx) * 8)
        for j in range(h):
            half = (j * 5) // h
            rect(g, tx - half, 78 - h + j, 2 * half + 1, 1, "g" if j % 4 else "G")
        g.set(tx, 78 - h, "w")
        rect(g, tx, 78, 1, 3, "5")
    hills(g, 84, 3, 40, "fiww", 5, 10)
    hero(g, 40, 72, "o", "P")


def jungle(g):
    bands(g, PLATE_H, 60, ["t", "u", "h", "H"])
    A.shade(A.ellipse_mask(68, 36, 7, 7), "Oyyy", g)  # the sun
    hills(g, 58, 10, 50, "gGhn", 2)
    noise = A.Noise(5)
    for vx in range(4, W, 11):  # hanging vines
        ln = 10 + int(noise.at(vx) * 20)
        for j in range(ln):
            g.set(vx + (j // 6) % 2, PLATE_H + j, "g" if j % 3 else "G")
        g.set(vx, PLATE_H + ln, "h")
    hills(g, 76, 5, 30, "gGhH", 9, 7)
    rect(g, 0, 86, W, H - 86, "5")
    rect(g, 0, 86, W, 1, "6")
    for bx in range(0, W, 8):
        g.set(bx + 3, 90, "6")
    hero(g, 20, 73, "m", "p")


def arcade(g):
    bands(g, PLATE_H, 80, ["k", "K", "v"])
    for y in range(60, H, 4):  # a floor grid running away
        rect(g, 0, y, W, 1, "t")
    for x in range(-40, W + 40, 10):
        for y in range(60, H):
            g.set(x + (x - W // 2) * (y - 60) // 30, y, "t")
    for mx, c in ((10, "u"), (34, "E"), (58, "V")):  # cabinets
        rect(g, mx, 42, 18, 30, "1")
        rect(g, mx + 1, 43, 16, 28, "2")
        rect(g, mx + 3, 46, 12, 10, c)
        rect(g, mx + 4, 47, 3, 2, "x")
        rect(g, mx + 3, 60, 12, 3, "K")
        g.set(mx + 6, 61, "o")
        g.set(mx + 10, 61, "y")
        rect(g, mx, 42, 18, 1, "3")
    stars(g, 10, 21, 40, "x")
    hero(g, 40, 76, "u", "P")


def moon(g):
    rect(g, 0, PLATE_H, W, H - PLATE_H, "k")
    stars(g, 30, 4, 70)
    A.shade(A.ellipse_mask(18, 36, 8, 8), "bBsS", g)  # the home planet
    for (x, y) in A.ellipse_mask(20, 34, 3, 2):
        g.set(x, y, "G")
    m = hills(g, 70, 4, 70, "1234", 8)
    for cx, cy, r in ((20, 80, 5), (54, 76, 4), (74, 88, 6), (40, 90, 3)):  # craters
        for (x, y) in A.ellipse_mask(cx, cy, r, r * 0.5):
            if (x, y) in m:
                g.set(x, y, "1" if y < cy else "3")
    hero(g, 58, 58, "i", "P")


def plan(g):
    rect(g, 0, PLATE_H, W, H - PLATE_H, "B")
    for x in range(0, W, 8):
        rect(g, x, PLATE_H, 1, H - PLATE_H, "s")
    for y in range(PLATE_H, H, 8):
        rect(g, 0, y, W, 1, "s")
    for (bx, by, c) in ((8, 70, "c"), (16, 70, "c"), (24, 70, "6"), (48, 54, "2"), (56, 54, "2"), (64, 78, "G")):
        tile(g, bx, by, c)
    for x in range(40, 72):  # a dashed selection
        if x % 4 < 2:
            g.set(x, 50, "w")
            g.set(x, 86, "w")
    hero(g, 14, 57, "B", "P")


def works(g):
    bands(g, PLATE_H, 72, ["5", "6", "7"])
    for k in range(0, W + 20, 8):  # the hazard stripes of a site fence
        for j in range(8):
            g.set(k - j, 80 + j, "y" if (k // 8) % 2 else "k")
    rect(g, 0, 88, W, H - 88, "1")
    for (bx, by, c) in ((10, 64, "c"), (18, 64, "c"), (14, 56, "6"), (60, 64, "2"), (68, 64, "6"), (68, 56, "c")):
        tile(g, bx, by, c)
    rect(g, 40, 30, 2, 42, "O")  # a crane
    rect(g, 26, 30, 46, 2, "O")
    rect(g, 66, 32, 1, 14, "2")
    rect(g, 64, 46, 5, 2, "3")


def tile(g, x, y, c):
    ramp = {"c": "acde", "6": "5678", "2": "1234", "G": "gGhH"}[c]
    A.shade(A.rect_mask(x, y, 8, 8), ramp, g)


def hero(g, x, y, body, skin):
    """A tiny hero standing on the ground, in the game's colours."""
    fig = Grid(7, 13)
    rect(fig, 2, 0, 3, 3, skin)
    rect(fig, 2, 0, 3, 1, "k")
    rect(fig, 1, 3, 5, 5, body)
    rect(fig, 5, 4, 2, 1, "2")  # the gun
    rect(fig, 1, 8, 2, 4, "1")
    rect(fig, 4, 8, 2, 4, "1")
    g.paste(A.outline(fig.crop(0, 0, 7, 13)), x, y)


WORLDS = {"city": city, "snow": snow, "jungle": jungle, "arcade": arcade, "moon": moon, "plan": plan,
          "works": works}


# ----- the covers ---------------------------------------------------------------------------------


def frame(g):
    """The card's edge: ink outside, cream inside, as the menu's panels."""
    for x in range(W):
        g.set(x, 0, "k")
        g.set(x, H - 1, "k")
    for y in range(H):
        g.set(0, y, "k")
        g.set(W - 1, y, "k")
    for x in range(1, W - 1):
        g.set(x, 1, "C")
        g.set(x, H - 2, "D")
    for y in range(1, H - 1):
        g.set(1, y, "C")
        g.set(W - 2, y, "D")


def plate(g, title):
    rect(g, 2, 2, W - 4, PLATE_H - 2, "R")
    rect(g, 2, PLATE_H - 1, W - 4, 1, "D")
    scale = 2 if text_width(title, 2) <= W - 10 else 1
    tw = text_width(title, scale)
    x = (W - tw) // 2
    y = (PLATE_H - 8 * scale) // 2 + (0 if scale == 2 else 1)
    draw_text(g, title, x + 1, y + scale, "D", scale)  # the shadow, as the logo's
    draw_text(g, title, x, y, "C", scale)


def cover(title, world):
    g = Grid(W, H)
    WORLDS[world](g)
    plate(g, title)
    frame(g)
    return g


def card_back():
    g = Grid(W, H, "R")
    for y in range(2, H - 2, 6):
        for x in range(2 + (y // 6) % 2 * 3, W - 2, 6):
            g.set(x, y, "r")
    frame(g)
    return g


def movie():
    mv = A.Movie("covers")
    frames = []
    for season, en, ru, world in SEASONS:
        for lang, title in (("en", en), ("ru", ru)):
            bid = "%s_%s" % (season, lang)
            mv.bitmap(bid, [cover(title, world)])
            frames.append(("%s_%ssmall" % (season, lang), [A.image(bid)]))
    mv.scene("smallx", frames)
    mv.bitmap("back", [card_back()])
    mv.scene("back", [("card", [A.image("back")])])
    return mv


def outputs():
    res = {}
    for path, text in movie().outputs(OUT).items():
        if path.endswith(".movie.xml"):
            text = text.replace(
                "<!-- Written by tools/content/make_models.py; change the script, not this file. -->", HEADER)
        res[os.path.normpath(path)] = text
    return res


def sheet(path):
    pics = [cover(t, w) for _, en, ru, w in SEASONS for t in (en, ru)]
    cols = 7
    rows = (len(pics) + cols - 1) // cols
    c = A.Canvas(cols * (W + 4) + 4, rows * (H + 4) + 4)
    for i, g in enumerate(pics):
        c.grid(g, 4 + (i % cols) * (W + 4), 4 + (i // cols) * (H + 4))
    c.scaled(3).png(path)


def main(argv):
    check = "--check" in argv
    bad = []
    for path, text in sorted(outputs().items()):
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        bad.append(path)
            except OSError:
                bad.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if "--sheet" in argv:
        sheet(argv[argv.index("--sheet") + 1])
    if bad:
        for p in bad:
            print("differs: " + p, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
