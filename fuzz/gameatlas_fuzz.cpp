// The game atlas builder over body-model movies and a custom hero: the shipped bodies' movie, the
// custom heroes' movie and one hero's model, variant and items (the items come from user files),
// cut at "%%" lines. Every scene of the first movie gets a body of its model; the builder reads
// their markers, turns and dresses their parts, and packs and composes the sheet.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/Display.h"
#include "engine/Movie.h"
#include "game/Fx.h"
#include "game/Weapon.h"
#include "game/atlas/FlashSprite.h"
#include "game/bodys/BodyMaker.h"
#include "game/fx/FxChipper.h"

namespace {

// Movies whose frames stay small, so that a body's hundred pictures a kind stay quick.
bool Small(engine::Movie& movie) {
  long frames = 0;
  for (int s = 0; s < movie.NumScenes(); ++s)
    for (int f = 1; f <= movie.SceneFrameCount(s); ++f) {
      if (++frames > 400) return false;
      movie.GotoFrameNumber(f, s);
      engine::Rect b = movie.LocalBounds();
      if (!std::isfinite(b.width) || !std::isfinite(b.height) || b.width > 128 || b.height > 128)
        return false;
      for (int i = 0; i < movie.NumChildren(); ++i)
        if (const engine::MovieClipNode* c = movie.ChildAt(i)->AsClip(); c && c->SceneFrameCount(0) > 200)
          return false;
    }
  movie.GotoFrameNumber(1, 0);
  return true;
}

std::shared_ptr<engine::Movie> Read(const std::string& text) {
  auto movie = engine::ParseMovie(text, "", "fuzz");
  return movie && Small(*movie) ? movie : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts = fuzzsupport::SplitInput(data, size, 3);
  parts.resize(3);
  game::AtlasSources sources;
  if (auto shipped = Read(parts[0])) sources.models["bodymodels"] = shipped;
  if (auto custom = Read(parts[1])) sources.models["playermodel"] = custom;

  // The hero: model, variant, head, body, legs, weapon item, weapon, skin colour, one a line.
  std::istringstream lines(parts[2]);
  std::string field[8];
  for (std::string& f : field) std::getline(lines, f);
  auto number = [](const std::string& text) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 0);
    return end == text.c_str() ? 1L : v;
  };
  auto fists = std::make_shared<game::Weapon>();
  fists->name = "fists";
  fists->type = "kick";
  game::Weapon::List["fists"] = fists;

  if (auto it = sources.models.find("bodymodels"); it != sources.models.end())
    for (int s = 0; s < it->second->NumScenes() && s < 8; ++s) {
      auto body = std::make_shared<game::Body>();
      body->name = "b" + std::to_string(s);
      body->model = it->second->SceneName(s);
      body->sprite = "b-" + body->model + "-" + body->name;
      body->mframe = static_cast<int32_t>(number(field[1]));
      body->boss = s % 2 == 1;
      body->width = 10;
      body->height = 20;
      game::BodyMaker::list[body->name] = body;
    }
  auto hero = std::make_shared<game::Body>();
  hero->name = "hero";
  hero->my = true;
  hero->model = field[0].empty() ? "player" : field[0];
  hero->sprite = "b-" + hero->model + "-hero";
  hero->mframe = static_cast<int32_t>(number(field[1]));
  hero->myHead = field[2];
  hero->myBody = field[3];
  hero->myLegs = field[4];
  hero->myWeapon = field[5];
  hero->weapon_name = field[6];
  hero->mySkin = static_cast<uint32_t>(number(field[7]));
  hero->width = 10;
  hero->height = 20;
  game::BodyMaker::list["hero"] = hero;

  {
    game::FlashSprite sheet(true, sources);
    sheet.bitmapdata();
    sheet.aXML();
    sheet.MakeTextureAtlas();
  }
  game::BodyMaker::Clean();
  game::Weapon::Reset();
  game::Fx::Reset();
  game::FxChipper::Reset();
  return 0;
}
