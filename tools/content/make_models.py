#!/usr/bin/env python3
"""Writes the game's six asset movies and the background pictures from the body rig.

    python3 tools/content/make_models.py            # writes content/Data/Textures/{Models,Backgrounds}
    python3 tools/content/make_models.py --check    # exits with 1 when the written files differ
    python3 tools/content/make_models.py --sheet /tmp/art   # also writes the review sheets (1x, 3x)

The movies are "guimodel", "fx", "bodymodels", "playermodel", "particals" and "bullets" in
content/Data/Textures/Models/ (a manifest each, with its palette grids in a folder of the same
name); the backgrounds are palette grids in content/Data/Textures/Backgrounds/. The names the
game looks up come from the shipped data files (bodies and their `mframe`, weapons and their
bullet sprites, effects, wear items), so a new body, weapon or item shows up here as a missing
drawing rather than as a missing picture in play. The output depends only on this script and the
data files.
"""

import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib as A  # noqa: E402
import backgrounds  # noqa: E402
import effects  # noqa: E402
import gui  # noqa: E402
import looks  # noqa: E402
import machines  # noqa: E402
import rig  # noqa: E402

DATA = os.path.join(A.CONTENT, "Data")
MODELS_DIR = os.path.join(DATA, "Textures", "Models")
BACK_DIR = os.path.join(DATA, "Textures", "Backgrounds")

KINDS = ["stand", "duckstand", "run", "up", "down", "stick", "kick", "duckrun"]
# Models whose walkers duck; the others have no duck frames.
DUCKING = {"human", "humancold", "ninja"}


# ----- the data files --------------------------------------------------------------------------


def read_bodies():
    """[(name, model, mframe)] of every shipped body."""
    out = []
    folder = os.path.join(DATA, "Bodys")
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".xml"):
            continue
        for b in ET.parse(os.path.join(folder, f)).getroot().iter("body"):
            fields = {c.tag: c.get("value") for c in b}
            model = b.get("model") or fields.get("model")
            out.append((b.get("name"), model, int(float(fields.get("mframe", "1")))))
    return out


def read_weapons():
    out = {}
    folder = os.path.join(DATA, "Weapon")
    for f in sorted(os.listdir(folder)):
        if f.endswith(".xml"):
            for w in ET.parse(os.path.join(folder, f)).getroot().iter("weapon"):
                fields = {c.tag: c.get("value") for c in w}
                out[w.get("name")] = (w.get("type"), fields.get("bullet_sprite", ""))
    return out


def read_wear():
    out = {"head": [], "body": [], "leg": [], "weapon": []}
    folder = os.path.join(DATA, "Wear")
    for f in sorted(os.listdir(folder)):
        if f.endswith(".xml"):
            for w in ET.parse(os.path.join(folder, f)).getroot().iter("wear"):
                if w.get("name") != w.get("type"):
                    out[w.get("type")].append(w.get("name"))
    return out


def read_fx():
    return [e.get("name") for e in ET.parse(os.path.join(DATA, "fx.xml")).getroot().iter("fx")]


# ----- body models -----------------------------------------------------------------------------


def part_strip(movie, prefix, name, pictures, W, H):
    """One bitmap strip of a part's looks, cropped to the box around all of them; returns the
    clip symbol showing look k at frame k."""
    boxes = [g.bbox() for g in pictures if g.bbox()]
    if boxes:
        x0 = min(b[0] for b in boxes)
        y0 = min(b[1] for b in boxes)
        x1 = max(b[2] for b in boxes)
        y1 = max(b[3] for b in boxes)
    else:
        x0, y0, x1, y1 = 0, 0, 1, 1
    cells = [g.crop(x0, y0, x1, y1) for g in pictures]
    bid = movie.bitmap("%s_%s" % (prefix, name), cells)
    frames = [(None, [A.image(bid, x0, y0, frame=k + 1 if len(cells) > 1 else None)]) for k in range(len(cells))]
    return movie.clip("%s_%s" % (prefix, name), frames)


