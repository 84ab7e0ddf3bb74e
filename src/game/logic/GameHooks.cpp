/*
 * Holds the two pieces of the hook table that need a body of code: the one-time note about a
 * missing hook and the return to the unset state. Call in the header ends in NotSet when a hook is
 * empty, and a set of names that lives as long as the program keeps a hook called on every frame
 * from filling the trace.
 */
#include "game/logic/GameHooks.h"

#include <set>

#include "engine/Trace.h"

namespace game {
namespace {
std::set<std::string>& Noted() {
  static std::set<std::string> noted;
  return noted;
}
}  // namespace

void GameHooks::NotSet(const char* name) {
  // insert reports true just for a name not yet in the set, so the second and later calls with it
  // stay silent.
  if (Noted().insert(name).second) engine::Trace(std::string("[HOOK ") + name + " NOT SET]");
}

void GameHooks::Reset() {
  window = nullptr;
  drawBody = deleteBodySprite = placeBody = setFocus = nullptr;
  kickAnimation = nullptr;
  callRedraw = nullptr;
  showLine = nullptr;
  hideLine = disposeLine = nullptr;
  healthBar = nullptr;
  scoreField = nullptr;
  weaponField = nullptr;
  heroStrip = nullptr;
  jetBar = nullptr;
  winScreen = nullptr;
  showFx = nullptr;
  moveFx = deathFx = birthFx = deathSound = nullptr;
  sound = nullptr;
  ray = nullptr;
  bitDeathFx = bitDeathFunction = nullptr;
  soundFrame = nullptr;
  showFxTurned = nullptr;
  throwParticle = nullptr;
  shotSound = nullptr;
  bodyHitSound = nullptr;
  bitHitFx = bitHitSound = nullptr;
  bulletHitCellFx = nullptr;
  bulletHitBodyFx = nullptr;
  drawBullet = placeBullet = deleteBullet = nullptr;
  specialShoot = nullptr;
  pauseGame = stopGame = nullptr;
  mover = behaviour = stopMove = nullptr;
  bodyHook = nullptr;
  addCoin = nullptr;
  blowSpark = nullptr;
  bulletsFrame = coinsFrame = particlesFrame = triggersFrame = readTriggers = resetParticles = nullptr;
  bitHitFxOnBody = nullptr;
  dropPickUp = nullptr;
  popUpScreen = hudIcon = nullptr;
  backgroundDrift = nullptr;
  backgroundOffset = nullptr;
  particleWind = nullptr;
  screenFade = nullptr;
  hideGameLayers = nullptr;
  // With the names forgotten, a hook that is still missing after a reset is traced once more.
  Noted().clear();
}

}  // namespace game
