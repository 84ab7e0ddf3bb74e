"""Shared helpers of the content author's tools: PNG reading and writing, the tile files, the cutting
of tile pictures into named images (alternatives, frames, edge variants) and a small model of a map
(cells on layers, the load pass that adds backgrounds, decorations and edge codes).

Python 3 standard library only. The tools read the built data tree (build/<preset>/data), so the
pictures are exactly what the game loads.
"""

import os
import random
import struct
import xml.etree.ElementTree as ET
import zlib


# A 3 x 5 pixel font for labels on marker tiles and previews: rows of 3 bits, top to bottom.
LABEL_FONT = {
    ' ': "000000000000000", '&': "010101010101011", '+': "000010111010000", '-': "000000111000000",
    '.': "000000000000010", '/': "001001010100100", '0': "111101101101111", '1': "010110010010111",
    '2': "110001010100111", '3': "110001010001110", '4': "101101111001001", '5': "111100110001110",
    '6': "011100111101111", '7': "111001010010010", '8': "111101111101111", '9': "111101111001110",
    ':': "000010000010000", '?': "110001010000010", '_': "000000000000111", 'a': "010101111101101",
    'b': "110101110101110", 'c': "011100100100011", 'd': "110101101101110", 'e': "111100110100111",
    'f': "111100110100100", 'g': "011100101101011", 'h': "101101111101101", 'i': "111010010010111",
    'j': "001001001101010", 'k': "101101110101101", 'l': "100100100100111", 'm': "101111111101101",
    'n': "110101101101101", 'o': "010101101101010", 'p': "110101110100100", 'q': "010101101011001",
    'r': "110101110101101", 's': "011100010001110", 't': "111010010010010", 'u': "101101101101111",
    'v': "101101101101010", 'w': "101101111111101", 'x': "101101010101101", 'y': "101101010010010",
    'z': "111001010100111",
}

# ---------------------------------------------------------------------------------------------
# Pictures: RGBA, a flat list of (r, g, b, a) tuples, row by row.


class Picture:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def crop(self, x, y, w, h):
        out = Picture(w, h)
        for j in range(h):
            for i in range(w):
                if 0 <= x + i < self.w and 0 <= y + j < self.h:
                    out.px[j * w + i] = self.px[(y + j) * self.w + x + i]
        return out

    def copy_from(self, src, sx, sy, w, h, dx, dy):
        """Plain copy (pixels replaced, transparency included), clipped to both pictures."""
        for j in range(h):
            for i in range(w):
                x, y = sx + i, sy + j
                if 0 <= x < src.w and 0 <= y < src.h:
                    self.set(dx + i, dy + j, src.px[y * src.w + x])

    def draw(self, src, dx, dy, alpha=1.0):
        """Alpha-blended drawing of src with its top-left corner at (dx, dy)."""
        for j in range(src.h):
            y = dy + j
            if y < 0 or y >= self.h:
                continue
            for i in range(src.w):
                x = dx + i
                if x < 0 or x >= self.w:
                    continue
                r, g, b, a = src.px[j * src.w + i]
                a = a * alpha / 255.0
                if a <= 0:
                    continue
                R, G, B, A = self.px[y * self.w + x]
                self.px[y * self.w + x] = (
                    int(r * a + R * (1 - a)),
                    int(g * a + G * (1 - a)),
                    int(b * a + B * (1 - a)),
                    max(A, int(a * 255)),
                )

    def fill_rect(self, x, y, w, h, c):
        for j in range(max(0, y), min(self.h, y + h)):
            for i in range(max(0, x), min(self.w, x + w)):
                self.px[j * self.w + i] = c

    def outline_rect(self, x, y, w, h, c):
        for i in range(x, x + w):
            self.set(i, y, c)
            self.set(i, y + h - 1, c)
        for j in range(y, y + h):
            self.set(x, j, c)
            self.set(x + w - 1, j, c)

    def scaled(self, k):
        if k == 1:
            return self
        out = Picture(self.w * k, self.h * k)
        for y in range(self.h):
            row = self.px[y * self.w:(y + 1) * self.w]
            big = [c for c in row for _ in range(k)]
            for j in range(k):
                start = (y * k + j) * out.w
                out.px[start:start + out.w] = big
        return out

    def same_as(self, other):
        return self.w == other.w and self.h == other.h and self.px == other.px


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos, idat, plte, trns = 8, b"", None, None
    w = h = depth = ctype = interlace = 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            plte = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if depth != 8 or interlace:
        raise ValueError(path + ": only 8-bit, non-interlaced PNG is read")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(idat)
    stride = w * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        ft = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if ft == 1:
                line[x] = (line[x] + a) & 255
            elif ft == 2:
                line[x] = (line[x] + b) & 255
            elif ft == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        rows.append(line)
        prev = line
    pic = Picture(w, h)
    for y, line in enumerate(rows):
        for x in range(w):
            if ctype == 6:
                c = tuple(line[x * 4:x * 4 + 4])
            elif ctype == 2:
                c = tuple(line[x * 3:x * 3 + 3]) + (255,)
            elif ctype == 3:
                k = line[x]
                c = plte[k] + ((trns[k] if trns and k < len(trns) else 255),)
            elif ctype == 0:
                c = (line[x],) * 3 + (255,)
            else:
                c = (line[x * 2],) * 3 + (line[x * 2 + 1],)
            pic.px[y * w + x] = c
    return pic


