#include "shell/RemoveCustomBody.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/NameValidator.h"
#include "shell/PlayerData.h"

namespace {
bool EraseFirst(HeroList& list, const std::string& name) {
  auto it = std::find(list.begin(), list.end(), name);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
}  // namespace

RemoveCustomBody::RemoveCustomBody(const std::string& name) {
  std::string error;
  auto path = shell::UserFilePath(GMS::FILEPATH + "MyHeroes/", name, ".xml", &error);
  if (!path) {
    engine::Trace("[HERO NOT REMOVED] " + error);
    return;
  }
  if (engine::FileExists(*path)) engine::DeleteFile(*path);

  bool changed = PlayerData::GAME_quickheroes && EraseFirst(*PlayerData::GAME_quickheroes, name);
  // The saved team is a list of its own after a map with preset heroes: the name goes there
  // too, or the next start would bring back a hero whose file is gone.
  if (PlayerData::GAME_heroes && PlayerData::GAME_heroes != PlayerData::GAME_quickheroes)
    changed = EraseFirst(*PlayerData::GAME_heroes, name) || changed;
  // The hero in play never names a hero whose file is gone: the first team member takes over.
  if (PlayerData::GAME_currentBody == name) {
    const HeroList* team =
        PlayerData::GAME_quickheroes ? PlayerData::GAME_quickheroes.get() : PlayerData::GAME_heroes.get();
    PlayerData::GAME_currentBody = team && !team->empty() ? team->front() : std::string("solder");
    changed = true;
  }
  if (changed) PlayerData::Save();
}
