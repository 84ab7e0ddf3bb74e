"""The background pictures (Data/Textures/Backgrounds/).

A regular background is 1024 pixels wide: the front strip in columns 0-499, the back strip in
500-999, column 1000 unused and the sky in 1001-1023. Both strips repeat every 500 pixels, so every
shape below is periodic over 500 columns. They sit on the bottom of the screen and leave the sky
transparent above their skyline. Colours are kept low in contrast, darker toward the back.
"""

import math

from artlib import Grid, Noise

H = 160
P = 500


def wave(x, parts):
    """A periodic skyline height: a sum of sines with whole cycles over the strip."""
    return sum(a * math.sin(2 * math.pi * (c * x / P) + ph) for a, c, ph in parts)


def sky(bands):
    """A 23-pixel sky strip of horizontal bands with dithered seams: [(colour, rows)]."""
    g = Grid(23, H)
    y = 0
    for i, (col, rows) in enumerate(bands):
        for j in range(rows):
            for x in range(23):
                c = col
                if i + 1 < len(bands) and j >= rows - 2 and (x + j) % 2 == 0:
                    c = bands[i + 1][0]
                g.set(x, y, c)
            y += 1
    while y < H:
        for x in range(23):
            g.set(x, y, bands[-1][0])
        y += 1
    return g


def strip(fill):
    g = Grid(P, H)
    for x in range(P):
        for y in range(H):
            c = fill(x, y)
            if c:
                g.set(x, y, c)
    return g


