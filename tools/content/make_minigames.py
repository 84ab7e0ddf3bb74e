"""Draws the three minigames' movies and their cards (content/Data/Textures/Minigames/):

- mg.sdjgame: the basketball court (floor, backboard, rim back and front, nine ball looks, the
  streak ball, the floor shadow, the direction marker, the power arrow in nine lengths);
- mg.tapz: the lane shooter (floor tiles, borders, corner, five stains, the touch surface, the
  magazine's two bullets, the hero standing and running, the zombie, laser, muzzle flash, burn);
- mg.monk: the kicking game (the monk standing, kicking, failing; wood and stone blocks; floor,
  wall and lamps);
- roadminigame: one card a game, labelled "sdjgame", "tapz" and "monk".

Run it again after changing a drawing; --check exits with 1 when the committed files differ."""

import math
import os
import sys

import artlib as A

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Data", "Textures",
                    "Minigames")
HEADER = "<!-- Written by tools/content/make_minigames.py; change the script, not this file. -->"


def rect(g, x, y, w, h, c):
    for j in range(y, y + h):
        for i in range(x, x + w):
            g.set(i, j, c)


def disc(g, cx, cy, r, c):
    for (x, y) in A.ellipse_mask(cx, cy, r, r):
        g.set(x, y, c)


def line(g, x0, y0, x1, y1, c):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for k in range(n + 1):
        g.set(int(round(x0 + (x1 - x0) * k / n)), int(round(y0 + (y1 - y0) * k / n)), c)


def labelled(movie, bid, cells, label, w=None, h=None):
    """Frames of one label: the first carries the label, the rest follow it."""
    movie.bitmap(bid, cells)
    frames = []
    for k in range(len(cells)):
        kids = [A.image(bid, frame=k + 1 if len(cells) > 1 else None)]
        if w is not None:
            kids.append(A.marker(w=w, h=h))
        frames.append((label if k == 0 else None, kids))
    return frames


# ----- basketball ---------------------------------------------------------------------------------

BALL_LOOKS = [("oOyY"), ("rodO"), ("bBsS"), ("gGhH"), ("vVAE"), ("5678"), ("1234"), ("tuxx"), ("acde")]


def ball(ramp):
    g = A.Grid(38, 38)
    m = A.ellipse_mask(19, 19, 18.5, 18.5)
    A.shade(m, ramp, g)
    # the seams turn with the ball
    for y in range(38):
        g.set(19, y, "k") if (19, y) in m else None
    for x in range(38):
        g.set(x, 19, "k") if (x, 19) in m else None
    for k in range(-12, 13):
        for side in (-1, 1):
            x = 19 + side * (10 + int(round(math.sqrt(max(0, 144 - k * k)) * 0.5)))
            if (x, 19 + k) in m:
                g.set(x, 19 + k, "k")
    return A.outline(g.crop(0, 0, 38, 38), "k")


