#include "game/ai/bosses/BossNotes.h"

#include <set>

#include "engine/Trace.h"

namespace game {
namespace {

std::set<std::string>& Noted() {
  static std::set<std::string> noted;
  return noted;
}

}  // namespace

void NoteUnknownBoss(const std::string& bodyName, int iq) {
  if (iq == 1) return;  // the model's own value, and a replicator that found nothing: no behaviour
  if (Noted().insert(bodyName).second)
    engine::Trace("[BOSS IQ DNE " + std::to_string(iq) + " " + bodyName + "]");
}

void ResetBossNotes() {
  Noted().clear();
}

}  // namespace game