def write_png(path, pic):
    raw = bytearray()
    for y in range(pic.h):
        raw.append(0)
        for c in pic.px[y * pic.w:(y + 1) * pic.w]:
            raw.extend(c)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", pic.w, pic.h, 8, 6, 0, 0, 0))
    out += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    out += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(out)


# ---------------------------------------------------------------------------------------------
# Tile files.

BOOL_FIELDS = {"edge_in_game", "fallingblock", "logic", "hideeditor", "solid", "ladder", "glue_sides"}
INT_FIELDS = {"hardness", "fps", "sw"}
REAL_FIELDS = {"mass", "friction", "bouncy", "glue_buttom"}
TEXT_FIELDS = {"smodel", "fn_hit", "fn_death", "fn_load", "toload", "fx_on_hit", "fx_on_step", "fx_on_death"}
LINK_FIELDS = ("bit_background", "bit_on_death", "bit_top", "bit_buttom")
ALL_FIELDS = BOOL_FIELDS | INT_FIELDS | REAL_FIELDS | TEXT_FIELDS | set(LINK_FIELDS) | {"palette"}


def to_int(text):
    try:
        return int(float(text))
    except (TypeError, ValueError):
        return 0


def to_real(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return 0.0


class Bit:
    def __init__(self, group, own):
        self.pack, self.own, self.name = group, own, group + "-" + own
        self.fields = {"mass": 5.0, "friction": 1.0, "fps": 15, "palette": True}
        self.unknown = []  # child names that are no field (ignored by the game)
        # Picture-derived (set by cut_pictures).
        self.w = self.h = 0
        self.images = {}  # image name -> Picture
        self.alternative = 0
        self.frames = 0
        self.edge = False

    def f(self, name, default=None):
        return self.fields.get(name, default)


def read_bits_file(path, group):
    """The tiles of one tile file in document order (the reading rules of the game)."""
    root = ET.parse(path).getroot()
    bits = []
    holder = root.find("bits")
    if root.tag != "world" or holder is None:
        raise ValueError(path + ": expected <world><bits>...")
    for el in holder:
        own = el.get("name", "")
        if own in ("", "test"):
            continue
        bit = Bit(group, own)
        for ch in el:
            n, v = ch.tag, ch.get("value")
            if n == "palette":
                bit.fields["palette"] = v == "true"
            elif n in BOOL_FIELDS:
                bit.fields[n] = True
            elif n in INT_FIELDS:
                bit.fields[n] = to_int(v)
            elif n in REAL_FIELDS:
                bit.fields[n] = to_real(v)
            elif n in TEXT_FIELDS:
                bit.fields[n] = v or ""
            elif n in LINK_FIELDS:
                bit.fields[n] = group + "-" + (v or "")
            else:
                bit.unknown.append(n)
        if bit.f("ladder"):
            bit.fields["solid"] = False
        bits.append(bit)
    return bits


def data_dir(root=None):
    if root:
        return root
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "build", "debug", "data"))


def read_all_bits(data):
    """Tile name -> Bit for every group under Data/Bits that has a bits.xml."""
    base = os.path.join(data, "Data", "Bits")
    out = {}
    for group in sorted(os.listdir(base)):
        path = os.path.join(base, group, "bits.xml")
        if os.path.isfile(path):
            for bit in read_bits_file(path, group):
                out[bit.name] = bit
    return out


def group_pictures(data, group):
    """Picture key (group-filename without extension) -> path, for one group's sprites folder."""
    folder = os.path.join(data, "Data", "Bits", group, "sprites")
    out = {}
    if os.path.isdir(folder):
        for f in sorted(os.listdir(folder)):
            if f.lower().endswith(".png"):
                out[group + "-" + f.split(".")[0]] = os.path.join(folder, f)
    return out


