#!/usr/bin/env python3
"""Draws the map editor's interface art, content/Menu/editormenu: one scene per picture.

Each picture is a palette grid (content/palette.txt characters) written to
content/Menu/editormenu/<scene>.png.txt, and the manifest content/Menu/editormenu.movie.xml
shows it as frame 1 of a scene of the same name. Buttons are drawn at 1x on a 16-pixel grid,
so that they read at every interface zoom: a light plate with a dark rim, lit from the top left,
and a white symbol with a dark drop shadow. Run it again after changing a drawing.
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Menu")

RIM, BASE, LIGHT, HIGH, SHADOW = "b", "B", "s", "S", "k"


def plate(w, h, base=BASE, light=LIGHT, high=HIGH, rim=RIM):
    g = [[base] * w for _ in range(h)]
    for x in range(w):
        g[0][x] = rim
        g[h - 1][x] = rim
    for y in range(h):
        g[y][0] = rim
        g[y][w - 1] = rim
    # rounded corners
    for (x, y) in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        g[y][x] = "."
    for x in range(1, w - 1):
        g[1][x] = high
        g[h - 2][x] = light if h > 4 else g[h - 2][x]
    for y in range(1, h - 1):
        g[y][1] = high if y < h // 2 else light
    g[h - 2][1] = light
    # a darker lower band gives the plate its depth
    for x in range(2, w - 1):
        g[h - 2][x] = rim
    return g


def stamp(g, rows, ox, oy, colour="w", shadow=SHADOW):
    """Draws a symbol ('#' cells) with a one-pixel shadow below and to the right."""
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                sx, sy = ox + x + 1, oy + y + 1
                if g[sy][sx] != colour:
                    g[sy][sx] = shadow
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                g[oy + y][ox + x] = colour
            elif ch != ".":
                g[oy + y][ox + x] = ch
    return g


def icon(rows, **kw):
    g = plate(16, 16, **kw)
    w = max(len(r) for r in rows)
    h = len(rows)
    return stamp(g, rows, (16 - w) // 2 - 1 + (w % 2), (15 - h) // 2)


PLUS = ["..##..", "..##..", "######", "######", "..##..", "..##.."]
MINUS = ["......", "......", "######", "######", "......", "......"]
MENU = ["########", "........", "########", "........", "########"]
CROSS = ["##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"]
UP = ["...##...", "..####..", ".######.", "########", "...##...", "...##..."]
DOWN = list(reversed(UP))


def blocks():
    g = plate(16, 16)
    # four little tiles: brick, ground, glass and a crate
    tiles = [
        (3, 3, ["cdcd", "ddcc", "acac", "aaaa"]),
        (8, 3, ["hHhh", "6766", "6566", "5555"]),
        (3, 8, ["SSsW", "SsWW", "sWWs", "WWss"]),
        (8, 8, ["7887", "8778", "8778", "6556"]),
    ]
    for ox, oy, rows in tiles:
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                g[oy + y][ox + x] = ch
        for k in range(5):
            g[oy + 4][ox + k] = SHADOW if g[oy + 4][ox + k] in (BASE, LIGHT, HIGH) else g[oy + 4][ox + k]
            g[oy + k][ox + 4] = SHADOW if g[oy + k][ox + 4] in (BASE, LIGHT, HIGH) else g[oy + k][ox + 4]
    return g


def generate():
    g = plate(16, 16)
    rows = [
        "....yy....",
        "...yYYy...",
        "....yy..#.",
        ".......###",
        "...#..####",
        "..###.####",
        ".#########",
        "##########",
    ]
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                g[4 + y][3 + x] = "h" if y < 6 else "G"
            elif ch != ".":
                g[4 + y][3 + x] = ch
    for x in range(3, 13):
        g[11][x] = "6"
        g[12][x] = "5"
    return g


def defbutton():
    return plate(56, 16, base="B", light="s", high="S")


def remove():
    return icon(CROSS, base="o", light="O", high="y", rim="r")


PICTURES = {
    "tfield": [["."]],
    "menubutton": icon(MENU),
    "plusbutton": icon(PLUS),
    "minusbutton": icon(MINUS),
    "blocks": blocks(),
    "remove": remove(),
    "generatebutton": generate(),
    "defbutton": defbutton(),
    "downbut": icon(DOWN),
    "upbut": icon(UP),
}


def main():
    folder = os.path.join(ROOT, "editormenu")
    os.makedirs(folder, exist_ok=True)
    manifest = ["<movie>", "  <!-- drawn by tools/content/editorart.py -->"]
    for name, grid in PICTURES.items():
        with open(os.path.join(folder, name + ".png.txt"), "w") as f:
            f.write("# drawn by tools/content/editorart.py\n")
            for row in grid:
                f.write("".join(row) + "\n")
        manifest.append('  <bitmap id="%s" src="editormenu/%s.png"/>' % (name, name))
    for name in PICTURES:
        manifest.append('  <scene name="%s"><frame><image bitmap="%s"/></frame></scene>' % (name, name))
    manifest.append("</movie>")
    with open(os.path.join(ROOT, "editormenu.movie.xml"), "w") as f:
        f.write("\n".join(manifest) + "\n")


if __name__ == "__main__":
    main()
