#include "game/fx/FxHooks.h"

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
  H::showFx = [](const std::string& spec, double x, double y) {
    AsFx::Place place;
    place.at = place.sprite = {x, y};
    AsFx::Play(spec, place);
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
    LaserFx::FxRay({x, y - length}, {x, y}, ray, end);
  };
  H::bitDeathFx = [](const world::MapBitPtr& cell) {
    if (cell) FxBit::Death(*cell);
  };
  H::addCoin = [](double x, double y, int value) { LogicCoins::AddCoin(x, y, "", value); };
  H::coinsFrame = [] { LogicCoins::Frame(); };
  H::particlesFrame = [] { LogicParticle::Frame(); };
  H::resetParticles = [] {
    LogicCoins::Clear();
    LogicParticle::Set();
  };
}

}  // namespace game
