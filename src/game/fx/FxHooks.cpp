/*
 * Fills the hooks of GameHooks with small lambdas that forward to the effect, sound, coin and
 * particle classes, so the rules can call them without including those classes. The lambdas
 * capture nothing, so installing again just replaces them with the same behaviour. Cell hooks
 * ignore a null cell, while body hooks dereference their pointer and need a real body.
 */
#include "game/fx/FxHooks.h"

#include <numbers>

#include "game/fx/AsFx.h"
#include "game/fx/FxBit.h"
#include "game/fx/FxBody.h"
#include "game/fx/FxChipper.h"
#include "game/fx/LaserFx.h"
#include "game/logic/GameHooks.h"
#include "game/logic/LogicCoins.h"
#include "game/logic/LogicParticle.h"
#include "shell/Stereo.h"
#include "world/Map.h"

namespace game {

void InstallFxHooks() {
  using H = GameHooks;
  // One position serves both forms of the cue. With no hit force and no fallback, particles
  // scatter and an empty cue plays nothing.
  H::showFx = [](const std::string& cue, double x, double y) {
    AsFx::Place place;
    place.at = place.sprite = {x, y};
    AsFx::Play(cue, place);
  };
  H::moveFx = [](const BodyPtr& body) { FxBody::BodyMove(*body); };
  H::deathFx = [](const BodyPtr& body) { FxBody::BodyKill(*body); };
  H::birthFx = [](const BodyPtr& body) { FxBody::Birth(*body); };
  H::deathSound = [](const BodyPtr& body) { ::Stereo::BodyDeath(*body); };
  H::sound = [](const std::string& name, double x, double y, double volume) {
    ::Stereo::CustomHit(name, x, y, volume);
  };
  H::soundFrame = [] { ::Stereo::SoundFrame(); };
  // A ray from `length` above the point down to it.
  H::ray = [](double x, double y, double length, const std::string& ray, const std::string& end) {
    // Smaller y is higher, so subtracting the length starts the ray above the point.
    LaserFx::FxRay({x, y - length}, {x, y}, ray, end);
  };
  H::bitDeathFx = [](const world::MapBitPtr& cell) {
    if (cell) FxBit::Death(*cell);
  };
  H::showFxTurned = [](const std::string& cue, double x, double y, double degrees, int facing) {
    AsFx::Place place;
    place.at = place.sprite = {x, y};
    place.scaleX = facing < 0 ? -1 : 1;
    // Callers give degrees but AddSpriteFx takes radians: 90 becomes about 1.571.
    place.rotation = degrees * std::numbers::pi / 180;
    // A shot effect is always a sprite, whatever its first letter.
    AsFx::AddSpriteFx(cue, x, y, place.scaleX, 1, place.rotation);
  };
  H::throwParticle = [](const std::string& cue, double x, double y, double heading, double power) {
    // The particle kind decides whether heading and power count: blood and chips use them, the
    // other kinds choose their own force.
    FxChipper::PlaceChipSharp(cue, Point{x, y}, std::nullopt, 1, Force(heading, power));
  };
  H::bulletHitCellFx = [](const Bullet& bullet, const world::MapBitPtr& cell) {
    if (cell) FxBit::BulletHit(bullet, *cell);
  };
  H::bulletHitBodyFx = [](const Bullet& bullet, const BodyPtr& body) {
    FxBody::BulletHitBody(*body, bullet);
  };
  H::shotSound = [](const std::string& smodel, double x, double y) { ::Stereo::ShootModel(smodel, x, y); };
  H::bodyHitSound = [](const BodyPtr& body) { ::Stereo::BodyHit(*body); };
  H::bitHitSound = [](const world::MapBitPtr& cell) {
    // The sound comes from the middle of the cell: column 3 gives 3 * 16 + 8 = 56.
    if (cell) ::Stereo::BitHit(*cell, cell->x * 16.0 + 8, cell->y * 16.0 + 8);
  };
  H::addCoin = [](double x, double y, int value) { LogicCoins::AddCoin(x, y, "", value); };
  H::coinsFrame = [] { LogicCoins::Frame(); };
  H::particlesFrame = [] { LogicParticle::Frame(); };
  // Coins go together with particles. The picture sets of FxChipper are left alone, since
  // FxChipper::Set clears those.
  H::resetParticles = [] {
    LogicCoins::Clear();
    LogicParticle::Set();
  };
}

}  // namespace game
