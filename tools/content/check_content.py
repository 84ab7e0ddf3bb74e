#!/usr/bin/env python3
"""Checks the tile groups and the shipped maps of the built data tree.

    check_content.py [--data DIR]

Tiles: every bits.xml parses; every tile has a base picture; cells are whole 16-pixel squares;
an animated strip is a whole number of frames; alternatives n_0, n_1, ... have the base's size and
no gaps; a wide strip is a whole number of base widths; every model picture is one of the edge
layouts and belongs to a 16 x 16 static tile; links name tiles of the group; own names hold no
"-", "_" or "."; marker tiles that work through a load function are logic tiles or solid.
Maps (Maps/<season>/<n>.xml): the four parts are there, every tile a map uses exists, layer 5 is
not written, numbers are whole, every trigger script has at least two lines.
Words: the shipped maps together use every tile function word (through the tiles they place on
the collision layer) and every trigger target, header and action word; every key a trigger shows
("popline", "popwindow", and the "killemall" and "killtime" windows) has an en and a ru text.
Prints one line per fault and exits with 1 when there is any.
"""

import argparse
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tileworld as tw  # noqa: E402

FAULTS = []


def fault(msg):
    FAULTS.append(msg)
    print(msg)


def check_tiles(data):
    bits = {}
    base = os.path.join(data, "Data", "Bits")
    for group in sorted(os.listdir(base)):
        path = os.path.join(base, group, "bits.xml")
        if not os.path.isfile(path):
            continue
        try:
            tiles = tw.read_bits_file(path, group)
        except (ET.ParseError, ValueError) as e:
            fault("%s: %s" % (path, e))
            continue
        pics = {k: tw.read_png(p) for k, p in tw.group_pictures(data, group).items()}
        for b in tiles:
            if b.name in bits:
                fault("%s: tile %s is defined twice" % (path, b.name))
            bits[b.name] = b
            for ch in "-_.":
                if ch in b.own:
                    fault("%s: own name %r holds %r" % (b.name, b.own, ch))
            for u in b.unknown:
                fault("%s: %r is no tile field" % (b.name, u))
            check_pictures(b, pics)
            if b.f("fn_load") and not (b.f("logic") or b.f("solid") or b.f("ladder") or b.f("fn_hit")):
                fault("%s: a load function on a tile the editor would put on the background layer" % b.name)
        names = {b.name for b in tiles}
        for b in tiles:
            for link in tw.LINK_FIELDS:
                v = b.f(link)
                if v and v not in names:
                    fault("%s: %s names %s, which the group lacks" % (b.name, link, v))
        used = set()
        for b in tiles:
            t = b.name
            used.update(k for k in pics if k == t or k.startswith(t + "_"))
        for k in sorted(set(pics) - used):
            fault("%s: picture %s belongs to no tile" % (group, k))
    return bits


def check_pictures(b, pics):
    t = b.name
    base = pics.get(t)
    if base is None:
        fault("%s: no base picture %s.png" % (t, b.own))
        return
    sw = b.f("sw", 0)
    if base.h % 16:
        fault("%s: height %d is not a whole number of cells" % (t, base.h))
    if sw:
        if sw % 16:
            fault("%s: frame width %d is not a whole number of cells" % (t, sw))
        if base.w % sw or base.w < 2 * sw:
            fault("%s: strip of %d pixels is not two or more frames of %d" % (t, base.w, sw))
        for k in pics:
            if k.startswith(t + "_"):
                fault("%s: an animated tile has no further pictures (%s)" % (t, k))
        return
    if base.w % 16:
        fault("%s: width %d is not a whole number of cells" % (t, base.w))
    k = 0
    while t + "_" + str(k) in pics:
        p = pics[t + "_" + str(k)]
        if (p.w, p.h) != (base.w, base.h):
            fault("%s: alternative %d is %dx%d, the base %dx%d" % (t, k, p.w, p.h, base.w, base.h))
        k += 1
    for key in pics:
        rest = key[len(t) + 1:] if key.startswith(t + "_") else None
        if rest and rest.isdigit() and int(rest) > k:
            fault("%s: alternative %s comes after a gap" % (t, key))
    wide = pics.get(t + "_wide")
    if wide is not None and (wide.w % base.w or wide.h != base.h):
        fault("%s: wide strip %dx%d is not whole pieces of %dx%d" % (t, wide.w, wide.h, base.w, base.h))
    model = pics.get(t + "_model")
    if model is not None:
        if (base.w, base.h) != (16, 16):
            fault("%s: a model picture on a tile that is not 16 x 16" % t)
        if (model.w, model.h) not in ((48, 48), (48, 16), (16, 48), (16, 16)):
            fault("%s: model picture %dx%d is none of the edge layouts" % (t, model.w, model.h))


# The words the shipped maps must use between them.
LOAD_WORDS = {"place", "placenear", "startingposition", "trigger", "globalbit_top", "globalbit_hardness",
              "setgravity"}
HIT_WORDS = {"me_remove", "me_blow", "me_chanceremove", "player_setweapon", "player_coin", "player_chekpoint",
             "player_chekpointfake", "player_win", "player_winfake", "player_blastmire", "body_slide",
             "body_vport", "body_ballwin", "body_die", "body_dieany", "body_health", "body_inflame",
             "body_antigravy", "body_powerjump"}
