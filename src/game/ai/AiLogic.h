#pragma once
// The per-frame choice of a thinking body's behaviour, from its burning state, team, model and
// weapon: the first row of one table that matches. The body pass calls it for a body with a
// behaviour that is no machine, has an `iq` above 0 and is not stunned; the movement step then
// turns the pad it leaves into motion and shots.
#include <string>

#include "game/Body.h"

namespace game {

class AiLogic {
 public:
  static void AiFrame(const BodyPtr& body);

  // The row of the table a body gets now (1 to 14) and its behaviour's name ("panic",
  // "Animals", ..., "none", "Civilians").
  static int Choose(const Body& body);
  static const char* RowName(int row);

  // A burning body runs from walls, else to a side picked at random, and keeps it.
  static void Panic(Body& body);

  // Sets the body pass's behaviour hook and forgets the bodies traced so far: at level start.
  static void Install();
  static void Reset();

  // A value of a body's file that no behaviour knows (an `iq`, a model): one trace line
  // "[AI <what> UNKNOWN name: value]" per body name per level, and nothing else.
  static void Unknown(const Body& body, const std::string& what, const std::string& value);
};

}  // namespace game
