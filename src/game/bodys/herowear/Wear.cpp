/*
 * Maps the field names of a wear file to the members of Wear, for HeroWear::ReadDocuments to fill
 * each item. The table is built on the first call and shared afterwards; a new Wear field needs
 * its own entry here.
 */
#include "game/bodys/herowear/Wear.h"

namespace game {

const world::FieldTable<Wear>& WearFields() {
  using world::MakeField;
  static const world::FieldTable<Wear> table(
      {
          MakeField("name", &Wear::name),
          MakeField("type", &Wear::type),
          MakeField("cost", &Wear::cost),
          MakeField("health", &Wear::health),
          MakeField("speed", &Wear::speed),
          MakeField("jump", &Wear::jump),
          MakeField("group", &Wear::group),
          MakeField("addfire", &Wear::addfire),
          MakeField("addfly", &Wear::addfly),
          MakeField("addshok", &Wear::addshok),
      },
      /*skipEmptyValues=*/true);
  return table;
}

}  // namespace game
