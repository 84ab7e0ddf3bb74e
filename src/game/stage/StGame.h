#pragma once
// StGame: the root of the game's stage and every drawing operation of play.
//
// Start turns the level's packed sheet into the one game atlas, registers the two fonts and
// builds, back to front: the background, the container of the eight layer sprites at the game
// zoom (layer 5 eight game pixels lower), the HUD and the touch-control layer. Afterwards the
// cell store's hooks and the game logic call the drawing functions below; StGame decides
// nothing by itself. Everything draws from the one atlas, so a frame of play is one texture.
//
// What later parts of the game supply (the game mode, the HUD, the controls, the step effect)
// comes in through `hooks`; an unset hook is skipped.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Display.h"
#include "engine/Loop.h"
#include "game/Body.h"
#include "game/Fx.h"
#include "game/Weapon.h"
#include "game/atlas/FlashSprite.h"
#include "game/backgrounds/BackgroundProto.h"
#include "game/stage/CellLayer.h"
#include "world/MapBit.h"

namespace game {

class StGame : public engine::Sprite {
 public:
  static constexpr int kLayers = 8;
  static constexpr int _LAYER_BODYS = 4;
  static constexpr int _LAYER_TOPBITS = 5;
  static constexpr int _LAYER_FX = 6;
  static constexpr float kTopBitsDrop = 8;  // game pixels

  static inline StGame* THIS = nullptr;
  static inline std::unique_ptr<FlashSprite> flashAtlas;
  static inline std::unique_ptr<engine::TextureAtlas> atlas;
  static inline std::shared_ptr<BackgroundProto> _background;
  static inline std::shared_ptr<engine::Sprite> _game;
  static inline engine::DisplayPtr _gui, _controller;
  static inline int fieldOffsetX = 0, fieldOffsetY = 0;
  static inline std::shared_ptr<engine::BitmapFont> font_pixoma, font_gorb;

  struct Hooks {
    std::function<void(engine::TouchEvent&)> onTouch;    // the player controls
    std::function<engine::DisplayPtr()> makeGui;         // the HUD
    std::function<engine::DisplayPtr()> makeController;  // the touch-control layer
    std::function<void()> runGame;                       // 100 ms after Start
    std::function<void()> releaseContent;                // the content loader's CleanData
    // The step effect of a running body, with its clip (at the body's feet).
    std::function<void(engine::FrameClip& clip)> stepFx;
    // Whether the body is still in play; a one-shot clip completing after its death draws nothing.
    std::function<bool(const Body& body)> isInPlay;
    // A sheet that could not become a texture (the full-screen error text).
    std::function<void(const std::string& text)> onError;
  };
  static inline Hooks hooks;

  static std::shared_ptr<StGame> Create();
  StGame();
  ~StGame() override;

  void Start();
  void Clean();
  // The statics and hooks back to none (tests; a level that never started).
  static void Reset();

  // The camera position in screen pixels goes to the middle of the screen.
  static void FrameUpdate(double x, double y);
  // Pauses or plays again every frame clip standing directly in a layer (not images, not tweens).
  static void SetPause(bool paused);

  static void DrawMapBit(const world::MapBitPtr& cell);
  static void DeleteMapBit(const world::MapBitPtr& cell);

  static void DrawBody(const BodyPtr& body);
  static void RemoveBody(const BodyPtr& body);
  // The one-shot "kick": the body's current kind played once, then its normal clip again.
  static void AnimationWait(const BodyPtr& body);

  // The bullet's clip, turned to its heading (radians); the caller keeps it.
  static std::shared_ptr<engine::FrameClip> DrawBullet(const Weapon& weapon, int facing, double angle);
  static void DeleteBullet(std::shared_ptr<engine::FrameClip>& clip);

  // An effect played once and disposed; `back` changes nothing (every effect is in front).
  static void DrawFx(const Fx& effect, double x, double y, bool back, double scaleX, double scaleY = 1,
                     std::optional<double> rotation = std::nullopt);

  // A particle picture "pt_" + sprite, pivot in its middle; the kind decides its rotation.
  static std::shared_ptr<engine::Image> DrawPartical(const std::string& sprite, const std::string& kind,
                                                     double x, double y, double angle);
  static void RemovePartical(std::shared_ptr<engine::Image>& picture);

  static std::shared_ptr<engine::FrameClip> DrawMC(const std::string& name, double fps, int layer,
                                                   double pivotX = 0, double pivotY = 0);
  static void DeleteMC_manual(const std::shared_ptr<engine::FrameClip>& clip);

  static void StepFx(engine::FrameClip& clip);

  // The layer sprite of that number (null outside a started stage).
  static engine::Sprite* Layer(int z);
  // The picture of a cell by its display name in a layer.
  static engine::DisplayObject* CellPicture(int z, const std::string& name);
  // The frames of a sequence: every region named prefix + "_" + a frame counter, in byte order
  // (a prefix that already ends in "_" is taken as it is), so "bl_bullet" never gathers
  // "bl_bulletbig_00" nor "fx_boom" "fx_boom_big_00".
  static std::vector<engine::TexturePtr> Frames(const std::string& prefix);
  // The clock that moves the clips: the stage's, or the root's own off stage.
  static engine::Juggler& Clock();

 private:
  static std::shared_ptr<engine::FrameClip> BodyClip(const BodyPtr& body,
                                                     std::shared_ptr<engine::FrameClip> clip);
  static CellLayer* CellsOf(int z);
  std::array<std::shared_ptr<CellLayer>, kLayers> layers_;
  std::vector<std::weak_ptr<engine::FrameClip>> paused_;
  engine::Juggler ownClock_;
  engine::ListenerHandle touchListener_;
  engine::TimerHandle runTimer_;
};

}  // namespace game
