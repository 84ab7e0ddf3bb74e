#!/usr/bin/env python3
"""Builds the prefab pieces of the random level generator, content/Maps/PREFAB<world>/<n>.xml.

    python3 tools/content/make_prefabs.py        # writes every piece and prints it

A piece is drawn below as rows of characters, top row first, one character a cell: the
collision layer (`solid`) and, optionally, the background layer behind it (`back`, same size).
"." is empty; every other character is looked up in the piece's legend (the world's legend plus
the piece's own). The generator sets a piece onto the ground of its course:

- without a `surface` the piece rests on the ground: its lowest row stands on the ground's top
  row, and the ground under it is whole;
- with `surface` = k, grid row k (0 = the top row) lands on the ground's top row, so the rows
  below it sink into the ground; the level marker bodybits-prefableveler is written on that
  row, one column left of the piece, and the ground under the piece is filled from just below its lowest row. A sunk piece
  therefore draws its own ground where it wants some at or below the surface.

The ground columns right before and after a piece stand at the top row, so a piece should let
a hero walk or jump in from the left and out on the right (steps of one or two rows), or be
something he can shoot through. Tiles are one cell each (a larger tile would only be sized
once the pictures are cut, after the level is built); the written files place them at columns
from 0 and rows ending at -1, which the reader shifts anyway.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MAPS = os.path.join(ROOT, "content", "Maps")
MARKER = "bodybits-prefableveler"

# Characters every world shares.
COMMON = {
    "c": "box-crate",
    "m": "box-metalbox",
    "a": "box-ammobox",
    "h": "box-healthbox",
    "t": "explosion-tnt",
    "b": "explosion-barrel",
    "$": "bodybits-coin",
    "*": "bodybits-gem",
    "H": "ladders-wood",
    "I": "ladders-iron",
    "R": "ladders-rope",
}


class Piece:
    def __init__(self, name, solid, back=None, surface=None, legend=None):
        self.name = name
        self.solid = [r for r in solid.strip("\n").split("\n")]
        self.back = [r for r in back.strip("\n").split("\n")] if back else None
        self.surface = surface
        self.legend = legend or {}
        width = max(len(r) for r in self.solid)
        self.solid = [r.ljust(width, ".") for r in self.solid]
        if self.back:
            if len(self.back) != len(self.solid):
                raise ValueError("%s: the back layer has %d rows, the collision layer %d"
                                 % (name, len(self.back), len(self.solid)))
            self.back = [r.ljust(width, ".") for r in self.back]

    def cells(self, world_legend):
        legend = dict(COMMON)
        legend.update(world_legend)
        legend.update(self.legend)
        rows = len(self.solid)
        layers = {}
        for z, grid in ((3, self.solid), (1, self.back)):
            if not grid:
                continue
            for i, line in enumerate(grid):
                for x, ch in enumerate(line):
                    if ch == ".":
                        continue
                    if ch not in legend:
                        raise ValueError("%s: no tile for %r" % (self.name, ch))
                    layers.setdefault(z, {})[(x, i - rows)] = legend[ch]
        return layers

    def xml(self, world_legend):
        layers = self.cells(world_legend)
        out = ['<?xml version="1.0" encoding="utf-8"?>',
               "<!-- Prefab piece \"%s\", made by tools/content/make_prefabs.py. -->" % self.name,
               "<map>", "  <infos/>", "  <bodys/>", "  <triggers/>", "  <bits>"]
        for z in sorted(layers):
            cells = layers[z]
            out.append('    <layer id="%d">' % z)
            if z == 3 and self.surface is not None:
                # Left of the piece, where it holds no tile: only its row counts.
                out.append('      <x cord="-1">')
                out.append('        <y cord="%d" bit="%s"/>' % (self.surface - len(self.solid), MARKER))
                out.append("      </x>")
            for x in sorted({x for x, _ in cells}):
                out.append('      <x cord="%d">' % x)
                for y in sorted(y for cx, y in cells if cx == x):
                    out.append('        <y cord="%d" bit="%s"/>' % (y, cells[(x, y)].replace("&", "&amp;")))
                out.append("      </x>")
            out.append("    </layer>")
        out += ["  </bits>", "</map>"]
        return "\n".join(out) + "\n"

    def preview(self):
        """The piece between two ground columns as the generator lays it: "#" the ground it gets,
        ":" a cell with only a background tile, ">" the row that lands on the ground's top row."""
        rows, width = len(self.solid), len(self.solid[0])
        surface = self.surface if self.surface is not None else rows
        lines = []
        for i in range(rows + 2):
            if i < rows:
                line = "".join(ch if ch != "." or not self.back or self.back[i][x] == "." else ":"
                               for x, ch in enumerate(self.solid[i]))
            else:
                line = "#" * width
            edge = "#" if i >= surface else "."
            lines.append(("> " if i == surface else "  ") + edge + line + edge)
        return "\n".join(lines)


# ---------------------------------------------------------------------------------------------
# dcity: red brick town. Ground cityground, bridges of iron.

DCITY = {
    "G": "ground-cityground",
    "r": "brick-redb",
    "g": "brick-greyb",
    "p": "brick-pillar",
    "B": "brick-brickback",
    "S": "brick-stoneback",
    "w": "windows-glass",
    "W": "windows-swin",
    "f": "house-floor",
    "o": "house-roof",
    "i": "brige-ironb",
    "k": "brige-plank",
}

