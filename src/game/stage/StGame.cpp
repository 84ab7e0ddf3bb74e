/*
 * Builds the display tree of a level and draws cells, bodies, bullets and effects into its layers.
 * Start turns the packed sheet into the atlas that the static draw calls take their frames from,
 * and those calls reach the live layers through THIS. Animated pictures live in two places, a
 * layer and the juggler from Clock(), and removal has to take them out of both. Clean undoes
 * Start; Reset also clears the static state, including the hooks.
 */
#include "game/stage/StGame.h"

#include <cmath>
#include <map>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/atlas/BodyMc.h"
#include "shell/GMS.h"
#include "shell/Rnd.h"
#include "world/MapSettings.h"

namespace game {

namespace {
// The frames of each effect by name, for the atlas in use: emptied whenever the stage starts
// or resets, so a new level's atlas never meets an old level's frames.
std::map<std::string, std::vector<engine::TexturePtr>, std::less<>>& FxFrameCache() {
  static std::map<std::string, std::vector<engine::TexturePtr>, std::less<>> cache;
  return cache;
}
}  // namespace
namespace {

// Gives null when there is no font description or it cannot be parsed. A font that is made is
// registered globally by name, so Clean and Reset unregister just the fonts whose pointers are
// set.
std::shared_ptr<engine::BitmapFont> MakeFont(const std::optional<shell::FontMaker>& maker,
                                             const engine::TexturePtr& sheet, const std::string& name) {
  if (!maker || maker->FontXML.empty()) return nullptr;
  std::string error;
  auto font = engine::BitmapFont::FromXml(sheet, maker->FontXML, &error);
  if (!font) {
    engine::Trace("[FONT " + name + " NOT MADE: " + error + "]");
    return nullptr;
  }
  engine::RegisterBitmapFont(name, font);
  return font;
}

}  // namespace

std::shared_ptr<StGame> StGame::Create() {
  return std::make_shared<StGame>();
}

StGame::StGame() {
  THIS = this;
}

StGame::~StGame() {
  // A newer stage may already have taken THIS, and it must keep it.
  if (THIS == this) THIS = nullptr;
}

// Picks the stage's juggler when the root is on a stage, else the root's own, else a shared idle
// one, so callers always have something to add to. Removal asks again, so it finds a clip only if
// the root has not joined or left a stage in between.
engine::Juggler& StGame::Clock() {
  if (THIS) {
    if (engine::Stage* stage = THIS->GetStage()) return stage->juggler;
    return THIS->ownClock_;
  }
  static engine::Juggler none;
  return none;
}

void StGame::Start() {
  THIS = this;
  FxFrameCache().clear();
  // Works only if the root was added to a stage before Start, as LevelStage does.
  if (engine::Stage* stage = GetStage()) stage->showStats = ::GMS::DEBUG;
  if (hooks.onTouch)
    touchListener_ = OnTouch([](engine::TouchEvent& e) {
      if (hooks.onTouch) hooks.onTouch(e);
    });

  if (flashAtlas) {
    atlas = flashAtlas->MakeTextureAtlas();
    if (!flashAtlas->Error().empty() && hooks.onError) hooks.onError(flashAtlas->Error());
  } else {
    engine::Trace("[StGame: no packed sheet, the level draws nothing]");
    // A one-pixel atlas keeps the dereference for the background below valid; texture lookups then
    // find no pictures.
    atlas = std::make_unique<engine::TextureAtlas>(engine::Texture::FromPicture(engine::Picture(1, 1)));
  }
  fieldOffsetX = static_cast<int>(::GMS::screenX / 2);
  fieldOffsetY = static_cast<int>(::GMS::screenY / 2);
  if (flashAtlas) {
    font_pixoma = MakeFont(flashAtlas->pixomaF, atlas->Texture(), "pixo");
    font_gorb = MakeFont(flashAtlas->fF, atlas->Texture(), "gorb");
    // The font descriptions belong to the packer, so both fonts are made before it is cleaned and
    // dropped.
    flashAtlas->Clean();
    flashAtlas.reset();
  }
  if (hooks.releaseContent) hooks.releaseContent();

  // Children draw in the order they are added: background, game layers, GUI, then the controller
  // on top.
  _background = MakeBackground(world::MapSettings::BACKGROUND_TYPE, *atlas, BackgroundScreen::Current());
  AddChild(_background);

  _game = engine::Sprite::Create();
  _game->touchable = false;
  _game->scaleX = _game->scaleY = static_cast<float>(::GMS::GAME_SCALE);
  for (int z = 0; z < kLayers; ++z) {
    auto layer = CellLayer::Create();
    // This one layer sits lower than the others by a fixed offset, in unscaled world pixels.
    if (z == _LAYER_TOPBITS) layer->y = kTopBitsDrop;
    layers_[static_cast<size_t>(z)] = layer;
    _game->AddChild(layer);
  }
  AddChild(_game);

  // The assignment inside the condition also covers a hook that returns null: nothing is added.
  if (hooks.makeGui && (_gui = hooks.makeGui())) {
    _gui->touchable = false;
    AddChild(_gui);
  }
  if (hooks.makeController && (_controller = hooks.makeController())) {
    _controller->touchable = true;
    AddChild(_controller);
  }
  if (engine::Installed())
    runTimer_ = engine::Get().loop.SetTimeout(100, [] {
      if (hooks.runGame) hooks.runGame();
    });
}

void StGame::Clean() {
  touchListener_.Reset();
  runTimer_.Reset();
  // The textures are disposed while the layers still hold pictures; CellLayer skips quads whose
  // root texture is disposed.
  if (atlas) atlas->Dispose();
  atlas.reset();
  FxFrameCache().clear();
  if (font_pixoma) engine::UnregisterBitmapFont("pixo");
  if (font_gorb) engine::UnregisterBitmapFont("gorb");
  font_pixoma.reset();
  font_gorb.reset();
  for (auto& layer : layers_)
    if (layer) layer->ClearCells();
  for (auto& layer : layers_) layer.reset();
  paused_.clear();
  RemoveChildren(true);
  _background.reset();
  _game.reset();
  _gui.reset();
  _controller.reset();
  if (flashAtlas) flashAtlas->Clean();
  flashAtlas.reset();
}

void StGame::Reset() {
  // Clean leaves the font pointers null, so the unregistering below acts only when there was no
  // live stage to clean.
  if (THIS) THIS->Clean();
  hooks = {};
  flashAtlas.reset();
  atlas.reset();
  FxFrameCache().clear();
  _background.reset();
  _game.reset();
  _gui.reset();
  _controller.reset();
  fieldOffsetX = fieldOffsetY = 0;
  if (font_pixoma) engine::UnregisterBitmapFont("pixo");
  if (font_gorb) engine::UnregisterBitmapFont("gorb");
  font_pixoma.reset();
  font_gorb.reset();
}

// Takes the camera in screen pixels, already multiplied by the game scale. On a 1280 wide screen
// fieldOffsetX is 640, so a camera at 300 puts the game sprite at 340, and the point under the
// camera lands at 640, the centre.
void StGame::FrameUpdate(double x, double y) {
  if (_game) {
    _game->x = static_cast<float>(fieldOffsetX - x);
    _game->y = static_cast<float>(fieldOffsetY - y);
  }
  if (_background) _background->SetBackPosition(x, y);
}

void StGame::SetPause(bool paused) {
  if (!THIS) return;
  // Resumes just the clips that pausing stopped, so a clip that was standing still before stays
  // still. The list holds weak pointers because clips may be removed during the pause.
  if (!paused) {
    for (auto& weak : THIS->paused_)
      if (auto clip = weak.lock(); clip && !clip->Disposed()) clip->Play();
    THIS->paused_.clear();
    return;
  }
  for (auto& layer : THIS->layers_) {
    if (!layer) continue;
    for (const engine::DisplayPtr& child : layer->Children())
      if (auto clip = std::dynamic_pointer_cast<engine::FrameClip>(child); clip && clip->IsPlaying()) {
        // A paused clip no longer counts as playing, so a second pause does not list it twice.
        clip->Pause();
        THIS->paused_.push_back(clip);
      }
  }
}

CellLayer* StGame::CellsOf(int z) {
  // Null before Start, after Clean and for a layer number out of range; the draw calls rely on
  // this to do nothing then.
  return THIS && z >= 0 && z < kLayers ? THIS->layers_[static_cast<size_t>(z)].get() : nullptr;
}

engine::Sprite* StGame::Layer(int z) {
  return CellsOf(z);
}

engine::DisplayObject* StGame::CellPicture(int z, const std::string& name) {
  CellLayer* layer = CellsOf(z);
  return layer ? layer->Cell(name) : nullptr;
}

std::vector<engine::TexturePtr> StGame::Frames(const std::string& prefix) {
  if (!atlas) return {};
  // "fx_boom" and "fx_boom_" give the same stem, so callers may pass either.
  const std::string stem = !prefix.empty() && prefix.back() == '_' ? prefix : prefix + "_";
  // Only frame counters follow the stem: "fx_boom_" never gathers "fx_boom_big_00".
  std::vector<engine::TexturePtr> frames;
  for (const std::string& name : atlas->GetNames(stem)) {
    // The size test is needed because a name equal to the stem has no character after it, and the
    // digit search alone would accept it.
    if (name.size() == stem.size() || name.find_first_not_of("0123456789", stem.size()) != std::string::npos)
      continue;
    frames.push_back(atlas->GetTexture(name));
  }
  return frames;
}

void StGame::DrawMapBit(const world::MapBitPtr& cell) {
  CellLayer* layer = cell ? CellsOf(cell->z) : nullptr;
  if (!layer) return;
  std::string name = cell->Name();
  // AddCell would replace the old picture too, but would leave an animated one in the clock.
  // DeleteMapBit also clears `active`, so it has to run before the flag is set.
  if (layer->Cell(name)) DeleteMapBit(cell);
  cell->active = true;
  const world::Bit& bit = *cell->bit;
  std::shared_ptr<engine::Image> picture;
  if (bit.sw != 0) {
    auto clip = engine::FrameClip::Create(Frames(bit.name), bit.fps);
    Clock().AddClip(clip);
    picture = clip;
  } else {
    // An edge tile with edge text is keyed by that text, other tiles by their mask: a bit named
    // "wall" with mask 5 looks up "wall_5".
    const std::string key =
        bit.name + "_" + (bit.edge && !cell->edge.empty() ? cell->edge.str() : std::to_string(cell->mask));
    engine::TexturePtr texture = atlas ? atlas->GetTexture(key) : nullptr;
    // A missing picture is an empty clip: the cell still has its place and name.
    if (texture)
      picture = engine::Image::Create(texture);
    else
      picture = engine::FrameClip::Create({});
  }
  picture->x = static_cast<float>(cell->x * ::GMS::BIT_SIZE);
  picture->y = static_cast<float>(cell->y * ::GMS::BIT_SIZE);
  // AddCell files the picture under this name, so it must be set before the call.
  picture->name = std::move(name);
  layer->AddCell(picture);
}

void StGame::DeleteMapBit(const world::MapBitPtr& cell) {
  if (!cell) return;
  cell->active = false;
  CellLayer* layer = CellsOf(cell->z);
  if (!layer) return;
  const std::string name = cell->Name();
  // Leaves the clock before RemoveCell disposes the clip; a still picture was never in it.
  if (auto* clip = dynamic_cast<engine::FrameClip*>(layer->Cell(name))) Clock().Remove(clip);
  layer->RemoveCell(name);
}

// Shared setup for DrawBody and AnimationWait. It starts the clip on the clock but leaves adding
// it to the layer, and setting `body->mc`, to the caller.
std::shared_ptr<engine::FrameClip> StGame::BodyClip(const BodyPtr& body,
                                                    std::shared_ptr<engine::FrameClip> clip) {
  clip->x = static_cast<float>(body->x);
  clip->y = static_cast<float>(body->y);
  clip->scaleX = static_cast<float>(body->frame_scale);
  clip->pivotX = static_cast<float>(body->frame_wide);
  clip->pivotY = static_cast<float>(body->frame_hight);
  Clock().AddClip(clip);
  return clip;
}

void StGame::DrawBody(const BodyPtr& body) {
  engine::Sprite* layer = body ? Layer(_LAYER_BODYS) : nullptr;
  if (!layer) return;
  std::vector<engine::TexturePtr> frames;
  // Here the sprite name is looked up as it stands, first as one texture and then as a group, and
  // the clip is stopped below. Otherwise the frame name is appended, falling back to "stand" when
  // that animation has no frames.
  if (body->frame_CSN) {
    if (engine::TexturePtr still = atlas ? atlas->GetTexture(body->sprite) : nullptr)
      frames.push_back(still);
    else if (atlas)
      frames = atlas->GetTextures(body->sprite);
  } else {
    frames = Frames(body->sprite + "_" + body->frame);
    if (frames.empty() && body->frame != "stand") frames = Frames(body->sprite + "_stand");
  }
  auto clip = BodyClip(body, engine::FrameClip::Create(std::move(frames), body->fps));
  if (body->frame_CSN) clip->Stop();
  if (body->frame == "run" && !body->frame_CSN) {
    // A raw pointer, since a shared one captured in the clip's own callbacks would keep the clip
    // alive forever. The listener is added before AddChild so that it hears the clip reach the
    // stage.
    engine::FrameClip* raw = clip.get();
    clip->AddEventListener(engine::EventType::AddedToStage, [raw](engine::Event&) { StepFx(*raw); })
        .Detach();  // the clip listens to itself
    clip->onComplete = [raw] { StepFx(*raw); };
  }
  layer->AddChild(clip);
  body->mc = clip;
}

void StGame::RemoveBody(const BodyPtr& body) {
  if (!body || !body->mc) return;
  // Moved to a local so the clip survives until it is out of both the clock and the layer, while
  // the body already shows nothing.
  std::shared_ptr<engine::FrameClip> clip = std::move(body->mc);
  body->mc = nullptr;
  Clock().Remove(clip.get());
  clip->RemoveFromParent(true);
}

// Plays the body's current animation once, then goes back to DrawBody, which reads `body->frame`
// afresh and so shows whatever state the body has by then.
void StGame::AnimationWait(const BodyPtr& body) {
  engine::Sprite* layer = body ? Layer(_LAYER_BODYS) : nullptr;
  if (!layer) return;
  // A picture still shown goes first, so that a body never shows two.
  if (body->mc) RemoveBody(body);
  body->freeFrames = false;
  auto clip = BodyMc::Create(Frames(body->sprite + "_" + body->frame), body);
  clip->loop = false;
  BodyClip(body, clip);
  std::weak_ptr<BodyMc> weak = clip;
  clip->onComplete = [weak] {
    auto self = weak.lock();
    if (!self) return;
    BodyPtr shown = self->b.lock();
    // The body must still exist, still show this very clip and, when the hook is set, still be in
    // play.
    const bool current = shown && shown->mc == self && (!hooks.isInPlay || hooks.isInPlay(*shown));
    Clock().Remove(self.get());
    if (!current) {
      // Its body died or moved on: nothing is drawn again.
      if (shown && shown->mc == self) shown->mc = nullptr;
      self->CleanMe();
      return;
    }
    RemoveBody(shown);  // disposes the clip, which gives the body its frames back
    DrawBody(shown);
  };
  layer->AddChild(clip);
  body->mc = clip;
}

std::shared_ptr<engine::FrameClip> StGame::DrawBullet(const Weapon& weapon, int /*facing*/, double angle) {
  engine::Sprite* layer = Layer(_LAYER_FX);
  if (!layer) return nullptr;
  auto clip = engine::FrameClip::Create(Frames("bl_" + weapon.bullet_sprite), weapon.fps);
  clip->pivotX = static_cast<float>(weapon.pX);
  clip->pivotY = static_cast<float>(weapon.pY);
  clip->rotation = static_cast<float>(angle);
  Clock().AddClip(clip);
  layer->AddChild(clip);
  return clip;
}

// Takes the caller's pointer by reference and nulls it, so a second call does nothing.
void StGame::DeleteBullet(std::shared_ptr<engine::FrameClip>& clip) {
  if (!clip) return;
  Clock().Remove(clip.get());
  clip->RemoveFromParent(true);
  clip = nullptr;
}

void StGame::DrawFx(const Fx& effect, double x, double y, bool /*back*/, double scaleX, double scaleY,
                    std::optional<double> rotation) {
  engine::Sprite* layer = Layer(_LAYER_FX);
  if (!layer) return;
  // Rays place the same effect many times a frame: its frames are looked up once per atlas.
  auto& cache = FxFrameCache();
  auto found = cache.find(effect.name);
  // An empty result is cached as well, so an effect without frames is searched for once per atlas
  // and then skipped.
  if (found == cache.end()) found = cache.emplace(effect.name, Frames("fx_" + effect.name)).first;
  if (found->second.empty()) return;  // nothing to play
  auto clip = engine::FrameClip::Create(found->second, effect.fps);
  clip->loop = false;
  clip->x = static_cast<float>(std::round(x));
  clip->y = static_cast<float>(std::round(y));
  clip->pivotX = static_cast<float>(effect.pX);
  clip->pivotY = static_cast<float>(effect.pY);
  // Scales become whole numbers: 1.4 plays at 1, 1.5 at 2, and a mirroring -1 stays -1.
  clip->scaleX = static_cast<float>(std::round(scaleX));
  clip->scaleY = static_cast<float>(std::round(scaleY));
  // A given rotation wins, even 0; only without one does an effect marked for rotation get a
  // random turn.
  if (rotation)
    clip->rotation = static_cast<float>(*rotation);
  else if (effect.rotation)
    clip->rotation = static_cast<float>(shell::Rnd() * 2 * std::numbers::pi);
  // Weak, so that the clip's own callback does not keep it alive after it leaves the layer.
  std::weak_ptr<engine::FrameClip> weak = clip;
  clip->onComplete = [weak] {
    if (auto self = weak.lock()) {
      Clock().Remove(self.get());
      self->RemoveFromParent(true);
    }
  };
  Clock().AddClip(clip);
  layer->AddChild(clip);
}

// Gives a plain image that never enters the clock, so RemovePartical only has to take it from its
// layer. It returns null when the layer or the texture is missing.
std::shared_ptr<engine::Image> StGame::DrawPartical(const std::string& sprite, const std::string& kind,
                                                    double x, double y, double angle) {
  engine::Sprite* layer = Layer(_LAYER_FX);
  engine::TexturePtr texture = atlas ? atlas->GetTexture("pt_" + sprite) : nullptr;
  if (!layer || !texture) return nullptr;
  auto picture = engine::Image::Create(texture);
  picture->x = static_cast<float>(x);
  picture->y = static_cast<float>(y);
  // The pivot is the texture's middle, so x and y give the particle's centre and it turns in
  // place.
  picture->pivotX = texture->Width() / 2;
  picture->pivotY = texture->Height() / 2;
  // These kinds take the caller's angle, "chipFly" gets a random one, and other kinds stay
  // upright.
  if (kind == "spark" || kind == "sprite" || kind == "chip" || kind == "blood")
    picture->rotation = static_cast<float>(angle);
  else if (kind == "chipFly")
    picture->rotation = static_cast<float>(shell::Rnd() * 2 * std::numbers::pi);
  layer->AddChild(picture);
  return picture;
}

void StGame::RemovePartical(std::shared_ptr<engine::Image>& picture) {
  if (!picture) return;
  picture->RemoveFromParent(true);
  picture = nullptr;
}

std::shared_ptr<engine::FrameClip> StGame::DrawMC(const std::string& name, double fps, int layer,
                                                  double pivotX, double pivotY) {
  engine::Sprite* into = Layer(layer);
  if (!into) return nullptr;
  auto clip = engine::FrameClip::Create(Frames(name), fps);
  clip->pivotX = static_cast<float>(pivotX);
  clip->pivotY = static_cast<float>(pivotY);
  Clock().AddClip(clip);
  into->AddChild(clip);
  return clip;
}

// Unlike DeleteBullet it leaves the caller's pointer set, so the caller still holds a disposed
// clip until it lets go.
void StGame::DeleteMC_manual(const std::shared_ptr<engine::FrameClip>& clip) {
  if (!clip) return;
  Clock().Remove(clip.get());
  clip->RemoveFromParent(true);
}

void StGame::StepFx(engine::FrameClip& clip) {
  if (hooks.stepFx) hooks.stepFx(clip);
}

}  // namespace game
