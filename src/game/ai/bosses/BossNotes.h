#pragma once
// The boss behaviours note a body whose `iq` names none of them once per body name and level.
#include <string>

namespace game {

void NoteUnknownBoss(const std::string& bodyName, int iq);
void ResetBossNotes();

}  // namespace game
