#!/usr/bin/env python3
"""Builds the episode maps of the first shipped season, content/Maps/herocon/<n>.xml.

    python3 tools/content/make_maps.py        # writes every episode and prints its collision layer

Each episode is painted by a function below (ground runs, pits, platforms, houses, bodies,
triggers); the written map files are the sources that the build copies. Cells are map cells
(x to the right, y downward); the main ground surface is row 0 and the ground is five rows deep,
so the bottom row, 4, is the kill line and an open pit is a fall to death. Bodies stand on a
surface row: body(name, x, row) puts the body's centre 12 pixels above the cell (x, row).
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SEASON = os.path.join(ROOT, "content", "Maps", "herocon")

DEPTH = 4  # the bottom row of the ground


class Level:
    def __init__(self, width, back, gravity="9.8", groupfill="", preheroes="null"):
        self.width = width
        self.layers = {0: {}, 1: {}, 3: {}}
        self.bodies = []
        self.triggers = []
        self.back, self.gravity, self.groupfill, self.preheroes = back, gravity, groupfill, preheroes
        self.landing = (0, 0)

    # cells -------------------------------------------------------------------------------
    def set(self, z, x, y, tile):
        if tile is None:
            self.layers[z].pop((x, y), None)
        else:
            self.layers[z][(x, y)] = tile

    def fill(self, z, x0, x1, y0, y1, tile):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.set(z, x, y, tile)

    def ground(self, x0, x1, top, tile="ground-cityground"):
        """Ground columns x0..x1 from row top down to the bottom row."""
        self.fill(3, x0, x1, top, DEPTH, tile)

    def pit(self, x0, x1):
        self.fill(3, x0, x1, -30, DEPTH, None)

    def row(self, x0, x1, y, tile, z=3):
        self.fill(z, x0, x1, y, y, tile)

    def coins(self, points, tile="bodybits-coin"):
        for x, y in points:
            self.set(3, x, y, tile)

    # bodies, start, triggers -------------------------------------------------------------
    def body(self, name, x, row):
        self.bodies.append((name, x * 16 + 8, row * 16 - 12))

    def start(self, x, row):
        """The start marker in the cell above the surface row; the landing point is its centre."""
        self.set(3, x, row - 1, "bodybits-apoint")
        self.landing = (x * 16 + 8, (row - 1) * 16 + 8)

    def tree(self, x, row, height, crown=5, crown_h=3, z=0):
        """A tree on the far layer: a trunk from the surface row up, a leaf crown on top."""
        self.fill(z, x, x, row - height, row - 1, "ground-trunk")
        top = row - height - crown_h + 1
        widths = [crown - 2] + [crown] * (crown_h - 2) + [crown - 2]
        for k, w in enumerate(widths):
            self.fill(z, x - w // 2, x + w // 2, top + k, top + k, "ground-canopy")

    def trigger(self, x, y, w, h, *lines):
        self.triggers.append((x, y, w, h, "\r".join(lines)))

    # output ------------------------------------------------------------------------------
    def xml(self):
        def attr(v):
            v = str(v).replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;").replace(">", "&gt;")
            return v.replace("\r", "&#xD;")

        out = ['<?xml version="1.0" encoding="utf-8"?>', "<map>", "  <infos>"]
        for name, value in [("landingX", self.landing[0]), ("landingY", self.landing[1]),
                            ("gravity", self.gravity), ("back", self.back), ("groupfill", self.groupfill),
                            ("preheroes", self.preheroes)]:
            out.append('    <info name="%s" value="%s"/>' % (name, attr(value)))
        out.append("  </infos>")
        out.append("  <bodys>")
        for name, x, y in self.bodies:
            out.append('    <body name="%s" x="%d" y="%d"/>' % (attr(name), x, y))
        out.append("  </bodys>")
        out.append("  <triggers>")
        for x, y, w, h, code in self.triggers:
            out.append('    <trigger x="%d" y="%d" w="%d" h="%d" code="%s"/>' % (x, y, w, h, attr(code)))
        out.append("  </triggers>")
        out.append("  <bits>")
        for z in sorted(self.layers):
            cells = self.layers[z]
            if not cells:
                continue
            out.append('    <layer id="%d">' % z)
            for x in sorted({x for x, _ in cells}):
                out.append('      <x cord="%d">' % x)
                for y in sorted(y for cx, y in cells if cx == x):
                    out.append('        <y cord="%d" bit="%s"/>' % (y, attr(cells[(x, y)])))
                out.append("      </x>")
            out.append("    </layer>")
        out.append("  </bits>")
        out.append("</map>")
        return "\n".join(out) + "\n"

    def ascii(self):
        cells = self.layers[3]
        xs = [x for x, _ in cells]
        ys = [y for _, y in cells]
        chars = {}
        rows = []
        for y in range(min(ys), max(ys) + 1):
            line = ""
            for x in range(min(xs), max(xs) + 1):
                t = cells.get((x, y))
                if t is None:
                    line += "."
                else:
                    if t not in chars:
                        chars[t] = "#ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"[len(chars) % 63]
                    line += chars[t]
            rows.append("%4d %s" % (y, line))
        legend = ", ".join("%s %s" % (c, t) for t, c in chars.items())
        return "\n".join(rows) + "\n" + legend


# ---------------------------------------------------------------------------------------------
# Episode 1: a walk through town. Start, coins, crates, a pit, a hill, a house and a handful of
# slow zombies; the goal waits on a stone plinth.


def episode1():
    L = Level(84, "bluecity")
    W = L.width
    L.ground(0, W - 1, 0)
    L.start(3, 0)
    # A stone wall closes each end.
    L.fill(3, 0, 0, -8, -1, "brick-greyb")
    L.fill(3, W - 1, W - 1, -8, -1, "brick-greyb")

    # Coins in an arc to show the way, then a crate stack to shoot open.
    L.coins([(7, -2), (8, -3), (9, -3), (10, -2)])
    for x, hgt in [(5, 4), (16, 5), (27, 3), (52, 4), (70, 5)]:
        L.tree(x, 0, hgt)
    L.fill(3, 13, 14, -1, -1, "box-crate")
    L.set(3, 13, -2, "box-crate")

    # A floating brick ledge with coins on top; a zombie below.
    L.row(18, 22, -3, "brick-redb")
    L.coins([(19, -4), (20, -4), (21, -4)])
    L.body("nudezombie", 25, 0)

    # A pit two cells wide, coins over it.
    L.pit(30, 31)
    L.coins([(29, -3), (30, -4), (31, -4), (32, -3)])

    # A hill in two steps with a zombie on top and a health box behind it.
    L.ground(35, 37, -1)
    L.ground(38, 46, -2)
    L.ground(47, 48, -1)
    L.body("shaun", 42, -2)
    L.coins([(40, -4), (44, -4)])
    L.set(3, 50, -1, "box-healthbox")

    # A house: walls and windows behind, a roof to climb onto over a wooden ladder.
    L.fill(0, 54, 63, -5, -1, "house-wall")
    L.row(53, 64, -6, "house-roof")
    for x in (55, 61):
        L.set(1, x, -4, "windows-swin")
    L.set(1, 58, -2, "house-door")
    L.fill(3, 65, 65, -6, -1, "ladders-wood")
    L.coins([(57, -7), (58, -7), (59, -7), (60, -7)])
    L.body("goose", 57, 0)
    L.body("nudezombie", 62, 0)

    # The last stretch: crates, a big crate, two zombies, the goal on its plinth.
    L.set(3, 69, -1, "box-crate")
    L.set(3, 71, -2, "box-bigcrate")
    L.coins([(71, -3), (72, -3)])
    L.body("vanjaz", 74, 0)
    L.body("nudezombie", 68, 0)
    L.row(77, 80, -1, "brick-greyb")
    L.set(3, 78, -3, "points-winpoint")
    return L


# ---------------------------------------------------------------------------------------------
# Episode 2: a building site at dusk. Brick walls to shoot through, ladders up a tower and a
# crane, boulders held up by crates over a pair of zombies, sand that slides, a plank bridge,
# a checkpoint, a glass-fronted bunker full of gangsters and a goal on a raised block.


def episode2():
    L = Level(118, "redsky")
    W = L.width
    L.ground(0, W - 1, 0)
    L.start(3, 0)
    L.fill(3, 0, 0, -10, -1, "brick-greyb")

    # A brick wall three cells high: shoot through it.
    L.fill(3, 10, 10, -3, -1, "brick-redb")
    L.coins([(12, -1), (13, -1)])

    # A two-storey brick tower: ladders inside, floors between, a gangster on the roof.
    L.fill(0, 16, 24, -9, -1, "brick-brickback")
    L.fill(3, 16, 16, -8, -1, "brick-redb")
    L.fill(3, 24, 24, -8, -1, "brick-redb")
    L.row(16, 24, -4, "house-floor")
    L.row(15, 25, -9, "house-floor")
    L.fill(3, 18, 18, -5, -1, "ladders-wood")
    L.fill(3, 22, 22, -10, -5, "ladders-wood")
    L.set(3, 16, -1, None)  # a door way
    L.set(3, 16, -2, None)
    for x in (19, 21):
        L.set(1, x, -6, "windows-swin")
        L.set(1, x, -2, "windows-swin")
    L.coins([(20, -5), (21, -5), (19, -10), (20, -10), (21, -10)])
    L.body("mariozi", 23, -9)
    L.body("fido", 20, -4)

    # Boulders resting on crates over an overhang; two zombies wait below.
    L.fill(3, 28, 28, -4, -1, "brige-cranv")
    L.row(28, 37, -5, "brige-ironb")
    L.set(3, 33, -5, "box-crate")
    L.set(3, 34, -5, "box-crate")
    L.set(3, 33, -6, "ground-boulder")
    L.set(3, 34, -6, "ground-boulder")
    L.set(3, 34, -7, "ground-boulder")
    L.body("shaun", 33, 0)
    L.body("nudezombie", 35, 0)
    L.set(3, 37, -1, "explosion-barrel")

    # A pit with a plank bridge.
    L.pit(42, 47)
    L.row(41, 48, 0, "brige-plank")
    L.ground(41, 41, 0)
    L.ground(48, 48, 0)
    L.coins([(43, -3), (44, -4), (45, -4), (46, -3)])

    # Checkpoint.
    L.set(3, 52, -3, "points-chekpoint")

    # A crane: a lattice tower with a ladder, a walkable arm with coins and a gangster at its end.
    L.fill(3, 58, 58, -11, -1, "brige-cranv")
    L.fill(3, 59, 59, -13, -1, "ladders-iron")
    L.row(56, 70, -12, "brige-cran")
    L.coins([(62, -13), (63, -13), (64, -13), (65, -13), (66, -13)])
    L.body("mariozi", 69, -12)
    L.body("vanjaz", 66, 0)

    # Sand heaps: shoot the bottom and the sand above may slide down with it.
    L.set(3, 73, -1, "ground-sand")
    L.fill(3, 74, 76, -2, -1, "ground-sand")
    L.fill(3, 75, 75, -3, -3, "ground-sand")
    L.fill(3, 78, 79, -1, -1, "ground-sand")
    L.set(3, 77, -1, "box-ammobox")

    # A grey stone bunker with glass fronts; gangsters and explosives inside.
    L.fill(0, 84, 95, -5, -1, "brick-stoneback")
    L.row(83, 96, -6, "brick-greyb")
    L.fill(3, 84, 84, -5, -1, "windows-glass")
    L.fill(3, 95, 95, -5, -1, "windows-glass")
    L.set(3, 88, -1, "explosion-tnt")
    L.set(3, 91, -1, "explosion-tnt")
    L.set(3, 92, -1, "box-healthbox")
    L.body("mariozi", 87, 0)
    L.body("mariozi", 90, 0)
    L.body("t01", 93, 0)
    L.coins([(86, -8), (89, -8), (92, -8)])

    # The way up: a ladder onto a raised block; the goal stands on top.
    L.fill(3, 102, 102, -5, -1, "ladders-iron")
    L.ground(103, W - 1, -4, "brick-greyb")
    L.body("fido", 99, 0)
    L.body("nudezombie", 107, -4)
    L.set(3, 111, -6, "points-winpoint")
    L.fill(3, W - 1, W - 1, -12, -5, "brick-greyb")
    return L


# ---------------------------------------------------------------------------------------------
# Episode 3: jungle ruins. The jungle is full of its own (the spawn group); acid under a bamboo
# bridge, a fire pit whose flames flare every two seconds, a stone gate that a switch on the ruins
# opens, a tunnel with a flame jet, a checkpoint, an arena and the goal on the temple steps.


def episode3():
    L = Level(142, "jungle", groupfill="jungle")
    W = L.width
    J = "ground-jground"
    L.ground(0, W - 1, 0, J)
    L.start(3, 0)
    L.fill(3, 0, 0, -10, -1, "brick-greyb")
    for x in (1, 6, 8):
        L.set(3, x, -1, "ground-jundeco")
    for x, row, hgt, cw in [(4, 0, 6, 7), (11, 0, 8, 5), (20, 0, 7, 5), (63, 0, 6, 5),
                            (75, 0, 9, 7), (90, -5, 4, 5), (101, 0, 9, 7), (110, 0, 6, 5), (120, 0, 8, 7)]:
        L.tree(x, row, hgt, cw, 4)

    # An overhang with vines; coins under it.
    L.ground(12, 13, -1, J)
    L.fill(3, 14, 21, -4, -3, J)
    L.coins([(15, -1), (16, -1), (17, -1), (18, -1)])
    L.body("jungleter", 19, 0)

    # Acid under a broken bamboo bridge.
    L.pit(23, 28)
    L.ground(23, 28, 3, J)
    L.row(23, 28, 2, "bodybits-acid")
    L.row(23, 24, 0, "brige-bambo")
    L.row(27, 28, 0, "brige-bambo")
    L.coins([(24, -2), (25, -3), (26, -3), (27, -2)])

    # Ruins: pillars, a grey wall with a rope ladder up to a ledge with the gate switch.
    L.fill(0, 31, 44, -7, -1, "brick-stoneback")
    for x in (32, 35):
        L.fill(1, x, x, -4, -1, "brick-pillar")
    L.row(31, 36, -5, "brick-greyb")
    L.fill(3, 38, 38, -8, -1, "ladders-rope")
    L.row(39, 45, -7, "brick-greyb")
    L.fill(3, 45, 45, -6, -1, "brick-greyb")
    L.fill(3, 46, 46, -8, -1, "ladders-rope")
    L.coins([(40, -8), (41, -8), (42, -8)])
    L.set(3, 44, -8, "bblogic-trigscore")
    L.set(1, 33, -6, "bodybits-lever")
    L.trigger(32, -7, 3, 2, "target player", "#callid 7", "#score 50")
    L.body("junglesolder", 34, -5)
    L.set(3, 41, -1, "box-crate")
    L.set(3, 42, -1, "box-crate")
    L.set(3, 42, -2, "box-ammobox")

    # A fire pit under a bamboo bridge; the fire flares over the bridge every two seconds.
    L.pit(48, 53)
    L.ground(48, 53, 2, J)
    L.row(48, 53, 1, "bodybits-fire")
    L.row(47, 54, -1, "brige-bambo")
    L.trigger(48, -4, 6, 3, "target active", "count 0", "timer 120", "#firewall 60")

    # The gate: stone that no gun breaks; the switch on the ruins removes it.
    L.fill(3, 58, 58, -14, -6, "brick-greyb")
    L.fill(3, 58, 58, -5, -1, "brick-gate")
    L.trigger(58, -5, 1, 5, "id 7", "#removebits")
    L.body("jungleter", 62, 0)

    # Thorn bushes and a spike pit.
    for x in (65, 66, 72):
        L.set(3, x, -1, "bodybits-thorns")
    L.pit(68, 69)
    L.ground(68, 69, 1, J)
    L.row(68, 69, 0, "bodybits-spikes")
    L.coins([(67, -3), (68, -4), (69, -4), (70, -3)])
    L.body("junglesolder", 76, 0)
    L.ground(78, 80, -1, J)

    # A tunnel with a flame jet at its far end.
    L.fill(3, 82, 93, -5, -3, J)
    L.trigger(92, -2, 1, 2, "target active", "timer 60", "count 0", "#bullet 180 firegun")
    L.coins([(85, -1), (87, -1), (89, -1)])
    L.set(3, 94, -1, "box-healthbox")

    # A high road of bamboo and a checkpoint.
    L.ground(95, 95, -1, J)
    L.ground(96, 97, -2, J)
    L.row(99, 104, -4, "brige-bambo")
    L.fill(3, 98, 98, -5, -1, "ladders-rope")
    L.set(3, 106, -3, "points-chekpoint")

    # The arena before the temple.
    L.ground(112, 113, -1, J)
    L.body("junglesolder", 116, 0)
    L.body("jungleter", 119, 0)
    L.body("tjungle", 122, 0)
    L.set(3, 118, -1, "explosion-barrel")
    L.ground(124, 125, -1, J)

    # The temple steps and the goal.
    L.ground(127, W - 1, -1, "brick-greyb")
    L.ground(129, W - 1, -2, "brick-greyb")
    L.ground(131, W - 1, -3, "brick-greyb")
    L.fill(0, 131, 140, -9, -4, "brick-stoneback")
    for x in (132, 139):
        L.fill(3, x, x, -7, -4, "brick-pillar")
    L.row(131, 140, -8, "brick-greyb")
    L.set(3, 135, -5, "points-winpoint")
    L.fill(3, W - 1, W - 1, -12, -4, "brick-greyb")
    return L


# ---------------------------------------------------------------------------------------------
# Episode 4: a moon base in low gravity. Craters and perched boulders, a station module with an
# elevator and a conveyor, an anti-gravity lift, a chamber where the player floats, and an arena
# that becomes a fight for survival; the goal waits at the far end.


def module(L, x0, x1, top, door_rows=(-2, -1)):
    """A station module standing on row 0: hull walls with doors, a hull roof, panels behind."""
    L.fill(0, x0 + 1, x1 - 1, top + 1, -1, "spacex-back")
    L.fill(3, x0, x0, top, -1, "spacex-hull")
    L.fill(3, x1, x1, top, -1, "spacex-hull")
    L.row(x0, x1, top, "spacex-hull")
    for y in door_rows:
        L.set(3, x0, y, None)
        L.set(3, x1, y, None)


def episode4():
    L = Level(124, "spacex", gravity="5.5")
    W = L.width
    M = "ground-moon"
    L.ground(0, W - 1, 0, M)
    L.fill(3, 0, 0, -12, -1, "spacex-hull")
    L.row(1, 6, 0, "spacex-floor")
    L.start(3, 0)

    # Moon hills with boulders perched on a ledge; shoot the ledge and they come down.
    L.ground(9, 11, -1, M)
    L.ground(12, 14, -2, M)
    L.row(15, 18, -4, M)
    L.set(3, 17, -5, "ground-boulder")
    L.set(3, 18, -5, "ground-boulder")
    L.body("spaceterror", 16, 0)
    L.body("spaceterror", 20, 0)
    L.coins([(13, -4), (14, -4)])

    # A station module: an elevator up to a deck, a conveyor, crates and a turret.
    module(L, 24, 42, -10)
    for x in (27, 33, 39):
        L.set(1, x, -8, "spacex-light")
    for x in (30, 36):
        L.set(1, x, -3, "spacex-window")
    L.row(25, 41, -6, "spacex-pipe", z=1)
    L.set(3, 26, -1, "bblogic-elvup")
    L.set(3, 26, -7, "bblogic-elvdown")
    L.bodies.append(("elevator01", 26 * 16 + 8, -1 * 16 + 8))  # on its first marker
    L.row(28, 41, -6, "spacex-floor")
    L.row(30, 35, 0, "bodybits-conveyor")
    L.set(3, 37, -1, "spacex-crate")
    L.set(3, 38, -1, "spacex-crate")
    L.set(3, 38, -2, "spacex-crate")
    L.body("tspacex", 40, -6)
    L.coins([(31, -8), (33, -8), (35, -8), (37, -8)])

    # A crater with spikes, an anti-gravity lift to a ledge with coins, a teleport pad.
    L.pit(46, 49)
    L.ground(46, 49, 2, M)
    L.row(46, 49, 1, "bodybits-spikes")
    L.fill(3, 54, 54, -9, -1, "bodybits-antigrav")
    L.row(55, 60, -9, "spacex-floor")
    L.coins([(56, -10), (57, -10), (58, -10), (59, -10)])
    L.set(3, 60, -10, "box-ammobox")
    L.set(3, 63, -1, "bodybits-tele")
    L.body("seeker", 58, 0)

    # A chamber where the player floats; coins up under its roof.
    module(L, 74, 86, -12)
    L.trigger(75, -11, 11, 11, "target player", "count 0", "#zerogravity")
    for x in (77, 83):
        L.set(1, x, -9, "spacex-light")
    L.coins([(78, -10), (79, -10), (80, -10), (81, -10), (82, -10)])
    L.body("spaceterror", 84, 0)
    L.set(3, 88, -1, "box-healthbox")

    # The arena: stepping in turns the level into a fight for survival.
    L.ground(92, 93, -1, M)
    L.trigger(94, -6, 1, 6, "target player", "#killtime 40")
    L.body("hugebotspace", 104, 0)
    L.body("spaceterror", 100, 0)
    L.body("kamikaze", 108, -4)
    L.body("spaceterror", 110, 0)
    L.row(98, 101, -4, "spacex-floor")
    L.row(106, 109, -4, "spacex-floor")
    L.set(3, 103, -1, "spacex-crate")

    # The goal on a landing pad.
    L.row(114, 121, 0, "spacex-floor")
    L.set(3, 118, -2, "points-winpoint")
    L.fill(3, W - 1, W - 1, -12, -1, "spacex-hull")
    return L


# ---------------------------------------------------------------------------------------------
# Episode 5: the night vault. A run through a stone vault in the dark (a plain black
# background), over stepping stones and pits, past gangsters on ledges, to a goal behind a crate
# wall.


def episode5():
    L = Level(64, "blackCOLOR")
    W = L.width
    L.ground(0, W - 1, 0, "ground-moon")
    L.start(3, 0)
    L.fill(3, 0, 0, -9, -1, "brick-greyb")
    L.fill(3, W - 1, W - 1, -9, -1, "brick-greyb")
    L.fill(0, 1, W - 2, -9, -1, "brick-stoneback")
    L.coins([(8, -2), (9, -2), (10, -2)])
    L.pit(13, 15)
    L.pit(18, 24)
    for x in (17, 21):
        L.row(x, x + 1, -3, "brick-redb")
    L.coins([(17, -4), (18, -4), (21, -4), (22, -4)])
    L.row(30, 36, -4, "brick-greyb")
    L.fill(3, 37, 37, -4, -1, "ladders-wood")
    L.body("fido", 33, -4)
    L.body("shaun", 42, 0)
    L.coins([(31, -5), (32, -5), (34, -5), (35, -5)])
    L.set(3, 46, -1, "box-healthbox")
    L.fill(3, 52, 52, -3, -1, "box-crate")
    L.body("vanjaz", 55, 0)
    L.row(58, 61, -1, "brick-greyb")
    L.set(3, 59, -3, "points-winpoint")
    L.row(1, W - 2, -10, "brick-greyb")  # the vault's roof, last so no pit opens it
    return L


# ---------------------------------------------------------------------------------------------
# Episode 6: the fairy grove. A wood under a sky of patterned stars: tree tops to hop across, a
# flock of geese, zombies among the roots, and a goal in the last clearing.


def episode6():
    L = Level(72, "fairyPATTERN")
    W = L.width
    L.ground(0, W - 1, 0, "ground-jground")
    L.start(3, 0)
    L.fill(3, 0, 0, -8, -1, "brick-greyb")
    L.fill(3, W - 1, W - 1, -8, -1, "brick-greyb")
    for x, hgt in [(6, 4), (14, 5), (30, 4), (44, 6), (58, 4)]:
        L.tree(x, 0, hgt)
    L.coins([(9, -2), (10, -3), (11, -2)])
    L.pit(19, 27)
    for x in (18, 23, 28):
        L.row(x, x + 2, -3, "brige-plank")
    L.coins([(19, -5), (24, -5), (29, -5)])
    L.body("goose", 34, 0)
    L.body("goose", 36, 0)
    L.body("nudezombie", 40, 0)
    L.ground(46, 52, -2, "ground-jground")
    L.body("mariozi", 50, -2)
    L.coins([(47, -4), (48, -4), (49, -4)])
    L.body("nudezombie", 56, 0)
    L.row(64, 68, -1, "brick-greyb")
    L.set(3, 66, -3, "points-winpoint")
    return L


# ---------------------------------------------------------------------------------------------
# Episode 7: the night train. The level is a train at full speed: the land streams past, sparks
# fly from the wheels and the cars shake. Gaps between the cars fall to the tracks, meteors rain
# where the player runs, a bridge sweeps the roofs, and the passengers turn hostile. Clear the
# train, or reach the engine's tender at the far end.


def car(L, x0, x1, tile="brick-redb"):
    """A car of the train: its roof is row -3, and under it nothing but the kill line."""
    L.ground(x0, x1, -3, tile)


def episode7():
    L = Level(116, "blackCOLOR")
    W = L.width
    cars = [(0, 13), (16, 29), (32, 45), (48, 61), (64, 77), (80, 93), (96, W - 1)]
    for x0, x1 in cars:
        car(L, x0, x1)
    for x0, x1 in cars[1:]:
        L.row(x0 - 2, x0 - 1, -1, "spacex-pipe", z=1)  # the couplers, behind
    L.fill(3, 0, 0, -12, -4, "spacex-hull")
    L.row(1, 5, -8, "spacex-hull")
    L.fill(3, 6, 6, -8, -6, "spacex-hull")
    L.start(3, -3)
    L.set(3, 2, -11, "bblogic-zzzgravi98")
    L.set(3, 3, -11, "bblogic-hardall")  # an armoured train: no gun breaks it
    # The ride: the land streams past, the wind blows back, the cars shake; the train is to be
    # cleared, and what lurks on the engine at the start is gone.
    L.trigger(0, -12, 14, 9, "target logic", "count 0", "#backgroundmove -300", "#particleforce 180 1",
              "#sttrainfx", "#cleanbodys square", "#killemall")
    L.trigger(0, -12, 2, 2, "target logic", "#keepball")
    L.body("fido", 11, -3)
    L.trigger(4, -6, 2, 3, "target player", "#popwindow train.info")
    L.trigger(14, -9, 2, 6, "target player", "#popline train.hint")
    for x0, x1 in cars:
        L.trigger(x0 + 1, 4, x1 - x0 - 1, 1, "target active", "count 0", "#fxpartical SPARK_spark")
    # Meteors fall where the player runs, every three seconds.
    L.trigger(0, -24, W, 1, "target logic", "timer 180", "count 0", "#bulletplayer 90 meteor")

    # Car 2: a placed zombie, a spike on its base, a gun.
    L.set(3, 24, -4, "bodybits-pzombie")
    L.set(3, 27, -3, "bodybits-spikebase")  # its spike stands above it
    L.set(3, 18, -5, "bodybits-gun")
    L.coins([(22, -6), (23, -6), (24, -6)])

    # Car 3: a crumbling roof over an open car and a checkpoint.
    L.fill(3, 36, 41, -3, -1, None)
    L.row(36, 41, -3, "bodybits-crumble")
    L.body("shaun", 43, -3)
    L.set(3, 34, -5, "points-chekpoint")  # two cells high, standing on the roof

    # Car 4: a signal bridge passes low overhead and sweeps everything off it.
    L.row(50, 58, -14, "brick-greyb")
    L.body("goose", 53, -14)
    L.body("goose", 55, -14)
    L.trigger(48, -12, 14, 9, "target player", "#cleanbodys up")
    L.body("vanjaz", 59, -3)

    # Cars 5 and 6: the passengers turn on the player, all slowed by the shaking.
    L.body("civ1", 68, -3)
    L.body("civ2", 71, -3)
    L.body("civ3", 74, -3)
    L.trigger(64, -10, 2, 7, "target player", "#setbodysgroup 100", "#popline train.mutiny")
    L.trigger(80, -10, 2, 7, "target player", "#slowspeed")
    L.body("nudezombie", 86, -3)
    L.set(3, 90, -4, "box-healthbox")
    L.set(3, 83, -5, "points-chekfake")

    # The tender: the ride's end.
    L.fill(3, W - 1, W - 1, -12, -4, "spacex-hull")
    L.row(104, 110, -4, "brick-greyb")
    L.set(3, 108, -6, "points-winfake")
    return L


# ---------------------------------------------------------------------------------------------
# Episode 8: the weightless grove. Gravity is low, the wood drifts by slowly, and grass grows on
# every stone. Springs throw the player into the tree tops, lava waits below, a ball can be
# rolled into its goal, and where the path runs flat at the end the player can no longer jump
# and the light takes the grove white.


def episode8():
    L = Level(104, "fairyPATTERN")
    W = L.width
    G = "ground-jground"
    L.ground(0, W - 1, 0, G)
    L.start(3, 0)
    L.fill(3, 0, 0, -14, -1, "brick-greyb")
    L.fill(3, W - 1, W - 1, -14, -1, "brick-greyb")
    L.set(3, 2, -13, "bblogic-gravlow")
    L.set(3, 3, -13, "bblogic-globaltop")
    L.trigger(0, -14, 10, 14, "target logic", "#backgroundmove -80", "#cleanbodys square", "#setgravi 35")
    L.trigger(6, -4, 2, 4, "target player", "#popline grove.hint")
    for x, hgt in [(8, 5), (30, 6), (52, 5), (76, 6)]:
        L.tree(x, 0, hgt)
    L.set(3, 5, -1, "bodybits-pgoose")
    L.set(3, 10, -1, "bodybits-gun")

    # Springs up to a high shelf with the blastmire, over a lava pool.
    L.set(3, 13, 0, "bodybits-spring")
    L.row(14, 19, -9, "brick-greyb")
    L.set(3, 17, -10, "bodybits-blastmire")
    L.coins([(15, -10), (16, -10), (18, -10)])
    L.pit(21, 25)
    L.ground(21, 25, 3, G)
    L.row(21, 25, 2, "bodybits-lava")
    L.row(22, 24, -5, "bodybits-crumble")
    L.body("nudezombie", 28, 0)

    # A ball on a flat stone and its goal: rolling it in wins the level at once.
    L.row(34, 44, -1, "brick-greyb")
    L.bodies.append(("fosball", 37 * 16 + 8, -2 * 16 - 8))
    L.set(3, 43, -2, "bodybits-ballwin")
    L.set(3, 48, -1, "bodybits-spikebase")
    L.body("mariozi", 47, 0)

    # A high path of planks and a false checkpoint.
    L.set(3, 50, 0, "bodybits-spring")
    L.row(53, 62, -8, "brige-plank")
    L.set(3, 57, -10, "points-chekfake")
    L.coins([(54, -10), (55, -10), (59, -10), (60, -10)])
    L.body("nudezombie", 64, 0)
    L.set(3, 66, -1, "box-healthbox")
    L.pit(68, 72)
    L.ground(68, 72, 3, G)
    L.row(68, 72, 2, "bodybits-lava")
    for x in (69, 71):
        L.set(3, x, -3, "brick-greyb")

    # The flat end: no more jumping, then the light.
    L.trigger(84, -6, 1, 6, "target player", "#control offjump", "#popline grove.still")
    L.trigger(97, -6, 2, 6, "target player", "#winfxwhite")
    return L


# ---------------------------------------------------------------------------------------------
# Episode 9: the proving ground. A long test range where every kind of actor stands in its own
# bay, left to right: props and bodies with hooks (barrels that fly, shields, a magnet, a radar),
# walkers with a ladder, turrets with every special gun, the machines on their marker tracks,
# hoverbikes, and then the bosses: a train on rails, patrollers on their path tiles, a
# helicopter, the great guns, a replicator with a zombie on it and the two walls at the end.
# The goal waits above the lift, so the boss bays can be visited in any order.


def boss(L, name, x, height):
    """A boss standing on the main surface: bosses are placed by their centre, half their height up."""
    L.bodies.append((name, x * 16 + 8, -height // 2))


def episode9():
    L = Level(300, "bluecity", preheroes="pixshtein,nikola,specagent")
    W = L.width
    L.ground(0, W - 1, 0)
    L.start(3, 0)
    L.fill(3, 0, 0, -16, -1, "brick-greyb")
    L.fill(3, W - 1, W - 1, -16, -1, "brick-greyb")
    L.trigger(5, -4, 2, 4, "target player", "#popline range.hint")

    # Props and bodies with hooks: fire barrels, a gas tank that breaks the roof over it, a can that
    # explodes on the first hit, a jeep, a wreck that burns; civilians leave corpses; heroes with a
    # shield, a magnet and the smart extra shot stroll about.
    for name, x in [("redbarr", 8), ("gastank", 10), ("gascan", 12), ("crate", 14), ("jeep", 17),
                    ("jeepwreck", 20), ("civ1", 22), ("dummy", 24), ("anon", 26), ("knight", 28),
                    ("lepro", 30), ("hugo", 32), ("hen", 34), ("goose", 36)]:
        L.body(name, x, 0)
    L.row(9, 11, -4, "box-crate")
    L.coins([(29, -2), (30, -2), (31, -2)])

    # Walkers: a ladder up to a shelf with a guard, the zombies and the animals below.
    L.row(44, 50, -4, "brick-greyb")
    L.fill(3, 51, 51, -4, -1, "ladders-wood")
    for name, x in [("fido", 42), ("vanjaz", 55), ("nudezombie", 58), ("evilchiken", 60),
                    ("coalspider", 62), ("slimer", 64), ("rb001", 66), ("kamikaze", 68)]:
        L.body(name, x, 0)
    L.body("shaun", 47, -4)

    # Turrets, one of each special gun among them, the rotor, the flying mine and a ground mine.
    for name, x in [("t01", 72), ("t03nikolafake", 75), ("tsmart", 78), ("tair", 81), ("trailgun", 84),
                    ("travio", 87), ("tsalut", 90), ("ttechfire", 93), ("roto01", 96), ("radioturrel", 99),
                    ("mine01", 104)]:
        L.body(name, x, 0)
    L.body("flymine01", 102, -3)
    L.set(3, 106, -1, "box-healthbox")

    # Machines: a blade spinning in place, a piston spike in its wall, a saw on a marker track, a
    # lift up to the goal and a ferry across.
    L.bodies.append(("saw01", 110 * 16 + 8, -2 * 16 + 8))
    L.fill(3, 114, 114, -6, -1, "brick-greyb")
    L.bodies.append(("hitspike", 115 * 16 + 8, -5 * 16 + 8))
    L.set(3, 120, -3, "bblogic-elvright")
    L.set(3, 128, -3, "bblogic-elvleft")
    L.bodies.append(("railsaw", 120 * 16 + 8, -4 * 16 + 8))
    L.set(3, 134, -1, "bblogic-elvup")
    L.set(3, 134, -9, "bblogic-elvdown")
    L.bodies.append(("elevator01", 134 * 16 + 8, -2 * 16 + 8))
    L.row(135, 140, -9, "brick-greyb")
    L.set(3, 139, -11, "points-winpoint")
    L.row(142, 154, -6, "brick-greyb")
    L.set(3, 143, -7, "bblogic-elvright")
    L.set(3, 153, -7, "bblogic-elvleft")
    L.bodies.append(("elevator02", 143 * 16 + 8, -8 * 16 + 8))
    for name, x in [("hoverfriend", 158), ("hoverenemy", 162), ("hoveruno", 166)]:
        L.body(name, x, 0)

    # Bosses. The train runs on its rails, the patrollers through their path tiles (one on the
    # ground, one on a bridge above it).
    L.row(172, 192, 0, "ground-rails")
    boss(L, "juntrain", 182, 40)
    L.row(196, 210, -1, "bblogic-brail&rail")
    boss(L, "junontrail", 203, 32)
    L.row(196, 210, -4, "brick-greyb")
    L.row(197, 209, -5, "bblogic-brail&rail")
    L.bodies.append(("bossjunfire", 203 * 16 + 8, -4 * 16 - 16))
    L.set(3, 213, -1, "box-healthbox")

    # The helicopter over an open yard, with crates for its blades.
    L.bodies.append(("eviliccheliboss", 230 * 16 + 8, -7 * 16))
    for x in (224, 236):
        L.body("crate", x, 0)

    # The great guns, the replicator with a zombie riding it, and the walls closing the range.
    boss(L, "bigcannonboss", 248, 40)
    boss(L, "zombiecannonboss", 256, 40)
    boss(L, "bigcannonjungl", 264, 40)
    boss(L, "repli01", 273, 40)
    L.bodies.append(("nudezombie", 273 * 16 + 8, -48))
    L.set(3, 279, -1, "box-healthbox")
    boss(L, "bosswall", 286, 64)
    boss(L, "bosseiccpsico", 294, 64)
    return L


EPISODES = [episode1, episode2, episode3, episode4, episode5, episode6, episode7, episode8, episode9]


def main():
    os.makedirs(SEASON, exist_ok=True)
    for n, ep in enumerate(EPISODES, 1):
        level = ep()
        path = os.path.join(SEASON, "%d.xml" % n)
        with open(path, "w") as f:
            f.write(level.xml())
        print("episode %d: %s" % (n, os.path.relpath(path, ROOT)))
        if "-q" not in sys.argv:
            print(level.ascii())


if __name__ == "__main__":
    main()
