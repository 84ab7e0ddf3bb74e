#include "game/fzx/Fzx.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <unordered_map>

#include "engine/Trace.h"
#include "game/Bullet.h"
#include "game/fzx/Callbacks.h"
#include "game/fzx/CustomPolygon.h"
#include "game/logic/Logic.h"
#include "world/Map.h"
#include "world/MapSettings.h"

namespace game {
namespace {

// Every body in the world, by its engine body. The engine's user slot holds the raw link.
std::unordered_map<cpBody*, FzxLinkPtr>& Links() {
  static std::unordered_map<cpBody*, FzxLinkPtr> links;
  return links;
}

// The dynamic bodies, whose velocity after each step is noted.
std::vector<cpBody*>& Dynamic() {
  static std::vector<cpBody*> bodies;
  return bodies;
}

// One body that the temporary query shapes hang on; never in the world.
cpBody* g_queryBody = nullptr;

// Gravity scaled by the body's factor, the speed capped, rolling friction as angular damping;
// the linear damping of the world is 1, so a hold of -g/60 cancels one step's gravity exactly.
void VelocityFunc(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
  if (cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC) return;
  const FzxLink* link = Fzx::Link(body);
  cpBodyUpdateVelocity(body, cpvzero, damping, dt);
  const double factor = link ? link->gravityFactor : 1;
  cpVect v = cpBodyGetVelocity(body);
  // Divided by the frame rate rather than multiplied by the step, so that -g/60 cancels exactly.
  if (factor == 1 && dt == Fzx::kStep)
    v = cpv(v.x + gravity.x / 60, v.y + gravity.y / 60);
  else if (factor != 0)
    v = cpvadd(v, cpvmult(gravity, factor * dt));
  const double speed = cpvlength(v);
  if (speed > Fzx::kMaxSpeed) v = cpvmult(v, Fzx::kMaxSpeed / speed);
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = cpvzero;
  // Written straight into the body: the engine's setter would wake it, and nothing would sleep.
  body->v = v;
  if (link && link->rolling > 0) body->w *= std::max(0.0, 1 - link->rolling * dt);
}

// A cell the physics gives a solid box (see PlaceMb).
bool SolidBox(const world::Bit& bit) {
  return bit.solid || (bit.ladder && !bit.fn_hit.empty());
}

// A cell whose physics body is one plain 16-pixel solid box: only between such cells is a side
// surely covered.
const world::MapBit* FullBox(int x, int y) {
  const world::MapBitPtr& cell = world::Map::GetMapBit(x, y, world::MapSettings::CHEK_LAYER);
  if (!cell || !cell->fBody || cell->x != x || cell->y != y || !SolidBox(*cell->bit)) return nullptr;
  const world::Bit& bit = *cell->bit;
  const bool full = (bit.w <= 0 || bit.w == 16) && (bit.h <= 0 || bit.h == 16);
  return full ? cell.get() : nullptr;
}

// When, as a fraction of the move `d`, the box `b` moving along it first touches a solid cell of
// the collision layer that it does not overlap already; 1 for none. The cells are looked up in
// the store along the swept box, which is far cheaper than a query of the world.
double FirstCellHit(const Rectangle& b, cpVect d) {
  const double l = std::min(b.x, b.x + d.x), r = std::max(b.x + b.width, b.x + b.width + d.x);
  const double t = std::min(b.y, b.y + d.y), u = std::max(b.y + b.height, b.y + b.height + d.y);
  // Beyond the store's reach (a body that has fallen for hours) there is nothing to meet.
  constexpr double far = 16.0 * world::Map::kMaxCoordinate;
  if (!(l > -far && r < far && t > -far && u < far)) return 1;
  const int z = world::MapSettings::CHEK_LAYER;
  double first = 1;
  const world::MapBit* last = nullptr;
  for (int cx = static_cast<int>(std::floor(l / 16)); cx <= static_cast<int>(std::floor(r / 16)); ++cx) {
    for (int cy = static_cast<int>(std::floor(t / 16)); cy <= static_cast<int>(std::floor(u / 16)); ++cy) {
      world::MapBitPtr cell = world::Map::GetMapBit(cx, cy, z);
      if (!cell || cell.get() == last || !cell->fBody || !SolidBox(*cell->bit)) continue;
      last = cell.get();
      const double sl = cell->x * 16.0, st = cell->y * 16.0;
      const double sr = sl + (cell->bit->w > 0 ? cell->bit->w : 16),
                   su = st + (cell->bit->h > 0 ? cell->bit->h : 16);
      double enter = -INFINITY, leave = INFINITY;
      auto axis = [&](double lo, double hi, double slo, double shi, double dv) {
        if (dv == 0) {
          if (!(hi > slo && lo < shi)) leave = -INFINITY;  // never overlaps on this axis
          return;
        }
        const double a = ((dv > 0 ? slo : shi) - (dv > 0 ? hi : lo)) / dv;
        const double e = ((dv > 0 ? shi : slo) - (dv > 0 ? lo : hi)) / dv;
        enter = std::max(enter, a);
        leave = std::min(leave, e);
      };
      axis(b.x, b.x + b.width, sl, sr, d.x);
      axis(b.y, b.y + b.height, st, su, d.y);
      if (enter < leave && enter >= 0 && enter < first) first = enter;
    }
  }
  return first;
}

// The engine moves a body before it adds the step's gravity; the rules reckon the other way
// round, and a body held at -g/60 must stay where it is. A body moving more than a few pixels a
// step is swept against the cells first: the engine has no continuous collision, and a step
// could otherwise carry it through a floor one cell thick.
void PositionFunc(cpBody* body, cpFloat dt) {
  if (cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC) {
    cpBodyUpdatePosition(body, dt);  // kinematic bodies go where they are sent, through cells too
    return;
  }
  const FzxLink* link = Fzx::Link(body);
  cpSpace* space = cpBodyGetSpace(body);
  const cpVect v = cpBodyGetVelocity(body);
  cpVect moved = v;
  // A velocity the game set since the last step (a jump, a walk, a hold) moves the body as it
  // will be after this step's gravity; one the engine left alone (a body resting or tumbling)
  // moves as the engine has it, so resting bodies are not pressed into the ground.
  const bool set = link && !cpveql(v, link->solved);
  if (space && set && link->gravityFactor != 0) {
    const cpVect g = cpSpaceGetGravity(space);
    moved = dt == Fzx::kStep && link->gravityFactor == 1 ? cpv(v.x + g.x / 60, v.y + g.y / 60)
                                                         : cpvadd(v, cpvmult(g, link->gravityFactor * dt));
  }
  const cpVect d = cpvmult(moved, dt);
  const double reach = cpvlength(d);
  if (space && reach > Fzx::kSweepStep) {
    // The body stops where its front meets the cell, a little into it, so the contact is made
    // and takes the speed away with a shallow overlap that pushes out upward, never sideways
    // through the seam of two cells.
    const double alpha = FirstCellHit(Fzx::Bounds(body), d);
    const double travel = alpha * reach + Fzx::kLanding;
    if (alpha < 1 && travel < reach) moved = cpvmult(moved, travel / reach);
  }
  body->v = moved;
  cpBodyUpdatePosition(body, dt);
  body->v = v;
}

std::vector<cpVect> Box(double x0, double y0, double x1, double y1) {
  return {cpv(x0, y0), cpv(x1, y0), cpv(x1, y1), cpv(x0, y1)};
}

ShapeSpec Circle(cpVect centre, double radius, double elasticity, double friction, double density) {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Circle;
  s.centre = centre;
  s.radius = radius;
  s.elasticity = elasticity;
  s.friction = friction;
  s.density = density;
  return s;
}

ShapeSpec Poly(std::vector<cpVect> points, double elasticity, double friction, double density) {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Poly;
  s.points = std::move(points);
  s.elasticity = elasticity;
  s.friction = friction;
  s.density = density;
  return s;
}

double Area(const ShapeSpec& s) {
  if (s.kind == ShapeSpec::Kind::Circle) return cpAreaForCircle(0, s.radius);
  return std::fabs(cpAreaForPoly(static_cast<int>(s.points.size()), s.points.data(), 0));
}

cpVect Centroid(const ShapeSpec& s) {
  if (s.kind == ShapeSpec::Kind::Circle) return s.centre;
  return cpCentroidForPoly(static_cast<int>(s.points.size()), s.points.data());
}

// A size from a file: NaN, zero or less becomes one pixel.
double SafeSize(double v, const Body& body, const char* what) {
  if (v > 0 && std::isfinite(v)) return v;
  engine::Trace("[FZX SIZE " + body.name + " " + what + " " + std::to_string(v) + " -> 1]");
  return 1;
}

double SafeDensity(double v) {
  return v > 0 && std::isfinite(v) ? v : 0.001;
}

void Collect(std::vector<cpBody*>& out, cpShape* shape) {
  cpBody* b = cpShapeGetBody(shape);
  if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
}

std::vector<cpBody*> ShapeQuery(cpShape* query) {
  std::vector<cpBody*> out;
  if (!Fzx::World()) return out;
  cpSpaceShapeQuery(
      Fzx::World(), query,
      [](cpShape* shape, cpContactPointSet*, void* data) {
        Collect(*static_cast<std::vector<cpBody*>*>(data), shape);
      },
      &out);
  return out;
}

cpBody* QueryBody() {
  if (!g_queryBody) g_queryBody = cpBodyNewStatic();
  return g_queryBody;
}

}  // namespace

double Fzx::Safe(double v, double fallback) {
  return std::isnan(v) ? fallback : v;
}

FzxLink* Fzx::Link(const cpBody* body) {
  return body ? static_cast<FzxLink*>(cpBodyGetUserData(body)) : nullptr;
}

FzxLinkPtr Fzx::SharedLink(const cpBody* body) {
  auto it = Links().find(const_cast<cpBody*>(body));
  return it == Links().end() ? nullptr : it->second;
}

BodyPtr Fzx::GameBody(const cpBody* body) {
  const FzxLink* link = Link(body);
  return link ? link->owner.lock() : nullptr;
}

void Fzx::SmoothSeams(cpArbiter* arb) {
  cpShape *sa, *sb;
  cpArbiterGetShapes(arb, &sa, &sb);
  if (cpShapeGetSensor(sa) || cpShapeGetSensor(sb)) return;
  cpContactPointSet set = cpArbiterGetContactPointSet(arb);
  if (set.count == 0) return;
  // The normal as it leaves the cell; a contact between two moving bodies or two cells is left.
  cpBody *ba = cpShapeGetBody(sa), *bb = cpShapeGetBody(sb);
  const bool cellFirst = cpBodyGetType(ba) == CP_BODY_TYPE_STATIC;
  cpBody* cellBody = cellFirst ? ba : bb;
  cpBody* other = cellFirst ? bb : ba;
  if (cpBodyGetType(cellBody) != CP_BODY_TYPE_STATIC || cpBodyGetType(other) != CP_BODY_TYPE_DYNAMIC) return;
  const cpVect out = cellFirst ? set.normal : cpvneg(set.normal);
  constexpr double eps = 1e-6;
  const int hx = out.x > eps ? 1 : out.x < -eps ? -1 : 0;
  const int hy = out.y > eps ? 1 : out.y < -eps ? -1 : 0;
  // Cells sit at their grid corner. Most contacts are with an open face: one lookup settles them.
  const cpVect at = cpBodyGetPosition(cellBody);
  const int cx = static_cast<int>(std::floor(at.x / 16)), cy = static_cast<int>(std::floor(at.y / 16));
  const bool coveredX = hx != 0 && FullBox(cx + hx, cy);
  const bool coveredY = hy != 0 && FullBox(cx, cy + hy);
  if (!coveredX && !coveredY) return;  // an open face or an open corner
  if (coveredX && coveredY) return;    // buried
  const world::MapBit* self = FullBox(cx, cy);
  if (!self || self->fBody != cellBody) return;
  cpVect n;
  if (hx != 0 && hy != 0) {
    n = coveredX ? cpv(0, hy) : cpv(hx, 0);  // a corner on a seam: the open face of the two
  } else {
    // Straight out through a covered side: the body lies over the open face beside it.
    const cpVect p = cpBodyGetPosition(other);
    const double mx = cx * 16.0 + 8, my = cy * 16.0 + 8;
    if (coveredX) {
      const int sy = p.y > my ? 1 : -1;
      if (FullBox(cx, cy + sy)) return;
      n = cpv(0, sy);
    } else {
      const int sx = p.x > mx ? 1 : -1;
      if (FullBox(cx + sx, cy)) return;
      n = cpv(sx, 0);
    }
  }
  set.normal = cellFirst ? n : cpvneg(n);
  cpArbiterSetContactPointSet(arb, &set);
}

void Fzx::Init() {
  Clean();
  g = cpv(0, Safe(world::MapSettings::GRAVITY) * 100);
  space_ = cpSpaceNew();
  cpSpaceSetGravity(space_, g);
  cpSpaceSetSleepTimeThreshold(space_, 0.5);
  // Positions take this step's gravity before the contacts are solved, so a resting body is
  // pressed into the ground by g/3600 a step. With 70 % of any overlap corrected each step and
  // a slop of 0.05 px it rests less than half a pixel deep, so even a body one pixel wide stays
  // on the seam between two cells (the engine's defaults would let it sink near three).
  cpSpaceSetCollisionBias(space_, std::pow(0.3, 60));
  cpSpaceSetCollisionSlop(space_, 0.05);
  engine::Trace("[FZX INIT]");
  int count = 0;
  for (const world::MapBitPtr& cell : world::Map::LayerCells(world::MapSettings::CHEK_LAYER)) {
    ++count;
    PlaceMb(cell);
  }
  // The tree of static shapes grew one cell at a time and leans; balanced once it holds every
  // cell, the point query of each bullet walks a few levels instead of a long branch.
  cpBBTreeOptimize(space_->staticShapes);
  std::ostringstream line;
  line << "[G: " << world::MapSettings::GRAVITY << "; MB: " << count << "]";
  engine::Trace(line.str());
  Callbacks::Set(space_);
}

void Fzx::Clean() {
  if (!space_) return;
  Callbacks::Set(space_, true);
  std::vector<cpBody*> all;
  for (const auto& [body, link] : Links()) all.push_back(body);
  for (cpBody* body : all) Drop(body);
  cpSpaceFree(space_);
  space_ = nullptr;
}

void Fzx::Frame() {
  if (!space_) return;
  cpSpaceStep(space_, kStep);
  for (cpBody* body : Dynamic()) Link(body)->solved = cpBodyGetVelocity(body);
  Callbacks::Dispatch();
}

cpBody* Fzx::AddLinkedBody(cpBody* body, FzxLinkPtr link) {
  link->body = body;
  cpBodySetUserData(body, link.get());
  cpSpaceAddBody(space_, body);
  if (cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC) Dynamic().push_back(body);
  Links()[body] = std::move(link);
  return body;
}

void Fzx::BuildShapes(FzxLink& link) {
  cpBody* body = link.body;
  for (cpShape* shape : link.shapes) {
    if (cpShapeGetSpace(shape)) cpSpaceRemoveShape(space_, shape);
    cpShapeFree(shape);
  }
  link.shapes.clear();
  link.gravityMass = 0;
  for (const ShapeSpec& s : link.specs) {
    cpShape* shape = s.kind == ShapeSpec::Kind::Circle
                         ? cpCircleShapeNew(body, s.radius, s.centre)
                         : cpPolyShapeNew(body, static_cast<int>(s.points.size()), s.points.data(),
                                          cpTransformIdentity, 0);
    cpShapeSetElasticity(shape, Safe(s.elasticity));
    cpShapeSetFriction(shape, std::max(0.0, Safe(s.friction)));
    const double density = SafeDensity(s.density);
    if (cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC) cpShapeSetDensity(shape, density);
    cpShapeSetSensor(shape, s.sensor);
    if (s.inert) cpShapeSetFilter(shape, cpShapeFilterNew(CP_NO_GROUP, 0, 0));
    link.gravityMass += density * Area(s);
    cpSpaceAddShape(space_, shape);
    link.shapes.push_back(shape);
  }
  link.gravityMass *= link.gravityFactor;
  if (cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC) {
    cpBodySetCenterOfGravity(body, cpvzero);
    if (!link.rotates) cpBodySetMoment(body, INFINITY);
  }
}

void Fzx::Centre(std::vector<ShapeSpec>& specs) {
  double total = 0;
  cpVect sum = cpvzero;
  for (const ShapeSpec& s : specs) {
    const double m = SafeDensity(s.density) * Area(s);
    total += m;
    sum = cpvadd(sum, cpvmult(Centroid(s), m));
  }
  if (!(total > 0)) return;
  const cpVect c = cpvmult(sum, 1 / total);
  for (ShapeSpec& s : specs) {
    s.centre = cpvsub(s.centre, c);
    for (cpVect& p : s.points) p = cpvsub(p, c);
  }
}

void Fzx::PlaceMb(const world::MapBitPtr& cell) {
  if (!space_ || !cell) return;
  const world::Bit& bit = *cell->bit;
  const bool hit = !bit.fn_hit.empty();
  if (!bit.solid && !hit && !bit.ladder) return;
  const double w = bit.w > 0 ? bit.w : 16, h = bit.h > 0 ? bit.h : 16;
  auto link = std::make_shared<FzxLink>();
  link->cell = cell;
  const double e = Safe(bit.bouncy), f = Safe(bit.friction), d = Safe(bit.mass);
  if (hit && !bit.ladder) {
    ShapeSpec sensor = Poly(Box(0, 0, w, h), e, f, d);
    sensor.sensor = true;
    link->specs.push_back(sensor);
    if (bit.solid) link->specs.push_back(Poly(Box(0, 0, w, h), e, f, d));
  } else if (bit.ladder && !hit) {
    ShapeSpec sensor = Poly(Box(w / 4, 0, w / 4 + w / 2, h), e, f, d);
    sensor.sensor = true;
    link->specs.push_back(sensor);
  } else {
    link->specs.push_back(Poly(Box(0, 0, w, h), e, f, d));
  }
  Callbacks::SetCallBack(*link, nullptr, cell.get());
  cpBody* body = cpBodyNewStatic();
  cpBodySetPosition(body, cpv(cell->x * 16.0, cell->y * 16.0));
  FzxLink& l = *link;
  AddLinkedBody(body, std::move(link));
  BuildShapes(l);
  cell->fBody = body;
}

void Fzx::RemoveMb(const world::MapBitPtr& cell) {
  if (!cell || !cell->fBody) return;
  auto* body = static_cast<cpBody*>(cell->fBody);
  cell->fBody = nullptr;
  if (FzxLink* link = Link(body)) link->cell.reset();
  Drop(body);
}

void Fzx::CreateBody(const BodyPtr& bodyPtr) {
  if (!space_ || !bodyPtr) return;
  Body& body = *bodyPtr;
  if (body.fzx) RemoveBody(body);
  const double w = SafeSize(body.width, body, "width"), h = SafeSize(body.height, body, "height");
  const double e = Safe(body.bouncy), f = Safe(body.friction), d = Safe(body.mass, 1);
  auto link = std::make_shared<FzxLink>();
  link->owner = bodyPtr;
  bool kinematic = body.fzx_kinematic || body.model == "elevator" || body.model == "rotor";
  if (body.fzx_csvector) {
    link->specs = CustomPolygon::CP(body, w, h);
  } else if (body.fzx_shape == "cir" || body.fzx_shape == "cirkin") {
    link->specs.push_back(Circle(cpvzero, w / 2, e, f, d));
    kinematic = kinematic || body.fzx_shape == "cirkin";
  } else if (body.fzx_shape == "rec" || body.fzx_shape == "sqrkin") {
    link->specs.push_back(Poly(Box(0, 0, w, h), e, f, d));
    kinematic = kinematic || body.fzx_shape == "sqrkin";
  } else if (w < h) {
    // The upper circle slides along walls.
    link->specs.push_back(Circle(cpvzero, w / 2, e, 0, d));
    link->specs.push_back(Circle(cpv(0, h - w), w / 2, e, f, d));
  } else {
    link->specs.push_back(Circle(cpvzero, h / 2, e, f, d));
    link->specs.push_back(Circle(cpv(w - h, 0), h / 2, e, f, d));
  }
  Centre(link->specs);
  if (body.frame_scale == -1) {
    link->mirrored = true;
    for (ShapeSpec& s : link->specs) {
      s.centre.x = -s.centre.x;
      for (cpVect& p : s.points) p.x = -p.x;
    }
  }
  if (body.fzx_gmode == "fly") link->gravityFactor = 0;
  link->categories = Callbacks::MAIN;
  Callbacks::SetCallBack(*link, &body, nullptr);
  if (Logic::PLAYER == bodyPtr) Callbacks::SetCallBack(*link, &body, nullptr, "player");
  link->rotates = body.fzx_ar;

  cpBody* pb = kinematic ? cpBodyNewKinematic() : cpBodyNew(0, 0);
  cpBodySetVelocityUpdateFunc(pb, VelocityFunc);
  cpBodySetPositionUpdateFunc(pb, PositionFunc);
  cpBodySetPosition(pb, cpv(Safe(body.x), Safe(body.y)));
  if (body.fzx_ar) cpBodySetAngle(pb, Safe(body.rotation));
  FzxLink& l = *link;
  AddLinkedBody(pb, std::move(link));
  BuildShapes(l);
  body.fzx = pb;
  if (body.fzx_velStart) {
    SetVelocity(pb, body.fzx_velStart->x, body.fzx_velStart->y);
    body.fzx_velStart.reset();
  }
}

void Fzx::RemoveBody(Body& body) {
  if (!body.fzx) return;
  if (FzxLink* link = Link(body.fzx)) link->owner.reset();
  Drop(body.fzx);
  body.fzx = nullptr;
}

void Fzx::CreateBullet(Bullet& bullet) {
  if (!space_) return;
  if (bullet.fzx) RemoveBullet(bullet);
  auto link = std::make_shared<FzxLink>();
  link->bullet = &bullet;
  link->rolling = 11;
  link->specs.push_back(Circle(cpvzero, 2, 0, 1, 2));
  const double px = bullet.x + bullet.force.x(), py = bullet.y + bullet.force.y();
  cpBody* pb = cpBodyNew(0, 0);
  cpBodySetVelocityUpdateFunc(pb, VelocityFunc);
  cpBodySetPositionUpdateFunc(pb, PositionFunc);
  cpBodySetPosition(pb, cpv(Safe(px), Safe(py)));
  FzxLink& l = *link;
  AddLinkedBody(pb, std::move(link));
  BuildShapes(l);
  bullet.fzx = pb;
  SetVelocity(pb, bullet.force.x() * 60, bullet.force.y() * 60);
}

void Fzx::RemoveBullet(Bullet& bullet) {
  if (!bullet.fzx) return;
  if (FzxLink* link = Link(bullet.fzx)) link->bullet = nullptr;
  Drop(bullet.fzx);
  bullet.fzx = nullptr;
}

void Fzx::Drop(cpBody* body) {
  auto it = Links().find(body);
  if (it == Links().end()) return;
  FzxLinkPtr link = it->second;  // events of the step may still hold it
  for (cpShape* shape : link->shapes) {
    if (cpShapeGetSpace(shape)) cpSpaceRemoveShape(space_, shape);
    cpShapeFree(shape);
  }
  link->shapes.clear();
  if (cpBodyGetSpace(body)) cpSpaceRemoveBody(space_, body);
  if (auto d = std::find(Dynamic().begin(), Dynamic().end(), body); d != Dynamic().end()) {
    *d = Dynamic().back();
    Dynamic().pop_back();
  }
  cpBodyFree(body);
  link->body = nullptr;
  if (BodyPtr owner = link->owner.lock(); owner && owner->fzx == body) owner->fzx = nullptr;
  if (world::MapBitPtr cell = link->cell.lock(); cell && cell->fBody == body) cell->fBody = nullptr;
  if (link->bullet && link->bullet->fzx == body) link->bullet->fzx = nullptr;
  Links().erase(body);
}

std::vector<cpBody*> Fzx::BulletDot(double x, double y) {
  std::vector<cpBody*> out;
  if (!space_) return out;
  cpSpacePointQuery(
      space_, cpv(Safe(x), Safe(y)), 0, CP_SHAPE_FILTER_ALL,
      [](cpShape* shape, cpVect, cpFloat, cpVect, void* data) {
        Collect(*static_cast<std::vector<cpBody*>*>(data), shape);
      },
      &out);
  return out;
}

std::vector<cpBody*> Fzx::GetInRect(const Rectangle& r) {
  if (!space_) return {};
  const double x = Safe(r.x), y = Safe(r.y);
  const double w = std::max(Safe(r.width), 0.01), h = std::max(Safe(r.height), 0.01);
  cpShape* q = cpBoxShapeNew2(QueryBody(), cpBBNew(x, y, x + w, y + h), 0);
  std::vector<cpBody*> out = ShapeQuery(q);
  cpShapeFree(q);
  return out;
}

std::vector<BodyPtr> Fzx::GameBodysInRect(const Rectangle& r) {
  std::vector<BodyPtr> out;
  for (cpBody* b : GetInRect(r))
    if (BodyPtr body = GameBody(b)) out.push_back(std::move(body));
  return out;
}

std::vector<cpBody*> Fzx::BlowRange(double x, double y, double radius) {
  if (!space_) return {};
  cpShape* q = cpCircleShapeNew(QueryBody(), std::max(Safe(radius), 0.01), cpv(Safe(x), Safe(y)));
  std::vector<cpBody*> out = ShapeQuery(q);
  cpShapeFree(q);
  return out;
}

void Fzx::Ambience(Body& body) {
  if (!body.fzx) return;
  const Rectangle b = Bounds(body.fzx);
  body.land_solid = GetInRect({b.x, b.y + b.height / 2, b.width, b.height / 2 + 1}).size() > 1;
}

bool Fzx::FlyAmbience(const Body& body) {
  if (!body.fzx) return true;
  const Rectangle b = Bounds(body.fzx);
  for (cpBody* other :
       GetInRect({b.x - body.width / 2, b.y - body.height / 2, 2 * body.width, 2 * body.height}))
    if (other != body.fzx) return false;
  return true;
}

void Fzx::ApplyImpulse(cpBody* body, double strength) {
  if (!body) return;
  ApplyImpulse(body, strength, cpBodyGetAngle(body));
}

void Fzx::ApplyImpulse(cpBody* body, double strength, double angle) {
  if (!body) return;
  const cpVect v = cpBodyGetVelocity(body);
  SetVelocity(body, v.x + std::cos(angle) * strength * 30, v.y + std::sin(angle) * strength * 30);
}

void Fzx::Face(cpBody* body, int facing) {
  FzxLink* link = Link(body);
  if (!link || link->mirrored == (facing == -1)) return;
  link->mirrored = facing == -1;
  for (ShapeSpec& s : link->specs) {
    s.centre.x = -s.centre.x;
    for (cpVect& p : s.points) p.x = -p.x;
  }
  const double moment = cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC ? cpBodyGetMoment(body) : 0;
  const cpVect v = cpBodyGetVelocity(body);
  const double w = cpBodyGetAngularVelocity(body);
  BuildShapes(*link);
  if (link->rotates && moment > 0) cpBodySetMoment(body, moment);
  cpBodySetVelocity(body, v);
  cpBodySetAngularVelocity(body, w);
}

Rectangle Fzx::Bounds(const cpBody* body) {
  const FzxLink* link = Link(body);
  if (!link || link->shapes.empty()) {
    const cpVect p = body ? cpBodyGetPosition(body) : cpvzero;
    return {p.x, p.y, 0, 0};
  }
  cpBB bb = cpShapeCacheBB(link->shapes.front());
  for (size_t i = 1; i < link->shapes.size(); ++i) bb = cpBBMerge(bb, cpShapeCacheBB(link->shapes[i]));
  return {bb.l, bb.b, bb.r - bb.l, bb.t - bb.b};
}

void Fzx::SetVelocity(cpBody* body, double vx, double vy) {
  if (!body) return;
  cpVect v = cpv(Safe(vx), Safe(vy));
  const double speed = cpvlength(v);
  if (speed > kMaxSpeed) v = cpvmult(v, kMaxSpeed / speed);
  cpBodySetVelocity(body, v);
}

void Fzx::SetPosition(cpBody* body, double x, double y) {
  if (!body) return;
  const cpVect old = cpBodyGetPosition(body);
  cpBodySetPosition(body, cpv(std::isfinite(x) ? x : old.x, std::isfinite(y) ? y : old.y));
  if (cpBodyGetType(body) == CP_BODY_TYPE_STATIC && space_) cpSpaceReindexShapesForBody(space_, body);
}

bool Fzx::IsKinematic(const cpBody* body) {
  return body && cpBodyGetType(const_cast<cpBody*>(body)) == CP_BODY_TYPE_KINEMATIC;
}

double Fzx::GravityMass(const cpBody* body) {
  const FzxLink* link = Link(body);
  return link ? link->gravityMass : 0;
}

void Fzx::Reset() {
  Clean();
  g = cpvzero;
  Callbacks::Reset();
}

}  // namespace game