# ---------------------------------------------------------------------------------------------
# Edge variants. The 15 codes and how each variant is put together from the model picture.

EDGE_CODES = ["ff", "l", "r", "t", "b", "tl", "tr", "bl", "br", "fb", "fr", "fv", "fh", "ft", "fl"]

EDGES = {
    "0000": "ff", "0111": "l", "1011": "r", "1101": "t", "1110": "b", "0101": "tl", "0001": "fb",
    "0100": "fr", "1001": "tr", "0110": "bl", "1010": "br", "1100": "fv", "0011": "fh", "0010": "ft",
    "1000": "fl", "1111": "",
}

LAYOUT_3x3 = {
    "ff": [(0, 0, 8, 8, 0, 0), (40, 0, 8, 8, 8, 0), (40, 40, 8, 8, 8, 8), (0, 40, 8, 8, 0, 8)],
    "tl": [(0, 0, 16, 16, 0, 0)], "t": [(16, 0, 16, 16, 0, 0)], "tr": [(32, 0, 16, 16, 0, 0)],
    "l": [(0, 16, 16, 16, 0, 0)], "r": [(32, 16, 16, 16, 0, 0)],
    "bl": [(0, 32, 16, 16, 0, 0)], "b": [(16, 32, 16, 16, 0, 0)], "br": [(32, 32, 16, 16, 0, 0)],
    "fb": [(0, 0, 8, 16, 0, 0), (40, 0, 8, 16, 8, 0)],
    "fh": [(0, 16, 8, 16, 0, 0), (40, 16, 8, 16, 8, 0)],
    "ft": [(0, 32, 8, 16, 0, 0), (40, 32, 8, 16, 8, 0)],
    "fr": [(0, 0, 16, 8, 0, 0), (0, 40, 16, 8, 0, 8)],
    "fv": [(16, 0, 16, 8, 0, 0), (16, 40, 16, 8, 0, 8)],
    "fl": [(32, 0, 16, 8, 0, 0), (32, 40, 16, 8, 0, 8)],
}


def make_edges(base, model):
    out = {}

    def new(pieces, src):
        p = Picture(16, 16)
        for sx, sy, w, h, dx, dy in pieces:
            p.copy_from(src, sx, sy, w, h, dx, dy)
        return p

    if model.w == 48 and model.h == 48:
        for code, pieces in LAYOUT_3x3.items():
            out[code] = new(pieces, model)
    elif model.w == 48 and model.h == 16:
        shared = new([(0, 0, 8, 16, 0, 0), (40, 0, 8, 16, 8, 0)], model)
        for code in EDGE_CODES:
            out[code] = shared
        out["fv"] = new([(16, 0, 16, 16, 0, 0)], model)
        out["fl"] = new([(32, 0, 16, 16, 0, 0)], model)
        out["fr"] = new([(0, 0, 16, 16, 0, 0)], model)
    elif model.w == 16 and model.h == 48:
        shared = new([(0, 0, 16, 8, 0, 0), (0, 40, 16, 8, 0, 8)], model)
        for code in EDGE_CODES:
            out[code] = shared
        out["fh"] = new([(0, 16, 16, 16, 0, 0)], model)
        out["fb"] = new([(0, 0, 16, 16, 0, 0)], model)
        out["ft"] = new([(0, 32, 16, 16, 0, 0)], model)
    else:
        B, M = base, model

        def mk(parts):
            p = Picture(16, 16)
            for src, sx, sy, w, h, dx, dy in parts:
                p.copy_from(src, sx, sy, w, h, dx, dy)
            return p

        out["ff"] = mk([(M, 0, 0, 16, 16, 0, 0)])
        out["t"] = mk([(B, 0, 4, 16, 12, 0, 4), (M, 4, 0, 8, 4, 0, 0), (M, 4, 0, 8, 4, 8, 0)])
        out["b"] = mk([(B, 0, 0, 16, 12, 0, 0), (M, 4, 12, 8, 4, 0, 12), (M, 4, 12, 8, 4, 8, 12)])
        out["l"] = mk([(B, 4, 0, 12, 16, 4, 0), (M, 0, 4, 4, 8, 0, 0), (M, 0, 4, 4, 8, 0, 8)])
        out["r"] = mk([(B, 0, 0, 12, 16, 0, 0), (M, 12, 4, 4, 8, 12, 0), (M, 12, 4, 4, 8, 12, 8)])
        o = out
        o["fv"] = mk([(B, 0, 4, 16, 8, 0, 4), (o["t"], 0, 0, 16, 4, 0, 0), (o["b"], 0, 12, 16, 4, 0, 12)])
        o["fh"] = mk([(B, 4, 0, 8, 16, 4, 0), (o["l"], 0, 0, 8, 16, 0, 0), (o["r"], 12, 0, 4, 16, 12, 0)])
        o["tl"] = mk([(B, 4, 4, 12, 12, 4, 4), (M, 0, 0, 4, 4, 0, 0), (o["l"], 0, 4, 4, 12, 0, 4),
                      (o["t"], 4, 0, 12, 4, 4, 0)])
        o["tr"] = mk([(B, 0, 4, 12, 12, 0, 4), (M, 12, 0, 4, 4, 12, 0), (o["r"], 12, 4, 4, 12, 12, 4),
                      (o["t"], 0, 0, 12, 4, 0, 0)])
        o["bl"] = mk([(B, 4, 0, 12, 12, 4, 0), (M, 0, 12, 4, 4, 0, 12), (o["l"], 0, 0, 4, 12, 0, 0),
                      (o["b"], 4, 12, 12, 4, 4, 12)])
        o["br"] = mk([(B, 0, 0, 12, 12, 0, 0), (M, 12, 12, 4, 4, 12, 12), (o["r"], 12, 0, 4, 12, 12, 0),
                      (o["b"], 0, 12, 12, 4, 0, 12)])
        o["ft"] = mk([(o["bl"], 0, 0, 8, 16, 0, 0), (o["br"], 8, 0, 8, 16, 8, 0)])
        o["fb"] = mk([(o["tl"], 0, 0, 8, 16, 0, 0), (o["tr"], 8, 0, 8, 16, 8, 0)])
        o["fl"] = mk([(o["tr"], 0, 0, 16, 8, 0, 0), (o["br"], 0, 8, 16, 8, 0, 8)])
        o["fr"] = mk([(o["tl"], 0, 0, 16, 8, 0, 0), (o["bl"], 0, 8, 16, 8, 0, 8)])
    return out


