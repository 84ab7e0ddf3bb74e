#pragma once
// A tile type: one record per kind of map cell, shared by every cell of that type, so
// changing a field changes all of them. Read from the group's bits.xml; the sizes and image
// counts come from the pictures when they are cut.
#include <cstdint>
#include <memory>
#include <string>

namespace world {

struct Bit {
  int32_t w = 0;  // pixels: the frame width of an animated tile, else the picture width
  int32_t h = 0;
  bool edge = false;  // has the 15 edge variants
  bool edge_in_game = false;
  int32_t alternative = 0;  // alternative images of a static tile
  bool fallingblock = false;
  std::string smodel;
  bool logic = false;  // a rule tile, never drawn in a game
  double mass = 5;
  double friction = 1;
  double bouncy = 0;
  bool palette = true;
  bool hideeditor = false;
  std::string name;  // group + "-" + own name: the registry key and the stem of every image name
  std::string pack;  // the group
  bool solid = false;
  bool ladder = false;   // never solid
  int32_t hardness = 0;  // 0 = indestructible
  int32_t frames = 0;
  int32_t fps = 15;
  int32_t sw = 0;  // frame width of an animated strip; 0 = static
  std::string fn_hit;
  std::string fn_death;
  std::string fn_load;
  std::string toload;
  // Link names are stored with the group prefix; the records are resolved on publication and
  // are empty when the named tile is missing.
  std::string bit_on_death;
  std::weak_ptr<Bit> bitOnDeath;
  std::string bit_background;
  std::weak_ptr<Bit> bitBackground;
  std::string bit_top;
  std::weak_ptr<Bit> bitTop;
  std::string bit_buttom;
  std::weak_ptr<Bit> bitButtom;
  double glue_buttom = 0;  // 1 always collapses with the cell below; between 0 and 1 a chance
  bool glue_sides = false;
  std::string fx_on_hit;
  std::string fx_on_step;
  std::string fx_on_death;
};

using BitPtr = std::shared_ptr<Bit>;

// The tile's own name: the text after the group's "-".
std::string OwnName(const Bit& bit);

}  // namespace world
