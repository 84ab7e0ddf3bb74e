#pragma once
// One sprite effect (a frame animation played once) and the effect catalogue filled from the
// effect file at every level start.
#include <cstdint>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "world/FieldReader.h"

namespace game {

struct Fx;
using FxPtr = std::shared_ptr<Fx>;

struct Fx {
  std::string name;  // frames are the textures "fx_" + name + "_" + two digits
  int32_t fps = 15;
  bool rotation = false;  // drawn at a random rotation when the caller gives none
  int32_t w = 0, h = 0;   // frame size, from the art
  double pX = 0, pY = 0;  // pivot, from the art

  static inline std::map<std::string, FxPtr, std::less<>> list;

  // Replaces list by the records of the effect file; a later record of a name wins.
  static void SetFx(const pugi::xml_document& document);
  // The record of that name; the record "ops" when the name is missing, so a misspelt effect
  // shows that one. Never none: without "ops" in the file a built-in "ops" stands in.
  static FxPtr GetFx(std::string_view name);

  static void Reset();
};

const world::FieldTable<Fx>& FxFields();

}  // namespace game
