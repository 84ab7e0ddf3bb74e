"""Bodies that are not humanoids: animals, machines, props, wrecks and bosses.

Each model is a list of parts; each part has one picture per look (`mframe`), and the kinds move
the parts by offsets, as the humanoid rig does. Models whose collision size comes from their art
give each look its own canvas; markers that depend on the look sit inside the look's frame.
"""

from artlib import RAMPS, Grid, ellipse_mask, outline, rect_mask, shade


def pic(w, h):
    return Grid(w, h)


def box(g, x, y, w, h, ramp):
    shade(rect_mask(x, y, w, h), RAMPS[ramp], g)


def oval(g, cx, cy, rx, ry, ramp):
    shade(ellipse_mask(cx, cy, rx, ry), RAMPS[ramp], g)


def px(g, pts, c):
    for x, y in pts:
        g.set(x, y, c)


class Model:
    def __init__(self, parts, kinds, markers=None, top_markers=None, sized=False, face_offset=(0, 0)):
        self.parts = parts  # [(name, {look: Grid})]
        self.kinds = kinds  # {kind: [ {part: (dx, dy)} ]}
        self.markers = markers or {}  # {look: [(name, x, y, w, h)]} inside the first part's frame
        self.top_markers = top_markers or []  # [(name, x, y, w, h)] on the stand frame
        self.sized = sized  # each look has its own canvas (collision size from the art)
        self.face_offset = face_offset

    def looks(self):
        return sorted(self.parts[0][1])

    def canvas(self, look):
        g = self.parts[0][1][look]
        return g.w, g.h


# ----- animals ---------------------------------------------------------------------------------


def chiken():
    bodies, legs = {}, {}
    for look, (feather, beak, comb) in {1: ("snow", "fire", None), 2: ("earth", "gold", "red")}.items():
        g = pic(14, 12)
        oval(g, 6, 7.5, 5, 3.2, feather)  # body
        box(g, 1, 5, 2, 2, feather)  # tail
        box(g, 9, 1, 3, 6, feather)  # neck and head
        px(g, [(12, 3), (13, 3), (12, 4)], RAMPS[beak][1])
        g.set(11, 2, "k")
        if comb:
            px(g, [(10, 0), (11, 0)], RAMPS[comb][1])
        px(g, [(5, 7), (6, 7), (7, 8)], RAMPS[feather][0])  # wing
        bodies[look] = outline(g)
        lg = pic(14, 12)
        px(lg, [(5, 10), (5, 11), (6, 11), (8, 10), (8, 11), (9, 11)], RAMPS["fire"][1])
        legs[look] = outline(lg)
    run = []
    for i in range(6):
        run.append({"body": (0, i % 2), "legs": ((-1, 0), (0, 0), (1, 0), (1, 0), (0, 0), (-1, 0))[i]})
    kinds = {"stand": [{}, {"body": (0, 1)}], "run": run, "up": [{"legs": (1, -1)}], "down": [{"legs": (0, -1)}]}
    return Model([("legs", legs), ("body", bodies)], kinds)


def coalspider():
    g = pic(18, 10)
    oval(g, 9, 4.5, 5, 3.2, "black")
    oval(g, 14, 4, 2.5, 2.2, "black")
    px(g, [(14, 3), (16, 3), (15, 4)], "o")
    px(g, [(7, 2), (9, 2)], "2")
    legs_a, legs_b = pic(18, 10), pic(18, 10)
    for i, x in enumerate((4, 8, 12)):
        for (a, b) in ((legs_a, 0), (legs_b, 1)):
            dx = 1 if (i + b) % 2 else -1
            px(a, [(x + dx, 7), (x + dx * 2, 8), (x + dx * 2, 9)], "2")
    kinds = {"stand": [{}], "run": [{"legsA": (0, 0), "legsB": (0, -1)}, {"legsA": (0, -1), "legsB": (0, 0)},
                                    {"legsA": (1, 0), "legsB": (-1, -1)}, {"legsA": (0, -1), "legsB": (1, 0)}]}
    return Model([("body", {1: outline(g)}), ("legsA", {1: outline(legs_a)}), ("legsB", {1: outline(legs_b)})],
                 kinds)


# ----- flying machines -------------------------------------------------------------------------


