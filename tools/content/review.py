"""Review sheets of the game art, at 1x and 3x: every body's kinds, the custom hero in every
item, the interface, effects, bullets, particles and backgrounds."""

import os

import artlib as A
import rig

BG = (52, 48, 64, 255)
BG2 = (148, 180, 200, 255)


def _kinds_frames(pose_table, kinds):
    out = []
    for kind in kinds:
        out.extend(pose_table.get(kind, []))
    return out


def body_rows(info):
    """[(label, [Grid])] one row per body look."""
    rows = []
    for model, data in sorted(info["binfo"].items()):
        if "looks" in data:
            frames = _kinds_frames(data["poses"], ["stand", "duckstand", "run", "up", "down", "stick", "kick",
                                                    "duckrun"])
            for k, parts in enumerate(data["looks"]):
                rows.append(("%s %d" % (model, k + 1),
                             [rig.compose(parts, f, data["W"], data["H"]) for f in frames]))
        else:
            m = data["machine"]
            frames = _kinds_frames(m.kinds, ["stand", "duckstand", "run", "up", "down", "stick", "kick", "duckrun"])
            for n, look in enumerate(data["ids"]):
                w, h = m.canvas(look)
                pics = []
                for f in frames:
                    g = A.Grid(max(p[1][look].w for p in m.parts), max(p[1][look].h for p in m.parts))
                    for pname, looks in m.parts:
                        dx, dy = f.get(pname, (0, 0))
                        g.paste(looks[look], dx, dy)
                    pics.append(g)
                rows.append(("%s %d" % (model, n + 1), pics))
    return rows


def tinted(skin, colour):
    g = skin.copy()
    for y in range(g.h):
        for x in range(g.w):
            if g.p[y][x] != ".":
                g.p[y][x] = colour
    return g


def hero_rows(info):
    p = info["pinfo"]
    parts = p["parts"]
    W, H = p["W"], p["H"]
    wear = info["wear"]
    slots = {"head": ["hea"], "body": ["body", "lr", "rr", "lh", "rh"], "leg": ["blt", "lleg", "rleg"]}
    order = ["rr", "rh", "rleg", "lleg", "blt", "body", "hea", "lr", "lh"]
    nude = {"head": wear["head"][0], "body": wear["body"][0], "leg": wear["leg"][0]}
    stand = p["poses"]["stand"][0]
    run = p["poses"]["run"]

    def hero(choice, weapon, pose):
        g = Layers(W, H)
        for part in order:
            skin, over, pics = parts[part]
            slot = next(s for s, ps in slots.items() if part in ps)
            dx, dy = pose.get(p["moved_by"][part], (0, 0))
            for layer in (tinted(skin, "P"), over, pics[choice.get(slot, nude[slot])]):
                g.paste(layer, dx, dy)
        dx, dy = pose.get("weapon", (0, 0))
        for clip in ("weapon", "coldweapon"):
            g.paste(parts[clip].get(weapon, parts[clip]["none"]), dx, dy)
        return g

    rows = []
    for slot in ("head", "body", "leg"):
        rows.append(("wear " + slot, [hero({slot: item}, "ak", stand) for item in wear[slot]]))
    rows.append(("weapons", [hero({}, w, stand) for w in wear["weapon"]]))
    sets = [("hardhat", "workervest", "workerboots"), ("spacehelmet", "spacesuit", "spaceboots"),
            ("robohead", "robobody", "robolegs"), ("spyhat", "spycoat", "spyshoes")]
    rows.append(("sets running", [hero(dict(zip(("head", "body", "leg"), s)), "ak", f)
                                  for s in sets for f in run[::2]]))
    return rows


class Layers:
    """Grids drawn one over another (see-through shading blends as the game blends it)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.layers = []

    def paste(self, g, dx, dy):
        self.layers.append((g, dx, dy))


def draw_rows(rows, width=1600, gap=3, bg=BG):
    # lay out with wrapping rows
    placed = []
    x = y = gap
    row_h = 0
    for _, pics in rows:
        x = gap
        for g in pics:
            if x + g.w + gap > width:
                x = gap
                y += row_h + gap
                row_h = 0
            placed.append((g, x, y))
            x += g.w + gap
            row_h = max(row_h, g.h)
        y += row_h + gap * 2
        row_h = 0
    c = A.Canvas(width, y + gap, bg)
    for g, px, py in placed:
        if isinstance(g, Layers):
            for layer, dx, dy in g.layers:
                c.grid(layer, px + dx, py + dy)
        else:
            c.grid(g, px, py)
    return c


def write_sheets(info, folder):
    os.makedirs(folder, exist_ok=True)
    sheets = {}
    rows = body_rows(info)
    for model in sorted(info["binfo"]):
        sheets["bodies-" + model] = draw_rows([r for r in rows if r[0].split()[0] == model], 480)
    sheets["heroes"] = draw_rows(hero_rows(info), 600)
    movies = {m.name: m for m in info["movies"]}
    sheets["gui"] = draw_rows([(n, [g]) for n, g in movies["guimodel"].review], 600)
    sheets["fx"] = draw_rows([(n, pics) for n, pics in movies["fx"].review], 600)
    sheets["bullets"] = draw_rows([(n, pics) for n, pics in movies["bullets"].review] +
                                  [(n, pics) for n, pics in movies["particals"].review], 300, bg=BG2)
    backs = info["backs"]
    back_rows = []
    for name in ("bluecity", "redsky", "jungle", "spacex", "snowforest", "scaryback"):
        g = backs[name]
        # the sky, then the back strip and the front strip twice over it, as the stage shows them
        view = A.Grid(1000, g.h)
        for x in range(1000):
            for y in range(g.h):
                view.p[y][x] = g.p[y][1001 + x % 23]
        back = g.crop(500, 0, 1000, g.h)
        front = g.crop(0, 0, 500, g.h)
        for k in range(2):
            view.paste(back, k * 500, 0)
        for k in range(2):
            view.paste(front, k * 500, 0)
        back_rows.append((name, [view]))
    back_rows.append(("kinds", [backs["blackCOLOR"].scaled(4), backs["fairyPATTERN"], backs["fairyPATTERN"]]))
    sheets["backgrounds"] = draw_rows(back_rows, 1010)
    for name, c in sheets.items():
        c.png(os.path.join(folder, "%s-1x.png" % name))
        c.scaled(3).png(os.path.join(folder, "%s-3x.png" % name))
    return sheets