def crop_x(grids, x0, W):
    return [g.crop(x0, 0, x0 + W, g.h) for g in grids]


def humanoid_scene(movie, model, build, table, needed):
    b = rig.padded(build)
    count = max(needed, max(table))
    chosen = [table.get(k, table[1]) for k in range(1, count + 1)]
    drawn = [rig.draw_parts(build, look) for look in chosen]
    x0, W = rig.canvas_span(b, [g for d in drawn for g in d.values()])
    H = b["H"]
    drawn = [dict(zip(d, crop_x(d.values(), x0, W))) for d in drawn]
    b = dict(b, head=(b["head"][0] - x0,) + b["head"][1:], torso=(b["torso"][0] - x0,) + b["torso"][1:],
             legx=tuple(x - x0 for x in b["legx"]), W=W)
    symbols = {}
    for part in rig.PART_ORDER:
        symbols[part] = part_strip(movie, model, part, [d[part] for d in drawn], W, H)
    melee = all(not look.armed for look in chosen)
    pose_table = rig.poses(melee)
    frames = []
    g = rig.geometry(b)
    muzzle = (g["grip"][0] + 8, g["grip"][1] - 1)
    for kind in KINDS:
        if kind in ("duckstand", "duckrun") and model not in DUCKING:
            continue
        for i, pose in enumerate(pose_table[kind]):
            children = [A.marker(w=W, h=H)]
            for part in rig.PART_ORDER:
                dx, dy = pose.get(part, (0, 0))
                children.append(A.clip(symbols[part], dx, dy, name="gun" if part == "weapon" else part))
            if kind == "stand" and i == 0:
                children.append(A.marker("fp", *muzzle))
            frames.append(("%s_%s" % (model, kind) if i == 0 else None, children))
    hx, hy, hw, hh = b["head"]
    fx, fy = (16 - hw) // 2 - hx, 4 - hy
    face = [A.marker(w=W, h=H)] + [A.clip(symbols[p], fx, fy, name="gun" if p == "weapon" else p)
                                   for p in ("torso", "head")]
    frames.append(("%s_face" % model, face))
    movie.scene(model, frames)
    return {"looks": drawn, "poses": pose_table, "W": W, "H": H, "count": count}


def machine_scene(movie, model, m, needed):
    looks_ = m.looks()
    count = max(needed, max(looks_))
    ids = [k if k in looks_ else looks_[0] for k in range(1, count + 1)]
    symbols = []
    for pi, (pname, pics) in enumerate(m.parts):
        cells = [pics[k] for k in ids]
        if m.sized or pi == 0 and m.markers:
            # every look keeps its own picture and canvas, with its markers
            frames = []
            for n, k in enumerate(ids):
                bid = movie.bitmap("%s_%s%d" % (model, pname, n + 1), [cells[n]])
                children = [A.image(bid)]
                if pi == 0:
                    w, h = m.canvas(k)
                    children.insert(0, A.marker(w=w, h=h))
                    for (mn, x, y, mw, mh) in m.markers.get(k, []):
                        children.append(A.marker(mn, x, y, mw, mh))
                frames.append((None, children))
            symbols.append(movie.clip("%s_%s" % (model, pname), frames))
        else:
            W = max(c.w for c in cells)
            H = max(c.h for c in cells)
            symbols.append(part_strip(movie, model, pname, cells, W, H))
    frames = []
    W0, H0 = m.canvas(ids[0])
    for kind in KINDS:
        for i, pose in enumerate(m.kinds.get(kind, [])):
            children = [] if m.sized else [A.marker(w=W0, h=H0)]
            for (pname, _), sym in zip(m.parts, symbols):
                dx, dy = pose.get(pname, (0, 0))
                children.append(A.clip(sym, dx, dy, name=pname))
            if m.sized:
                children.append(A.marker())  # keeps a bobbing frame's picture from the origin
            if kind == "stand" and i == 0:
                for (mn, x, y, mw, mh) in m.top_markers:
                    children.append(A.marker(mn, x, y, mw, mh))
            frames.append(("%s_%s" % (model, kind) if i == 0 else None, children))
    face = [] if m.sized else [A.marker(w=W0, h=H0)]
    for (pname, _), sym in zip(m.parts, symbols):
        face.append(A.clip(sym, name=pname))
    frames.append(("%s_face" % model, face))
    movie.scene(model, frames)
    return {"machine": m, "ids": ids, "count": count}


