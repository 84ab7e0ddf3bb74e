// The game's record files, one section of the input each: a body file, a model file (standing for
// every model the bodies name), a weapon file, the effect file, a wear file and a custom hero
// file. The catalogues are filled, every body is made, the level filter runs, and each custom
// hero, and a new one of its name, is written and must read back with the same choices.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "game/Fx.h"
#include "game/Weapon.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/HeroWear.h"
#include "game/bodys/herowear/MyBodyCreator.h"
#include "game/bodys/herowear/MyBodySave.h"
#include "shell/Rnd.h"
#include "world/XmlFiles.h"

namespace {

void Deterministic() {
  auto state = std::make_shared<uint32_t>(7);
  shell::SetRndSource([state] {
    *state = *state * 1664525u + 1013904223u;
    return (*state >> 8) / 16777216.0;
  });
}

void ResetGame() {
  game::BodyMaker::Reset();
  game::Weapon::Reset();
  game::Fx::Reset();
  game::HeroWear::Reset();
  Deterministic();
}

// A custom hero's choices read back from its own file.
void CheckSaved(const game::Body& hero) {
  world::XmlDocument doc = world::ParseXml(game::MyBodyText(hero), "custom hero");
  if (!doc) std::abort();
  game::Body back;
  world::ReadFields(back, doc->document_element().child("body"), game::BodyFields());
  if (!back.my || !back.hero || back.myHadd != hero.myHadd || back.myCanFly != hero.myCanFly ||
      back.mySkin != hero.mySkin || back.mySadd != hero.mySadd || back.myJadd != hero.myJadd ||
      back.myJumpLimit != hero.myJumpLimit || back.mySpeedLimit != hero.mySpeedLimit)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> sections = fuzzsupport::SplitInput(data, size, 6);
  sections.resize(6);
  world::XmlDocument docs[6];
  for (size_t i = 0; i < 6; ++i)
    docs[i] = sections[i].empty() ? nullptr : world::ParseXml(sections[i], "record file");
  const pugi::xml_document *bodys = docs[0].get(), *model = docs[1].get(), *weapons = docs[2].get(),
                           *fx = docs[3].get(), *wear = docs[4].get(), *hero = docs[5].get();

  ResetGame();
  game::Weapon::SetWeapon({weapons});
  if (fx) game::Fx::SetFx(*fx);
  game::Fx::GetFx("ops");
  game::Fx::GetFx("nothere");
  game::HeroWear::ReadDocuments({wear});

  game::BodyMaker::ModelDocuments models;
  for (const pugi::xml_document* doc : {bodys, hero})
    if (doc && model)
      for (pugi::xml_node body : doc->document_element().children())
        models[body.attribute("model").value()] = model;

  game::BodyMaker::SetBodysXML({bodys, hero}, models);
  std::vector<std::string> names;
  for (const auto& [name, t] : game::BodyMaker::list) {
    names.push_back(name);
    game::BodyMaker::GetBody(name, true);
    game::BodyMaker::GetBody(name, false);
    if (t->my) {
      CheckSaved(*t);
      CheckSaved(*game::MyBodyCreator(t->name, t->mySkin).b);  // a new hero of the same name
    }
  }
  game::BodyMaker::GetBody("nothere");

  names.resize(names.size() / 2);
  names.push_back("nothere");
  game::BodyMaker::SetBodysXML({bodys, hero}, models, true, names);
  for (const auto& [name, t] : game::BodyMaker::list) game::BodyMaker::GetBody(name, true);
  return 0;
}
