/*
 * Fills the effect catalogue from an XML document and looks effects up by name, falling back to
 * "ops". Records are shared pointers, so one that a caller holds outlives a refill or Reset.
 */
#include "game/Fx.h"

namespace game {

const world::FieldTable<Fx>& FxFields() {
  using world::MakeField;
  static const world::FieldTable<Fx> table{
      MakeField("name", &Fx::name), MakeField("fps", &Fx::fps), MakeField("rotation", &Fx::rotation),
      MakeField("w", &Fx::w),       MakeField("h", &Fx::h),     MakeField("pX", &Fx::pX),
      MakeField("pY", &Fx::pY),
  };
  return table;
}

void Fx::SetFx(const pugi::xml_document& document) {
  list.clear();
  for (pugi::xml_node element : document.document_element().children()) {
    if (element.type() != pugi::node_element) continue;
    auto fx = std::make_shared<Fx>();
    // Without the attribute the name is an empty string, and the record is stored under that key.
    fx->name = element.attribute("name").value();
    world::ReadFields(*fx, element, FxFields());
    list[fx->name] = std::move(fx);
  }
}

FxPtr Fx::GetFx(std::string_view name) {
  auto it = list.find(name);
  if (it != list.end()) return it->second;
  // Runs only when the wanted name is missing.
  it = list.find("ops");
  if (it != list.end()) return it->second;
  // One shared stand-in, so that callers may keep what they got.
  static const FxPtr ops = [] {
    auto fx = std::make_shared<Fx>();
    fx->name = "ops";
    return fx;
  }();
  return ops;
}

void Fx::Reset() {
  list.clear();
}

}  // namespace game