def cut_pictures(bit, pics):
    """Cuts a tile's pictures into its named images, as the game does; pics: key -> Picture."""
    t = bit.name
    base = pics.get(t)
    if base is None:
        return
    sw = bit.f("sw", 0)
    bit.w = sw if sw else base.w
    bit.h = base.h
    if not sw:
        bit.alternative += 1
        bit.images[t + "_0"] = base
        model = pics.get(t + "_model")
        if base.w == 16 and base.h == 16 and "_model" not in t and model is not None:
            for code, p in make_edges(base, model).items():
                bit.images[t + "_" + code] = p
            bit.edge = True
        k = 0
        while t + "_" + str(k) in pics:
            bit.alternative += 1
            bit.images[t + "_" + str(bit.alternative - 1)] = pics[t + "_" + str(k)]
            k += 1
        wide = pics.get(t + "_wide")
        if wide is not None:
            for i in range(wide.w // bit.w):
                bit.alternative += 1
                bit.images[t + "_" + str(bit.alternative - 1)] = wide.crop(i * bit.w, 0, bit.w, bit.h)
    else:
        bit.frames = base.w // bit.w
        for i in range(bit.frames):
            bit.images[t + "_%02d" % i] = base.crop(i * bit.w, 0, bit.w, bit.h)


def load_tiles(data):
    """All tiles with their images cut."""
    bits = read_all_bits(data)
    cache = {}
    for bit in bits.values():
        if bit.pack not in cache:
            cache[bit.pack] = {k: read_png(p) for k, p in group_pictures(data, bit.pack).items()}
        cut_pictures(bit, cache[bit.pack])
    return bits


# ---------------------------------------------------------------------------------------------
# Maps.

CHEK, BACK, OVER = 3, 1, 5


class Cell:
    def __init__(self, x, y, z, bit, mask=0, auto=False):
        self.x, self.y, self.z, self.bit, self.mask, self.auto = x, y, z, bit, mask, auto
        self.w = max(1, bit.w // 16) if bit else 1
        self.h = max(1, bit.h // 16) if bit else 1
        self.edge = ""
        self.link = None


class MapModel:
    def __init__(self, bits, seed=1):
        self.bits = bits
        self.layers = {}  # z -> {(x, y): Cell}
        self.rng = random.Random(seed)
        self.settings = {}
        self.bodys = []  # (name, x, y)
        self.triggers = []  # (x, y, w, h, code)
        self.unknown = []  # tile names that no group holds

    def get(self, x, y, z):
        c = self.layers.get(z, {}).get((x, y))
        if c is not None and c.link is not None:
            return c.link
        return c

    def set(self, x, y, z, bit, auto=False):
        mask = int(bit.alternative * self.rng.random()) if bit.alternative else 0
        cell = Cell(x, y, z, bit, mask, auto)
        layer = self.layers.setdefault(z, {})
        for i in range(cell.w):
            for j in range(cell.h):
                if i or j:
                    link = Cell(x + i, y + j, z, None)
                    link.link = cell
                    layer[(x + i, y + j)] = link
        layer[(x, y)] = cell
        return cell

    def delete(self, cell):
        layer = self.layers.get(cell.z, {})
        for i in range(cell.w):
            for j in range(cell.h):
                layer.pop((cell.x + i, cell.y + j), None)

    def main_cells(self, z):
        return [c for c in self.layers.get(z, {}).values() if c.link is None]

    def read(self, path):
        root = ET.parse(path).getroot()
        for info in root.iter("info"):
            self.settings[info.get("name")] = info.get("value", "")
        for b in root.iter("body"):
            self.bodys.append((b.get("name", ""), to_int(b.get("x")), to_int(b.get("y"))))
        for t in root.iter("trigger"):
            code = t.get("code", "")
            if code:
                self.triggers.append((to_int(t.get("x")), to_int(t.get("y")), to_int(t.get("w")),
                                      to_int(t.get("h")), code))
        holder = root.find("bits")
        for layer in (holder if holder is not None else []):
            z = to_int(layer.get("id"))
            for xe in layer:
                x = to_int(xe.get("cord"))
                for ye in xe:
                    y, name = to_int(ye.get("cord")), ye.get("bit", "")
                    bit = self.bits.get(name)
                    if bit is None:
                        self.unknown.append(name)
                    else:
                        self.set(x, y, z, bit)

    def edge_code(self, cell):
        code = ""
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            n = self.get(cell.x + dx, cell.y + dy, cell.z)
            code += "1" if n is not None and n.bit is cell.bit else "0"
        return EDGES[code]

    def flush(self, game=True):
        """The load pass. In game view the load-function cells leave the map (except "placenear")
        and "globalbit_top_" changes the top decoration of every solid tile."""
        placed = []
        tops = {}
        if game:
            for cell in sorted(self.main_cells(CHEK), key=lambda c: (c.x, c.y)):
                fn = cell.bit.f("fn_load", "")
                if not fn:
                    continue
                parts = fn.split("_")
                if parts[0] == "place" and len(parts) > 1 and parts[1]:
                    placed.append((parts[1], cell.x * 16 + 8, cell.y * 16 + 8))
                elif parts[0] == "placenear":
                    placed.append((cell.bit.f("toload", ""), cell.x * 16 + 8, cell.y * 16 - 8))
                elif parts[0] == "globalbit" and len(parts) > 2 and parts[1] == "top":
                    tops["*"] = self.bits.get(parts[2])
                if parts[0] != "placenear":
                    self.delete(cell)
        for cell in list(self.main_cells(CHEK)):
            b = cell.bit
            bg = self.bits.get(b.f("bit_background", ""))
            top = tops["*"] if ("*" in tops and b.f("solid")) else self.bits.get(b.f("bit_top", ""))
            bottom = self.bits.get(b.f("bit_buttom", ""))
            x, y = cell.x, cell.y
            if bg and self.get(x, y, BACK) is None:
                self.set(x, y, BACK, bg, auto=True)
            if top and self.get(x, y - 1, OVER) is None and self.get(x, y - 1, CHEK) is None:
                self.set(x, y - 1, OVER, top)
            if bottom and self.get(x, y, OVER) is None and self.get(x, y + 1, CHEK) is None:
                self.set(x, y, OVER, bottom)
        for layer in self.layers.values():
            for c in layer.values():
                if c.link is None and c.w == 1 and c.h == 1 and c.bit.edge:
                    c.edge = self.edge_code(c)
        return placed

    def bounds(self, layers=None):
        xs, ys = [], []
        for z, layer in self.layers.items():
            if layers is None or z in layers:
                for (x, y) in layer:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return 0, 0, 0, 0
        return min(xs), min(ys), max(xs), max(ys)


def cell_image(cell, frame=0):
    b = cell.bit
    if b.f("sw", 0):
        return b.images.get(b.name + "_%02d" % (frame % max(1, b.frames)))
    if b.edge and cell.edge:
        return b.images.get(b.name + "_" + cell.edge)
    return b.images.get(b.name + "_" + str(cell.mask))
