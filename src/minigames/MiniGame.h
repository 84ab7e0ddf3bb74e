#pragma once
// What the three minigames share: a display sprite that the menu stage adds, which turns its own
// asset movie into an atlas, builds itself when the atlas arrives, runs on the loop's per-frame
// event and pays its points into the coins exactly once when it leaves the stage.
//
// Leaving before the movie has been converted cancels the game: a late atlas is released at once
// and nothing is built, so no detached game keeps running.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Loop.h"
#include "shell/MagicMc.h"

namespace minigames {

// The sound of a minigame: a model and an action, played by the menu's plain sound
// (Stereo::MenuSound) unless this hook is set (tests set a recorder).
using SoundHook = std::function<void(const std::string& model, const std::string& action)>;
inline SoundHook menuSound;
void PlaySound(const std::string& model, const std::string& action);

// The menu's back target (its `backscreen`): the menu shell sets this hook when it lands.
inline std::function<void(const std::string& route)> setBackscreen;
void SetBackscreen(const std::string& route);

// Adds `points` to the coins in 64 bits, clamped to 0 .. PlayerData::MAX_SCORE, and saves the
// profile. A failed save keeps the coins in memory for the next save and says so in a trace line.
void PayCoins(int64_t points);

// Takes every running minigame off its stage (each pays and saves): quitting calls it before the
// last save.
void LeaveAll();

class MiniGame : public engine::Sprite {
 public:
  ~MiniGame() override;

  // Starts converting the movie (a path under the data tree without its ending).
  void Start(const std::string& movie);
  // The atlas arrives: builds the game unless it has been cancelled. Public so that tests can
  // hand over a result at any moment.
  void OnLoad(shell::MagicMc::Result result);

  bool Built() const { return built_; }
  bool Cancelled() const { return cancelled_; }
  bool Paid() const { return paid_; }
  engine::TextureAtlas* Atlas() const { return atlas_.get(); }

  // One frame of the game (the per-frame event calls it; tests may call it directly).
  virtual void Frame() = 0;

 protected:
  MiniGame();
  // Builds the display and state from the atlas.
  virtual void Build() = 0;
  // The points paid on removal.
  virtual int64_t Points() const = 0;
  // Stops animations and physics; the base then removes children and releases the atlas.
  virtual void Clean() {}

  engine::TexturePtr Tex(const std::string& name) const;
  std::vector<engine::TexturePtr> Frames(const std::string& prefix) const;
  engine::Juggler* Clock() const;
  // The stage size the game fills.
  static float ScreenX();
  static float ScreenY();

 private:
  void OnRemoved();
  std::unique_ptr<engine::TextureAtlas> atlas_;
  std::unique_ptr<shell::MagicMc> loader_;
  engine::FrameHandle frameListener_;
  bool built_ = false, cancelled_ = false, paid_ = false;
};

}  // namespace minigames
