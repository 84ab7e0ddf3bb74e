#pragma once
// The in-game interface on a level built in the test: a game root, a game atlas whose regions
// have the sizes of the shipped interface art (or others a test picks), the screen and the two
// zooms set, and the interface's hooks installed.
#include <map>
#include <memory>
#include <string>

#include "../LevelFixture.h"
#include "engine/Picture.h"
#include "game/gui/GameGui.h"
#include "game/mode/AsGame.h"
#include "game/stage/StGame.h"
#include "shell/GMS.h"

namespace game::test {

struct Size {
  int w, h;
};

inline std::map<std::string, Size> ShippedGuiSizes() {
  return {{"arrows", {64, 64}},
          {"arrowstouch", {1, 1}},
          {"touchon", {24, 24}},
          {"touchoff", {12, 12}},
          {"jump", {24, 24}},
          {"fire", {24, 24}},
          {"heroswitch", {12, 20}},
          {"button_pause", {16, 15}},
          {"button_close", {14, 14}},
          {"pause-button-def", {64, 16}},
          {"icon_coins", {8, 8}},
          {"icon_kem", {8, 8}},
          {"icon_time", {8, 8}},
          {"icon_health", {8, 8}},
          {"icon_jetpack", {8, 8}},
          {"health-line", {1, 4}},
          {"jetpackline-line", {1, 4}},
          {"tube_back", {1, 6}},
          {"tube_ending", {1, 6}},
          {"heroback", {18, 18}},
          {"herobackunact", {18, 18}},
          {"herocustomface-solder", {16, 16}},
          {"herocustomface-medic", {16, 16}},
          {"herocustomface-scout", {16, 16}},
          {"icon_bullets-grenade", {18, 10}}};
}

class GuiTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Logic::SetLogic();
    Controller::Reset();
    GameGui::Reset();
    AsGame::hooks = {};
    Screen(1280, 720, 6, 6);
    Atlas(ShippedGuiSizes());
    root = StGame::Create();
    GameGui::Install();
  }
  void TearDown() override {
    AsGame::DetachFrame();
    if (root) root->RemoveChildren(true);
    StGame::_gui.reset();
    StGame::_controller.reset();
    root.reset();
    StGame::atlas.reset();
    GameGui::Reset();
    Controller::Reset();
    AsGame::hooks = {};
    ::GMS::Reset();
    LevelTest::TearDown();
  }
  static void Screen(double sw, double sh, double z, double g) {
    ::GMS::screenX = sw;
    ::GMS::screenY = sh;
    ::GMS::GAMEGUI_SCALE = z;
    ::GMS::GUI_SCALE = g;
  }
  // Every region side by side on one sheet.
  static void Atlas(const std::map<std::string, Size>& sizes) {
    StGame::atlas =
        std::make_unique<engine::TextureAtlas>(engine::Texture::FromPicture(engine::Picture(2048, 64)));
    float x = 0;
    for (const auto& [name, s] : sizes) {
      StGame::atlas->AddRegion(name, {x, 0, float(s.w), float(s.h)});
      x += float(s.w) + 1;
    }
  }
  // The HUD and the touch layer built as the stage builds them, on the root.
  void BuildOverlays() {
    StGame::_gui = StGame::hooks.makeGui();
    root->AddChild(StGame::_gui);
    StGame::_controller = StGame::hooks.makeController();
    root->AddChild(StGame::_controller);
  }
  static engine::Rect Box(const engine::DisplayObject* o) {
    return o ? engine::Rect{o->x, o->y, o->Width(), o->Height()} : engine::Rect{-1, -1, -1, -1};
  }
  std::shared_ptr<StGame> root;
};

}  // namespace game::test
