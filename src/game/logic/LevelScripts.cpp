#include "game/logic/LevelScripts.h"

#include "game/fzx/Callbacks.h"
#include "game/logic/GameHooks.h"
#include "game/logic/bitfunctions/BitFunctions.h"
#include "game/logic/xgers/TriggerAction.h"
#include "game/logic/xgers/XGersLogic.h"
#include "world/Map.h"

namespace game {

void LevelScripts::Install() {
  Callbacks::BodyHitBit = OnHit::BodyHitBit;
  GameHooks::bitDeathFunction = OnDeath::OnDeathFunction;
  GameHooks::readTriggers = XGersLogic::SetTriggers;
  GameHooks::triggersFrame = XGersLogic::Frame;
}

void LevelScripts::FlushMap() {
  BitFunctions::TraceTileProblems();
  world::Map::FlushMap(OnLoad::OnLoadAction);
}

void LevelScripts::Stop() {
  TriggerAction::StopAll();
}

void LevelScripts::Reset() {
  TriggerAction::StopAll();
  XGersLogic::Reset();
  Callbacks::BodyHitBit = nullptr;
}

}  // namespace game