def city(base, top, shade, window, lit, seed, lo, hi):
    """Blocks of buildings with a lit window here and there."""
    n = Noise(seed)
    widths = []
    x = 0
    while x < P:
        w = 18 + int(n.at(x, 1) * 26)
        w = min(w, P - x) if P - x - w < 14 else w
        widths.append((x, w, lo + int(n.at(x, 2) * (hi - lo))))
        x += w
    col = [None] * P
    for x0, w, h in widths:
        for x in range(x0, min(P, x0 + w)):
            col[x] = (x0, w, h)

    def fill(x, y):
        x0, w, h = col[x]
        if y < H - h:
            return None
        if y == H - h or x == x0:
            return top
        if x == x0 + w - 1:
            return shade
        lx, ly = x - x0, y - (H - h)
        if lx % 4 in (2, 3) and ly % 5 in (2, 3) and ly > 2:
            return lit if n.at(x0 + lx // 4, ly // 5, 3) < 0.14 else window
        return base

    return strip(fill)


def hills(colours, parts, level, seed, trees=None, caps=None):
    n = Noise(seed)

    def fill(x, y):
        top = H - level - wave(x, parts)
        if trees and len(trees) > 4:  # round crowns on short trunks (broad-leaved trees)
            span, tall, dark, light, trunk = trees
            tx = x % span
            k = x // span
            th = tall * (0.6 + 0.4 * n.at(k, 0))
            r = span * (0.32 + 0.12 * n.at(k, 1))
            cx, cy = span / 2, top - th + r
            d = ((tx + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if d <= r:
                lit = (tx + 0.5 - cx) + (y + 0.5 - cy) < -r * 0.5
                return light if lit else dark
            if abs(tx + 0.5 - cx) <= 1 and cy < y < top:
                return trunk
        elif trees:
            tx = x % trees[0]
            th = trees[1] * (0.6 + 0.4 * n.at(x // trees[0], 0))
            if tx < trees[0] // 2:
                spread = abs(tx - trees[0] // 4)
                tip = top - th + spread * 2
                if y >= tip and y < top:
                    c = trees[2] if spread > 1 else trees[3]
                    if caps and y < tip + 2:
                        return caps
                    return c
        if y < top:
            return None
        d = y - top
        if caps and d < 2 and not trees:
            return caps
        if d < 2:
            return colours[0]
        return colours[1] if (d < 10 or (x + y) % 7) else colours[2]

    return strip(fill)


def graves(seed):
    n = Noise(seed)
    base = hills(("v", "K", "K"), [(6, 1, 0), (3, 3, 1.0)], 40, seed)
    for i in range(0, P, 25):
        if n.at(i, 5) < 0.6:
            x = i + int(n.at(i, 6) * 10)
            top = H - 40 - int(wave(x, [(6, 1, 0), (3, 3, 1.0)]))
            for dy in range(9):
                for dx in range(5):
                    if dy == 0 and dx in (0, 4):
                        continue
                    base.set(x + dx, top - 8 + dy, "2" if dx else "3")
            base.set(x + 2, top - 5, "1")
    return base


def dead_trees(seed):
    n = Noise(seed)
    g = hills(("k", "k", "k"), [(10, 1, 2.0), (4, 2, 0.3)], 60, seed)
    for i in range(0, P, 50):
        x = i + int(n.at(i, 1) * 20)
        top = H - 60 - int(wave(x, [(10, 1, 2.0), (4, 2, 0.3)]))
        h = 30 + int(n.at(i, 2) * 20)
        for y in range(top - h, top):
            wid = 2 if y < top - h // 2 else 3 if y < top - 4 else 5
            for dx in range(-(wid // 2), wid - wid // 2):
                g.set((x + dx) % P, y, "k")
        for b in range(4):
            by = top - h + 4 + b * 7
            d = 1 if b % 2 else -1
            for k in range(6 + b):
                g.set((x + d * k) % P, by - k // 2, "k")
                g.set((x + d * k) % P, by - k // 2 + 1, "k")
    return g


def stars(g, seed, colours=("3", "w", "i")):
    """A few stars in the upper sky (the sky strip repeats every 23 pixels, so they are sparse)."""
    n = Noise(seed)
    for y in range(g.h * 2 // 3):
        for x in range(g.w):
            if n.at(x % 23, y) < 0.012:
                g.set(x, y, colours[int(n.at(x % 23, y, 1) * len(colours))])
    return g


def station(seed):
    n = Noise(seed)

    def fill(x, y):
        base = H - 30 - (8 if (x // 50) % 2 == 0 else 0)
        tower = (x % 100) in range(30, 44)
        top = base - (50 if tower else 0) - int(6 * n.at(x // 20, 0))
        if y < top:
            return None
        if (x % 100) == 36 and tower and y < top + 40 and y % 6 == 0:
            return "x"
        if y == top:
            return "3"
        if x % 20 == 0:
            return "1"
        return "2" if (y // 4) % 2 else "1"

    return strip(fill)


def assemble(front, back, skyg):
    g = Grid(1024, H)
    g.paste(front, 0, 0)
    g.paste(back, 500, 0)
    g.paste(skyg, 1001, 0)
    return g


def all_backgrounds():
    out = {}
    out["bluecity"] = assemble(
        city("2", "3", "1", "1", "y", 1, 40, 96),
        city("b", "B", "K", "K", "s", 2, 70, 128),
        sky([("s", 40), ("S", 50), ("i", 30), ("w", 40)]))
    out["redsky"] = assemble(
        city("1", "2", "K", "K", "O", 3, 36, 90),
        city("a", "r", "K", "K", "o", 4, 60, 120),
        sky([("r", 30), ("a", 30), ("o", 40), ("O", 30), ("y", 30)]))
    out["jungle"] = assemble(
        hills(("h", "G", "g"), [(8, 2, 0.4), (4, 5, 1.0)], 40, 5, trees=(20, 36, "G", "h", "5")),
        hills(("G", "g", "g"), [(16, 1, 1.2), (7, 3, 0.1)], 80, 6, trees=(25, 30, "g", "G", "g")),
        sky([("n", 40), ("q", 50), ("H", 30), ("Y", 40)]))
    out["spacex"] = assemble(
        station(7),
        hills(("V", "v", "K"), [(14, 1, 0.3), (6, 4, 2.0)], 70, 8),
        stars(sky([("k", 60), ("K", 60), ("b", 40)]), 9))
    out["snowforest"] = assemble(
        hills(("w", "i", "f"), [(5, 2, 0.7), (3, 4, 0.0)], 30, 10, trees=(20, 40, "g", "G"), caps="w"),
        hills(("i", "f", "b"), [(30, 1, 0.5), (12, 3, 1.5)], 90, 11, caps="w"),
        sky([("s", 40), ("S", 40), ("i", 40), ("w", 40)]))
    out["scaryback"] = assemble(
        graves(12),
        dead_trees(13),
        stars(sky([("k", 35), ("K", 30), ("v", 40), ("V", 55)]), 14, ("3", "A")))
    # the other two kinds: one colour stretched over the screen, one tiled pattern
    black = Grid(8, 8, "K")
    out["blackCOLOR"] = black
    pat = Grid(32, 32, "v")
    n = Noise(15)
    for y in range(32):
        for x in range(32):
            if (x + y) % 16 == 0 or (x - y) % 16 == 0:
                pat.set(x, y, "V")
    for cx, cy in ((8, 8), (24, 24)):
        for dx, dy, c in ((0, 0, "w"), (1, 0, "A"), (-1, 0, "A"), (0, 1, "A"), (0, -1, "A")):
            pat.set(cx + dx, cy + dy, c)
    for i in range(6):
        pat.set(int(n.at(i, 0) * 32), int(n.at(i, 1) * 32), "E")
    out["fairyPATTERN"] = pat
    return out
