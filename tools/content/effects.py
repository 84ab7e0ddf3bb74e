"""Sprite effects ("fx"), particle pictures ("particals") and bullets ("bullets").

Effects are short sequences with a bright core and a darkening edge; rays tile sideways, since
the game draws them as repeated copies. Muzzle flashes and rays have their pivot ("center") at
their left edge; every other effect turns about its middle.
"""

import math

import artlib as A
from artlib import RAMPS, Grid, Noise, ellipse_mask, outline, shade

N = Noise(11)


def burst(size, frames, ramp="fire", smoke="grey", seed=0):
    """An explosion: a hot core that swells, breaks up and leaves smoke."""
    out = []
    c = size / 2
    hot = RAMPS[ramp]
    for f in range(frames):
        t = f / max(frames - 1, 1)
        g = Grid(size, size)
        r = c * (0.35 + 0.65 * min(1, t * 1.6))
        for y in range(size):
            for x in range(size):
                d = math.hypot(x + 0.5 - c, y + 0.5 - c)
                wob = (N.at(x, y, seed + f // 2) - 0.5) * size * 0.18
                if d > r + wob:
                    continue
                e = (d + wob) / max(r, 0.5)
                if t > 0.55:
                    # smoke with holes as it thins
                    if N.at(x, y, seed + f) < (t - 0.55) * 2.2:
                        continue
                    col = RAMPS[smoke][2] if e < 0.5 else RAMPS[smoke][1] if e < 0.8 else RAMPS[smoke][0]
                    if e < 0.35 and t < 0.75:
                        col = hot[1]
                else:
                    heat = e + t * 0.6
                    col = "Y" if heat < 0.35 else hot[3] if heat < 0.55 else hot[2] if heat < 0.8 else hot[1]
                    if heat >= 1.0:
                        col = hot[0]
                g.set(x, y, col)
        out.append(g)
    return out


def puff(size, frames, ramp="grey", rise=True):
    out = []
    for f in range(frames):
        t = f / max(frames - 1, 1)
        g = Grid(size, size)
        r = size * (0.2 + 0.25 * t)
        cy = size * (0.6 - (0.25 * t if rise else 0))
        m = ellipse_mask(size / 2, cy, r, r * 0.85)
        m = {q for q in m if N.at(q[0], q[1], f + 40) > t * 0.7}
        shade(m, RAMPS[ramp], g, light_only=False)
        out.append(g)
    return out


def ray(w, h, ramp, frames=4, zig=False):
    """A horizontal beam that tiles: the first and last columns meet."""
    out = []
    core = RAMPS[ramp]
    for f in range(frames):
        g = Grid(w, h)
        mid = (h - 1) / 2
        for x in range(w):
            if zig:
                y0 = int(round(mid + math.sin((x + f * 3) * 2 * math.pi / w * 2) * (h / 2 - 1.5)))
                for y, col in ((y0 - 1, core[1]), (y0, "w"), (y0 + 1, core[1])):
                    g.set(x, y, col)
                continue
            pulse = 0.5 + 0.5 * math.sin((x / w + f / frames) * 2 * math.pi)
            half = (h / 2) * (0.65 + 0.35 * pulse)
            for y in range(h):
                d = abs(y - mid)
                if d <= half:
                    e = d / max(half, 0.5)
                    g.set(x, y, "w" if e < 0.3 else core[3] if e < 0.55 else core[2] if e < 0.8 else core[1])
        out.append(g)
    return out


def flash(w, h, ramp="fire", frames=4):
    """A muzzle flash: a cone opening to the right from the middle of the left edge."""
    out = []
    hot = RAMPS[ramp]
    for f in range(frames):
        g = Grid(w, h)
        length = w * (1.0 - 0.22 * f)
        for x in range(int(length)):
            spread = (h / 2) * (x / max(length, 1)) ** 0.6 * (1 if x < length * 0.8 else 0.6)
            for y in range(h):
                d = abs(y + 0.5 - h / 2)
                if d <= spread + 0.5:
                    e = x / max(length, 1) + d / h
                    g.set(x, y, "w" if e < 0.3 else "Y" if e < 0.55 else hot[2] if e < 0.85 else hot[1])
        out.append(g)
    return out


def sparkle(w, h, ramp, frames=6, seed=0):
    out = []
    for f in range(frames):
        g = Grid(w, h)
        for i in range(5):
            x = int(N.at(i, 0, seed) * w)
            y = int(N.at(i, 1, seed) * h)
            phase = (f + i * 2) % frames
            if phase < 3:
                col = "w" if phase == 1 else RAMPS[ramp][3]
                g.set(x, y, col)
                if phase == 1:
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        g.set(x + dx, y + dy, RAMPS[ramp][2])
        out.append(g)
    return out


def ringfx(size, ramp, frames=5):
    out = []
    for f in range(frames):
        g = Grid(size, size)
        r = 1.5 + (size / 2 - 1.5) * f / max(frames - 1, 1)
        m = ellipse_mask(size / 2, size / 2, r, r) - ellipse_mask(size / 2, size / 2, r - 1.4, r - 1.4)
        col = RAMPS[ramp][3] if f < frames // 2 else RAMPS[ramp][1]
        for q in m:
            g.set(q[0], q[1], col)
        out.append(g)
    return out


def stars(frames=6):
    out = []
    for f in range(frames):
        g = Grid(14, 7)
        for i in range(3):
            a = (f / frames + i / 3) * 2 * math.pi
            x = int(round(7 + math.cos(a) * 5.5 - 0.5))
            y = int(round(3 + math.sin(a) * 2 - 0.5))
            for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                g.set(x + dx, y + dy, "w" if (dx, dy) == (0, 0) else "y")
        out.append(g)
    return out


def coin_loop(ramp, frames=6):
    """The glint under a pick-up: 17 x 5, a light running along a bar."""
    out = []
    for f in range(frames):
        g = Grid(17, 5)
        for x in range(1, 16):
            g.set(x, 2, RAMPS[ramp][1])
        for x in (0, 16):
            g.set(x, 2, RAMPS[ramp][0])
        p = 2 + f * 13 // (frames - 1)
        g.set(p, 2, "w")
        g.set(p, 1, RAMPS[ramp][3])
        g.set(p, 3, RAMPS[ramp][3])
        g.set(p - 1, 2, RAMPS[ramp][3])
        g.set(p + 1, 2, RAMPS[ramp][3])
        out.append(g)
    return out


def waypoint(frames=4):
    out = []
    for f in range(frames):
        g = Grid(9, 12)
        a = Grid.of("""
            kkkkkkk
            kyyyyyk
            .kyyyk.
            ..kyk..
            ...k...
        """)
        g.paste(a, 1, (0, 1, 2, 1)[f] + 3)
        out.append(g)
    return out


def techmap(frames=4):
    out = []
    for f in range(frames):
        g = Grid(16, 16)
        for y in range(16):
            for x in range(16):
                if x % 4 == 0 or y % 4 == 0:
                    if (x + y + f * 4) % 16 < 6:
                        g.set(x, y, "x" if (x + y + f * 4) % 16 < 2 else "u")
        out.append(g)
    return out


def dust(frames=5):
    out = []
    for f in range(frames):
        g = Grid(14, 6)
        for side in (-1, 1):
            cx = 7 + side * (1 + f * 1.2)
            m = ellipse_mask(cx, 4, 2.2 - f * 0.3, 1.6 - f * 0.2)
            shade(m, RAMPS["tan"], g)
        out.append(g)
    return out


def kick(frames=5):
    out = []
    for f in range(frames):
        g = Grid(16, 12)
        a0 = -1.2 + f * 0.5
        for i in range(10):
            a = a0 + i * 0.08
            for r in (6, 7):
                x = int(8 + math.cos(a) * r)
                y = int(6 + math.sin(a) * r)
                g.set(x, y, "w" if i > 6 else "S" if i > 3 else "s")
        out.append(g)
    return out


def skybeam(w, h, ramp, frames=4):
    out = []
    for f in range(frames):
        g = Grid(w, h)
        for y in range(h):
            half = w / 2 * (0.6 + 0.4 * math.sin((y / h + f / frames) * 2 * math.pi))
            for x in range(w):
                d = abs(x + 0.5 - w / 2)
                if d <= half:
                    e = d / max(half, 0.5)
                    g.set(x, y, "w" if e < 0.35 else RAMPS[ramp][3] if e < 0.7 else RAMPS[ramp][1])
        out.append(g)
    return out


LEFT = "left"  # pivot at the middle of the left edge

EFFECTS = {
    "ops": lambda: (sparkle(8, 8, "gold", 4, 3), None),
    "vornray": lambda: (ray(16, 7, "violet"), LEFT),
    "techmap": lambda: (techmap(), None),
    "vornsmall": lambda: (ray(16, 3, "violet"), LEFT),
    "vornshootsmall": lambda: (ringfx(8, "violet", 4), None),
    "vornshoot": lambda: (ringfx(14, "violet", 5), None),
    "waypoint": lambda: (waypoint(), None),
    "shieldreflect": lambda: (ringfx(16, "teal", 5), None),
    "shokstars": lambda: (stars(), None),
    "coinCoin": lambda: (coin_loop("gold"), None),
    "coinHealth": lambda: (coin_loop("red"), None),
    "coinGold": lambda: (coin_loop("brass"), None),
    "cointOut": lambda: (puff(10, 4, "cream", rise=True), None),
    "coinWin": lambda: (sparkle(16, 16, "gold", 6, 5), None),
    "coinWeapon": lambda: (coin_loop("teal"), None),
    "fireBasic": lambda: (puff(10, 6, "fire", rise=True), None),
    "fireend": lambda: (puff(12, 5, "fire", rise=True), None),
    "shoot_smg": lambda: (flash(8, 6), LEFT),
    "shoot_heavy": lambda: (flash(12, 8), LEFT),
    "shoot_cannon": lambda: (flash(16, 12), LEFT),
    "blow_small": lambda: (burst(16, 6, seed=1), None),
    "blow_tiny": lambda: (burst(8, 4, seed=2), None),
    "blow_laser_tiny": lambda: (burst(8, 4, "violet", "violet", seed=3), None),
    "blow_middle": lambda: (burst(32, 8, seed=4), None),
    "stepdust": lambda: (dust(), None),
    "smoke_small": lambda: (puff(12, 6, "grey"), None),
    "smoke_tiny": lambda: (puff(8, 4, "grey"), None),
    "zeuslaser": lambda: (ray(16, 5, "teal", zig=True), LEFT),
    "zeuspoint": lambda: (burst(12, 5, "teal", "teal", seed=6), None),
    "zeusredlaser": lambda: (ray(16, 5, "red", zig=True), LEFT),
    "zeusredpoint": lambda: (burst(12, 5, "red", "crimson", seed=7), None),
    "electroray": lambda: (ray(16, 7, "teal", zig=True), LEFT),
    "electro": lambda: (sparkle(12, 12, "teal", 6, 8), None),
    "airshoot": lambda: (ringfx(12, "white", 4), None),
    "skylaser": lambda: (skybeam(8, 32, "red"), None),
    "deathray": lambda: (ray(16, 9, "crimson"), LEFT),
    "skylaserHill": lambda: (burst(16, 6, "red", "grey", seed=9), None),
    "monkkick": lambda: (kick(), None),
}


def fx(names):
    movie = A.Movie("fx")
    review = []
    for name in names:
        if name not in EFFECTS:
            raise SystemExit("fx: no drawing for the effect %r" % name)
        pics, pivot = EFFECTS[name]()
        w, h = pics[0].w, pics[0].h
        bid = movie.bitmap(name, pics)
        frames = []
        for i in range(len(pics)):
            children = [A.marker(w=w, h=h), A.image(bid, frame=i + 1 if len(pics) > 1 else None)]
            if i == 0 and pivot == LEFT:
                children.append(A.marker("center", 0, h / 2))
            frames.append((None, children))
        movie.scene(name, frames)
        review.append((name, pics))
    movie.review = review
    return movie


# ----- particles -------------------------------------------------------------------------------


def chip(text, ramp=None):
    g = Grid.of(text)
    return g if ramp is None else A.shape_grid(text, RAMPS[ramp])


PARTICLES = {
    "spark": [Grid.of("wY\nYy"), Grid.of("Y\ny"), Grid.of("O")],
    "blood": [Grid.of(".o\nor"), Grid.of("or")],
    "magic": [Grid.of(".A.\nAwA\n.A."), Grid.of("A.\n.V")],
    "flesh-org": [Grid.of("oO\nro"), Grid.of("rOo\n.r.")],
    "colorwhite": [Grid.of("ww\nw3")],
    "nudeiron": [chip("xx\nx.", "steel"), chip("xxx\n.x.", "grey")],
    "wood": [chip("xxx\n.xx", "earth"), chip("x\nx", "earth")],
    "stone": [chip("xx\nxx", "grey"), chip("xxx\nxx.", "grey")],
    "dirt": [chip("xx\nx.", "earth"), chip("x", "earth")],
    "brick": [chip("xxx\nxxx", "brick"), chip("xx", "brick")],
    "glass": [Grid.of("QW\nW."), Grid.of("Q\nW")],
    "snow": [Grid.of("w\ni"), Grid.of("wi")],
    "leaf": [chip(".x\nxx", "green"), chip("xx\nx.", "jungle")],
    "feather": [Grid.of("ww.\n.iw"), Grid.of("wi\n.w")],
    "slime": [Grid.of("hH\nGh"), Grid.of("hG")],
    "shell": [outline(Grid.of("....\n.7y.\n...."))],
    "shellred": [outline(Grid.of("....\n.oO.\n...."))],
}


def particals():
    movie = A.Movie("particals")
    review = []
    for name, pics in PARTICLES.items():
        w = max(p.w for p in pics)
        h = max(p.h for p in pics)
        frames = []
        for i, p in enumerate(pics):
            bid = movie.bitmap("%s%d" % (name.replace("-", "_"), i + 1), [p])
            frames.append((None, [A.image(bid)]))
        movie.scene(name, frames)
        review.append((name, pics))
    movie.review = review
    return movie


# ----- bullets: pointing right, pivot at "pxpy" -------------------------------------------------


def bullet(text, ramp=None, frames=None):
    pics = []
    for t in frames or [text]:
        g = A.shape_grid(t, RAMPS[ramp]) if ramp else Grid.of(t)
        out = Grid(g.w + 2, g.h + 2)
        out.paste(g, 1, 1)
        pics.append(outline(out))
    return pics


BULLETS = {
    "basic": bullet("Yw\nyY"),
    "arrow": bullet("66666w3\n8.....3", None),
    "ball": bullet(".xx.\nxxxx\nxxxx\n.xx.", "blue"),
    "bomb": bullet(".xxx.\nxxxxxO\n.xxx.", "black"),
    "brick": bullet("xxxx\nxxxx", "brick"),
    "bullet": bullet("7yY"),
    "bulletbig": bullet("77yyY\n77yyY"),
    "coinshot": bullet(".xx.\nxxxx\n.xx.", "gold"),
    "fireball": bullet(None, None, ["..oOy.\nroOYwY\n..oOy.", ".roOy.\nroOYwY\n.roOy."]),
    "flame": bullet(None, None, ["oOy\nOYw", "oO.\nOyY"]),
    "grenade": bullet(".x3\nxxx\nxxx\n.x.", "olive"),
    "laser": bullet("uxxxw"),
    "laserred": bullet("oOOYw"),
    "meteor": bullet(None, None, ["roO22.\noOy222\nroO22.", ".roO2.\nroOy22\n.roO2."]),
    "plasma": bullet(None, None, [".A.\nAwA\n.A.", "A.A\n.w.\nA.A"]),
    "rocket": bullet(None, None, ["O2222o\nY2222oo\nO2222o", "y2222o\nO2222oo\ny2222o"]),
    "slime": bullet(".hh\nhHhh\n.hh", None),
    "spark": bullet("Yw"),
}


def bullets(weapons):
    movie = A.Movie("bullets")
    needed = sorted({s for t, s in weapons.values() if s and t != "kick"})
    missing = [s for s in needed if s not in BULLETS]
    if missing:
        raise SystemExit("bullets: no drawing for %s" % ", ".join(missing))
    review = []
    for name in ["basic"] + needed:
        pics = BULLETS[name]
        w = max(p.w for p in pics)
        h = max(p.h for p in pics)
        bid = movie.bitmap(name, [_pad(p, w, h) for p in pics])
        frames = []
        for i in range(len(pics)):
            children = [A.image(bid, frame=i + 1 if len(pics) > 1 else None)]
            if i == 0:
                children.append(A.marker("pxpy", w / 2, h / 2))
            frames.append((None, children))
        movie.scene(name, frames)
        review.append((name, pics))
    movie.review = review
    return movie


def _pad(g, w, h):
    out = Grid(w, h)
    out.paste(g, 0, (h - g.h) // 2)
    return out
