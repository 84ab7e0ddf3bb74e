/*
 * Works in two phases told apart by stringA: the first run looks for a body close above and stores
 * its name and spot, later runs count fn_timer down and create a body of that name. Since only the
 * name is kept, the copying does not depend on the first body staying.
 */
#include "game/ai/bosses/Replicatore.h"

#include <cmath>
#include <memory>

#include "game/fx/AsFx.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"

namespace game {

Replicatore::Replicatore(Body& b) {
  if (!b.additional) b.additional = std::make_shared<AdditionalBodyData>();
  AdditionalBodyData& a = *b.additional;
  if (!a.stringA) {
    for (const BodyPtr& other : Logic::BODYS) {
      if (other.get() == &b) continue;
      if (std::fabs(other->x - b.x) < b.width / 2 && other->y < b.y && b.y - other->y < 40) {
        a.stringA = other->name;
        a.pointT = Point{b.x, other->y};
        // With speed 3 the next two runs only count, and the third creates the copy.
        b.fn_timer = static_cast<int32_t>(b.speed);
        return;
      }
    }
    // NoteUnknownBoss passes over this value, so the body is not traced as unknown.
    b.iq = 1;  // no boss behaviour any more
    b.live = false;
    return;
  }
  if (b.fn_timer > 0) --b.fn_timer;
  if (b.fn_timer > 0) return;
  b.live = false;
  const Point at = a.pointT.value_or(Point{b.x, b.y});
  LogicBodys::CreateBody(*a.stringA, at.x, at.y, true);
  AsFx::AddSpriteFx("zeuspoint", at.x, at.y);
  b.fn_timer = static_cast<int32_t>(b.speed);
}

}  // namespace game
