/*
 * Runs the reading steps of a level in order, then pumps engine frames until the loader's callback
 * sets `done`. The settings come first because their preset heroes replace the caller's team, and
 * that team feeds the body use list that BodyMaker receives.
 */
#include "game/stage/LevelContent.h"

#include "engine/Engine.h"
#include "game/Documents.h"
#include "game/Fx.h"
#include "game/Weapon.h"
#include "game/bodys/BodyMaker.h"
#include "world/Bits.h"
#include "world/MapBitsReader.h"
#include "world/MapBodyAnalyser.h"
#include "world/MapSettings.h"

namespace game {

std::unique_ptr<world::Load> LoadLevelContent(const std::string& season, int episode,
                                              const std::vector<std::string>& heroes, bool wholeCatalogue) {
  bool done = false;
  auto load = std::make_unique<world::Load>([&done] { done = true; }, season, episode, "");
  // Stands in for a missing map, so the readers still get a document, one without nodes.
  const pugi::xml_document empty;
  const pugi::xml_document& map = load->_mapXML ? *load->_mapXML : empty;
  world::MapSettings::ReadMapSettings(map);
  std::vector<std::string> team = world::MapSettings::PRESETTEDHEROES.value_or(heroes);
  world::Bits::GetAllBits(load->allbits);
  world::MapBitsReader::GetAllMapBits(map);
  world::MapBodyAnalyser::FillBodyUseList(map, team, BodyMaker::BASICBODY);
  Weapon::SetWeapon(ListOf(load->OXLGun));
  if (load->_FxXML) Fx::SetFx(*load->_FxXML);
  BodyMaker::SetBodysXML(ListOf(load->OXLbodys), KeyedOf(load->OXLmodels), !wholeCatalogue,
                         world::MapBodyAnalyser::BodyUseList);
  load->BitmapLoad();
  // Every stage of the chain reports at the next frame: a few dozen frames at most.
  for (int i = 0; i < 600 && !done && engine::Installed(); ++i) engine::Get().RunFrame();
  // Reached without `done` when 600 frames passed or no engine is installed; the unfinished load
  // is destroyed on return.
  if (!done) return nullptr;
  return load;
}

}  // namespace game