def bodymodels(bodies):
    movie = A.Movie("bodymodels")
    needed = {}
    for _, model, mframe in bodies:
        needed[model] = max(needed.get(model, 1), mframe)
    info = {}
    for model in sorted(needed):
        if model in looks.HUMANOIDS:
            build, table = looks.HUMANOIDS[model]
            info[model] = humanoid_scene(movie, model, build, table, needed[model])
        elif model in machines.MACHINES:
            info[model] = machine_scene(movie, model, machines.MACHINES[model](), needed[model])
        else:
            raise SystemExit("bodymodels: no drawing for the model %r" % model)
    frames = []
    for body, points in sorted(machines.shapes().items()):
        frames.append(("shape_" + body, [A.shape(points, name="outline")]))
    movie.scene("shapes", frames)
    return movie, info


# ----- custom heroes ---------------------------------------------------------------------------


def player_masks(g):
    """The masks of the dressing parts at the stand pose, with the rig part that moves each."""
    tx, ty, tw, th = g["torso"]
    bx, by, bw, _ = g["belt"]
    (rx, ry, lw, lh), (fx_, fy, _, _) = g["legs"]
    leg = lambda x, y: A.rect_mask(x, y, lw, lh) | {(x + lw, y + lh - 1)}  # noqa: E731
    return {
        "rr": (g["rarm_gun"], "rarm"),
        "rh": (g["rhand_gun"], "rarm"),
        "rleg": (leg(rx, ry), "rleg"),
        "lleg": (leg(fx_, fy), "lleg"),
        "blt": (A.rect_mask(bx, by, bw, 1), "torso"),
        "body": (A.rect_mask(tx, ty, tw, th), "torso"),
        "hea": (A.rect_mask(*g["head"]), "head"),
        "lr": (g["larm_gun"], "larm"),
        "lh": (g["lhand_gun"], "larm"),
    }


PLAYER_ORDER = ["rr", "rh", "rleg", "lleg", "blt", "body", "hea", "lr", "lh", "weapon", "coldweapon"]

# What each wear item looks like on its parts: ramps and details.
HEAD_ITEMS = {
    "nudehead": None, "bandana": ("bandana", "red"), "beret": ("beret", "crimson"), "hardhat": ("hardhat", "gold"),
    "acaciahat": ("strawhat", "olive"), "steamgoggles": ("goggles", "brass"), "spyhat": ("fedora", "black"),
    "firehelmet": ("firehelmet", "red"), "spacehelmet": ("spacehelm", "white"), "turrethelm": ("turrethelm", "steel"),
    "robohead": ("robohead", "grey"), "goldcrown": ("crown", "gold"),
}
BODY_ITEMS = {  # shirt ramp, sleeves, gloves, detail
    "nudebody": None, "tshirt": ("blue", "short", None, None), "workervest": ("fire", "short", None, "stripe"),
    "acaciarobe": ("olive", "long", None, "coat"), "steamcoat": ("brass", "long", "earth", "coat"),
    "spycoat": ("tan", "long", "black", "coat"), "kevlar": ("navy", "short", "black", "plate"),
    "goldjacket": ("gold", "long", None, None), "flamesuit": ("red", "long", "grey", "stripe"),
    "jetpack": ("grey", "long", None, "pack"), "spacesuit": ("white", "long", "grey", "plate"),
    "turretarmor": ("steel", "long", "steel", "plate"), "robobody": ("grey", "long", "steel", "rivets"),
}
LEG_ITEMS = {  # trousers ramp, boots ramp
    "nudelegs": None, "sneakers": ("blue", "white"), "workerboots": ("navy", "earth"),
    "acaciasandals": ("olive", "tan"), "rubberboots": ("grey", "gold"), "steamboots": ("earth", "brass"),
    "spyshoes": ("black", "black"), "springboots": ("teal", "red"), "goldshoes": ("black", "gold"),
    "spaceboots": ("white", "grey"), "turrettracks": ("steel", "black"), "robolegs": ("grey", "steel"),
}
WEAPON_ITEMS = {
    "ak": "ak", "revolver": "revolver", "pumpgun": "shotgun", "crossbow": "crossbow", "laserpistol": "laser",
    "smgsilent": "smg", "flamer": "flamer", "doubleshot": "double", "sniperrifle": "sniper", "heavymg": "heavy",
    "bazooka": "rocket", "teslagun": "tesla", "cwwvorn": "vorn", "katana": "katana", "cwwclove": "fist",
}


