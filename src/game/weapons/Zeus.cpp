/*
 * Works in two independent steps around the player, bodies first and then cells, so cells break
 * even when no enemy was found.
 */
#include "game/weapons/Zeus.h"

#include "game/fx/AsFx.h"
#include "game/fx/LaserFx.h"
#include "game/logic/Logic.h"
#include "game/weapons/Targets.h"
#include "world/Map.h"

namespace game {

Zeus::Zeus() {
  const BodyPtr player = Logic::PLAYER;
  if (!player) return;
  int left = 5;
  const std::vector<BodyPtr> bodies = Logic::BODYS;
  for (const BodyPtr& body : bodies) {
    if (left == 0) break;
    if (!PlayerWeaponTarget(*body, *player)) continue;
    // Counted only after the target test, so bodies passed over do not use up one of the five
    // strikes.
    --left;
    body->health = 0;
    LaserFx::FxRay({player->x, player->y}, {body->x, body->y}, "zeuslaser", "zeuspoint");
  }
  // Only hardness above 0 and below 110 breaks: a cell of 109 goes, one of 110 stays.
  for (const world::MapBitPtr& cell : world::Map::GetNineGrid(player->x, player->y))
    if (cell && cell->bit && cell->bit->hardness > 0 && cell->bit->hardness < 110) Logic::DestroyMapBit(cell);
  AsFx::AddSpriteFx("zeuspoint", player->x, player->y);
}

}  // namespace game
