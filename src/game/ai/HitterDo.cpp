#include "game/ai/HitterDo.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "game/ai/AiTools.h"
#include "game/ai/Elevator.h"
#include "game/fzx/Fzx.h"
#include "world/Map.h"

namespace game {
namespace {

bool Same(const Point& a, const Point& b) {
  return a.x == b.x && a.y == b.y;
}

// A rest in whole frames from a number of the body's file (not a number rests for none).
int32_t Frames(double v) {
  if (!(v > 0)) return 0;
  return v >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(v);
}

}  // namespace

HitterDo::HitterDo(const BodyPtr& body) {
  Body& b = *body;
  if (!b.additional) b.additional = std::make_shared<AdditionalBodyData>();
  switch (b.iq) {
    case 2000:
      Elevator{body};
      ai::SetAngle(b, ai::Angle(b) + b.jump_power / 50 * b.frame_scale);
      break;
    case 5000:
      Piston(b);
      break;
    default:
      b.active = false;
      b.land_solid = true;
      ai::SetAngle(b, ai::Angle(b) + b.speed / 50 * b.frame_scale);
      break;
  }
}

void HitterDo::Piston(Body& b) {
  AdditionalBodyData& a = *b.additional;
  if (!a.servpoint) {
    b.frame_scale = 1;
    a.hitterready = false;
    const Point home{b.x, b.y};
    b.target_point = home;
    // The eight cells around, clockwise from the one above: up, right, down, left are 0, 2, 4, 6.
    const std::vector<world::MapBitPtr> around = world::Map::GetNineGrid(b.x, b.y);
    constexpr double pi = std::numbers::pi;
    const struct {
      int at;
      double turn;
    } sides[] = {{0, 0.5 * pi}, {2, pi}, {4, 1.5 * pi}, {6, NAN}};
    for (const auto& side : sides) {
      const world::MapBitPtr& base = around[static_cast<size_t>(side.at)];
      if (!ai::SolidCell(base)) continue;
      a.servpoint = Point{base->x * 16.0 + 8, base->y * 16.0 + 8};
      ai::PlaceAt(b, *a.servpoint);
      ai::SetAngle(b, std::isnan(side.turn) ? b.rotation : side.turn);
      b.fn_onframe.clear();
      a.pointT = home;
      Fzx::SetVelocity(b.fzx, 0, 0);
      return;
    }
    b.iq = 0;  // no wall: a still blade, always ready
    a.hitterready = true;
    return;
  }

  if (!b.target_point) b.target_point = ai::Position(b);
  if (b.fn_timer <= 0) {
    b.live = true;
    a.hitterready = true;
    const Point goal = a.pointT.value_or(*b.target_point), p = ai::Position(b);
    cpVect v = ai::Velocity(b);
    if (v.x == 0 && v.y == 0) {
      Fzx::SetVelocity(b.fzx, (goal.x - p.x) / 60 * b.speed, (goal.y - p.y) / 60 * b.speed);
      v = ai::Velocity(b);
    }
    const double rx = goal.x - p.x, ry = goal.y - p.y;
    // Within a pixel, or past it: a fast stroke may step over the pixel around its goal.
    if ((std::fabs(rx) < 1 && std::fabs(ry) < 1) || rx * v.x + ry * v.y < 0) {
      Fzx::SetVelocity(b.fzx, 0, 0);
      ai::PlaceAt(b, goal);
      a.pointT = Same(goal, *b.target_point) ? *a.servpoint : *b.target_point;
      b.fn_timer = Frames(b.jump_power);
    }
  } else {
    b.fn_timer -= 1;
    a.hitterready = false;
    b.live = false;
    Fzx::SetVelocity(b.fzx, 0, 0);
  }
  if (!world::Map::GetChekMapBit(a.servpoint->x, a.servpoint->y)) b.health = 0;
}

}  // namespace game
