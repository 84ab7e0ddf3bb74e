/*
 * Builds the edge pictures of a tile by copying rectangles listed in static tables. The model's
 * size selects one of four tables, and MakeEdges runs through its variants from top to bottom,
 * storing each finished picture under its codes. Later variants may copy from earlier ones, so the
 * order of rows in a table matters. Each table has to cover every code in Codes(), because the
 * atlas asks for all of them.
 */
#include "world/BitsEdgeMaker.h"

namespace world {
namespace {

// One copied rectangle. `from` is "B" (the tile's picture), "M" (the model) or the code of a
// variant made earlier in the same layout.
struct Piece {
  // Naming a code that comes later in the table, or the variant's own code, finds no picture, and
  // the piece is skipped without a message.
  const char* from;
  engine::IntRect rect;
  // Where the rectangle's top left corner lands in the 16 x 16 result.
  int dx, dy;
};
struct Variant {
  std::vector<std::string> codes;  // several codes share one picture
  std::vector<Piece> pieces;
};

// Most variants are one whole 16 x 16 cell of the model. Those starting with "f" are joined from
// the outer halves or quarters of cells: "fb" takes columns 0 to 7 and 40 to 47 of the top row, so
// it keeps the left, top and right rims and has none at the bottom. The tile's own picture is not
// used.
const std::vector<Variant>& Grid() {  // 48 x 48
  static const std::vector<Variant> v{
      {{"ff"},
       {{"M", {0, 0, 8, 8}, 0, 0},
        {"M", {40, 0, 8, 8}, 8, 0},
        {"M", {40, 40, 8, 8}, 8, 8},
        {"M", {0, 40, 8, 8}, 0, 8}}},
      {{"tl"}, {{"M", {0, 0, 16, 16}, 0, 0}}},
      {{"t"}, {{"M", {16, 0, 16, 16}, 0, 0}}},
      {{"tr"}, {{"M", {32, 0, 16, 16}, 0, 0}}},
      {{"l"}, {{"M", {0, 16, 16, 16}, 0, 0}}},
      {{"r"}, {{"M", {32, 16, 16, 16}, 0, 0}}},
      {{"bl"}, {{"M", {0, 32, 16, 16}, 0, 0}}},
      {{"b"}, {{"M", {16, 32, 16, 16}, 0, 0}}},
      {{"br"}, {{"M", {32, 32, 16, 16}, 0, 0}}},
      {{"fb"}, {{"M", {0, 0, 8, 16}, 0, 0}, {"M", {40, 0, 8, 16}, 8, 0}}},
      {{"fh"}, {{"M", {0, 16, 8, 16}, 0, 0}, {"M", {40, 16, 8, 16}, 8, 0}}},
      {{"ft"}, {{"M", {0, 32, 8, 16}, 0, 0}, {"M", {40, 32, 8, 16}, 8, 0}}},
      {{"fr"}, {{"M", {0, 0, 16, 8}, 0, 0}, {"M", {0, 40, 16, 8}, 0, 8}}},
      {{"fv"}, {{"M", {16, 0, 16, 8}, 0, 0}, {"M", {16, 40, 16, 8}, 0, 8}}},
      {{"fl"}, {{"M", {32, 0, 16, 8}, 0, 0}, {"M", {32, 40, 16, 8}, 0, 8}}},
  };
  return v;
}

// A row has no separate top and bottom cells, so only "fv", "fl" and "fr" get a cell of their own.
// The other twelve codes share one picture made of the model's first and last 8 columns.
const std::vector<Variant>& Row() {  // 48 x 16
  static const std::vector<Variant> v{
      {{"fv"}, {{"M", {16, 0, 16, 16}, 0, 0}}},
      {{"fl"}, {{"M", {32, 0, 16, 16}, 0, 0}}},
      {{"fr"}, {{"M", {0, 0, 16, 16}, 0, 0}}},
      {{"ff", "l", "r", "t", "b", "tl", "tr", "bl", "br", "fh", "ft", "fb"},
       {{"M", {0, 0, 8, 16}, 0, 0}, {"M", {40, 0, 8, 16}, 8, 0}}},
  };
  return v;
}

// The counterpart of Row() turned upright: "fh", "fb" and "ft" get their own cells, and the other
// twelve codes share the model's first and last 8 rows.
const std::vector<Variant>& Column() {  // 16 x 48
  static const std::vector<Variant> v{
      {{"fh"}, {{"M", {0, 16, 16, 16}, 0, 0}}},
      {{"fb"}, {{"M", {0, 0, 16, 16}, 0, 0}}},
      {{"ft"}, {{"M", {0, 32, 16, 16}, 0, 0}}},
      {{"ff", "l", "r", "t", "b", "tl", "tr", "bl", "br", "fv", "fl", "fr"},
       {{"M", {0, 0, 16, 8}, 0, 0}, {"M", {0, 40, 16, 8}, 0, 8}}},
  };
  return v;
}

// The only layout that uses the tile's own picture. The single sides come first, the corners reuse
// "l", "r", "t" and "b", and the last four join halves of corners, so rows can't be reordered
// freely. Side strips are 8 pixels of the model placed twice to span 16: "t" puts the model's
// columns 4 to 11 at x 0 and again at x 8.
const std::vector<Variant>& Border() {  // any other size: a tile drawn with a 4-pixel border
  static const std::vector<Variant> v{
      // The whole model; a model of another size than 16 x 16 is cut to the variant's size.
      {{"ff"}, {{"M", {0, 0, 16, 16}, 0, 0}}},
      {{"t"}, {{"B", {0, 4, 16, 12}, 0, 4}, {"M", {4, 0, 8, 4}, 0, 0}, {"M", {4, 0, 8, 4}, 8, 0}}},
      {{"b"}, {{"B", {0, 0, 16, 12}, 0, 0}, {"M", {4, 12, 8, 4}, 0, 12}, {"M", {4, 12, 8, 4}, 8, 12}}},
      {{"l"}, {{"B", {4, 0, 12, 16}, 4, 0}, {"M", {0, 4, 4, 8}, 0, 0}, {"M", {0, 4, 4, 8}, 0, 8}}},
      {{"r"}, {{"B", {0, 0, 12, 16}, 0, 0}, {"M", {12, 4, 4, 8}, 12, 0}, {"M", {12, 4, 4, 8}, 12, 8}}},
      {{"fv"}, {{"B", {0, 4, 16, 8}, 0, 4}, {"t", {0, 0, 16, 4}, 0, 0}, {"b", {0, 12, 16, 4}, 0, 12}}},
      {{"fh"}, {{"B", {4, 0, 8, 16}, 4, 0}, {"l", {0, 0, 8, 16}, 0, 0}, {"r", {12, 0, 4, 16}, 12, 0}}},
      {{"tl"},
       {{"B", {4, 4, 12, 12}, 4, 4},
        {"M", {0, 0, 4, 4}, 0, 0},
        {"l", {0, 4, 4, 12}, 0, 4},
        {"t", {4, 0, 12, 4}, 4, 0}}},
      {{"tr"},
       {{"B", {0, 4, 12, 12}, 0, 4},
        {"M", {12, 0, 4, 4}, 12, 0},
        {"r", {12, 4, 4, 12}, 12, 4},
        {"t", {0, 0, 12, 4}, 0, 0}}},
      {{"bl"},
       {{"B", {4, 0, 12, 12}, 4, 0},
        {"M", {0, 12, 4, 4}, 0, 12},
        {"l", {0, 0, 4, 12}, 0, 0},
        {"b", {4, 12, 12, 4}, 4, 12}}},
      {{"br"},
       {{"B", {0, 0, 12, 12}, 0, 0},
        {"M", {12, 12, 4, 4}, 12, 12},
        {"r", {12, 0, 4, 12}, 12, 0},
        {"b", {0, 12, 12, 4}, 0, 12}}},
      {{"ft"}, {{"bl", {0, 0, 8, 16}, 0, 0}, {"br", {8, 0, 8, 16}, 8, 0}}},
      {{"fb"}, {{"tl", {0, 0, 8, 16}, 0, 0}, {"tr", {8, 0, 8, 16}, 8, 0}}},
      {{"fl"}, {{"tr", {0, 0, 16, 8}, 0, 0}, {"br", {0, 8, 16, 8}, 0, 8}}},
      {{"fr"}, {{"tl", {0, 0, 16, 8}, 0, 0}, {"bl", {0, 8, 16, 8}, 0, 8}}},
  };
  return v;
}

}  // namespace

const std::vector<std::string>& BitsEdgeMaker::Codes() {
  static const std::vector<std::string> codes{"ff", "tl", "t",  "tr", "l",  "r",  "bl", "b",
                                              "br", "fb", "fh", "ft", "fr", "fv", "fl"};
  return codes;
}

// The base is read only by the border layout; with the three strip sizes the result depends on the
// model alone.
std::map<std::string, engine::Picture> BitsEdgeMaker::MakeEdges(const engine::Picture& base,
                                                                const engine::Picture& model) {
  const int mw = model.Width(), mh = model.Height();
  const std::vector<Variant>& layout = mw == 48 && mh == 48   ? Grid()
                                       : mw == 48 && mh == 16 ? Row()
                                       : mw == 16 && mh == 48 ? Column()
                                                              : Border();
  std::map<std::string, engine::Picture> out;
  for (const Variant& variant : layout) {
    engine::Picture picture(16, 16);
    for (const Piece& piece : variant.pieces) {
      // Made a std::string so that the comparisons below test the characters and not the pointers.
      std::string from = piece.from;
      const engine::Picture* src = from == "B" ? &base : from == "M" ? &model : nullptr;
      if (!src) {
        auto it = out.find(from);
        if (it == out.end()) continue;
        src = &it->second;
      }
      picture.Copy(*src, piece.rect, piece.dx, piece.dy);
    }
    // Stored only after all pieces are copied, so later variants see finished pictures. Codes that
    // share a variant each get their own map entry.
    for (const std::string& code : variant.codes) out[code] = picture;
  }
  return out;
}

}  // namespace world