def drone():
    looks = {}
    marks = {}
    for look, (hull, eye) in {1: ("grey", "o"), 2: ("crimson", "y"), 3: ("violet", "x")}.items():
        g = pic(18, 12)
        box(g, 1, 1, 16, 2, "steel")  # rotor arms
        box(g, 4, 4, 10, 6, hull)
        box(g, 8, 2, 2, 2, "steel")
        px(g, [(11, 6), (12, 6)], eye)
        if look == 2:
            oval(g, 9, 10, 2.5, 1.6, "black")
            g.set(9, 9, "o")
        if look == 3:
            px(g, [(13, 3), (14, 2), (15, 1)], "3")
            g.set(15, 0, "x")
        looks[look] = outline(g)
        marks[look] = [("fp", 14, 8, 0, 0)]
    kinds = {"stand": [{}, {"hull": (0, 1)}], "run": [{}, {"hull": (0, 1)}]}
    return Model([("hull", looks)], kinds, markers=marks, sized=True)


def flymine():
    g = pic(14, 14)
    oval(g, 7, 8, 4.5, 4.5, "steel")
    px(g, [(7, 2), (7, 13), (1, 8), (13, 8), (3, 4), (11, 4), (3, 12), (11, 12)], "3")
    g.set(7, 8, "o")
    g.set(6, 7, "4")
    box(g, 3, 0, 8, 1, "grey")
    g.set(7, 1, "2")
    return Model([("mine", {1: outline(g)})], {"stand": [{}, {"mine": (0, 1)}]}, sized=True)


def hoverbike():
    looks = {}
    for look, colour in {1: "blue", 2: "green", 3: "crimson"}.items():
        g = pic(30, 14)
        box(g, 3, 5, 22, 5, colour)  # hull
        box(g, 20, 3, 7, 3, colour)  # nose
        box(g, 9, 3, 8, 2, "black")  # seat
        box(g, 1, 6, 3, 3, "steel")  # exhaust
        box(g, 6, 10, 16, 2, "steel")  # skid
        px(g, [(24, 4), (25, 4)], "S")
        px(g, [(8, 7), (12, 7), (16, 7)], RAMPS[colour][3])
        box(g, 25, 8, 4, 1, "grey")  # gun
        looks[look] = outline(g)
    kinds = {"stand": [{}, {"bike": (0, 1)}], "run": [{}, {"bike": (0, 1)}]}
    return Model([("bike", looks)], kinds, top_markers=[("fp", 29, 8, 0, 0), ("$fx1", 1, 7, 0, 0)], sized=True)


def rotor():
    g = pic(18, 18)
    oval(g, 9, 9, 7, 7, "steel")
    oval(g, 9, 9, 4, 4, "crimson")
    box(g, 13, 8, 5, 2, "grey")
    g.set(8, 8, "y")
    return Model([("rotor", {1: outline(g)})], {"stand": [{}]}, markers={1: [("fp", 17, 9, 0, 0)]}, sized=True)


# ----- ground machines and props ---------------------------------------------------------------


