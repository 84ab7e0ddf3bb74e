#include "game/weapons/VornGun.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/fx/LaserFx.h"
#include "game/fzx/Fzx.h"
#include "game/hooks/OnBodyFunctions.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBullets.h"

namespace game {
namespace {

struct FirstHit {
  cpVect start;
  double alpha = 2;  // beyond the segment: nothing hit
  cpVect point = cpvzero;
};

// The beam stops at the first solid thing: sensors (ladders, hit tiles), bullets and the shapes
// holding its start (the shooter's own) let it through.
void OnSegment(cpShape* shape, cpVect point, cpVect, cpFloat alpha, void* data) {
  FirstHit& hit = *static_cast<FirstHit*>(data);
  if (cpShapeGetSensor(shape) || alpha >= hit.alpha) return;
  const FzxLink* link = Fzx::Link(cpShapeGetBody(shape));
  if (link && link->bullet) return;
  cpPointQueryInfo info;
  if (cpShapePointQuery(shape, hit.start, &info) < 0) return;
  hit.alpha = alpha;
  hit.point = point;
}

// Long enough to cross the whole level from the shooter, whatever the bounds are.
double BeamLength(double x) {
  double span = std::max(std::fabs(Logic::bound_maxX - x), std::fabs(x - Logic::bound_minX));
  if (!std::isfinite(span)) span = 1e6;  // a map without a collision layer has no bounds
  return std::clamp(span + 64, 64.0, 1e6);
}

}  // namespace

VornGun::VornGun(Body& body) {
  if (!Fzx::World()) return;
  const cpVect start = cpv(Fzx::Safe(body.x), Fzx::Safe(body.y));
  const double length = BeamLength(start.x);
  const cpVect end = cpv(start.x + (body.frame_scale < 0 ? -length : length), start.y);
  FirstHit hit{start};
  cpSpaceSegmentQuery(Fzx::World(), start, end, 0, CP_SHAPE_FILTER_ALL, OnSegment, &hit);
  if (hit.alpha > 1) return;
  const double d = hit.alpha * length;
  const Point p{hit.point.x, hit.point.y};

  // Gathered first: breaking a cell takes physics bodies out of the world.
  std::vector<BodyPtr> struck;
  std::vector<world::MapBitPtr> cells;
  for (cpBody* pb : Fzx::BlowRange(p.x, p.y, 8)) {
    if (BodyPtr other = Fzx::GameBody(pb)) {
      struck.push_back(std::move(other));
    } else if (const FzxLink* link = Fzx::Link(pb)) {
      if (world::MapBitPtr cell = link->cell.lock()) cells.push_back(std::move(cell));
    }
  }
  for (const BodyPtr& other : struck) {
    if (other->team == body.team) continue;
    if (other->boss) {
      other->health -= 500;
    } else {
      other->fn_onframe = "vorndeath";
      other->ai = false;
      other->iq = 0;
    }
  }
  for (const world::MapBitPtr& cell : cells)
    if (cell->bit && cell->bit->solid && cell->bit->hardness > 0) Logic::DestroyMapBit(cell);

  const Point fp = FirePoint(body);
  const std::vector<BulletPtr> bullets = Logic::BULLETS;
  for (const BulletPtr& ptr : bullets) {
    Bullet& b = *ptr;
    if (b.removed || !(std::hypot(b.x - body.x, b.y - body.y) < d)) continue;
    b.force.power = RoundTo(b.force.power / 10, 0.1);
    b.lifeTime += 60;
    MatchPhysicsVelocity(b);
    LaserFx::FxRay(fp, {b.x, b.y}, "vornsmall", "vornshootsmall");
  }
  LaserFx::FxRay(fp, {p.x, fp.y}, "vornray", "vornshoot", "vornshoot");
}

}  // namespace game
