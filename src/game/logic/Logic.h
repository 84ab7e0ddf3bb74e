#pragma once
// The rule state of the level in play and its frame: the lists, the player, the level score,
// the frame counter and the frame's shared random number, the bounds and the live zone, the
// once-a-second rules (kill all, survive), the win with its bonus, explosions and the
// destruction of a cell.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "game/Body.h"
#include "game/Bullet.h"
#include "game/Point.h"
#include "world/MapBit.h"

namespace game {

class Logic {
 public:
  static inline bool active = true;  // in play: false after a win and while a window is open
  static inline BodyPtr PLAYER;
  static inline std::vector<BodyPtr> BODYS;
  static inline std::vector<std::shared_ptr<Bullet>> BULLETS;
  static inline const std::string BASICBODY = "goose";
  static inline int TIME = 0;
  static inline double seed = 0;
  static inline int SCOREREAL = 0;
  static inline bool GAME_KILLEMALL = false;
  static inline bool GAME_TIMER = false;
  static inline int WINTIME = 0;
  static inline int WINTIME_CURRENT = 0;
  static inline Rectangle live_rec;
  // Walls, kill line and ceiling, in pixels. A map without a collision layer has none of them:
  // they lie at infinity.
  static inline double bound_minX = 0, bound_maxX = 0, bound_minY = 0, bound_maxY = 0;
  static inline int countdown = 60;  // frames to the next once-a-second run
  static inline bool won = false;    // Win has run in this level

  static void SetLogic();
  static void Frame();
  static void RegFrame();
  static void Win();
  static void WinScreen();
  // Adds n (truncated) to the level score, never below 0, and shows the total.
  static void score(double n);
  static void Blow(double x, double y, double power, double range);
  static void DestroyMapBit(const world::MapBitPtr& cell);
  // The bounds from the collision layer's extent.
  static void SetBounds();
  // The live zone from the visible window.
  static Rectangle WindowPixels();

  // The end of a level: pending announcement lines are cancelled and every body lets go of its
  // physics body and clip, then the world goes. The lists themselves stay till the next level.
  static void StopLevel();

  static void Reset();
};

}  // namespace game
