#pragma once
// The places where the level's rules reach the parts of the game that draw, sound, move and
// decide: the game stage, the camera, the interface, effects, sound, movement, behaviours, body
// hooks, bullets, pick-ups, particles, triggers and tile functions. Each is set by its own
// module; an unset one does nothing and says so once in a trace line "[HOOK <name> NOT SET]".
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "game/Body.h"
#include "game/Bullet.h"
#include "game/Point.h"
#include "game/logic/Force.h"
#include "world/MapBit.h"

namespace game {

// Which of a body's four hook fields is run: on every pass, on a bullet's hit, at its death, on
// every burning frame.
enum class BodyHookKind { frame, hit, death, fire };

struct GameHooks {
  using BodyFn = std::function<void(const BodyPtr&)>;

  // The game stage and the camera
  static inline std::function<Rectangle()> window;  // the visible cell window, in cells
  static inline BodyFn drawBody;                    // makes the body's clip for its kind
  static inline BodyFn deleteBodySprite;            // takes its clip off the stage
  static inline BodyFn placeBody;                   // moves its clip to its position and facing
  static inline std::function<void(const BodyPtr&, std::function<void()> done)> kickAnimation;
  static inline std::function<void(int x, int y)> callRedraw;  // redraws a cell position
  static inline BodyFn setFocus;                               // the camera eases onto the player
  // The announcement line: shown sliding in, hidden early, and disposed of.
  static inline std::function<void(int id, const std::string& text)> showLine;
  static inline std::function<void(int id)> hideLine;
  static inline std::function<void(int id)> disposeLine;

  // The interface
  static inline std::function<void(double fraction)> healthBar;
  static inline std::function<void(int total)> scoreField;
  static inline std::function<void(const std::string& text)> weaponField;
  static inline std::function<void(int place)> heroStrip;
  static inline std::function<void(bool visible, double value)> jetBar;
  static inline std::function<void()> winScreen;

  // Effects and sound
  static inline std::function<void(const std::string& cue, double x, double y)> showFx;  // an effect cue
  static inline BodyFn moveFx, deathFx, birthFx;
  static inline std::function<void(const std::string& name, double x, double y, double volume)> sound;
  static inline BodyFn deathSound;
  static inline std::function<void(double x, double y, double length, const std::string& ray,
                                   const std::string& end)>
      ray;
  static inline std::function<void(const world::MapBitPtr&)> bitDeathFx;        // effect and sound
  static inline std::function<void(const world::MapBitPtr&)> bitDeathFunction;  // the tile's fn_death
  static inline std::function<void()> soundFrame;
  // An effect cue turned by `degrees` and mirrored by `facing` (-1 mirrors it).
  static inline std::function<void(const std::string& cue, double x, double y, double degrees, int facing)>
      showFxTurned;
  // A particle cue thrown with a force (a gun's shell).
  static inline std::function<void(const std::string& cue, double x, double y, double heading, double power)>
      throwParticle;
  static inline std::function<void(const std::string& smodel, double x, double y)> shotSound;
  static inline BodyFn bodyHitSound;
  static inline std::function<void(const world::MapBitPtr&)> bitHitFx;  // the cell's hit effect
  // A bullet's hit on a cell and on a body: the cell's or the body's hit effect, placed by the
  // bullet's position, speed and facing.
  static inline std::function<void(const Bullet&, const world::MapBitPtr&)> bulletHitCellFx;
  static inline std::function<void(const Bullet&, const BodyPtr&)> bulletHitBodyFx;
  static inline std::function<void(const world::MapBitPtr&)> bitHitSound;  // the cell's hit sound

  // Bodies
  static inline BodyFn mover;      // position from physics, contacts, the virtual pad, firing
  static inline BodyFn behaviour;  // one frame of a body's behaviour
  static inline BodyFn stopMove;   // a stunned body's movement stops
  // The body's fn_on* field of that kind (the hitting bullet for a hit, else none).
  static inline std::function<void(BodyHookKind, const BodyPtr&, Bullet* bullet)> bodyHook;
  static inline std::function<void(double x, double y, int value)> addCoin;
  static inline std::function<void(double x, double y, double angle)> blowSpark;  // a "blowSpark" bullet

  // The other lists of a level, stepped after the bodies
  // A bullet's clip: made at its first move, moved and turned after each move, taken off.
  static inline std::function<void(Bullet&)> drawBullet, placeBullet, deleteBullet;
  // A special weapon fired by a body, or by a bullet that ends (the body is none then).
  static inline std::function<void(const std::string& name, const BodyPtr& body, Bullet* bullet)>
      specialShoot;

  // The game mode: the pause key (opens the pause window in play, else closes the windows) and
  // the end of the level before a hand-over.
  static inline std::function<void()> pauseGame, stopGame;

  static inline std::function<void()> bulletsFrame, coinsFrame, particlesFrame, triggersFrame;
  static inline std::function<void()> readTriggers, resetParticles;

  // What tile functions and trigger actions reach in other modules
  // The tile's hit effect played on a body standing in it.
  static inline std::function<void(const BodyPtr&, const world::MapBitPtr&)> bitHitFxOnBody;
  // A pick-up at a point: type "" picks one at random, else "Weapon" or "Health".
  static inline std::function<void(double x, double y, const std::string& type)> dropPickUp;
  static inline std::function<void(const std::string& key)>
      popUpScreen;                                                     // the message window of a language key
  static inline std::function<void(const std::string& name)> hudIcon;  // the level-rule icon
  static inline std::function<void(double drift)> backgroundDrift;     // pixels a frame
  static inline std::function<void(int layer, double offsetY)> backgroundOffset;
  static inline std::function<void(const Force* wind)> particleWind;  // none: no wind
  // The full-screen fade quad under the interface: made at opacity 0, then raised.
  static inline std::function<void(uint32_t color, double opacity)> screenFade;
  static inline std::function<void()> hideGameLayers;

  // Calls the hook, or notes once that it is not set.
  template <class F, class... A>
  static void Call(const F& hook, const char* name, A&&... args) {
    if (hook)
      hook(std::forward<A>(args)...);
    else
      NotSet(name);
  }
  static void NotSet(const char* name);

  // Every hook unset, the notes forgotten.
  static void Reset();
};

}  // namespace game
