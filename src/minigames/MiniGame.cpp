/*
 * Runs the life of a minigame from loading its movie to paying out its points. Start begins the
 * conversion and OnLoad turns the result into an atlas, calls the game's Build and hooks Frame to
 * the loop. Leaving the stage leads to OnRemoved, which pays, cleans up and releases the atlas.
 * The flags cancelled_, built_ and paid_ keep these steps from running twice or out of order.
 */
#include "minigames/MiniGame.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "shell/Stereo.h"

namespace minigames {

void PlaySound(const std::string& model, const std::string& action) {
  if (menuSound)
    menuSound(model, action);
  else
    Stereo::MenuSound(model, action);
}

void SetBackscreen(const std::string& route) {
  if (setBackscreen) setBackscreen(route);
}

void PayCoins(int64_t points) {
  // Widened before the addition and clamped before the narrowing, so a sum beyond the int range
  // stops at the limit instead of wrapping.
  const int64_t sum =
      std::clamp<int64_t>(static_cast<int64_t>(PlayerData::SCORE) + points, 0, PlayerData::MAX_SCORE);
  PlayerData::SCORE = static_cast<int>(sum);
  if (!PlayerData::Save())
    engine::Trace("[MINIGAME COINS NOT SAVED " + std::to_string(sum) + ": kept for the next save]");
}

namespace {
// The games that have been made and not yet destroyed.
std::vector<std::weak_ptr<engine::DisplayObject>>& Live() {
  static std::vector<std::weak_ptr<engine::DisplayObject>> live;
  return live;
}
}  // namespace

void LeaveAll() {
  // Loops over a copy, so changes to the shared list during a removal cannot disturb the
  // iteration.
  auto live = Live();
  for (auto& w : live)
    if (auto game = w.lock()) game->RemoveFromParent();
  std::erase_if(Live(), [](const auto& w) { return w.expired(); });
}

MiniGame::MiniGame() {
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event& e) {
    if (e.target == this) OnRemoved();
  }).Detach();  // listens to itself
}

MiniGame::~MiniGame() = default;  // the handle ends the frame listener

// Needs a game already owned by a shared_ptr, since weak_from_this is empty inside a constructor.
// The callback holds a weak pointer, so a pending load does not keep the game alive.
void MiniGame::Start(const std::string& movie) {
  std::weak_ptr<engine::DisplayObject> self = weak_from_this();
  std::erase_if(Live(), [](const auto& w) { return w.expired(); });
  Live().push_back(self);
  const std::string path = movie.rfind('/', 0) == 0 ? movie : engine::AppFolder() + movie;
  loader_ = std::make_unique<shell::MagicMc>(path, [self](shell::MagicMc::Result result) {
    auto game = std::dynamic_pointer_cast<MiniGame>(self.lock());
    if (game) game->OnLoad(std::move(result));
  });
}

void MiniGame::OnLoad(shell::MagicMc::Result result) {
  if (cancelled_ || built_) return;  // the picture goes with `result`
  if (!result.ok) engine::Trace("[MINIGAME MOVIE NOT LOADED " + result.error + "]");
  engine::TexturePtr texture = engine::Texture::FromPicture(std::move(result.sheet));
  std::string error;
  // A failed load or a bad region list still ends in an atlas, so the game is built anyway and Tex
  // fills in for the pictures it cannot find.
  atlas_ = result.ok ? engine::TextureAtlas::FromXml(texture, result.regionList, &error) : nullptr;
  if (!atlas_) atlas_ = std::make_unique<engine::TextureAtlas>(texture);
  // Set before Build, so a removal during Build would still pay and clean up.
  built_ = true;
  Build();
  if (engine::Installed()) {
    std::weak_ptr<engine::DisplayObject> self = weak_from_this();
    frameListener_ = engine::Get().loop.AddFrameListener([self] {
      if (auto game = std::dynamic_pointer_cast<MiniGame>(self.lock())) game->Frame();
    });
  }
  GMS::LoadScreen(false);
}

// The order matters: cancelled_ blocks a second run, Points is read while the game's state is
// intact, and the atlas goes last because the children draw from it.
void MiniGame::OnRemoved() {
  if (cancelled_) return;
  cancelled_ = true;
  frameListener_.Reset();
  if (!built_) return;  // nothing was earned
  if (!paid_) {
    paid_ = true;
    PayCoins(Points());
  }
  Clean();
  RemoveChildren(true);
  if (atlas_) atlas_->Dispose();
}

engine::TexturePtr MiniGame::Tex(const std::string& name) const {
  engine::TexturePtr t = atlas_ ? atlas_->GetTexture(name) : nullptr;
  if (!t) {
    // A picture the movie lacks draws as an empty region, never a crash.
    static engine::TexturePtr empty = engine::Texture::FromPicture(engine::Picture(1, 1));
    return empty;
  }
  return t;
}

std::vector<engine::TexturePtr> MiniGame::Frames(const std::string& prefix) const {
  std::vector<engine::TexturePtr> out =
      atlas_ ? atlas_->GetTextures(prefix + "_") : std::vector<engine::TexturePtr>{};
  // The list is never empty, so callers may take front() without a check.
  if (out.empty()) out.push_back(Tex(prefix + "_00"));
  return out;
}

engine::Juggler* MiniGame::Clock() const {
  engine::Stage* stage = GetStage();
  return stage ? &stage->juggler : nullptr;
}

float MiniGame::ScreenX() {
  return static_cast<float>(GMS::screenX);
}
float MiniGame::ScreenY() {
  return static_cast<float>(GMS::screenY);
}

}  // namespace minigames
