/*
 * Answers what map cells lie around a point or body, and uses the same lookup to place blood on
 * top of solid ground.
 */
#include "game/logic/LogicMap.h"

#include <cmath>

#include "game/logic/GameHooks.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapSettings.h"

namespace game {

bool LogicMap::EasyNullBit(double x, double y) {
  world::MapBitPtr c = world::Map::GetChekMapBit(x, y);
  return !c || !c->bit->solid;
}

void LogicMap::GetBodyMapBits(Body& body) {
  using world::Map;
  // Probes just past the edges: 1 pixel below, 0.2 to each side.
  body.mb_buttom = Map::GetChekMapBit(body.x, body.y + body.height / 2 + 1);
  body.mb_left = Map::GetChekMapBit(body.x - body.width / 2 - 0.2, body.y);
  body.mb_right = Map::GetChekMapBit(body.x + body.width / 2 + 0.2, body.y);
  body.land_solid = body.mb_buttom && body.mb_buttom->bit->solid;
  // Hanging needs no cell at all underneath, no ladder, and movement toward a solid wall.
  body.land_hang = !body.mb_buttom && !body.land_ladder &&
                   ((body.move_left && body.mb_left && body.mb_left->bit->solid) ||
                    (body.move_rigth && body.mb_right && body.mb_right->bit->solid));
}

void LogicMap::Bloob(double x, double y) {
  using world::Map;
  using world::MapSettings;
  world::MapBitPtr under = Map::GetChekMapBit(x, y);
  if (!under || !under->bit->solid) return;
  // Floor keeps negative positions right: x = -1 is column -1, where a bare cast would give 0.
  const int cx = static_cast<int>(std::floor(x / 16)), cy = static_cast<int>(std::floor(y / 16));
  if (Map::GetMapBit(cx, cy - 1, MapSettings::CHEK_LAYER)) return;
  // A decal already there stays as it is: no second one over it, no redraw.
  if (under->topped || Map::GetMapBit(cx, cy - 1, MapSettings::OVERBODYLAYER)) return;
  world::BitPtr blood = world::Bits::Get("apmb-bld");
  if (!blood) return;
  // Lets later calls for this cell stop early.
  under->topped = true;
  Map::SetMapBit(cx, cy - 1, MapSettings::OVERBODYLAYER, blood);
  GameHooks::Call(GameHooks::callRedraw, "callRedraw", cx, cy - 1);
}

}  // namespace game
