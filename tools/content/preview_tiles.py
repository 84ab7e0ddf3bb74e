#!/usr/bin/env python3
"""Preview pictures of the tile world for content authors, composed from the built data tree.

    preview_tiles.py tiles [GROUP ...] [-o tiles.png]        every image of every tile, by group
    preview_tiles.py patch TILE [TILE ...] [-o patch.png]    a test patch per tile: its edge variants
                                                             as a patch with holes, rows and columns,
                                                             and the plain tile repeated 4 x 4
    preview_tiles.py map MAP.xml [-o map.png] [--editor] [--x0 N --x1 N --y0 N --y1 N]
                                                             a map as the game draws it (layers 0, 1,
                                                             3, then bodies, then 5 eight pixels lower)

Options: --data DIR (default build/debug/data), --scale K (default 3), --seed N (alternatives).
In map pictures, bodies are coloured boxes with their first letter, triggers yellow frames, the
player start a green frame. --editor shows the map as the editor does (logic and load-function
tiles drawn, nothing placed). Build the data tree first:
    cmake --preset debug && cmake --build --preset debug --target data -j4
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tileworld as tw  # noqa: E402


WHITE = (255, 255, 255, 255)
INK = (20, 12, 28, 255)


def text(pic, x, y, s, color=WHITE):
    for ch in s.lower():
        bits = tw.LABEL_FONT.get(ch, tw.LABEL_FONT["?"])
        for j in range(5):
            for i in range(3):
                if bits[j * 3 + i] == "1":
                    pic.set(x + i, y + j, color)
        x += 4


def text_width(s):
    return 4 * len(s)


def checker(pic, x, y, w, h):
    for j in range(h):
        for i in range(w):
            c = (58, 52, 70, 255) if ((i // 4 + j // 4) % 2) else (70, 64, 84, 255)
            pic.set(x + i, y + j, c)


# ---------------------------------------------------------------------------------------------


def sheet(bits, groups):
    """Every image of every tile: one row per tile, labelled, on a checker board."""
    rows = []
    for name in sorted(bits):
        b = bits[name]
        if groups and b.pack not in groups:
            continue
        rows.append(b)
    pad, label_w = 3, 110
    width, height = 0, 0
    layout = []
    for b in rows:
        imgs = list(b.images.items())
        x, h = label_w, max([p.h for _, p in imgs] + [8])
        for _, p in imgs:
            x += p.w + pad
        width = max(width, x)
        layout.append((b, imgs, height, h))
        height += h + pad + 2
    pic = tw.Picture(max(width, 200), max(height, 10), (30, 26, 40, 255))
    for b, imgs, y, h in layout:
        flags = []
        for f in ("solid", "ladder", "logic", "fallingblock"):
            if b.f(f):
                flags.append(f[:4])
        text(pic, 2, y + 1, b.name)
        text(pic, 2, y + 8, " ".join(flags), (180, 200, 160, 255))
        x = label_w
        if not imgs:
            text(pic, x, y + 1, "no picture", (255, 90, 90, 255))
        for _, p in imgs:
            checker(pic, x, y, p.w, p.h)
            pic.draw(p, x, y)
            x += p.w + pad
    return pic


# A test shape for edge tiles: a block with a hole, a row, a column, an isolated cell, corners.
PATCH = [
    "........................",
    ".######...###...#.......",
    ".######.........#...#...",
    ".##..##...#.....#.......",
    ".##..##...#.............",
    ".######...#...####......",
    ".######.......#..#..##..",
    "..............####..##..",
    "........................",
]


def patch(bits, names):
    tiles = []
    for n in names:
        if n not in bits:
            sys.exit("no tile " + n)
        tiles.append(bits[n])
    cw, ch = len(PATCH[0]) * 16, len(PATCH) * 16
    block_w = cw + 4 * 16 + 24
    pic = tw.Picture(block_w, (ch + 14) * len(tiles), (88, 150, 206, 255))
    for k, b in enumerate(tiles):
        oy = k * (ch + 14)
        text(pic, 2, oy + 2, b.name, INK)
        m = tw.MapModel(bits, seed=k + 1)
        for y, row in enumerate(PATCH):
            for x, c in enumerate(row):
                if c == "#":
                    m.set(x, y, 3, b)
        m.flush(game=False)
        draw_cells(pic, m, 0, oy + 10, 0, 0)
        m2 = tw.MapModel(bits, seed=k + 7)
        step = max(1, b.w // 16), max(1, b.h // 16)
        for y in range(0, 4, step[1]):
            for x in range(0, 4, step[0]):
                c = m2.set(x, y, 3, b)
                c.edge = ""
        draw_cells(pic, m2, cw + 16, oy + 10, 0, 0, edges=False)
    return pic


def draw_cells(pic, m, ox, oy, x0, y0, layers=(0, 1, 3, 5), edges=True, frame=0):
    for z in layers:
        for c in sorted(m.main_cells(z), key=lambda c: (c.y, c.x)):
            img = tw.cell_image(c, frame) if edges else c.bit.images.get(c.bit.name + "_" + str(c.mask),
                                                                        tw.cell_image(c, frame))
            if img is None:
                continue
            dy = 8 if z == 5 else 0
            pic.draw(img, ox + (c.x - x0) * 16, oy + (c.y - y0) * 16 + dy)


def sky(pic, top=(78, 132, 196), bottom=(170, 210, 232)):
    for y in range(pic.h):
        t = y / max(1, pic.h - 1)
        c = tuple(int(top[i] * (1 - t) + bottom[i] * t) for i in range(3)) + (255,)
        pic.px[y * pic.w:(y + 1) * pic.w] = [c] * pic.w


def background(pic, data, name):
    path = os.path.join(data, "Data", "Textures", "Backgrounds", name + ".png")
    if not os.path.isfile(path):
        sky(pic)
        return
    bg = tw.read_png(path)
    if bg.w >= 1024 and "COLOR" not in name[1:] and "PATTERN" not in name[1:]:
        sky_strip = bg.crop(1001, 0, 23, bg.h)
        c = sky_strip.get(0, 0)
        pic.fill_rect(0, 0, pic.w, pic.h, c[:3] + (255,))
        for x in range(0, pic.w, 500):
            pic.draw(bg.crop(500, 0, 500, bg.h), x, pic.h - bg.h)
            pic.draw(bg.crop(0, 0, 500, bg.h), x, pic.h - bg.h)
    else:
        for y in range(0, pic.h, bg.h):
            for x in range(0, pic.w, bg.w):
                pic.draw(bg, x, y)


def body_color(name):
    h = sum(ord(c) * (i + 7) for i, c in enumerate(name))
    return (80 + h % 160, 60 + (h // 7) % 160, 60 + (h // 49) % 160, 255)


def map_picture(bits, data, path, editor, window, seed):
    m = tw.MapModel(bits, seed)
    m.read(path)
    placed = m.flush(game=not editor)
    if m.unknown:
        print("unknown tiles (skipped): " + ", ".join(sorted(set(m.unknown))))
    x0, y0, x1, y1 = m.bounds()
    if window[0] is not None:
        x0 = window[0]
    if window[1] is not None:
        x1 = window[1]
    if window[2] is not None:
        y0 = window[2]
    if window[3] is not None:
        y1 = window[3]
    x0 -= 1
    y0 -= 3
    x1 += 2
    y1 += 2
    w, h = (x1 - x0) * 16, (y1 - y0) * 16
    pic = tw.Picture(w, h)
    background(pic, data, m.settings.get("back", "") or "bluecity")
    if not editor:
        for z in m.layers:
            for c in list(m.layers[z].values()):
                if c.link is None and c.bit.f("logic"):
                    m.delete(c)
    draw_cells(pic, m, 0, 0, x0, y0, layers=(0, 1, 3))
    ox, oy = -x0 * 16, -y0 * 16
    for name, bx, by in m.bodys + placed:
        col = body_color(name)
        pic.fill_rect(ox + bx - 5, oy + by - 12, 10, 14, col)
        pic.outline_rect(ox + bx - 5, oy + by - 12, 10, 14, INK)
        text(pic, ox + bx - 1, oy + by - 8, name[:1], INK)
    draw_cells(pic, m, 0, 0, x0, y0, layers=(5,))
    for tx, ty, tw_, th, code in m.triggers:
        pic.outline_rect(ox + tx * 16, oy + ty * 16, tw_ * 16, th * 16, (255, 220, 60, 255))
    lx, ly = tw.to_int(m.settings.get("landingX")), tw.to_int(m.settings.get("landingY"))
    pic.outline_rect(ox + lx - 6, oy + ly - 6, 12, 12, (60, 255, 90, 255))
    return pic, m


def main():
    ap = argparse.ArgumentParser(description="Preview pictures of tiles and maps.")
    ap.add_argument("what", choices=["tiles", "patch", "map"])
    ap.add_argument("names", nargs="*")
    ap.add_argument("-o", "--out", default=None)
    ap.add_argument("--data", default=None)
    ap.add_argument("--scale", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--editor", action="store_true")
    for k in ("x0", "x1", "y0", "y1"):
        ap.add_argument("--" + k, type=int, default=None)
    a = ap.parse_args()
    data = tw.data_dir(a.data)
    bits = tw.load_tiles(data)
    if a.what == "tiles":
        pic = sheet(bits, set(a.names))
    elif a.what == "patch":
        pic = patch(bits, a.names)
    else:
        if len(a.names) != 1:
            sys.exit("map: give one map file")
        pic, m = map_picture(bits, data, a.names[0], a.editor, (a.x0, a.x1, a.y0, a.y1), a.seed)
        x0, y0, x1, y1 = m.bounds()
        print("map cells x %d..%d, y %d..%d; %d bodies, %d triggers" % (x0, x1, y0, y1, len(m.bodys),
                                                                         len(m.triggers)))
    out = a.out or ("/tmp/preview_%s.png" % a.what)
    tw.write_png(out, pic.scaled(a.scale))
    print(out)


if __name__ == "__main__":
    main()