def ring_outside(grid, mask):
    """Outlines the drawn pixels of `grid` where the ring falls outside `mask`."""
    m = grid.mask()
    for (x, y) in list(m):
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            q = (x + dx, y + dy)
            if q not in m and q not in mask:
                grid.set(q[0], q[1], A.INK)


def wear_picture(part, mask, item, g, W, H):
    pic = A.Grid(W, H)
    if part == "hea":
        design = HEAD_ITEMS.get(item)
        if design:
            hat = rig.hat_grid(*design)
            hx, hy, _, _ = g["head"]
            pic.paste(hat, hx - 1, hy - 3)
    elif part in ("body", "lr", "rr", "lh", "rh"):
        design = BODY_ITEMS.get(item)
        if design:
            ramp, sleeves, gloves, detail = design
            if part in ("lh", "rh"):
                if gloves:
                    A.shade(mask, A.RAMPS[gloves], pic)
            elif part == "body":
                A.shade(mask, A.RAMPS[ramp], pic)
                tx, ty, tw, th = g["torso"]
                if detail == "stripe":
                    for x in range(tx, tx + tw):
                        pic.set(x, ty + 3, "y")
                elif detail == "coat":
                    A.shade(A.rect_mask(tx, ty + th + 1, tw, 2), A.RAMPS[ramp], pic)
                elif detail == "plate":
                    A.shade(A.rect_mask(tx + 1, ty + 1, tw - 2, 3), A.RAMPS["steel" if ramp != "steel" else "grey"], pic)
                elif detail == "rivets":
                    for x in range(tx + 1, tx + tw, 2):
                        pic.set(x, ty + 1, "4")
                elif detail == "pack":
                    A.shade(A.rect_mask(tx - 3, ty, 3, 5), A.RAMPS["red"], pic)
                    pic.set(tx - 2, ty + 5, "O")
            else:
                ys = sorted({y for _, y in mask})
                cover = mask if sleeves == "long" else {(x, y) for (x, y) in mask if y <= ys[0] + 1}
                A.shade(cover, A.RAMPS[ramp], pic)
    elif part in ("blt", "lleg", "rleg"):
        design = LEG_ITEMS.get(item)
        if design:
            pants, boots = design
            if part == "blt":
                A.shade(mask, A.RAMPS["earth"], pic)
                x0 = max(x for x, _ in mask)
                pic.set(x0 - 1, min(y for _, y in mask), "y")
            else:
                ymax = max(y for _, y in mask)
                A.shade({q for q in mask if q[1] < ymax - 1}, A.RAMPS[pants], pic)
                A.shade({q for q in mask if q[1] >= ymax - 1}, A.RAMPS[boots], pic)
    ring_outside(pic, mask)
    return pic


