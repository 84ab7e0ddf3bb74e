#include "shell/KBControl.h"

#include "shell/PlayerData.h"

const std::vector<uint32_t>& KBControl::DefaultKeys() {
  static const std::vector<uint32_t> keys = {87, 83, 65, 68, 32, 70, 69};
  return keys;
}

void KBControl::InstallKeys(const std::vector<uint32_t>& keys) {
  act_up = keys[0];
  act_down = keys[1];
  act_left = keys[2];
  act_right = keys[3];
  act_jump = keys[4];
  act_fire = keys[5];
  act_hero = keys[6];
  act_pause = 27;
}

void KBControl::SetBasic(bool gameMode) {
  auto& list = PlayerData::KeyBoardInput;
  if (list.size() != 7) {
    list = DefaultKeys();
    PlayerData::Save();
  }
  InstallKeys(list);
  game = gameMode;
}

void KBControl::Reset() {
  InstallKeys(DefaultKeys());
  active = false;
  game = false;
}
