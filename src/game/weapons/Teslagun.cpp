/*
 * Strikes the bodies around the player in one pass, gathering their positions for the arcs, then
 * breaks at most one cell in front. The arcs are drawn after the loop because each one needs the
 * point struck before it.
 */
#include "game/weapons/Teslagun.h"

#include <cmath>

#include "game/fx/AsFx.h"
#include "game/fx/LaserFx.h"
#include "game/fzx/Fzx.h"
#include "game/hooks/OnBodyFunctions.h"
#include "game/logic/Logic.h"
#include "game/weapons/Arcs.h"
#include "game/weapons/Targets.h"
#include "world/Map.h"

namespace game {

Teslagun::Teslagun() {
  const BodyPtr player = Logic::PLAYER;
  if (!player) return;
  const Point fp = FirePoint(*player);
  std::vector<Point> hits;
  const std::vector<BodyPtr> bodies = Logic::BODYS;
  for (const BodyPtr& body : bodies) {
    Body& b = *body;
    // Wider than PlayerWeaponTarget: being on another team is enough here, so neutral bodies are
    // struck too.
    if (b.boss || b.team == player->team || !InLiveZone(b.x, b.y)) continue;
    if (!(std::hypot(b.x - player->x, b.y - player->y) < 64)) continue;
    b.health -= 30;
    if (!b.shokproof) {
      // Stun adds up over repeated hits, and letting go of the fire button interrupts a body that
      // was shooting.
      b.body_in_shok += 20;
      b.fireButtonDown = false;
    }
    // Sideways speed is kept and only the vertical speed is replaced, so repeated hits do not add
    // up to a faster rise.
    if (!b.kinetickproof && b.fzx) Fzx::SetVelocity(b.fzx, cpBodyGetVelocity(b.fzx).x, -50);
    hits.push_back({b.x, b.y});
  }
  DrawArcs(fp, hits);
  AsFx::AddSpriteFx("electro", fp.x, fp.y, player->frame_scale);
  // The point tested is 16 pixels ahead on the side the player faces, at the height of the fire
  // point.
  const world::MapBitPtr& cell =
      world::Map::GetChekMapBit(player->x + 16 * player->frame_scale, player->y + player->firePointY);
  if (cell && cell->bit && cell->bit->hardness > 0) {
    const world::MapBitPtr hit = cell;  // the store lets go of it when it breaks
    Logic::DestroyMapBit(hit);
    // Cell numbers become pixels at the cell's middle: column 3 gives 3 * 16 + 8 = 56.
    LaserFx::FxRay(fp, {hit->x * 16.0 + 8, hit->y * 16.0 + 8}, "electroray", "electro");
  }
}

}  // namespace game