def turrel():
    looks_table = {
        1: ("grey", 18, 14, 6, 2),  # t01
        2: ("steel", 22, 16, 8, 3),  # t02 cannon
        3: ("jungle", 20, 16, 6, 3),  # tjungle rocket pod
        4: ("teal", 20, 14, 7, 2),  # tspacex
        5: ("brass", 18, 20, 0, 0),  # t03nikolafake tesla coil
        6: ("blue", 20, 14, 6, 2),  # radioturrel (the player's)
        7: ("crimson", 24, 16, 7, 3),  # tcrusher
    }
    looks, marks = {}, {}
    for look, (ramp, w, h, barrel, t) in looks_table.items():
        g = pic(w, h)
        box(g, 1, h - 4, w - 2, 4, "steel")  # base
        if look == 5:
            box(g, 6, 6, 6, h - 10, ramp)
            for y in range(7, h - 4, 2):
                px(g, [(x, y) for x in range(5, 13)], "7")
            oval(g, 9, 4, 3.5, 3.5, "teal")
            g.set(8, 3, "x")
            marks[look] = [("fp", 9, 1, 0, 0)]
        else:
            oval(g, w / 2 - 2, h - 6, (w - 8) / 2, 4, ramp)
            by = h - 8
            box(g, w - barrel - 1, by, barrel + 1, t, "grey")
            if look == 7:
                px(g, [(3, h - 5), (6, h - 5), (9, h - 5), (12, h - 5), (15, h - 5)], "4")
            if look == 6:
                g.set(w // 2 - 2, h - 8, "S")
            marks[look] = [("fp", w - 1, by + t // 2, 0, 0)]
        looks[look] = outline(g)
    return Model([("turret", looks)], {"stand": [{}]}, markers=marks, sized=True)


def stuff():
    looks = {}
    g = pic(12, 16)  # redbarr
    box(g, 1, 1, 10, 14, "red")
    px(g, [(x, 4) for x in range(1, 11)] + [(x, 11) for x in range(1, 11)], "r")
    px(g, [(4, 7), (5, 7), (6, 7), (5, 8)], "y")
    looks[1] = outline(g)
    g = pic(14, 20)  # gastank
    box(g, 2, 3, 10, 16, "green")
    box(g, 5, 1, 4, 2, "grey")
    px(g, [(x, 10) for x in range(2, 12)], "w")
    looks[2] = outline(g)
    g = pic(11, 12)  # gascan
    box(g, 1, 3, 9, 8, "crimson")
    box(g, 6, 1, 3, 2, "grey")
    px(g, [(2, 4), (8, 10), (3, 5), (7, 9)], "y")
    looks[3] = outline(g)
    g = pic(16, 16)  # crate
    box(g, 1, 1, 14, 14, "earth")
    for i in range(1, 15):
        g.set(i, i, "5")
        g.set(15 - i, i, "5")
    px(g, [(x, 1) for x in range(1, 15)] + [(x, 14) for x in range(1, 15)], "8")
    looks[4] = outline(g)
    g = pic(12, 12)  # fosball
    oval(g, 6, 6, 5, 5, "white")
    px(g, [(5, 5), (6, 5), (5, 6), (6, 6), (2, 8), (9, 3), (9, 9), (3, 3)], "K")
    looks[5] = outline(g)
    g = pic(12, 24)  # dummy
    box(g, 5, 14, 2, 10, "earth")
    box(g, 2, 8, 8, 8, "tan")
    box(g, 3, 2, 6, 6, "tan")
    px(g, [(x, 12) for x in range(2, 10)], "o")
    px(g, [(5, 4), (7, 4), (6, 6)], "o")
    looks[6] = outline(g)
    g = pic(34, 20)  # jeep
    box(g, 1, 8, 32, 7, "olive")
    box(g, 8, 3, 12, 6, "olive")
    box(g, 10, 4, 4, 3, "blue")
    px(g, [(10, 4), (11, 4)], "w")
    box(g, 28, 9, 4, 2, "gold")
    oval(g, 8, 16, 3.5, 3.5, "black")
    oval(g, 26, 16, 3.5, 3.5, "black")
    px(g, [(8, 16), (26, 16)], "3")
    looks[7] = outline(g)
    return Model([("prop", looks)], {"stand": [{}]}, sized=True)


def deadbody():
    looks = {}
    looks_table = {1: (34, 14, "black", "olive"), 2: (22, 8, "steel", "olive"), 3: (22, 10, "black", "grey"),
             4: (48, 16, "black", "crimson"), 5: (18, 8, "black", "grey"), 6: (16, 6, "earth", "tan")}
    for look, (w, h, dark, tint) in looks_table.items():
        g = pic(w, h)
        if look == 6:
            for y, x0 in ((1, 0), (3, 2), (4, 1)):
                box(g, x0 + 1, y, w - 4, 1, "earth")
        else:
            box(g, 1, h // 2, w - 2, h - h // 2 - 1, dark)
            box(g, 3, h // 3, w // 2, h // 3, tint)
            for i in range(2, w - 2, 5):
                g.set(i, h // 2, "O" if (i // 5) % 2 else "2")
            if look in (1, 4):
                oval(g, 6, h - 3, 2.5, 2.5, "black")
                oval(g, w - 7, h - 3, 2.5, 2.5, "black")
        looks[look] = outline(g)
    return Model([("wreck", looks)], {"stand": [{}]}, sized=True)


def mine():
    g = pic(14, 6)
    box(g, 1, 2, 12, 3, "olive")
    box(g, 4, 1, 6, 1, "steel")
    g.set(7, 1, "o")
    return Model([("mine", {1: outline(g)})], {"stand": [{}]}, sized=True)


def hitter():
    looks = {}
    for look, r in {1: 10, 2: 8}.items():
        n = 2 * r + 2
        g = pic(n, n)
        oval(g, r + 1, r + 1, r, r, "grey")
        oval(g, r + 1, r + 1, r - 3, r - 3, "steel")
        for i in range(0, n, 3):
            g.set(i, 1 if i % 2 else 0, "4")
        g.set(r + 1, r + 1, "k")
        looks[look] = outline(g)
    g = pic(12, 32)  # hitspike: a piston with a spike head
    box(g, 4, 10, 4, 22, "steel")
    box(g, 1, 6, 10, 4, "crimson")
    for i in range(1, 11, 2):
        px(g, [(i, 5), (i + 1, 5), (i, 4)], "4")
    looks[3] = outline(g)
    spin = [{}, {"blade": (0, 0)}]
    return Model([("blade", looks)], {"stand": spin}, sized=True)


def elevator():
    looks = {}
    for look, w in {1: 48, 2: 32}.items():
        g = pic(w, 10)
        box(g, 1, 1, w - 2, 5, "steel")
        box(g, 1, 6, w - 2, 3, "gold")
        for i in range(3, w - 2, 4):
            g.set(i, 7, "k")
        looks[look] = outline(g)
    return Model([("lift", looks)], {"stand": [{}]}, sized=True)


# ----- bosses: two to four cells tall ----------------------------------------------------------


def rivets(g, x0, x1, y, step=4, c="4"):
    for x in range(x0, x1, step):
        g.set(x, y, c)


def hazard(g, x0, x1, y0, y1):
    for y in range(y0, y1):
        for x in range(x0, x1):
            g.set(x, y, "y" if ((x + y) // 2) % 2 else "k")


def seams(g, x0, x1, y0, y1, step, c):
    for x in range(x0 + step, x1, step):
        for y in range(y0, y1):
            g.set(x, y, c)


def boss():
    looks, marks = {}, {}
    # 1 juntrain: an armoured locomotive
    g = pic(64, 40)
    box(g, 2, 14, 58, 18, "crimson")
    box(g, 40, 4, 16, 12, "steel")
    box(g, 8, 6, 6, 9, "steel")
    box(g, 44, 7, 8, 5, "blue")
    box(g, 58, 24, 5, 8, "grey")
    for x in (12, 26, 40, 52):
        oval(g, x, 34, 4.5, 4.5, "black")
        g.set(x, 34, "3")
    seams(g, 2, 60, 15, 31, 12, "r")
    rivets(g, 4, 58, 16)
    rivets(g, 4, 58, 29)
    hazard(g, 3, 59, 22, 24)
    box(g, 2, 10, 8, 4, "grey")
    px(g, [(41, 5), (42, 5), (43, 5)], "4")
    box(g, 9, 2, 4, 4, "grey")  # smoke stack
    looks[1], marks[1] = outline(g), [("fp", 4, 11, 0, 0)]
    # 2 junontrail and 3 bossjunfire: rail carriages with a gun dome
    for look, colour in ((2, "olive"), (3, "red")):
        g = pic(48, 32)
        box(g, 2, 12, 44, 14, colour)
        oval(g, 24, 12, 10, 7, "steel")
        box(g, 32, 8, 14, 3, "grey")
        for x in (10, 38):
            oval(g, x, 27, 4, 4, "black")
        seams(g, 2, 46, 13, 25, 11, RAMPS[colour][0])
        rivets(g, 4, 44, 14, 3)
        hazard(g, 3, 45, 22, 24)
        g.set(20, 9, "4")
        g.set(21, 8, "4")
        if look == 3:
            px(g, [(45, 8), (46, 9), (45, 10)], "y")
        looks[look], marks[look] = outline(g), [("fp", 47, 9, 0, 0)]
    # 4 bosswall and 5 bosseiccpsico: a fortified wall, the second with four barrels
    for look in (4, 5):
        w = 32 if look == 4 else 40
        g = pic(w, 64)
        box(g, 1, 1, 30, 62, "brick")
        for y in range(6, 62, 6):
            px(g, [(x, y) for x in range(1, 31)], "a")
            off = 0 if (y // 6) % 2 else 7
            for x in range(off + 2, 31, 14):
                g.set(x, y + 3, "a")
        box(g, 8, 20, 16, 12, "steel")
        rivets(g, 9, 24, 21, 3)
        rivets(g, 9, 24, 30, 3)
        box(g, 11, 24, 10, 3, "black")
        px(g, [(13, 25), (14, 25), (15, 25), (16, 25), (17, 25)], "o")
        g.set(14, 25, "O")
        box(g, 2, 1, 28, 3, "grey")  # battlement
        for x in range(3, 30, 6):
            box(g, x, 0, 3, 2, "grey")
        if look == 5:
            for by in (8, 22, 36, 50):
                box(g, 28, by, 11, 4, "grey")
            looks[look], marks[look] = outline(g), [("fp", 39, 10, 0, 0), ("$sp1", 39, 52, 0, 0)]
        else:
            looks[look], marks[look] = outline(g), [("fp", 24, 26, 0, 0)]
    # 6 eviliccheliboss: the helicopter; its blades are the kill zone
    g = pic(64, 36)
    box(g, 0, 2, 64, 2, "steel")
    box(g, 30, 4, 4, 5, "steel")
    oval(g, 34, 18, 16, 9, "black")
    box(g, 2, 15, 20, 4, "black")
    box(g, 0, 11, 4, 8, "crimson")
    oval(g, 42, 16, 6, 4, "blue")
    box(g, 44, 27, 14, 2, "grey")
    box(g, 22, 30, 26, 2, "steel")
    box(g, 26, 27, 2, 3, "steel")
    box(g, 42, 27, 2, 3, "steel")
    px(g, [(x, 22) for x in range(22, 48, 3)], "o")
    hazard(g, 1, 4, 12, 18)
    px(g, [(40, 14), (41, 14), (39, 15)], "w")
    g.set(30, 20, "O")
    looks[6] = outline(g)
    marks[6] = [("fp", 58, 28, 0, 0), ("$killzone", 0, 1, 64, 4)]
    # 7 zombiecannonboss, 8 bigcannonboss, 9 bigcannonjungl: great guns on tracks
    for look, colour in ((7, "zombie"), (8, "steel"), (9, "jungle")):
        g = pic(48, 40)
        box(g, 2, 28, 44, 10, "black")
        for x in range(6, 46, 6):
            oval(g, x, 33, 2.5, 2.5, "grey")
        box(g, 6, 16, 30, 13, colour)
        oval(g, 20, 16, 10, 8, colour)
        box(g, 28, 9, 19, 6, "grey")
        box(g, 44, 8, 4, 8, "steel")
        rivets(g, 8, 36, 27, 4)
        seams(g, 28, 47, 9, 15, 6, "2")
        hazard(g, 7, 35, 24, 26)
        if look == 7:
            px(g, [(12, 20), (14, 22), (16, 20)], "o")
            px(g, [(22, 18), (23, 19), (24, 18)], "h")
        looks[look], marks[look] = outline(g), [("fp", 47, 12, 0, 0)]
    # 10 repli01: the replicator, a machine that builds bodies
    g = pic(40, 40)
    box(g, 2, 8, 36, 30, "teal")
    box(g, 8, 16, 24, 16, "black")
    oval(g, 20, 24, 6, 6, "violet")
    g.set(19, 22, "A")
    box(g, 6, 2, 4, 6, "steel")
    box(g, 30, 2, 4, 6, "steel")
    px(g, [(x, 10) for x in range(4, 37, 4)], "x")
    rivets(g, 4, 37, 35, 4)
    hazard(g, 3, 37, 33, 35)
    for y in range(18, 31, 3):
        g.set(10, y, "x")
        g.set(29, y, "x")
    looks[10], marks[10] = outline(g), [("fp", 20, 6, 0, 0)]
    return Model([("boss", looks)], {"stand": [{}]}, markers=marks, sized=True)


def shapes():
    """Custom outlines, in pixels around the body's centre: {body: points}."""
    return {"jeep": [(-16, 9), (-16, -1), (-8, -1), (-8, -6), (4, -6), (5, -1), (16, 0), (16, 9)]}


MACHINES = {
    "chiken": chiken,
    "coalspider": coalspider,
    "drone": drone,
    "flymine": flymine,
    "hoverbike": hoverbike,
    "rotor": rotor,
    "turrel": turrel,
    "stuff": stuff,
    "deadbody": deadbody,
    "mine": mine,
    "hitter": hitter,
    "elevator": elevator,
    "boss": boss,
}
