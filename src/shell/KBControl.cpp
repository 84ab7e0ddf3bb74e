#include "shell/KBControl.h"

#include "shell/PlayerData.h"

const std::vector<uint32_t>& KBControl::DefaultKeys() {
  static const std::vector<uint32_t> keys = {87, 83, 65, 68, 32, 70, 69};
  return keys;
}

void KBControl::SetBasic(bool gameMode) {
  auto& list = PlayerData::KeyBoardInput;
  if (list.size() != 7) {
    list = DefaultKeys();
    PlayerData::Save();
  }
  act_up = list[0];
  act_down = list[1];
  act_left = list[2];
  act_right = list[3];
  act_jump = list[4];
  act_fire = list[5];
  act_hero = list[6];
  act_pause = 27;
  game = gameMode;
}

void KBControl::Reset() {
  const auto& d = DefaultKeys();
  act_up = d[0];
  act_down = d[1];
  act_left = d[2];
  act_right = d[3];
  act_jump = d[4];
  act_fire = d[5];
  act_hero = d[6];
  act_pause = 27;
  active = false;
  game = false;
}