def sdjgame():
    mv = A.Movie("mg.sdjgame")
    floor = A.Grid(32, 20, "6")
    rect(floor, 0, 0, 32, 2, "8")
    rect(floor, 0, 2, 32, 1, "7")
    for x in range(0, 32, 16):
        rect(floor, x, 3, 1, 17, "5")
    for x in (5, 21):
        rect(floor, x, 8, 6, 1, "7")
    rect(floor, 0, 18, 32, 2, "5")
    back = A.Grid(16, 114)
    rect(back, 0, 0, 16, 114, "4")
    rect(back, 1, 1, 14, 112, "w")
    rect(back, 3, 60, 10, 1, "o")
    rect(back, 3, 60, 1, 22, "o")
    rect(back, 12, 60, 1, 22, "o")
    rect(back, 6, 108, 4, 6, "2")
    A.outline(back, "k")
    mv.scene("back", labelled(mv, "floor", [floor], "floor") + labelled(mv, "baskback", [back], "baskback"))

    net_back = A.Grid(44, 8)
    for x in range(2, 42, 4):
        line(net_back, x, 0, x + 2, 7, "3")
    rect(net_back, 0, 0, 44, 2, "r")
    top = A.Grid(44, 24)
    rect(top, 0, 0, 44, 3, "O")
    rect(top, 0, 0, 44, 1, "y")
    rect(top, 0, 2, 44, 1, "r")
    for x in range(2, 44, 5):
        line(top, x, 3, x + 4, 22, "i")
        line(top, x + 4, 3, x, 22, "f")
    mv.scene("basket", labelled(mv, "back", [net_back], "back") + labelled(mv, "top", [top], "top"))

    balls = [ball(r) for r in BALL_LOOKS]
    small = A.Grid(8, 8)
    A.shade(A.ellipse_mask(4, 4, 3.6, 3.6), "rOyY", small)
    A.outline(small, "k")
    shadow = A.Grid(40, 8)
    for (x, y) in A.ellipse_mask(20, 4, 19.5, 3.6):
        shadow.set(x, y, "z")
    xsh = A.Grid(9, 9)
    for k in range(5):
        rect(xsh, 2 + k, k, 1, 9 - 2 * k, "C")
    A.outline(xsh, "k")
    mv.scene("ball", labelled(mv, "ball", balls, "ball") + labelled(mv, "smallball", [small], "smallball")
             + labelled(mv, "shadow", [shadow], "shadow") + labelled(mv, "xshadow", [xsh], "xshadow"))

    pows = []
    for k in range(9):
        g = A.Grid(80, 12)
        n = 16 + 7 * k
        ramp = "yOoo"[min(3, k // 3)]
        rect(g, 0, 4, n, 4, ramp)
        rect(g, 0, 4, n, 1, "Y")
        for j in range(6):
            rect(g, n + j, j, 1, 12 - 2 * j, ramp)
        A.outline(g, "k")
        pows.append(g)
    mv.scene("power", labelled(mv, "pow", pows, "pow"))
    return mv


# ----- lane shooter -------------------------------------------------------------------------------


def figure(body, skin, legs_phase, arm_out=False, gun=False, w=12):
    g = A.Grid(w, 19)
    cx = w // 2
    rect(g, cx - 2, 1, 4, 4, skin)  # head
    rect(g, cx - 2, 1, 4, 1, "k" if not gun else "5")
    g.set(cx + 1, 2, "k")
    rect(g, cx - 3, 5, 6, 7, body)  # body
    rect(g, cx - 3, 5, 6, 1, "C" if gun else body)
    a = 7 if arm_out else 9
    rect(g, cx + 1, a, 4 if arm_out else 2, 2, skin)  # arm
    if gun:
        rect(g, cx + 2, 7, 4, 2, "1")
    l0, l1 = [(0, 0), (-1, 1), (0, 0), (1, -1)][legs_phase]
    rect(g, cx - 2 + l0, 12, 2, 7, "K")
    rect(g, cx + l1, 12, 2, 7, "K")
    return A.outline(g, "k")


def tapz():
    mv = A.Movie("mg.tapz")
    floors = []
    for k in range(2):
        g = A.Grid(16, 16, "2")
        rect(g, 0, 0, 16, 1, "1")
        rect(g, 0, 0, 1, 16, "1")
        n = A.Noise(31 + k)
        for y in range(1, 16):
            for x in range(1, 16):
                v = n.at(x, y)
                if v > 0.86:
                    g.set(x, y, "3")
                elif v < 0.08:
                    g.set(x, y, "1")
        if k == 1:
            line(g, 3, 4, 11, 12, "1")
        floors.append(g)
    # The borders are 16 pixels high, so they reach below the score text (11 high at 1).
    # as wide as a floor tile, so the centred group covers the screen edge to edge
    top = A.Grid(16, 16, "c")
    bottom = A.Grid(16, 16, "c")
    for g, edge in ((top, 15), (bottom, 0)):
        for row in range(0, 16, 4):
            off = 0 if (row // 4) % 2 == 0 else 4
            rect(g, 0, row, 16, 1, "a")
            for x in range(off, 16, 8):
                rect(g, x, row, 1, 4, "a")
            rect(g, 0, row + 1, 16, 1, "d")
        rect(g, 0, edge, 16, 1, "k")
    corner = A.Grid(16, 16)
    rect(corner, 0, 0, 16, 16, "1")
    rect(corner, 2, 2, 12, 12, "3")
    rect(corner, 4, 4, 8, 8, "2")
    A.outline(corner, "k")
    bloods = []
    for k in range(5):
        g = A.Grid(12, 12)
        n = A.Noise(90 + k)
        for (x, y) in A.ellipse_mask(6, 6, 3 + 2.5 * n.at(0), 2.5 + 2 * n.at(1)):
            g.set(x, y, "r")
        for j in range(4):
            disc(g, int(12 * n.at(j, 5)), int(12 * n.at(j, 6)), 1, "r")
        g.set(5, 5, "o")
        bloods.append(g)
    mv.scene("deco", labelled(mv, "floor", floors, "floor") + labelled(mv, "bord", [top, bottom], "bord")
             + labelled(mv, "corner", [corner], "corner") + labelled(mv, "blood", bloods, "blood"))

    touch = A.Grid(1, 1, "z")
    full = A.Grid(3, 7, "y")
    rect(full, 0, 0, 3, 2, "8")
    spent = A.Grid(3, 7, "1")
    mv.scene("gui", labelled(mv, "touch", [touch], "touch") + labelled(mv, "bullet", [full, spent], "bullet"))

    stand = [figure("B", "P", 0, True, True, 11), figure("B", "P", 0, True, True, 11)]
    stand[1].set(5, 1, "5")
    run = [figure("B", "P", k, True, True, 11) for k in range(4)]
    mv.scene("hero", labelled(mv, "stand", stand, "stand") + labelled(mv, "run", run, "run"))
    zom = [figure("m", "n", k, True, False, 12) for k in range(4)]
    mv.scene("zombie", labelled(mv, "zom", zom, "zom"))

    lasers = []
    for k in range(3):
        g = A.Grid(16, 10)
        rect(g, 0, 4, 16, 2, "x" if k < 2 else "u")
        rect(g, 0, 3 + (k % 2), 16, 1, "w")
        if k == 0:
            rect(g, 0, 2, 16, 1, "u")
            rect(g, 0, 7, 16, 1, "u")
        lasers.append(g)
    boms = []
    for k in range(3):
        g = A.Grid(10, 10)
        disc(g, 5, 5, 4.5 - k, "y")
        disc(g, 5, 5, 2.5 - k * 0.8, "w")
        boms.append(g)
    burns = []
    for k in range(4):
        g = A.Grid(12, 30)
        n = A.Noise(200 + k)
        for y in range(8 + 4 * k, 30):
            for x in range(1, 11):
                if n.at(x, y) > 0.35 + 0.02 * abs(x - 6):
                    g.set(x, y, "O" if n.at(x, y, 1) > 0.5 else "y")
        burns.append(g)
    mv.scene("fxline", labelled(mv, "laser", lasers, "laser") + labelled(mv, "bom", boms, "bom")
             + labelled(mv, "burn", burns, "burn"))
    return mv


# ----- kicking ------------------------------------------------------------------------------------

MONK_W, MONK_H = 40, 50  # the figure stands in the lower 60 % (rows 20..49)


def monk(pose):
    g = A.Grid(MONK_W, MONK_H)
    cx, foot = 20, 49
    rect(g, cx - 3, 21, 6, 6, "P")  # head
    rect(g, cx - 3, 21, 6, 1, "p")
    g.set(cx + 1, 23, "k")
    rect(g, cx - 5, 27, 10, 11, "O")  # robe
    rect(g, cx - 5, 31, 10, 1, "y")
    if pose == "kick":
        rect(g, cx - 3, 38, 3, 12, "O")  # standing leg
        for k in range(7):
            rect(g, cx + 1 + 2 * k, 39 - k // 2, 2, 3, "O")  # kicking leg out to the block
        rect(g, cx + 14, 35, 4, 3, "P")
        rect(g, cx - 8, 28, 3, 2, "P")
    elif pose == "fail":
        rect(g, cx - 4, 38, 3, 12, "O")
        rect(g, cx + 1, 38, 3, 12, "O")
        rect(g, cx + 5, 24, 3, 3, "P")  # holding the foot
        rect(g, cx + 3, 45, 5, 3, "o")
    else:
        rect(g, cx - 4, 38, 3, 12, "O")
        rect(g, cx + 1, 38, 3, 12, "O")
        rect(g, cx - 7, 29, 2, 6, "P")
        rect(g, cx + 5, 29, 2, 6, "P")
    rect(g, cx - 5, foot, 10, 1, "5")
    return A.outline(g, "k")


def monk_frames(pose):
    base = monk(pose)
    alt = base.copy()
    if pose == "stand":
        rect(alt, 17, 27, 6, 1, "y")
    elif pose == "kick":
        alt = monk("kick")
        rect(alt, 32, 34, 6, 1, "Y")
        return [monk("stand"), base, alt]
    else:
        alt.set(28, 22, "w")
        alt.set(29, 21, "w")
    return [base, alt]


def monkgame():
    mv = A.Movie("mg.monk")
    frames = []
    for pose in ("stand", "kick", "fail"):
        frames += labelled(mv, pose, monk_frames(pose), pose, MONK_W, MONK_H)
    mv.scene("monk", frames)
    wood = A.Grid(16, 16)
    A.shade(A.rect_mask(0, 0, 16, 16), "5678", wood)
    for y in (4, 9, 13):
        rect(wood, 1, y, 14, 1, "5")
    A.outline(wood.crop(0, 0, 16, 16), "k")
    stone = A.Grid(16, 16)
    A.shade(A.rect_mask(0, 0, 16, 16), "1234", stone)
    line(stone, 3, 2, 8, 8, "1")
    line(stone, 8, 8, 12, 14, "1")
    mv.scene("hitters", labelled(mv, "wood", [wood], "wood") + labelled(mv, "stone", [stone], "stone"))
    floor = A.Grid(32, 8, "6")
    rect(floor, 0, 0, 32, 1, "8")
    for x in (0, 16):
        rect(floor, x, 1, 1, 7, "5")
    wall = A.Grid(32, 32, "c")
    for row in range(0, 32, 6):
        rect(wall, 0, row, 32, 1, "a")
        off = 0 if (row // 6) % 2 == 0 else 5
        for x in range(off, 32, 10):
            rect(wall, x, row, 1, 6, "a")
    lamps = A.Grid(16, 16)
    rect(lamps, 7, 0, 2, 6, "1")
    disc(lamps, 8, 10, 5, "y")
    disc(lamps, 8, 9, 2, "Y")
    A.outline(lamps, "k")
    mv.scene("back", labelled(mv, "floor", [floor], "floor") + labelled(mv, "wall", [wall], "wall")
             + labelled(mv, "lamps", [lamps], "lamps"))
    return mv


def cards():
    mv = A.Movie("roadminigame")
    frames = []
    court = A.Grid(64, 40, "K")
    rect(court, 0, 32, 64, 8, "6")
    rect(court, 8, 6, 4, 26, "w")
    rect(court, 12, 14, 14, 2, "O")
    A.shade(A.ellipse_mask(44, 16, 7, 7), "rOyY", court)
    lane = A.Grid(64, 40, "2")
    rect(lane, 0, 0, 64, 6, "c")
    rect(lane, 0, 34, 64, 6, "c")
    lane.paste(figure("B", "P", 0, True, True, 11), 4, 14)
    rect(lane, 14, 20, 44, 2, "x")
    lane.paste(figure("m", "n", 1, True, False, 12), 48, 14)
    kick = A.Grid(64, 40, "c")
    rect(kick, 0, 34, 64, 6, "6")
    m = monk("kick")
    kick.paste(m.crop(0, 18, 40, 50), 12, 6)
    A.shade(A.rect_mask(40, 24, 10, 10), "5678", kick)
    for name, g in (("sdjgame", court), ("tapz", lane), ("monk", kick)):
        mv.bitmap(name, [A.outline(g, "k")])
        frames.append((name, [A.image(name)]))
    mv.scene("cards", frames)
    return mv


def outputs():
    res = {}
    for mv in (sdjgame(), tapz(), monkgame(), cards()):
        for path, text in mv.outputs(ROOT).items():
            if path.endswith(".movie.xml"):
                text = text.replace(
                    "<!-- Written by tools/content/make_models.py; change the script, not this file. -->", HEADER)
            res[os.path.normpath(path)] = text
    return res


def main():
    check = "--check" in sys.argv
    bad = []
    for path, text in sorted(outputs().items()):
        if check:
            try:
                with open(path) as f:
                    if f.read() != text:
                        bad.append(path)
            except OSError:
                bad.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    if bad:
        for p in bad:
            print("differs: " + p, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
