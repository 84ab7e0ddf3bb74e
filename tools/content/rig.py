"""The body rig: every walking character of the game is drawn from these parts.

A humanoid is a set of parts (legs, torso, arms, head, weapon), each drawn for every look of its
model and moved by a pose offset table; the looks name materials, headgear and weapons, so a
changed part or ramp changes every body that uses it. The same parts, split at the wear slots,
dress the custom heroes.
"""

from artlib import RAMPS, Grid, outline, rect_mask, shade, shape_grid

# ----- builds: where each part sits on the canvas when standing ---------------------------------

BUILDS = {
    # canvas, head box, torso box, leg width, leg x (back, front), arm width
    "human": dict(W=16, H=24, head=(5, 4, 6, 6), torso=(5, 10, 6, 6), leg=3, legx=(5, 8), arm=2),
    "zarn": dict(W=18, H=28, head=(6, 4, 7, 7), torso=(5, 11, 8, 7), leg=3, legx=(6, 9), arm=2),
    "big": dict(W=24, H=32, head=(8, 3, 8, 7), torso=(6, 10, 12, 9), leg=4, legx=(7, 12), arm=3),
}


PAD = 12  # room on both sides while drawing, so that no gun is cut before the canvas is chosen


def padded(name):
    """The build drawn on a canvas PAD pixels wider on each side."""
    b = dict(BUILDS[name])
    b["W"] = b["W"] + 2 * PAD
    b["head"] = (b["head"][0] + PAD,) + tuple(b["head"][1:])
    b["torso"] = (b["torso"][0] + PAD,) + tuple(b["torso"][1:])
    b["legx"] = tuple(x + PAD for x in b["legx"])
    return b


def centre_x(b):
    tx, _, tw, _ = b["torso"]
    return tx + tw / 2


