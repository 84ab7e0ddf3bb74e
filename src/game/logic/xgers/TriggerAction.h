#pragma once
// Firing a trigger: its actions from the last to the first, then the counts. The one-shot
// classes below do their whole job when made; the fire wall and the white fade then live on the
// application's frame event (which runs on through a pause) for their frames.
#include <cstdint>
#include <string>

#include "game/Body.h"
#include "game/Point.h"
#include "game/logic/xgers/XGersLogic.h"

namespace game {

class TriggerAction {
 public:
  // `body` is the player for a "player" trigger and none otherwise.
  static void Parse(const XgerPtr& xger, const BodyPtr& body = nullptr);
  // The lift of "zerogravity" on the player.
  static void ZG();
  // The end of a level: every fire wall and white fade stops.
  static void StopAll();
};

class FireWall {
 public:
  FireWall(const Rectangle& zone, int frames);
  static int Running();
  static void CancelAll();
};

class ScreenFxWhite {
 public:
  explicit ScreenFxWhite(uint32_t color = 0xFFFFFF, int frames = 60);
  static int Running();
  static void CancelAll();
};

class CleanBodys {
 public:
  CleanBodys(const Xger& xger, const std::string& form);
};

class RemoveBitsInRectangle {
 public:
  explicit RemoveBitsInRectangle(const Rectangle& zone);
};

class SetBodysGroup {
 public:
  SetBodysGroup(const std::string& field, const std::string& value);
};

class TrainShake {
 public:
  TrainShake();
};

class xDoShoot {
 public:
  xDoShoot(const XDo& action, const Xger& xger, bool toPlayer = false);
};

}  // namespace game
