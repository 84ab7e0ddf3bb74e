/*
 * Plays the effects of bodies by filling an AsFx::Place from the body's position and size, or by
 * calling FxChipper and LaserFx directly for bursts and rays that are fixed here. Particle counts
 * come from the body's area, cut to whole numbers. Step and death effects depend on data fields of
 * the tile or body.
 */
#include "game/fx/FxBody.h"

#include <cmath>

#include "game/fx/AsFx.h"
#include "game/fx/FxBit.h"
#include "game/fx/FxChipper.h"
#include "game/fx/LaserFx.h"
#include "game/logic/Logic.h"
#include "shell/Rnd.h"
#include "shell/Stereo.h"
#include "world/Map.h"

namespace game {

namespace {

// A body's x and y are its centre, so the corner lies half a size up and left.
Rectangle Box(const Body& body) {
  return {body.x - body.width / 2, body.y - body.height / 2, body.width, body.height};
}

}  // namespace

void FxBody::BulletHitBody(const Body& body, const Bullet& bullet) {
  AsFx::Place place;
  place.at = {bullet.x, bullet.y};
  place.count = static_cast<int>(std::ceil(bullet.force.power));
  place.hit = bullet.force;
  place.sprite = {bullet.x, bullet.y};
  place.scaleX = -FacingOf(bullet);
  place.empty = "ops";
  AsFx::Play(body.fx_hit, place);
}

void FxBody::BodyKill(const Body& body) {
  if (body.fx_on_death == "$HUMANPOP") {
    // AsFx::Play would merely note this cue as bad, so it must be caught before that call.
    UnicDeath(body);
  } else {
    AsFx::Place place;
    place.rect = Box(body);
    place.count = static_cast<int>(body.width * body.height / 3);
    place.sprite = {body.x, body.y};
    AsFx::Play(body.fx_on_death, place);
  }
  if (body.body_in_fire > 0) AsFx::AddSpriteFx("blow_middle", body.x, body.y);
}

void FxBody::UnicDeath(const Body& body) {
  // Both bursts use this count: a 20 by 40 body throws 80 particles from its own hit cue and 80 of
  // flesh. A hit cue that is not a burst adds none.
  const int count = static_cast<int>(body.width * body.height / 10);
  FxChipper::PlaceChipSharp(body.fx_hit, std::nullopt, Box(body), count);
  FxChipper::PlaceChipSharp("#FLSH_flesh-org", std::nullopt, Box(body), count);
}

void FxBody::BodyMove(const Body& body) {
  // The empty test comes first, so bodies without a moving effect use up no random number.
  if (body.fx_move.empty() || shell::Rnd() >= 0.5) return;
  AsFx::Place place;
  // A marker fixes the point relative to the body, with its x scaled by frame_scale; without one
  // the point is random within the box.
  if (const auto& marker = body.static_additional ? body.static_additional->fx1 : std::nullopt) {
    place.at = {body.x + marker->x * body.frame_scale, body.y + marker->y};
  } else {
    const Rectangle r = Box(body);
    place.at = {r.x + shell::Rnd() * r.width, r.y + shell::Rnd() * r.height};
  }
  place.sprite = place.at;
  AsFx::Play(body.fx_move, place);
}

void FxBody::BitStep(double x, double feetY, double scaleX) {
  // The probe lies one unit below the feet: feet at 160 look at 161, inside the row whose top is
  // 160.
  const world::MapBitPtr& cell = world::Map::GetChekMapBit(x, feetY + 1);
  if (!cell) return;
  const double top = cell->y * 16.0;
  AsFx::Place place;
  place.at = {x, top};
  place.sprite = {x, top};
  // Just the sign is kept, so a body's own scale does not stretch the step effect.
  place.scaleX = scaleX < 0 ? -1 : 1;
  AsFx::Play(cell->bit->fx_on_step, place);
  ::Stereo::Step(*cell, x, top);
}

void FxBody::Birth(const Body& body) {
  FxChipper::PlaceChipSharp("#FLY_magic", std::nullopt, Box(body),
                            static_cast<int>(body.width * body.height / 5));
  LaserFx::FxRay({body.x, body.y - Logic::live_rec.height}, {body.x, body.y}, "zeuslaser", "zeuspoint");
}

}  // namespace game
