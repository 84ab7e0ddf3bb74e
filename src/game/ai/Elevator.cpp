#include "game/ai/Elevator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Trace.h"
#include "game/ai/AiTools.h"
#include "game/fzx/Fzx.h"
#include "game/logic/Mover.h"
#include "world/Map.h"
#include "world/MapSettings.h"

namespace game {
namespace {

constexpr std::string_view kMarker = "bblogic-elv";

void StopForGood(Body& b) {
  b.live = false;
  b.iq = 0;
  b.ai = false;
}

void Lost(Body& b) {
  StopForGood(b);
  engine::Trace("[LIFT CANT FINDE CELL]");
}

}  // namespace

bool Elevator::IsMarker(const world::MapBit* cell) {
  return cell && cell->bit && cell->bit->logic && std::string_view(cell->bit->name).starts_with(kMarker);
}

Elevator::Elevator(const BodyPtr& body) {
  Body& b = *body;
  if (!b.jumpButtonDown) {
    if (!b.fzx) Fzx::CreateBody(body);
    b.move_down = true;
    b.jumpButtonDown = true;
    b.live = true;
    b.fireButtonDown = false;
  }
  if (!b.target_point)
    Scan(b);
  else
    Arrive(b);
}

void Elevator::Scan(Body& b) {
  const world::MapBitPtr& here = world::Map::GetChekMapBit(b.x, b.y);
  if (IsMarker(here.get())) {
    const std::string& name = here->bit->name;
    if (name == "bblogic-elvstop") return StopForGood(b);
    if (name == "bblogic-elvdown") b.move_down = true;
    if (name == "bblogic-elvup") b.move_up = true;
    if (name == "bblogic-elvleft") b.move_left = true;
    if (name == "bblogic-elvright") b.move_rigth = true;
  }
  const int dx = b.move_rigth ? 1 : b.move_left ? -1 : 0;
  const int dy = b.move_up ? -1 : b.move_down ? 1 : 0;
  Mover::MoveEnd(b);
  // Standing on no marker after its first frame, a traveller has no direction: its scan would
  // never move on.
  if (dx == 0 && dy == 0) return Lost(b);

  const int z = world::MapSettings::CHEK_LAYER;
  const world::RealPoint lo = world::Map::POINT_MIN, hi = world::Map::POINT_MAX;
  // The scan ends once it is past the collision layer's side it moves toward (it may start
  // outside the layer and move into it).
  auto past = [&](double cx, double cy) {
    return (dx < 0 && cx < lo.x) || (dx > 0 && cx > hi.x) || (dy < 0 && cy < lo.y) || (dy > 0 && cy > hi.y);
  };
  double cx = std::floor(b.x / 16), cy = std::floor(b.y / 16);
  // Off the layer on an axis it does not move along, it never meets a marker; far outside it on
  // one it moves along, the empty stretch is skipped.
  if ((dx == 0 && (cx < lo.x || cx > hi.x)) || (dy == 0 && (cy < lo.y || cy > hi.y))) return Lost(b);
  auto before = [](double c, int d, double l, double h) {
    return d > 0 && c < l ? l - c : d < 0 && c > h ? c - h : 0.0;
  };
  const double skip = std::max(before(cx, dx, lo.x, hi.x), before(cy, dy, lo.y, hi.y)) - 1;
  if (skip > 0) {
    cx += dx * skip;
    cy += dy * skip;
  }
  for (;;) {
    cx += dx;
    cy += dy;
    if (past(cx, cy)) return Lost(b);
    const world::MapBitPtr& cell = world::Map::GetMapBit(static_cast<int>(cx), static_cast<int>(cy), z);
    if (!IsMarker(cell.get())) continue;
    const Point target{cx * 16 + 8, cy * 16 + 8};
    if (!b.fireButtonDown) {
      // Not yet on its track: it is put on the first marker at once.
      ai::PlaceAt(b, target);
      b.fireButtonDown = true;
      b.target_point.reset();
      Fzx::SetVelocity(b.fzx, 0, 0);
      return;
    }
    b.target_point = target;
    double vx = 0, vy = 0;
    if (target.y != b.y)
      vy = target.y > b.y ? b.speed : -b.speed;
    else if (target.x != b.x)
      vx = target.x > b.x ? b.speed : -b.speed;
    Fzx::SetVelocity(b.fzx, vx, vy);
    return;
  }
}

void Elevator::Arrive(Body& b) {
  const Point t = *b.target_point, p = ai::Position(b);
  const cpVect v = ai::Velocity(b);
  const double rx = t.x - p.x, ry = t.y - p.y;
  // Within a pixel, or past it: a fast traveller may step over the pixel around its stop.
  if ((std::fabs(rx) < 1 && std::fabs(ry) < 1) || rx * v.x + ry * v.y < 0) {
    Fzx::SetVelocity(b.fzx, 0, 0);
    ai::PlaceAt(b, t);
    b.target_point.reset();
  }
}

}  // namespace game
