#pragma once
// The root of the menu's GPU stage: the route table, the two menu atlases and the two bitmap
// fonts, and the preparation chain that builds them (hero art, fonts, menu atlas, first screen).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Display.h"
#include "shell/MagicMc.h"

class StGUI : public engine::Sprite {
 public:
  static inline std::shared_ptr<StGUI> STAGE;
  static inline std::shared_ptr<engine::TextureAtlas> atlas;  // the menu atlas
  static inline std::shared_ptr<engine::TextureAtlas> bodys;  // the hero art
  static inline std::shared_ptr<engine::BitmapFont> pixoma;   // registered as "pixo"
  static inline std::shared_ptr<engine::BitmapFont> gorb;     // registered as "gorb"
  // Where the screen being built was reached from (the stand-in screens go back there).
  static inline std::string cameFrom;

  // A screen of a route, built with the route's value.
  using ScreenMaker = std::function<engine::DisplayPtr(const std::string& value)>;
  // Route key -> screen. A key that is not here builds nothing.
  static std::map<std::string, ScreenMaker>& Routes();

  // Removes every child but the red background, then adds the route's screen.
  static void BuildScreen(const std::string& route, const std::string& value = "");
  // Removes the children from the last to the first (with `full` the red background too) and
  // stops the focus navigator, whose list named them.
  static void CleanScreen(bool full = false);

  // The chain, each step started by the completion of the one before.
  static void Start(const std::shared_ptr<StGUI>& root);
  static void OnBodysLoad(shell::MagicMc::Result result);
  static void OnFontsLoaded();
  static void OnAtlasMaked();
  // Completions of a chain that was left (a tear-down, a failure) do nothing.
  static void StopChain();
  // Disposes both atlases and unregisters both fonts.
  static void DropArt();
};