DEATH_WORDS = {"chance_coin", "add_ammo", "add_health", "boom", "place"}
TRIGGER_WORDS = {"target player", "target logic", "target active", "id", "count", "timer", "score", "popline",
                 "popwindow", "callid", "firewall", "zerogravity", "fxpartical", "cleanbodys up",
                 "cleanbodys square", "bullet", "bulletplayer", "particleforce", "sttrainfx", "setgravi",
                 "control offjump", "killemall", "killtime", "removebits", "winfxwhite", "backgroundmove",
                 "setbodysgroup", "slowspeed", "keepball"}
USED = {"load": set(), "hit": set(), "death": set(), "trigger": set(), "keys": set()}


def fn_word(text, kind):
    parts = text.split("_")
    if kind == "load":
        return "_".join(parts[:2]) if parts[0] == "globalbit" else parts[0]
    if kind == "hit":
        return "_".join(parts[:2])
    return parts[0] if parts[0] in ("boom", "place") else "_".join(parts[:2])


def script_words(script):
    """The target, header and action words of a trigger script, and the keys it shows."""
    for line in script.split("\r"):
        if line.startswith("target"):
            USED["trigger"].add(" ".join(line.split(" ")[:2]))
        for h in ("id", "count", "timer"):
            if line.startswith(h):
                USED["trigger"].add(h)
        if line.startswith("#"):
            p = line[1:].split(" ")
            w = p[0] if p[0] in TRIGGER_WORDS or p[0] in ("cleanbodys", "control") else p[0].lower()
            if w in ("cleanbodys", "control"):
                w += " " + (p[1] if len(p) > 1 else "")
            USED["trigger"].add(w)
            if w in ("popline", "popwindow") and len(p) > 1:
                USED["keys"].add(p[1].lower())
            if w in ("killemall", "killtime"):
                USED["keys"].add(w)


def check_words(data):
    for kind, need in (("load", LOAD_WORDS), ("hit", HIT_WORDS), ("death", DEATH_WORDS),
                       ("trigger", TRIGGER_WORDS)):
        for w in sorted(need - USED[kind]):
            fault("maps: no shipped map uses the %s word %r" % ("trigger" if kind == "trigger" else "tile " + kind, w))
    texts = {}
    base = os.path.join(data, "Lang")
    for f in sorted(os.listdir(base)) if os.path.isdir(base) else []:
        if not f.endswith(".xml"):
            continue
        try:
            root = ET.parse(os.path.join(base, f)).getroot()
        except ET.ParseError:
            continue
        for st in root.iter("string"):
            langs = texts.setdefault(st.get("name", "").lower(), set())
            for ch in st:
                if (ch.text or "").strip():
                    langs.add(ch.tag)
    for key in sorted(USED["keys"]):
        for lang in ("en", "ru"):
            if lang not in texts.get(key, set()):
                fault("Lang: the trigger text %r has no %s text" % (key, lang))


def check_maps(data, bits):
    base = os.path.join(data, "Maps")
    if not os.path.isdir(base):
        return
    for season in sorted(os.listdir(base)):
        folder = os.path.join(base, season)
        if not os.path.isdir(folder):
            continue
        for f in sorted(os.listdir(folder)):
            low = f.lower()
            if ".xml" not in low[1:] or "info" in low:
                continue
            check_map(os.path.join(folder, f), bits)


def whole(path, el, attr):
    v = el.get(attr)
    try:
        int(v)
    except (TypeError, ValueError):
        fault("%s: <%s %s=%r> is not a whole number" % (path, el.tag, attr, v))


def check_map(path, bits):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        fault("%s: %s" % (path, e))
        return
    if root.tag != "map":
        fault("%s: root is <%s>, not <map>" % (path, root.tag))
    for part in ("infos", "bodys", "triggers", "bits"):
        if root.find(part) is None:
            fault("%s: no <%s>" % (path, part))
    for b in root.iter("body"):
        if not b.get("name"):
            fault("%s: a body without a name" % path)
        whole(path, b, "x")
        whole(path, b, "y")
    for t in root.iter("trigger"):
        for a in ("x", "y", "w", "h"):
            whole(path, t, a)
        lines = t.get("code", "").split("\r")
        if len(lines) < 2 or not lines[0]:
            fault("%s: trigger at %s,%s has a script of fewer than two lines" % (path, t.get("x"), t.get("y")))
        else:
            script_words(t.get("code", ""))
    seen = set()
    for layer in root.iter("layer"):
        z = layer.get("id")
        if z == "5":
            fault("%s: layer 5 is made at load and is never written" % path)
        for xe in layer:
            whole(path, xe, "cord")
            for ye in xe:
                whole(path, ye, "cord")
                key = (z, xe.get("cord"), ye.get("cord"))
                if key in seen:
                    fault("%s: cell %s,%s on layer %s is written twice" % (path, key[1], key[2], z))
                seen.add(key)
                name = ye.get("bit", "")
                if name not in bits:
                    fault("%s: unknown tile %r at %s,%s" % (path, name, xe.get("cord"), ye.get("cord")))
                elif z == "3":
                    use_tile(bits[name])


def use_tile(b):
    for kind, field in (("load", "fn_load"), ("hit", "fn_hit"), ("death", "fn_death")):
        text = b.f(field)
        if text:
            USED[kind].add(fn_word(text, kind))
            if kind == "load" and text.startswith("trigger_"):
                script_words(text.split("_")[1])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--data", default=None)
    a = ap.parse_args()
    data = tw.data_dir(a.data)
    bits = check_tiles(data)
    check_maps(data, bits)
    check_words(data)
    print("%d tiles, %d faults" % (len(bits), len(FAULTS)))
    sys.exit(1 if FAULTS else 0)


if __name__ == "__main__":
    main()