def playermodel(weapons, wear):
    movie = A.Movie("playermodel")
    b = rig.padded("human")
    W, H = b["W"], b["H"]
    g = rig.geometry(b)
    masks = player_masks(g)
    slot_of = {"hea": "head", "body": "body", "lr": "body", "rr": "body", "lh": "body", "rh": "body",
               "blt": "leg", "lleg": "leg", "rleg": "leg"}
    made, moved_by = {}, {}
    for part in PLAYER_ORDER[:-2]:
        mask, mover = masks[part]
        moved_by[part] = mover
        skin = A.Grid(W, H)
        for (x, y) in mask:
            skin.set(x, y, "C")
        # the shading above the flat skin: see-through shadow and shine, the eye, the outline
        over = A.Grid(W, H)
        tone = A.Grid(W, H)
        A.shade(mask, "zCZZ", tone)
        for (x, y) in mask:
            c = tone.get(x, y)
            if c in "zZ":
                over.set(x, y, c)
        if part == "hea":
            hx, hy, hw, _ = g["head"]
            over.set(hx + hw - 2, hy + 2, "k")
            over.paste(rig.hair_grid("short", "earth"), hx - 1, hy - 3)
        ring_outside(over, mask)
        for (x, y) in mask:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                q = (x + dx, y + dy)
                if q not in mask and over.get(*q) == ".":
                    over.set(q[0], q[1], A.INK)
        if part in ("lr", "lh"):  # the front arm's edge over the chest is a shadow, not ink
            chest = masks["body"][0]
            for (x, y) in chest:
                if over.get(x, y) == A.INK and (x, y) not in mask:
                    over.set(x, y, "z")
        items = wear[slot_of[part]]
        made[part] = [skin, over] + [wear_picture(part, mask, item, g, W, H) for item in items]
    # the weapon clips: guns in "weapon", melee in "coldweapon", "none" empty in both
    items = wear["weapon"]
    for clip_name in ("weapon", "coldweapon"):
        pics = []
        for item in items:
            pic = A.Grid(W, H)
            kind = WEAPON_ITEMS.get(item, "ak")
            cold = weapons.get(item, ("gun", ""))[0] in ("kick", "kickextra")
            if cold == (clip_name == "coldweapon"):
                gx, gy = g["grip"]
                if kind in rig.GUNS:
                    gun, (ox, oy) = rig.gun_grid(rig.GUNS[kind])
                    pic.paste(gun, gx + ox, gy + oy)
                else:
                    m = rig.melee_grid(kind, "grey" if kind == "fist" else "skin")
                    pic.paste(m, gx - 2, gy - m.h + 2)
            pics.append(pic)
        made[clip_name] = pics + [A.Grid(W, H)]
        moved_by[clip_name] = "weapon"
    x_off, W = rig.canvas_span(b, [p for pics in made.values() for p in pics])
    made = {k: crop_x(v, x_off, W) for k, v in made.items()}
    grip = (g["grip"][0] - x_off, g["grip"][1])
    hx, hy, hw, _ = g["head"]
    hx -= x_off

    def span(pics):
        boxes = [p.bbox() for p in pics if p.bbox()] or [(0, 0, 1, 1)]
        return (min(bb[0] for bb in boxes), min(bb[1] for bb in boxes),
                max(bb[2] for bb in boxes), max(bb[3] for bb in boxes))

    symbols, review = {}, {}
    for part in PLAYER_ORDER[:-2]:
        skin, over, *pics = made[part]
        items = wear[slot_of[part]]
        x0, y0, x1, y1 = span(made[part])
        skin_id = movie.bitmap("%s_skin" % part, [skin.crop(x0, y0, x1, y1)])
        over_id = movie.bitmap("%s_shade" % part, [over.crop(x0, y0, x1, y1)])
        wear_id = movie.bitmap("%s_wear" % part, [p.crop(x0, y0, x1, y1) for p in pics])
        wear_clip = movie.clip("%s_wear" % part, [(item, [A.image(wear_id, x0, y0, frame=i + 1)])
                                                  for i, item in enumerate(items)])
        symbols[part] = movie.clip("pm_%s" % part, [(None, [
            A.image(skin_id, x0, y0, name="skin"), A.image(over_id, x0, y0),
            A.clip(wear_clip, name="wear", label=items[0])])])
        review[part] = (skin, over, dict(zip(items, pics)))
    for clip_name in ("weapon", "coldweapon"):
        pics = made[clip_name]
        labels = items_w = wear["weapon"] + ["none"]
        x0, y0, x1, y1 = span(pics)
        bid = movie.bitmap("%s_items" % clip_name, [p.crop(x0, y0, x1, y1) for p in pics])
        symbols[clip_name] = movie.clip("pm_%s" % clip_name, [(lab, [A.image(bid, x0, y0, frame=i + 1)])
                                                               for i, lab in enumerate(items_w)])
        review[clip_name] = dict(zip(labels, pics))
    pose_table = rig.poses(False)
    frames = []
    for kind in KINDS:
        for i, pose in enumerate(pose_table[kind]):
            children = [A.marker(w=W, h=H)]
            for part in PLAYER_ORDER:
                dx, dy = pose.get(moved_by[part], (0, 0))
                children.append(A.clip(symbols[part], dx, dy, name=part,
                                       label="none" if part in ("weapon", "coldweapon") else None))
            if kind == "stand" and i == 0:
                children.append(A.marker("fp", grip[0] + 8, grip[1] - 1))
            frames.append(("player_" + kind if i == 0 else None, children))
    fx, fy = (16 - hw) // 2 - hx, 4 - hy
    frames.append(("player_face", [A.marker(w=W, h=H)] + [A.clip(symbols[p], fx, fy, name=p)
                                                          for p in ("body", "hea")]))
    movie.scene("player", frames)
    return movie, {"parts": review, "moved_by": moved_by, "poses": pose_table, "W": W, "H": H}


