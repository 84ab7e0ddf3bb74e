#pragma once
// The light objects of a level that live beside bodies and bullets without physics: pick-ups
// dropped by slain enemies and broken tiles, and the particles thrown by effects.
#include <memory>
#include <string>

#include "game/logic/Force.h"

namespace engine {
class DisplayObject;
}

namespace game {

struct ProtoBody {
  double x = 0, y = 0;  // world pixels
  double w = 1, h = 1;
  Force force;
  double mass = 1;
  std::shared_ptr<engine::DisplayObject> mc;  // its picture on the stage, or none
  std::string sprite = "spark1";
};

struct Coin : ProtoBody {
  std::string type = "Coin";  // "Coin", "Health", "Gold" or "Weapon"
  int price = 1;
  int time = 0;  // the frame at which it expires

  static constexpr int kLife = 500;
  Coin(double x, double y, std::string type = "Coin", int price = 1);
};
using CoinPtr = std::shared_ptr<Coin>;

struct Particle : ProtoBody {
  std::string prt_type;  // "chip", "fleash", "blood", "plant", "chipFly" or "spark"
  int time = 0;          // life left, in frames
  bool drawn = false;    // its picture was made on its first move
  bool moved = false;    // moved in this pass; its picture follows once the pass is done

  void size(double s) { w = h = s; }
};
using ParticlePtr = std::shared_ptr<Particle>;

}  // namespace game
