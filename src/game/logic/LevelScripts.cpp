/*
 * Joins the tile functions and triggers to the rest of the level by filling hooks that the rules
 * and the collision code call later. Install has to run before Logic::SetLogic, which calls
 * readTriggers while it sets the level up.
 */
#include "game/logic/LevelScripts.h"

#include "game/fzx/Callbacks.h"
#include "game/logic/GameHooks.h"
#include "game/logic/bitfunctions/BitFunctions.h"
#include "game/logic/xgers/TriggerAction.h"
#include "game/logic/xgers/XGersLogic.h"
#include "game/stage/StGame.h"
#include "world/Map.h"

namespace game {

void LevelScripts::Install() {
  Callbacks::BodyHitBit = OnHit::BodyHitBit;
  GameHooks::bitDeathFunction = OnDeath::OnDeathFunction;
  GameHooks::readTriggers = XGersLogic::SetTriggers;
  GameHooks::triggersFrame = XGersLogic::Frame;
  // The background's drift and the far layer's shake act on the game stage when there is one.
  GameHooks::backgroundDrift = [](double drift) {
    // The stage is looked up at each call, so the hook can be installed before a background
    // exists.
    if (StGame::_background) StGame::_background->SetDrift(drift);
  };
  GameHooks::backgroundOffset = [](int layer, double offsetY) {
    if (engine::Sprite* s = StGame::Layer(layer)) s->y = static_cast<float>(offsetY);
  };
}

void LevelScripts::FlushMap() {
  BitFunctions::TraceTileProblems();
  world::Map::FlushMap(OnLoad::OnLoadAction);
}

void LevelScripts::Stop() {
  TriggerAction::StopAll();
}

// Of the hooks set by Install this clears just the collision one; those in GameHooks go with
// GameHooks::Reset.
void LevelScripts::Reset() {
  TriggerAction::StopAll();
  XGersLogic::Reset();
  Callbacks::BodyHitBit = nullptr;
}

}  // namespace game