DCITY_PIECES = [
    Piece("crate pile", """
....c...
...cc.b.
..ccc$bb
"""),
    Piece("brick house", """
..oooooooo..
............
............
.Hffff.fff..
.H..........
.H..$....c..
""", back="""
............
..BBWBBWBB..
..BBBBBBBB..
..BBBBBBBB..
..BWBBBBWB..
..BBBBBBBB..
"""),
    Piece("plank pit", """
kkkkkk
.t..b.
GGGGGG
""", surface=0),
    Piece("stone steps", """
.....*..
....ggg.
..$ggggg
.ggggggg
"""),
]

# snow: snowfield and cabins. Ground snow (also the bridge).

SNOW = {
    "G": "ground-snow",
    "O": "ground-boulder",
    "x": "bodybits-icebox",
    "k": "brige-plank",
    "f": "house-floor",
    "o": "house-roof",
    "D": "house-wall",
    "V": "house-wood",
    "Z": "ground-swonrock",
    "q": "box-cage",
}

SNOW_PIECES = [
    Piece("boulder mound", """
...O....
..GGG...
.GGGGG$.
""", back="""
........
........
Z......Z
"""),
    Piece("ice crust", """
xxxxxxx
..$.$..
GGGGGGG
""", surface=0),
    Piece("cabin", """
..oooooo..
..........
..........
.Hffffff..
.H........
.H.q..cc..
""", back="""
..........
..DDDDDD..
..DVVVVD..
..DDDDDD..
..DVVDDD..
..DVVDDD..
"""),
]

# jungle: trees, bamboo and thorns. Ground jground, bridges of bamboo.

JUNGLE = {
    "G": "ground-jground",
    "k": "brige-bambo",
    "n": "bodybits-thorns",
    "g": "brick-greyb",
    "T": "ground-trunk",
    "C": "ground-canopy",
    "J": "ground-jundeco",
    "S": "brick-stoneback",
}

JUNGLE_PIECES = [
    Piece("tree house", """
..........
...kkkkk..
.....R....
.....R....
..$..R....
""", back="""
..CCCCCC..
.CCCCCCCC.
...TTTT...
....TT....
..J.TT..J.
"""),
    Piece("thorn ditch", """
kkkkkkk
.nnnnn.
GGGGGGG
""", surface=0),
    Piece("old temple", """
....$$....
...gggg...
..gggggg..
.gggggggg.
""", back="""
..........
..S....S..
.S......S.
..........
"""),
]

# moon: craters and station modules. Ground moon, bridges of iron.

MOON = {
    "G": "ground-moon",
    "u": "spacex-hull",
    "F": "spacex-floor",
    "e": "spacex-crate",
    "i": "brige-ironb",
    "K": "spacex-back",
    "L": "spacex-light",
    "P": "spacex-pipe",
    "N": "spacex-window",
    "A": "bodybits-antigrav",
}

MOON_PIECES = [
    Piece("station module", """
.uuuuuuu.
.........
.........
.FF..e.FF
""", back="""
.........
.KLKNKLK.
.KPKKKPK.
.KKKKKKK.
"""),
    Piece("crater", """
GG.....GG
G.......G
G..e$e..G
GGGGGGGGG
""", surface=0),
    Piece("cargo drop", """
....e..
...ee..
..eee*.
"""),
]

# coal: mine workings. Ground coalground, bridges of coal wood.

COAL = {
    "G": "ground-coalground",
    "w": "ground-coalwood",
    "M": "explosion-mine",
    "l": "brick-pillar",
    "S": "brick-stoneback",
}

COAL_PIECES = [
    Piece("timber frame", """
.wwwwww.
........
........
..M.bb..
""", back="""
........
.l.SS.l.
.l.SS.l.
.l....l.
"""),
    Piece("mine shaft", """
ww...ww
G..I..G
G..I..G
G.$I$.G
GGGGGGG
""", surface=0),
    Piece("powder store", """
...t...
..btb..
.mmmmm.
""", back="""
.......
.S...S.
.......
"""),
]

# nine: the crane yard. Ground mp-ground, bridges of crane girders.

NINE = {
    "G": "mp-ground",
    "j": "brige-cran",
    "v": "brige-cranv",
    "n": "bodybits-spikes",
}

NINE_PIECES = [
    Piece("crane", """
.jjjjjj.
.I....m.
.I......
.I......
.I..$...
""", back="""
.v......
.v......
.v......
.v......
.v......
"""),
    Piece("container stack", """
....mm..
..mmmm..
.mmmmmmh
"""),
    Piece("spike pit", """
jjjjjj
.nnnn.
GGGGGG
""", surface=0),
]

WORLDS = {
    "dcity": (DCITY, DCITY_PIECES),
    "snow": (SNOW, SNOW_PIECES),
    "jungle": (JUNGLE, JUNGLE_PIECES),
    "moon": (MOON, MOON_PIECES),
    "coal": (COAL, COAL_PIECES),
    "nine": (NINE, NINE_PIECES),
}


def main():
    for world, (legend, pieces) in WORLDS.items():
        folder = os.path.join(MAPS, "PREFAB" + world)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".xml"):
                os.remove(os.path.join(folder, old))
        for n, piece in enumerate(pieces, 1):
            with open(os.path.join(folder, "%d.xml" % n), "w", encoding="utf-8", newline="\n") as f:
                f.write(piece.xml(legend))
            print("PREFAB%s/%d.xml  %s%s" % (world, n, piece.name,
                                             "" if piece.surface is None else " (sunk)"))
            print(piece.preview())
            print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
