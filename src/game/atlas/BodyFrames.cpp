/*
 * Draws the pictures of effects, bodies, particles and bullets into the sheet and stores what it
 * measures in the shared templates of Fx, BodyMaker and Weapon. The constructor runs the four
 * groups in a fixed order, because the packer gives out room in the order of the calls. Each group
 * asks the sheet for its movie and places nothing when there is none, so one absent movie does not
 * stop the others.
 */
#include "game/atlas/BodyFrames.h"

#include <set>

#include "engine/Trace.h"
#include "game/Fx.h"
#include "game/Weapon.h"
#include "game/atlas/BodyFromModel.h"
#include "game/atlas/FlashSprite.h"
#include "game/atlas/MovieMarkers.h"
#include "game/bodys/BodyMaker.h"
#include "game/fx/FxChipper.h"

namespace game {

BodyFrames::BodyFrames(FlashSprite& sheet) {
  EffectFrames(sheet);
  for (auto& [name, body] : BodyMaker::list)
    if (body) BodyFromModel(sheet, *body);
  ParticleFrames(sheet);
  BulletFrames(sheet);
}

void BodyFrames::EffectFrames(FlashSprite& sheet) {
  if (Fx::list.empty()) return;
  engine::Movie* movie = sheet.Model("fx");
  if (!movie) return;
  // An effect without a scene of its own name is noted and keeps the size and pivot it had.
  for (auto& [name, fx] : Fx::list) {
    if (!fx) continue;
    if (!movie->GotoFrameNumber(1, name)) {
      sheet.Missing("fx: scene " + name);
      continue;
    }
    // The size and pivot come from frame 1 alone and hold for the whole effect.
    atlas::CanvasSize size = atlas::SizeOf(*movie);
    fx->w = size.w;
    fx->h = size.h;
    Point centre;
    if (atlas::ReadMarker(*movie, "center", centre)) {
      fx->pX = centre.x;
      fx->pY = centre.y;
    } else {
      fx->pX = size.w / 2.0;
      fx->pY = size.h / 2.0;
    }
    const int scene = movie->CurrentScene();
    const int count = movie->SceneFrameCount(scene);
    // Movie frames count from 1 and names from 00, so frame 1 becomes "_00" and the limit of 100
    // frames ends at "_99".
    for (int f = 1; f <= count && f <= BodyFromModel::kMaxFrames; ++f) {
      movie->GotoFrameNumber(f, scene);
      sheet.Place(movie->Draw(), "fx_" + name + "_" + atlas::TwoDigits(f - 1));
    }
  }
}

void BodyFrames::ParticleFrames(FlashSprite& sheet) {
  engine::Movie* movie = sheet.Model("particals");
  if (!movie) return;
  for (int scene = 0; scene < movie->NumScenes(); ++scene) {
    const std::string& name = movie->SceneName(scene);
    const int count = movie->SceneFrameCount(scene);
    for (int f = 1; f <= count; ++f) {
      // Called for each frame, not once a scene: a scene of three frames passes its name three
      // times.
      FxChipper::AddParticalType(name);
      movie->GotoFrameNumber(f, scene);
      // A single frame is named without a number; three frames get the endings 1, 2 and 3,
      // unpadded and counted from one.
      sheet.Place(movie->Draw(), count == 1 ? "pt_" + name : "pt_" + name + std::to_string(f));
    }
  }
}

void BodyFrames::BulletFrames(FlashSprite& sheet) {
  engine::Movie* movie = nullptr;
  std::set<std::string> placed;
  for (auto& [name, weapon] : Weapon::List) {
    if (!weapon || weapon->bullet_sprite.empty() || weapon->type == "kick") continue;
    // The movie is fetched at the first weapon that needs it, so a list without bullet sprites
    // does not report it missing.
    if (!movie && !(movie = sheet.Model("bullets"))) return;
    const std::string& sprite = weapon->bullet_sprite;
    if (!movie->GotoFrameNumber(1, sprite)) {
      engine::Trace("[Bullet DNE: " + sprite + "]");
      if (!movie->GotoFrameNumber(1, "basic")) {
        sheet.Missing("bullets: scene basic");
        continue;
      }
    }
    Point pivot;
    if (atlas::ReadMarker(*movie, "pxpy", pivot)) {
      weapon->pX = pivot.x;
      weapon->pY = pivot.y;
    } else {
      sheet.Missing("bullets: marker pxpy of " + movie->CurrentSceneName());
    }
    // Weapons may share a sprite: each has its pivot set above, but the pictures are placed once.
    if (!placed.insert(sprite).second) continue;
    const int scene = movie->CurrentScene();
    const int count = movie->SceneFrameCount(scene);
    for (int f = 1; f <= count && f <= BodyFromModel::kMaxFrames; ++f) {
      movie->GotoFrameNumber(f, scene);
      sheet.Place(movie->Draw(), "bl_" + sprite + "_" + atlas::TwoDigits(f - 1));
    }
  }
}

}  // namespace game
