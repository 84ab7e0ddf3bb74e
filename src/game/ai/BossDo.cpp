/*
 * Looks up the body's iq in a fixed table and calls the function found there. That function builds
 * the matching boss class as a temporary, whose constructor does the work. An iq missing from the
 * table is passed to NoteUnknownBoss.
 */
#include "game/ai/BossDo.h"

#include <functional>
#include <map>

#include "game/Body.h"
#include "game/ai/bosses/BigGun5000.h"
#include "game/ai/bosses/Boss3000wall.h"
#include "game/ai/bosses/Boss3050wallGun.h"
#include "game/ai/bosses/Boss4000heli.h"
#include "game/ai/bosses/BossNotes.h"
#include "game/ai/bosses/PathBoss2000.h"
#include "game/ai/bosses/RailBoss1000.h"
#include "game/ai/bosses/Replicatore.h"

namespace game {
namespace {

template <class B>
void Run(Body& body) {
  // The braces matter: with parentheses this would be read as declaring a variable named body.
  B{body};
}

const std::map<int, void (*)(Body&)>& Table() {
  // Built once, on the first call, then shared by all bosses.
  static const std::map<int, void (*)(Body&)> table = {
      {1000, Run<RailBoss1000>},    {2000, Run<PathBoss2000>}, {3000, Run<Boss3000wall>},
      {3050, Run<Boss3050wallGun>}, {4000, Run<Boss4000heli>}, {5000, Run<BigGun5000>},
      {6000, Run<Replicatore>},
  };
  return table;
}

}  // namespace

// The boss behaviour of the body's `iq`; any other does nothing.
BossDo::BossDo(Body& body) {
  const auto& table = Table();
  if (auto it = table.find(body.iq); it != table.end())
    it->second(body);
  else
    NoteUnknownBoss(body.name, body.iq);
}

}  // namespace game