# ----- writing and checking --------------------------------------------------------------------


def build_all():
    bodies = read_bodies()
    weapons = read_weapons()
    wear = read_wear()
    fx_names = read_fx()
    outputs = {}
    bm, binfo = bodymodels(bodies)
    pm, pinfo = playermodel(weapons, wear)
    movies = [gui.guimodel(weapons), effects.fx(fx_names), bm, pm, effects.particals(), effects.bullets(weapons)]
    for m in movies:
        outputs.update(m.outputs(MODELS_DIR))
    backs = backgrounds.all_backgrounds()
    for name, g in backs.items():
        outputs[os.path.join(BACK_DIR, name + ".png.txt")] = A.grid_text([g])
    return outputs, dict(movies=movies, bodies=bodies, binfo=binfo, pinfo=pinfo, backs=backs, wear=wear,
                         weapons=weapons)


def written_files():
    out = set()
    for folder in (MODELS_DIR, BACK_DIR):
        for root, _, files in os.walk(folder):
            for f in files:
                out.add(os.path.join(root, f))
    return out


def main(argv):
    check = "--check" in argv
    sheet = argv[argv.index("--sheet") + 1] if "--sheet" in argv else None
    outputs, info = build_all()
    if check:
        bad = []
        for path, text in sorted(outputs.items()):
            try:
                with open(path) as f:
                    if f.read() != text:
                        bad.append(path)
            except OSError:
                bad.append(path)
        stale = written_files() - set(outputs)
        for path in sorted(bad):
            print("differs: " + os.path.relpath(path, A.ROOT))
        for path in sorted(stale):
            print("not written by the script: " + os.path.relpath(path, A.ROOT))
        return 1 if bad or stale else 0
    for path in written_files() - set(outputs):
        os.remove(path)
    for path, text in outputs.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        old = None
        if os.path.exists(path):
            with open(path) as f:
                old = f.read()
        if old != text:
            with open(path, "w") as f:
                f.write(text)
    if sheet:
        import review
        review.write_sheets(info, sheet)
    print("%d files" % len(outputs))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
