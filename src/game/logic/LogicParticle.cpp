#include "game/logic/LogicParticle.h"

#include <memory>

#include "engine/Display.h"
#include "game/fx/FxChipper.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicMap.h"
#include "game/stage/StGame.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"

namespace game {

namespace {

bool InsideLiveZone(const Particle& p) {
  const Rectangle& r = Logic::live_rec;
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

void Gravity(Particle& p) {
  p.force = Force::AirMove(p.force);
}

void Move(Particle& p, double sx = 1) {
  const double dx = p.force.x() * p.mass;
  const double dy = p.force.y() * p.mass;
  p.x += sx * dx;
  p.y += dy;
}

}  // namespace

void LogicParticle::Set() {
  const bool low = ::PlayerData::GRAFICS == 0;
  limit_ = low ? 50 : 350;
  decay_ = low ? 3 : 1;
  for (auto& p : PARTICALS) Remove(*p);
  PARTICALS.clear();
  Ready = true;
  extraforce.reset();
}

void LogicParticle::Reset() {
  PARTICALS.clear();
  Ready = true;
  extraforce.reset();
  limit_ = 350;
  decay_ = 1;
}

void LogicParticle::PushPartical(const ParticlePtr& particle) {
  PARTICALS.push_back(particle);
}

void LogicParticle::Remove(Particle& p) {
  if (p.mc) {
    p.mc->RemoveFromParent(true);
    p.mc = nullptr;
  }
}

void LogicParticle::DrawMc(Particle& p) {
  p.moved = true;
  if (extraforce) p.force.AddForce(*extraforce);
  const double m = p.mass;
  const std::string& kind = p.prt_type;
  if (kind == "chip") {
    if (LogicMap::EasyNullBit(p.x, p.y)) {
      Gravity(p);
      Move(p);
    } else {
      p.force.power = 0;
    }
  } else if (kind == "fleash") {
    Gravity(p);
    Move(p);
    if (::PlayerData::GRAFICS > 0) {
      if (shell::Rnd() < 0.4) {
        Force hit = p.force;
        FxChipper::PlaceChipSharp("#CHP_blood", Point{p.x, p.y}, std::nullopt, 1, hit);
      }
      // Bloob leaves a cell alone that already carries a decal or anything else on top.
      if (!LogicMap::EasyNullBit(p.x, p.y)) LogicMap::Bloob(p.x, p.y);
    }
  } else if (kind == "plant") {
    Gravity(p);
    Move(p);
    p.force.angle_adder *= 0.9;
  } else if (kind == "spark") {
    Gravity(p);
    Move(p, -1);
  } else if (kind == "chipFly") {
    Move(p);
  } else if (kind == "blood") {
    if (LogicMap::EasyNullBit(p.x, p.y)) {
      Gravity(p);
      Move(p);
    } else {
      p.force.power = 0;
      p.y += m / 10;
    }
  }
}

void LogicParticle::Place(Particle& p) {
  p.moved = false;
  if (!p.drawn) {
    p.drawn = true;
    p.mc = StGame::DrawPartical(p.sprite, p.prt_type, p.x, p.y, p.force.angle);
  }
  if (!p.mc) return;
  p.mc->x = static_cast<float>(p.x);
  p.mc->y = static_cast<float>(p.y);
  if (p.prt_type == "fleash" || p.prt_type == "plant") p.mc->rotation = static_cast<float>(p.force.angle);
}

void LogicParticle::Frame() {
  const size_t n = PARTICALS.size();
  std::vector<char> gone(n, 0);
  // Newest first, as the list reads; a particle spawned meanwhile lands past n and waits.
  for (size_t k = n; k-- > 0;) {
    ParticlePtr p = PARTICALS[k];
    if (p->time > 0 && InsideLiveZone(*p)) {
      DrawMc(*p);
      p->time -= decay_;
    } else {
      Remove(*p);
      gone[k] = 1;
    }
  }
  size_t keep = 0;
  for (size_t i = 0; i < PARTICALS.size(); ++i)
    if (i >= n || !gone[i]) PARTICALS[keep++] = std::move(PARTICALS[i]);
  PARTICALS.resize(keep);
  Trim();
  // The pictures follow after the trim, so a particle cut in the frame it first moved never
  // gets one: nothing is drawn between the pass and here.
  for (const ParticlePtr& p : PARTICALS)
    if (p->moved) Place(*p);
}

void LogicParticle::Trim() {
  const int count = static_cast<int>(PARTICALS.size());
  if (count <= limit_) {
    Ready = true;
    return;
  }
  if (::PlayerData::GRAFICS == 0) Ready = false;
  // Removed one by one just behind the newest: the newest and the oldest stay, one below the limit.
  const int drop = count - limit_ + 1;
  auto last = PARTICALS.end() - 1;
  for (auto it = last - drop; it != last; ++it) Remove(**it);
  PARTICALS.erase(last - drop, last);
}

}  // namespace game
