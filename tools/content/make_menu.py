#!/usr/bin/env python3
"""Writes the menu's two asset movies, Menu/redmenu (the menu atlas) and Menu/redbodys (the hero art).

    python3 tools/content/make_menu.py            # writes content/Menu
    python3 tools/content/make_menu.py --check    # exits with 1 when the written files differ
    python3 tools/content/make_menu.py --sheet /tmp/menu   # also writes review sheets (1x, 3x)

Buttons, icons and logos are drawn light (white and pale greys over an ink outline): the menu
tints every button with its label colour, so the art takes the colour of the screen. Every
multi-frame scene labels its first frame. The hero art comes from the body rig of make_models.py:
each hero in its stand pose, the bare custom-hero figure and every wear item, at 3x, cut so that
the head pictures start at the top, body and weapon pictures 30 pixels down and legs 48 down.
"""

import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib as A  # noqa: E402
import make_models as M  # noqa: E402
import rig  # noqa: E402
from artlib import Grid  # noqa: E402

MENU_DIR = os.path.join(A.CONTENT, "Menu")
GUI_DIR = os.path.join(A.CONTENT, "Data", "Textures", "Models", "guimodel")

# ----- letters for the logos ------------------------------------------------------------------

LETTERS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
}


def word(text, scale=2):
    """Chunky letters: white faces, a pale lower half, an ink outline."""
    w = len(text) * 6 * scale + 2
    h = 7 * scale + 2
    g = Grid(w, h)
    for i, ch in enumerate(text):
        rows = LETTERS[ch]
        for y, row in enumerate(rows):
            for x, c in enumerate(row):
                if c != "#":
                    continue
                for sy in range(scale):
                    for sx in range(scale):
                        py = 1 + y * scale + sy
                        g.set(1 + (i * 6 + x) * scale + sx, py, "w" if py < h // 2 + 1 else "4")
    return A.outline(g)


# ----- buttons ---------------------------------------------------------------------------------


def plate(w, h, pressed=False):
    """A rounded frame: a light rim (paler at the bottom) around a see-through dark face, so the
    label, drawn in the same colour as the tint, reads on it; pressed, the face lightens."""
    g = Grid(w, h)
    for y in range(h):
        for x in range(w):
            if (x in (0, w - 1)) and (y in (0, h - 1)):
                continue
            if x in (0, w - 1) or y in (0, h - 1):
                c = "k"
            elif x in (1, w - 2) or y in (1, h - 2):
                c = "4" if y >= h - 2 or (pressed and y == 1) else "w"
            else:
                c = "Z" if pressed else "z"
            g.set(x, y, c)
    return g


SYMBOLS = {
    "close": ["k...k", ".k.k.", "..k..", ".k.k.", "k...k"],
    "ok": ["....k", "...k.", "k.k..", ".k...", "....."],
    "left": ["..k", ".kk", "kkk", ".kk", "..k"],
    "right": ["k..", "kk.", "kkk", "kk.", "k.."],
    "copy": ["kkk..", "k.kkk", "k.k.k", "kkk.k", "..kkk"],
    "ask": [".kkk.", "k...k", "...k.", "..k..", ".....", "..k.."],
    "ranhero": ["kkkkk", "k.k.k", "kkkkk", "k.k.k", "kkkkk"],
    "logout": ["kkk..", "k..k.", "k.kkk", "k..k.", "kkk.."],
    "plus": ["..k..", "..k..", "kkkkk", "..k..", "..k.."],
    "minus": [".....", ".....", "kkkkk", ".....", "....."],
    "custset": [".k.k.", "kkkkk", ".k.k.", "kkkkk", ".k.k."],
    "edher": ["...kk", "..kkk", ".kkk.", "kkk..", "kk..."],
    "filter": ["kkkkk", ".kkk.", "..k..", "..k..", "..k.."],
    "gPlay": [".kkkkk.", "kk.k.kk", "k.kkk.k", "kk.k.kk", ".kkkkk."],
    "gLogin": [".kkkkk.", "kk.k.kk", "k.kkk.k", "kk.k.kk", ".kkkkk."],
}

# label -> (width, height); a symbol of the same name is drawn on it.
BUTTONS = [
    ("regular", 80, 14), ("close", 12, 12), ("ok", 14, 12), ("left", 12, 12), ("right", 12, 12),
    ("copy", 14, 12), ("epi", 16, 14), ("ask", 12, 12), ("ranhero", 14, 14), ("logout", 14, 12),
    ("plus", 12, 12), ("minus", 12, 12), ("small", 16, 10), ("midb", 40, 12), ("herbut", 32, 32),
    ("custset", 14, 14), ("edher", 14, 14), ("filter", 14, 14), ("res", 40, 14),
]
NO_TWIN = [("gPlay", 18, 14), ("gLogin", 48, 14), ("color", 10, 10)]


def button(label, w, h, pressed=False):
    g = plate(w, h, pressed)
    if label in SYMBOLS:
        s = Grid.of("\n".join(SYMBOLS[label]).replace("k", "w"))
        dy = 1 if pressed else 0
        g.paste(s, (w - s.w) // 2, (h - s.h) // 2 + dy)
    if label == "herbut":  # a frame for a face: the middle stays open
        for y in range(3, h - 4):
            for x in range(3, w - 3):
                g.set(x, y, ".")
        for x in range(2, w - 2):
            g.set(x, 2, "3")
    return g


# ----- icons -----------------------------------------------------------------------------------

ICONS = {
    "Xhealth": [".kk.kk.", "kwwkwwk", "kwwwwwk", "kwwwwwk", ".kwwwk.", "..kwk..", "...k..."],
    "Xspeed": ["..kkkk.", ".kwwwwk", "kwwkkk.", "kwk....", "kwwkkkk", ".kwwwwk", "..kkkk."],
    "Xjump": ["...k...", "..kwk..", ".kwwwk.", "kwwwwwk", "..kwk..", "..kwk..", "..kkk.."],
    "Xfly": ["k......", "wk..kk.", "wwkkwwk", "wwwwwwk", ".kwwwk.", "..kkk..", "......."],
    "Xfire": ["...k...", "..kwk..", ".kwwk..", ".kwwwk.", "kww4wwk", "kw444wk", ".kkkkk."],
    "Xsk": [".kkkkk.", "kwwwwwk", "kkwkwkk", "kwwwwwk", ".kwkwk.", ".kkkkk.", "......."],
}


def switcher(on):
    g = plate(20, 10, pressed=not on)
    knob = Grid.of("\n".join([".kkkk.", "kwwwwk", "kw44wk", "kw44wk", "kwwwwk", ".kkkk."]))
    g.paste(knob, 12 if on else 2, 2)
    if on:
        for y in range(3, 7):
            g.set(4, y, "k")
    return g


def slider_bar():
    g = Grid(4, 10, "w")
    for y in range(10):
        g.set(0, y, "k")
        g.set(3, y, "k")
    for x in range(4):
        g.set(x, 0, "k")
        g.set(x, 9, "k")
    return g


SOCIAL = {
    "vk": ["k.k.k.k", "k.k.kk.", ".k..k.k"],
    "facebook": ["..kk", ".k..", "kkk.", ".k..", ".k.."],
    "steam": [".kkk.", "k...k", "k.k.k", "k...k", ".kkk."],
    "insta": ["kkkkk", "k.k.k", "kk.kk", "k.k.k", "kkkkk"],
    "tumblr": [".k..", "kkk.", ".k..", ".k..", "..kk"],
}


def social(symbol=None, pressed=False):
    g = plate(16, 16, pressed)
    if symbol:
        s = Grid.of("\n".join(SOCIAL[symbol]).replace("k", "w"))
        g.paste(s, (16 - s.w) // 2, (16 - s.h) // 2)
    return g


ACHIEVEMENTS = ["achievement_the_first", "achievement_recruit", "achievement_badguyminator",
                "achievement_engineer", "achievement_maximal_gorb"]


def medal(i):
    g = Grid(32, 32)
    A.shade(A.ellipse_mask(16, 17, 13, 13), A.RAMPS[["gold", "steel", "red", "teal", "violet"][i]], g)
    ring = A.ellipse_mask(16, 17, 9, 9) - A.ellipse_mask(16, 17, 7, 7)
    for (x, y) in ring:
        g.set(x, y, "Y")
    for k in range(i + 1):  # a star a rank
        g.set(10 + k * 3, 17, "w")
    return A.outline(g)


def nofoto():
    g = Grid(32, 32)
    A.shade(A.ellipse_mask(16, 11, 6, 6), A.RAMPS["grey"], g)
    A.shade(A.ellipse_mask(16, 30, 12, 9), A.RAMPS["grey"], g)
    return A.outline(g)


def tamsu():
    w = word("TAMSU", 2)
    g = Grid(w.w + 18, max(w.h, 16))
    A.shade(A.ellipse_mask(7, 8, 6, 6), "yyYY", g)
    for k in range(0, 16, 3):
        g.set(7, k % 16, "O")
    g = A.outline(g)
    g.paste(w, 17, (g.h - w.h) // 2)
    return g


def read_grid(path):
    with open(path) as f:
        return Grid.of(f.read().split("\n\n")[0])


def one_scene(movie, name, grid):
    movie.scene(name, [(None, [A.image(movie.bitmap(name, [grid]))])])


def labelled_scene(movie, scene, pictures):
    """One frame a picture, each labelled; pictures is [(label, Grid)]."""
    frames = []
    for label, g in pictures:
        frames.append((label, [A.image(movie.bitmap("%s_%s" % (scene, label), [g]))]))
    movie.scene(scene, frames)


def redmenu():
    movie = A.Movie("redmenu")
    one_scene(movie, "colorblink", Grid(8, 8, "R"))
    one_scene(movie, "blastmirelogo", word("BLASTMIRE", 2))
    one_scene(movie, "tamsulogo", tamsu())
    pics = []
    for label, w, h in BUTTONS:
        pics.append((label, button(label, w, h)))
        pics.append((label + "OFF", button(label, w, h, pressed=True)))
    for label, w, h in NO_TWIN:
        pics.append((label, button(label, w, h)))
    labelled_scene(movie, "button", pics)
    icons = [("switcherON", switcher(True)), ("switcherOFF", switcher(False)), ("sliderBar", slider_bar())]
    icons += [(k, Grid.of("\n".join(v))) for k, v in ICONS.items()]
    labelled_scene(movie, "icon", icons)
    labelled_scene(movie, "bsoc", [(k, social(k)) for k in SOCIAL])
    # Its own scene of two frames (the second empty), so that the name takes the label form.
    movie.scene("bcos", [("off", [A.image(movie.bitmap("bcos_off", [social(pressed=True)]))]), (None, [])])
    labelled_scene(movie, "achvs", [(a, medal(i)) for i, a in enumerate(ACHIEVEMENTS)] + [("NOFOTO", nofoto())])
    # The layout editor shows the game's own control pictures, at their sizes.
    game = {"pause": "button_pause", "arrows": "arrows", "fire": "fire", "jump": "jump", "hs": "heroswitch"}
    labelled_scene(movie, "buiscale", [(k, read_grid(os.path.join(GUI_DIR, v + ".png.txt"))) for k, v in game.items()])
    return movie


# ----- hero art --------------------------------------------------------------------------------

SCALE = 3
SLOTS = {"head": ["hea"], "body": ["body", "lr", "rr", "lh", "rh"], "leg": ["blt", "lleg", "rleg"]}
ORDER = ["rr", "rh", "rleg", "lleg", "blt", "body", "hea", "lr", "lh"]
# Where each slot's pictures start, in 3x pixels from the figure's top.
SLOT_TOP = {"head": 0, "body": 30, "leg": 48, "weapon": 30}


def heroes():
    out = []
    for b in ET.parse(os.path.join(M.DATA, "Bodys", "bodys.xml")).getroot().iter("body"):
        fields = {c.tag: c.get("value") for c in b}
        if fields.get("hero") == "true":
            out.append((b.get("name"), b.get("model") or fields.get("model"),
                        int(float(fields.get("mframe", "1")))))
    return out


def flat(g, c):
    out = g.copy()
    for y in range(out.h):
        for x in range(out.w):
            if out.p[y][x] != ".":
                out.p[y][x] = c
    return out


def redbodys(info):
    movie = A.Movie("redbodys")
    binfo, p = info["binfo"], info["pinfo"]
    hero_pics = []
    for name, model, mframe in heroes():
        data = binfo[model]
        parts = data["looks"][min(mframe, len(data["looks"])) - 1]
        hero_pics.append((name, rig.compose(parts, data["poses"]["stand"][0], data["W"], data["H"]).scaled(SCALE)))
    first = hero_pics[0][1]
    hero_pics.append(("black", flat(first, "K")))
    labelled_scene(movie, "heroes", hero_pics)
    # The rig stands every body in the middle of its picture, and the pictures of the models differ
    # in width: the 30 x 30 face is cut around the middle, not at a fixed column.
    labelled_scene(movie, "bighead", [(n, g.crop((g.w - 30) // 2, 6, (g.w - 30) // 2 + 30, 36))
                                      for n, g in hero_pics if n != "black"])

    parts, W, H = p["parts"], p["W"], p["H"]
    skin, shadow = Grid(W, H), Grid(W, H)
    for part in ORDER:
        s, over, _ = parts[part]
        skin.paste(flat(s, "w"), 0, 0)
        shadow.paste(over, 0, 0)
    labelled_scene(movie, "bparts", [("skin", skin.scaled(SCALE)), ("shadow", shadow.scaled(SCALE))])

    wear = info["wear"]
    for slot in ("head", "body", "leg"):
        pics = []
        for item in wear[slot]:
            g = Grid(W, H)
            for part in ORDER:
                if part in SLOTS[slot]:
                    g.paste(parts[part][2][item], 0, 0)
            big = g.scaled(SCALE)
            pics.append((item, big.crop(0, SLOT_TOP[slot], big.w, big.h)))
        labelled_scene(movie, slot, pics)
    pics = []
    for item in wear["weapon"]:
        g = parts["weapon"].get(item) or parts["coldweapon"].get(item)
        big = g.scaled(SCALE)
        pics.append((item, big.crop(0, SLOT_TOP["weapon"], big.w, big.h)))
    labelled_scene(movie, "weapon", pics)
    return movie


def build_all():
    _, info = M.build_all()
    outputs = {}
    for m in (redmenu(), redbodys(info)):
        outputs.update(m.outputs(MENU_DIR))
    return outputs


def main(argv):
    outputs = build_all()
    if "--check" in argv:
        bad = [f for f, text in outputs.items() if not os.path.exists(f) or open(f).read() != text]
        written = set()
        for root, _, files in os.walk(MENU_DIR):
            written.update(os.path.join(root, f) for f in files
                           if os.path.relpath(os.path.join(root, f), MENU_DIR).startswith(("redmenu", "redbodys")))
        bad += sorted(written - set(outputs))
        for f in bad:
            print("differs: " + os.path.relpath(f, A.ROOT))
        return 1 if bad else 0
    for f, text in outputs.items():
        os.makedirs(os.path.dirname(f), exist_ok=True)
        with open(f, "w") as out:
            out.write(text)
    if "--sheet" in argv:
        folder = argv[argv.index("--sheet") + 1]
        os.makedirs(folder, exist_ok=True)
        print("review sheets: use blast-author atlas on the built data (see the README)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
