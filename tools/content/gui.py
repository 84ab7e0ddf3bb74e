"""The in-game interface pictures ("guimodel"): one frame a scene, "arrows" first."""

import artlib as A
import rig
from artlib import RAMPS, Grid, ellipse_mask, outline, rect_mask, shade

# Weapons the player can be handed: the bonus lists and the ones tiles give.
BONUS = ["rocketLauncher", "doomlaser", "zeusgun", "roundgun", "firegun", "grenade", "dragon", "zeus",
         "roundfireball", "chikengun", "blastmiregun"]


def ring(size, width, ramp):
    g = Grid(size, size)
    r = size / 2 - 1
    outer = ellipse_mask(size / 2, size / 2, r, r)
    inner = ellipse_mask(size / 2, size / 2, r - width, r - width)
    shade(outer - inner, RAMPS[ramp], g)
    return outline(g)


def disc(size, ramp):
    g = Grid(size, size)
    r = size / 2 - 1
    shade(ellipse_mask(size / 2, size / 2, r, r), RAMPS[ramp], g)
    return outline(g)


def capsule(w, h, ramp, symbol):
    g = Grid(w, h)
    r = w / 2
    body = ellipse_mask(r, r, r - 0.5, r - 0.5) | ellipse_mask(r, h - r, r - 0.5, r - 0.5) | rect_mask(0, int(r), w, h - 2 * int(r))
    shade(body, RAMPS[ramp], g)
    g = outline(g)
    s = Grid.of(symbol)
    g.paste(s, (w - s.w) // 2, (h - s.h) // 2)
    return g


def button(size, ramp, symbol):
    g = disc(size, ramp)
    s = Grid.of(symbol)
    g.paste(s, (size - s.w) // 2, (size - s.h) // 2)
    return g


def arrows():
    g = Grid(64, 64)
    base = ellipse_mask(32, 32, 30, 30) - ellipse_mask(32, 32, 27, 27)
    for (x, y) in base:
        g.set(x, y, "W")
    tri = ["...ww...", "..wCCw..", ".wCCCCw.", "wCCCCCCw", "kkkkkkkk"]
    up = Grid.of("\n".join(tri))
    down = Grid.of("\n".join(reversed(["...ww...", "..wCCw..", ".wCCCCw.", "wCCCCCCw", "kkkkkkkk"])))
    g.paste(up, 28, 6)
    g.paste(down, 28, 53)
    left = Grid(5, 8)
    for y in range(8):
        for x in range(5):
            left.set(x, y, up.p[x][y] if x < up.h and y < up.w else ".")
    right = left.flip()
    g.paste(left, 6, 28)
    g.paste(right, 53, 28)
    return g


ICONS = {
    "icon_coins": """
        ..kkkk..
        .kyyYyk.
        kyy77yyk
        ky7yy7yk
        ky7yy7yk
        kyy77yyk
        .k7yy7k.
        ..kkkk..
    """,
    "icon_kem": """
        .kkkkkk.
        kwwwwwwk
        kwkwwkwk
        kwkwwkwk
        kwwwwwwk
        .kwkkwk.
        .kwwwwk.
        ..kkkk..
    """,
    "icon_time": """
        ..kkkk..
        .kCCCCk.
        kCCkCCCk
        kCCkCCCk
        kCCkkkCk
        kCCCCCCk
        .kCCCCk.
        ..kkkk..
    """,
    "icon_health": """
        .kk..kk.
        kOokkoOk
        kOooooOk
        koooooOk
        .kooook.
        ..kook..
        ...kk...
        ........
    """,
    "icon_jetpack": """
        .kkkkkk.
        k3k34k3k
        k2k23k2k
        k2k22k2k
        kkkkkkkk
        .kOkkOk.
        .kykkyk.
        ..k..k..
    """,
}


def weapon_icon(name, weapons):
    kind = {"rocketLauncher": "rocket", "doomlaser": "laser", "zeusgun": "tesla", "roundgun": "ball",
            "firegun": "flamer", "blastmiregun": "vorn"}.get(name)
    g = Grid(18, 10)
    if kind:
        gun, _ = rig.gun_grid(rig.GUNS[kind])
        g.paste(gun, max(0, (18 - gun.w) // 2), max(0, (10 - gun.h) // 2 + 1))
        return g
    if name == "grenade":
        d = Grid(8, 9)
        shade(ellipse_mask(4, 5, 3, 3.5), RAMPS["olive"], d)
        d.set(4, 1, "3")
        d.set(5, 1, "3")
        g.paste(outline(d), 5, 0)
    elif name == "chikengun":
        d = Grid.of("""
            ......ww..
            .....wwwO.
            www..www..
            wwwwwwww..
            .wwwwwww..
            ..wwwww...
            ...O.O....
        """)
        g.paste(outline(d), 4, 1)
    else:  # melee bonuses: a fist wreathed in their power
        colour = {"dragon": "fire", "zeus": "teal", "roundfireball": "red"}[name]
        d = Grid(12, 8)
        shade(rect_mask(2, 1, 6, 5), RAMPS["skin"], d)
        for x in range(3, 8):
            d.set(x, 2, "p")
        shade(ellipse_mask(10, 3.5, 2, 3), RAMPS[colour], d)
        g.paste(outline(d), 3, 1)
    return g


def frame_box(size, fill_ramp, border):
    g = Grid(size, size)
    for y in range(size):
        for x in range(size):
            edge = x in (0, size - 1) or y in (0, size - 1)
            g.set(x, y, border if edge else RAMPS[fill_ramp][1])
    return g


def guimodel(weapons):
    movie = A.Movie("guimodel")
    scenes = []
    scenes.append(("arrows", arrows()))
    one = Grid(1, 1)
    scenes.append(("arrowstouch", one))
    # Small: parked at y = -160 off screen, a ring hides there only while 320 screen pixels tall.
    scenes.append(("touchon", ring(24, 3, "white")))
    scenes.append(("touchoff", disc(12, "white")))
    scenes.append(("jump", button(24, "blue", """
        ...kk...
        ..kwwk..
        .kwwwwk.
        kwwwwwwk
        kkwwwwkk
        ..kwwk..
        ..kwwk..
        ..kkkk..
    """)))
    scenes.append(("fire", button(24, "red", """
        ...kk...
        ...ww...
        ...ww...
        kwwkkwwk
        kwwkkwwk
        ...ww...
        ...ww...
        ...kk...
    """)))
    # Half the jump button's width, so its default place (the jump's x plus its own width) ends
    # flush with the jump button's right edge.
    scenes.append(("heroswitch", capsule(12, 24, "green", """
        ...kk...
        ..kwwk..
        .kwwwwk.
        kkkwwkkk
        ..kwwk..
        ..kkkk..
        ........
        ..kkkk..
        ..kwwk..
        kkkwwkkk
        .kwwwwk.
        ..kwwk..
        ...kk...
    """)))
    scenes.append(("button_pause", outline_pad(Grid.of("""
        ..............
        .wwww...wwww..
        .wCCw...wCCw..
        .wCCw...wCCw..
        .wCCw...wCCw..
        .wCCw...wCCw..
        .wCCw...wCCw..
        .wCCw...wCCw..
        .wCCw...wCCw..
        .wCCw...wCCw..
        .wCCw...wCCw..
        .wwww...wwww..
        ..............
    """))))
    scenes.append(("button_close", outline_pad(Grid.of("""
        ............
        .ww......ww.
        .wCw....wCw.
        ..wCw..wCw..
        ...wCwwCw...
        ....wCCw....
        ....wCCw....
        ...wCwwCw...
        ..wCw..wCw..
        .wCw....wCw.
        .ww......ww.
        ............
    """))))
    # Wide enough for the longest label of the windows ("next level", "to editor") in 8-px text.
    btn = Grid(64, 16)
    for y in range(16):
        for x in range(64):
            edge = x in (0, 63) or y in (0, 15)
            btn.set(x, y, "D" if edge else ("C" if y == 1 or x == 1 else ("a" if y >= 13 else "R")))
    scenes.append(("pause-button-def", btn))
    for name, text in ICONS.items():
        scenes.append((name, Grid.of(text)))
    scenes.append(("health-line", Grid.of("O\no\no\nr")))
    scenes.append(("jetpackline-line", Grid.of("x\nu\nu\nt")))
    scenes.append(("tube_back", Grid.of("k\nK\nK\nK\nK\nk")))
    scenes.append(("tube_ending", Grid.of("k\nC\nC\nC\nC\nk")))
    scenes.append(("heroback", frame_box(18, "crimson", "C")))
    scenes.append(("herobackunact", frame_box(18, "black", "2")))
    for w in BONUS:
        scenes.append(("icon_bullets-" + w, weapon_icon(w, weapons)))
    for name, g in scenes:
        bid = movie.bitmap(name.replace("-", "_"), [g])
        movie.scene(name, [(None, [A.image(bid)])])
    movie.review = scenes
    return movie


def outline_pad(g):
    out = Grid(g.w + 2, g.h + 2)
    out.paste(g, 1, 1)
    return outline(out)