def canvas_span(b, grids):
    """(x0, W): the narrowest canvas centred on the body that holds every picture whole, so that
    the body stands in the middle of its picture whichever way it faces."""
    cx = centre_x(b)
    half = 0
    for g in grids:
        bb = g.bbox()
        if bb:
            half = max(half, cx - bb[0], bb[2] - cx)
    half = int(-(-half // 1))
    return int(cx - half), 2 * half


def geometry(b):
    hx, hy, hw, hh = b["head"]
    tx, ty, tw, th = b["torso"]
    lw = b["leg"]
    aw = b["arm"]
    belt_y = ty + th
    leg_top = belt_y + 1
    g = dict(b)
    g["belt"] = (tx, belt_y, tw, 1)
    g["legs"] = [(x, leg_top, lw, b["H"] - leg_top) for x in b["legx"]]
    # arms holding a gun: the back arm reaches the fore-grip, the front arm the grip
    g["rarm_gun"] = rect_mask(tx + tw - aw, ty, aw, 3) | rect_mask(tx + tw - aw, ty + 2, aw + 2, aw)
    g["rhand_gun"] = rect_mask(tx + tw + 2, ty + 2, 2, aw)
    g["larm_gun"] = rect_mask(tx + 2, ty + 1, aw, 3) | rect_mask(tx + 2, ty + 3, aw + 2, aw)
    g["lhand_gun"] = rect_mask(tx + aw + 4, ty + 3, 2, aw)
    g["grip"] = (tx + aw + 4, ty + 3 + aw - 1)
    # arms hanging (unarmed or melee)
    g["rarm_hang"] = rect_mask(tx + tw - aw - 1, ty, aw, th - 1)
    g["rhand_hang"] = rect_mask(tx + tw - aw - 1, ty + th - 1, aw, 2)
    g["larm_hang"] = rect_mask(tx + 2, ty + 1, aw, th - 1)
    g["lhand_hang"] = rect_mask(tx + 2, ty + th, aw, 2)
    g["fist"] = (tx + 3, ty + th)
    return g


# ----- headgear and hair: small drawings placed at the head box's top-left minus (1, 3) ---------
# "x" is the material (shaded), other characters are palette colours.

HATS = {
    "none": "",
    "helmet": """
        ........
        ..xxxx..
        .xxxxxx.
        xxxxxxxx
        x......x
    """,
    "beret": """
        ........
        ........
        ..xxxxx.
        .xxxxxxx
        .x......
    """,
    "cap": """
        ........
        ........
        .xxxxx..
        .xxxxxxx
    """,
    "bandana": """
        ........
        ........
        ........
        xxxxxxx.
        xx......
    """,
    "hardhat": """
        ........
        ........
        ..xxxx..
        .xxxxxx.
        xxxxxxxxx
    """,
    "cowboy": """
        ........
        ........
        ..xxxx..
        ..xxxx..
        xxxxxxxxx
    """,
    "tophat": """
        ..xxxx..
        ..xxxx..
        ..xxxx..
        ..kkkk..
        xxxxxxxx
    """,
    "ushanka": """
        ........
        ..xxxx..
        .xxxxxx.
        xxxxxxxx
        xx....xx
        x......x
    """,
    "hood": """
        ........
        ..xxxx..
        .xxxxxx.
        xx....xx
        xx.....x
        xx.....x
        xx....xx
    """,
    "crown": """
        ........
        .x.x.x..
        .xxxxx..
        .xxxxx..
    """,
    "bubble": """
        ..SSSS..
        .S....S.
        S......S
        S......S
        S......S
        S......S
        S......S
        .S....S.
        ..SSSS..
    """,
    "robohead": """
        ........
        ...x....
        .xxxxxx.
        .xxxxxx.
        .xxxxxx.
        .xxxxyy.
        .xxxxxx.
        .xxxxxx.
        .xxxxxx.
    """,
    "knighthelm": """
        ........
        ..xxxx..
        .xxxxxx.
        .xxxxxx.
        .xxxxkk.
        .xxxxxx.
        .xxxxxx.
        .xxxxxx.
    """,
    "goggles": """
        ........
        ........
        ........
        ........
        xxxxxxx.
        ...SyS..
    """,
    "minerhelm": """
        ........
        ........
        ..xxxx..
        .xxxxxYY
        xxxxxxxx
    """,
    "beanie": """
        ........
        ...xx...
        ..xxxx..
        .xxxxxx.
        .xxxxxx.
    """,
    "fedora": """
        ........
        ........
        ..xxxx..
        ..kkkk..
        xxxxxxxx
    """,
    "strawhat": """
        ........
        ........
        ..xxxx..
        .xxxxxx.
        xxxxxxxxx
    """,
    "leprehat": """
        ..xxxx..
        ..xxxx..
        ..yyyy..
        xxxxxxxx
    """,
    "turrethelm": """
        ........
        .xxxxxx.
        xxxxxxxx
        xxxxxxxx
        xx.kkkkx
        xx......
    """,
    "firehelmet": """
        ........
        ..xxxx..
        .xxxxxx.
        xxxxxxxxx
        x.......x
    """,
    "spacehelm": """
        .xxxxxx.
        xxxxxxxx
        xx....xx
        xx...SSx
        xx...SSx
        xx....xx
        xxxxxxxx
    """,
}

HAIRS = {
    "none": "",
    "short": """
        ........
        ........
        ........
        .xxxxxx.
        .x......
    """,
    "long": """
        ........
        ........
        ........
        .xxxxxx.
        .xx.....
        .xx.....
        .xx.....
        .x......
    """,
    "spiky": """
        ........
        ..x.x...
        .xxxxxx.
        .xxxxxx.
        .x......
    """,
    "wild": """
        ........
        x.x.x.x.
        xxxxxxxx
        xxxxxxx.
        xx......
        x.......
    """,
    "mohawk": """
        ........
        ...xxx..
        ...xxx..
        ..xxxx..
    """,
    "bun": """
        ........
        ..xx....
        .xxxxxx.
        .xxxxxx.
        .x......
    """,
    "afro": """
        ..xxxx..
        .xxxxxx.
        xxxxxxxx
        xxxxxxxx
        xx......
        x.......
    """,
    "ponytail": """
        ........
        ........
        ........
        .xxxxxx.
        xxx.....
        xx......
        x.......
    """,
}


def hat_grid(kind, ramp):
    text = HATS.get(kind, "")
    if not text.strip():
        return None
    return shape_grid(text, RAMPS[ramp])


def hair_grid(kind, ramp):
    text = HAIRS.get(kind, "")
    if not text.strip():
        return None
    return shape_grid(text, RAMPS[ramp])


# ----- weapons ---------------------------------------------------------------------------------
# A gun is drawn to the right of its grip point; (barrel, body, stock, magazine, thickness, ramps).

GUNS = {
    "pistol": dict(barrel=3, body=3, stock=0, mag=1, t=2, metal="grey"),
    "revolver": dict(barrel=4, body=3, stock=0, mag=1, t=2, metal="grey", wood="earth"),
    "smg": dict(barrel=3, body=5, stock=1, mag=2, t=2, metal="grey"),
    "rifle": dict(barrel=4, body=6, stock=3, mag=2, t=2, metal="grey", wood="earth"),
    "ak": dict(barrel=4, body=6, stock=3, mag=3, t=2, metal="grey", wood="earth"),
    "sniper": dict(barrel=7, body=6, stock=3, mag=1, t=2, metal="steel", scope=True),
    "shotgun": dict(barrel=5, body=5, stock=3, mag=0, t=2, metal="grey", wood="earth"),
    "heavy": dict(barrel=5, body=7, stock=2, mag=3, t=3, metal="steel"),
    "rocket": dict(barrel=3, body=9, stock=0, mag=1, t=3, metal="olive", tip="red"),
    "flamer": dict(barrel=4, body=6, stock=0, mag=0, t=2, metal="red", tank=True),
    "laser": dict(barrel=3, body=4, stock=0, mag=1, t=2, metal="teal", glow="x"),
    "tesla": dict(barrel=2, body=5, stock=0, mag=1, t=3, metal="brass", glow="x"),
    "vorn": dict(barrel=3, body=6, stock=1, mag=1, t=3, metal="violet", glow="A"),
    "gold": dict(barrel=3, body=4, stock=0, mag=1, t=2, metal="gold"),
    "glitch": dict(barrel=3, body=5, stock=0, mag=1, t=2, metal="violet", glow="E"),
    "ball": dict(barrel=2, body=6, stock=0, mag=0, t=3, metal="blue", glow="w"),
    "brick": dict(barrel=2, body=6, stock=0, mag=0, t=3, metal="brick"),
    "crossbow": dict(barrel=0, body=8, stock=2, mag=0, t=1, metal="earth", bow=True),
    "double": dict(barrel=4, body=4, stock=0, mag=1, t=3, metal="grey", double=True),
    "glitter": dict(barrel=3, body=4, stock=0, mag=0, t=2, metal="pink", glow="Y"),
    "slime": dict(barrel=3, body=5, stock=0, mag=0, t=3, metal="green", glow="H"),
}

MELEE = {
    "katana": """
        .......^w
        ......^w.
        .....^w..
        ....^w...
        ...^w....
        .kyk.....
        ..k......
    """,
    "sword": """
        ......4w
        .....4w.
        ....4w..
        ...4w...
        .yy3....
        ..y.....
    """,
    "pickaxe": """
        ...3333.
        ..3.6..3
        ....6...
        ....6...
        ...6....
    """,
    "knife": """
        ...4w
        ..4w.
        .y3..
    """,
    "fist": """
        xx
        xx
    """,
}


def gun_grid(design):
    """The gun facing right with its grip at (0, t) of the returned grid's own frame; also the
    grid's offset from the grip point."""
    b, body, stock, t = design["barrel"], design["body"], design["stock"], design["t"]
    w = stock + body + b + 1
    g = Grid(w, t + 3)
    metal = RAMPS[design["metal"]]
    wood = RAMPS[design.get("wood", design["metal"])]
    shade(rect_mask(stock, 0, body, t), metal, g)
    if design.get("double"):
        shade(rect_mask(stock + body, 0, b, 1), metal, g)
        shade(rect_mask(stock + body, 2, b, 1), metal, g)
    else:
        shade(rect_mask(stock + body, max(0, t // 2 - 1) if t > 2 else 0, b, 1), metal, g)
    if stock:
        shade(rect_mask(0, 1, stock, t), wood, g)
    if design.get("mag"):
        shade(rect_mask(stock + body // 2, t, 2, design["mag"]), metal, g)
    grip_x = stock + 1
    shade(rect_mask(grip_x, t, 1, 2), wood if stock else metal, g)
    if design.get("scope"):
        shade(rect_mask(stock + 1, -1, 3, 1), RAMPS["black"], g)
    if design.get("tip"):
        shade(rect_mask(stock + body + b - 2, 0, 2, t), RAMPS[design["tip"]], g)
    if design.get("glow"):
        g.set(stock + body - 1, t // 2, design["glow"])
        g.set(stock + body + b - 1, max(0, t // 2 - 1) if t > 2 else 0, design["glow"])
    if design.get("tank"):
        shade(rect_mask(stock, t, 3, 2), RAMPS["red"], g)
    if design.get("bow"):
        for y in range(-2, 4):
            g.set(stock + body - 1, y, "6")
    # the grid is drawn with one spare row above for a scope or bow
    out = Grid(w + 2, t + 6)
    out.paste(g, 1, 2)
    if design.get("scope"):
        shade(rect_mask(stock + 2, 1, 3, 1), RAMPS["black"], out)
    if design.get("bow"):
        for y in range(0, t + 5):
            out.set(stock + body, y, "7" if y % 2 else "6")
    outline(out)
    return out, (-(grip_x + 1), -(t + 2) + 1)


def melee_grid(kind, ramp="skin"):
    text = MELEE[kind]
    g = shape_grid(text, RAMPS[ramp])
    out = Grid(g.w + 2, g.h + 2)
    out.paste(g, 1, 1)
    outline(out)
    return out


# ----- looks -----------------------------------------------------------------------------------


class Look:
    """What one body of a humanoid model wears."""

    def __init__(self, skin="skin", hair="short", hair_c="earth", hat="none", hat_c="grey",
                 shirt="green", pants="olive", boots="black", belt="earth", gloves=None,
                 sleeves="long", weapon=None, melee=None, extra=None, face="eye"):
        self.skin, self.hair, self.hair_c, self.hat, self.hat_c = skin, hair, hair_c, hat, hat_c
        self.shirt, self.pants, self.boots, self.belt, self.gloves = shirt, pants, boots, belt, gloves
        self.sleeves, self.weapon, self.melee, self.extra, self.face = sleeves, weapon, melee, extra or {}, face

    @property
    def armed(self):
        return self.weapon is not None


def _arms(g, look):
    style = "gun" if look.armed or look.extra.get("reach") else "hang"
    return g["rarm_" + style], g["rhand_" + style], g["larm_" + style], g["lhand_" + style]


def draw_parts(build, look):
    """The parts of one look, each a full-canvas grid: {part: Grid}."""
    g = geometry(padded(build))
    W, H = g["W"], g["H"]
    parts = {}
    skin = RAMPS[look.skin]
    # legs
    for name, (x, y, w, h) in zip(("rleg", "lleg"), g["legs"]):
        p = Grid(W, H)
        boot_h = 2 if H < 28 else 3
        leg = rect_mask(x, y, w, h - boot_h)
        pants = RAMPS[look.pants] if look.pants else skin
        shade(leg, pants, p)
        boot = rect_mask(x, y + h - boot_h, w, boot_h) | {(x + w, y + h - 1)}
        shade(boot, RAMPS[look.boots] if look.boots else skin, p)
        if name == "rleg":  # the back leg sits in shadow
            for (i, j) in leg:
                if p.get(i, j) == pants[2]:
                    p.set(i, j, pants[1])
        parts[name] = outline(p)
    # torso with belt
    p = Grid(W, H)
    tx, ty, tw, th = g["torso"]
    body = rect_mask(tx, ty, tw, th)
    shade(body, RAMPS[look.shirt] if look.shirt else skin, p)
    if look.extra.get("stripe"):
        for i in range(tx, tx + tw):
            p.set(i, ty + th // 2, look.extra["stripe"])
    if look.extra.get("badge"):
        p.set(tx + tw - 2, ty + 2, look.extra["badge"])
    if look.extra.get("scarf"):
        shade(rect_mask(tx, ty, tw, 1) | {(tx, ty + 1), (tx - 1, ty + 1), (tx - 1, ty + 2)}, RAMPS[look.extra["scarf"]], p)
    if look.extra.get("coat"):
        shade(rect_mask(tx, ty + th, tw, 3), RAMPS[look.shirt], p)
    bx, by, bw, _ = g["belt"]
    for i in range(bx, bx + bw):
        p.set(i, by, RAMPS[look.belt][1] if look.belt else (RAMPS[look.pants][1] if look.pants else skin[1]))
    if look.belt:
        p.set(bx + bw - 2, by, "y")
    parts["torso"] = outline(p)
    # arms
    rarm, rhand, larm, lhand = _arms(g, look)
    sleeve = RAMPS[look.shirt] if look.shirt else skin
    for name, arm, hand, dark in (("rarm", rarm, rhand, True), ("larm", larm, lhand, False)):
        p = Grid(W, H)
        ys = sorted({j for _, j in arm})
        if look.sleeves == "short":
            upper = {(i, j) for (i, j) in arm if j <= ys[0] + 1}
            shade(upper, sleeve, p)
            shade(arm - upper, skin, p)
            for q in upper:
                p.set(q[0], q[1], sleeve[2] if q in upper and (q[0] - 1, q[1]) not in upper else sleeve[1])
        else:
            shade(arm, sleeve, p)
        shade(hand, RAMPS[look.gloves] if look.gloves else skin, p)
        if dark:
            for (i, j) in arm:
                c = p.get(i, j)
                if c in (sleeve[2], sleeve[3]):
                    p.set(i, j, sleeve[1])
        outline(p)
        if name == "larm":
            # where the front arm lies over the chest its edge is a dark shade, not ink, so the
            # chest still reads as one shape
            torso_mask = rect_mask(*g["torso"])
            for (i, j) in torso_mask:
                if p.get(i, j) == "k" and (i, j) not in arm | hand and (i, j - 1) not in torso_mask | arm:
                    continue
                if p.get(i, j) == "k" and (i, j) not in arm | hand:
                    p.set(i, j, sleeve[0] if look.shirt else skin[0])
        parts[name] = p
    # head
    p = Grid(W, H)
    hx, hy, hw, hh = g["head"]
    shade(rect_mask(hx, hy, hw, hh), skin, p)
    ex, ey = hx + hw - 2, hy + 2 + (1 if hh > 6 else 0)
    if look.face == "eye":
        p.set(ex, ey, "k")
        p.set(ex, ey + 1, skin[0])
    elif look.face == "glasses":
        p.set(ex - 1, ey, "k")
        p.set(ex, ey, "S")
        p.set(ex + 1, ey, "k")
    elif look.face == "shades":
        for i in range(ex - 2, ex + 2):
            p.set(i, ey, "k")
        p.set(ex, ey, "2")
    elif look.face == "mask":
        shade(rect_mask(hx, hy + 1, hw, hh - 1), RAMPS["white"], p)
        p.set(ex, ey, "k")
        p.set(ex - 2, ey, "k")
        p.set(ex - 1, ey + 2, "o")
    elif look.face == "ninja":
        shade(rect_mask(hx, hy, hw, hh), RAMPS[look.extra.get("cloth", "black")], p)
        for i in range(ex - 2, ex + 2):
            p.set(i, ey, look.skin and skin[1])
        p.set(ex, ey, "k")
    elif look.face == "robot":
        p.set(ex, ey, "y")
        p.set(ex - 1, ey, "o")
    elif look.face == "zombie":
        p.set(ex, ey, "o")
        p.set(ex - 1, ey + 2, "k")
        p.set(ex, ey + 2, "k")
    if look.extra.get("beard"):
        shade(rect_mask(hx + 2, hy + hh - 2, hw - 1, 2) | {(hx + hw - 1, hy + hh)}, RAMPS[look.extra["beard"]], p)
    hair = hair_grid(look.hair, look.hair_c)
    if hair:
        p.paste(hair, hx - 1, hy - 3)
    hat = hat_grid(look.hat, look.hat_c)
    if hat:
        p.paste(hat, hx - 1, hy - 3)
    if look.extra.get("star"):
        p.set(hx + 1, hy - 1, look.extra["star"])
    parts["head"] = outline(p)
    # weapon
    p = Grid(W, H)
    if look.weapon:
        gun, (ox, oy) = gun_grid(GUNS[look.weapon])
        gx, gy = g["grip"]
        p.paste(gun, gx + ox, gy + oy)
    elif look.melee:
        m = melee_grid(look.melee, look.gloves or look.skin)
        fx, fy = g["fist"]
        p.paste(m, fx - 1, fy - m.h + 3)
    parts["weapon"] = p
    return parts


# Drawing order, back to front.
PART_ORDER = ["rarm", "rleg", "lleg", "torso", "head", "larm", "weapon"]

# Pose offsets per kind: a list of frames, each {part: (dx, dy)}; "up" moves the upper body.
UPPER = ("torso", "head", "rarm", "larm", "weapon")


def _frame(upper=(0, 0), **parts):
    f = {p: upper for p in UPPER}
    for k, v in parts.items():
        if k in UPPER:
            f[k] = (upper[0] + v[0], upper[1] + v[1])
        else:
            f[k] = v
    return f


RUN_LEG = [(2, 0), (1, 0), (0, 0), (-1, 0), (-2, 0), (-1, -2), (0, -2), (1, -1)]
RUN_BOB = [1, 0, 0, 1, 1, 0, 0, 1]


def poses(melee):
    """{kind: [frame offsets]} in the order the builder reads them."""
    p = {}
    p["stand"] = [_frame(), _frame(head=(0, 1), larm=(0, 1), weapon=(0, 1), rarm=(0, 1))]
    p["duckstand"] = [_frame(upper=(0, 3), lleg=(1, 0), rleg=(-1, 0))]
    run = []
    for i in range(8):
        front = RUN_LEG[i]
        back = RUN_LEG[(i + 4) % 8]
        arm = 1 if i < 4 else -1
        up = (0, RUN_BOB[i])
        if melee:
            run.append(_frame(upper=up, lleg=front, rleg=back, larm=(arm, 0), rarm=(-arm, 0), weapon=(arm, 0)))
        else:
            run.append(_frame(upper=up, lleg=front, rleg=back))
    p["run"] = run
    p["up"] = [_frame(lleg=(1, -3), rleg=(-1, -1), larm=(0, -1), weapon=(0, -1))]
    p["down"] = [_frame(lleg=(2, 0), rleg=(-2, -1), larm=(0, -2), rarm=(0, -2))]
    p["stick"] = [
        _frame(larm=(0, -4), rarm=(0, -1), lleg=(0, -2), rleg=(0, 0), weapon=(0, -2)),
        _frame(larm=(0, -1), rarm=(0, -4), lleg=(0, 0), rleg=(0, -2), weapon=(0, -1)),
    ]
    p["kick"] = [
        _frame(upper=(-1, 0), larm=(-1, -2), weapon=(-1, -3), lleg=(1, 0), rleg=(-1, 0)),
        _frame(upper=(1, 0), larm=(3, -1), weapon=(3, -1), lleg=(2, 0), rleg=(-2, 0)),
        _frame(upper=(1, 0), larm=(2, 0), weapon=(2, 0), lleg=(1, 0), rleg=(-1, 0)),
    ]
    p["duckrun"] = [
        _frame(upper=(0, 3), lleg=(1, 0), rleg=(-1, 0)),
        _frame(upper=(0, 4), lleg=(0, 0), rleg=(0, -1)),
        _frame(upper=(0, 3), lleg=(-1, 0), rleg=(1, 0)),
        _frame(upper=(0, 4), lleg=(0, -1), rleg=(0, 0)),
    ]
    return p


def compose(parts, frame, W, H):
    g = Grid(W, H)
    for name in PART_ORDER:
        dx, dy = frame.get(name, (0, 0))
        g.paste(parts[name], dx, dy)
    return g
