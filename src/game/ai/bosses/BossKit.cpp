/*
 * Gives the bosses their velocity and a map test by tile name; a body without physics yields a
 * default Point and ignores writes, so callers need no check.
 */
#include "game/ai/bosses/BossKit.h"

#include <chipmunk/chipmunk.h>

#include "game/fzx/Fzx.h"
#include "world/Map.h"

namespace game {

Point Velocity(const Body& body) {
  if (!body.fzx) return {};
  const cpVect v = cpBodyGetVelocity(body.fzx);
  return {v.x, v.y};
}

void SetVelocity(Body& body, double vx, double vy) {
  if (body.fzx) Fzx::SetVelocity(body.fzx, vx, vy);
}

bool CellNamed(double x, double y, std::string_view part) {
  const world::MapBitPtr& cell = world::Map::GetChekMapBit(x, y);
  return cell && cell->bit && cell->bit->name.find(part) != std::string::npos;
}

}  // namespace game
