/*
 * Runs a lane shooter in which a touch only records an order and the frame step carries it out.
 * TfTouch stores the lane and the wish to shoot; Estep walks the hero there, fires on arrival and
 * tests the zombies against the shot's box in the same pass, after which Frame clears the box.
 * HARDNESS is the chance per frame of a new zombie: it creeps up with kills and falls back when a
 * zombie gets through. Build has to come first, because the steps use the hero and the layers
 * unchecked.
 */
#include "minigames/TapzGame.h"

#include <algorithm>
#include <cmath>

#include "menu/GUI.h"
#include "shell/Rnd.h"

namespace minigames {

// ------------------------------------------------------------------ figures

Enm::Enm() : Enm(true) {}

// The draw lies between 0.3 and 0.8. The hero passes false, so his speed stays 0 and no random
// number is used up.
Enm::Enm(bool drawSpeed) {
  if (drawSpeed) speed = 0.3 + 0.5 * shell::Rnd();
}

// Walk and animation both follow speed: 0.5 at scale 2 moves 1 pixel a frame and plays 8 pictures
// a second. The clip's offsets match the box of CR.
void Enm::Build(float scale, std::vector<engine::TexturePtr> frames, engine::Juggler* clock) {
  scale_ = scale;
  xs = speed * scale;
  tv = engine::FrameClip::Create(std::move(frames), 16 * speed);
  tv->x = -6 * scale;
  tv->y = -19 * scale;
  tv->scaleX = tv->scaleY = scale;
  tv->touchable = false;
  AddChild(tv);
  if (clock) clock->AddClip(tv);
}

void Enm::Clean() {
  if (tv) tv->Stop();
}

void EnmHero::Build(float scale, std::vector<engine::TexturePtr> frames, engine::Juggler* clock) {
  scale_ = scale;
  clock_ = clock;
  SetTV(std::move(frames), 6);
}

// Replaces the whole clip. It reads scale_ and clock_, so Build has to store both before calling
// it.
void EnmHero::SetTV(std::vector<engine::TexturePtr> frames, double fps) {
  if (tv) {
    tv->Stop();
    RemoveChild(tv.get(), true);
  }
  tv = engine::FrameClip::Create(std::move(frames), fps);
  tv->x = -5.5f * scale_;
  tv->y = -19 * scale_;
  tv->scaleX = tv->scaleY = scale_;
  tv->touchable = false;
  AddChild(tv);
  if (clock_) clock_->AddClip(tv);
}

// ------------------------------------------------------------------ the game

std::shared_ptr<TapzGame> TapzGame::Create() {
  auto game = std::shared_ptr<TapzGame>(new TapzGame());
  // S at least 1: below 320 pixels the pictures would vanish and the hit boxes with them.
  game->SCALE = std::max(1.0f, std::floor(ScreenX() / 320));
  // Comes after SCALE is set, since Build takes its sizes from it. A screen 750 pixels wide gives
  // 2.34, floored to 2.
  game->Start(kMovie);
  return game;
}

// The order of the AddChild calls is the drawing order: floor, blood, corners, figures, effects,
// bullets, touch layer, score. Blood therefore lies under the figures.
void TapzGame::Build() {
  const float sx = ScreenX(), sy = ScreenY(), S = SCALE;
  auto ground = engine::Sprite::Create();
  auto tile0 = Tex("deco-floor_00");
  const float tw = std::max(1.0f, tile0->Width() * S), th = std::max(1.0f, tile0->Height() * S);
  const int cols = static_cast<int>(std::ceil(sx / tw)), rows = static_cast<int>(std::ceil(sy / th));
  for (int c = 0; c <= cols; ++c)
    for (int r = 0; r <= rows; ++r) {
      auto img = engine::Image::Create(Tex(shell::Rnd() < 0.5 ? "deco-floor_00" : "deco-floor_01"));
      img->scaleX = img->scaleY = S;
      img->x = c * tw;
      img->y = r * th;
      ground->AddChild(img);
    }
  auto top = Tex("deco-bord_00"), bottom = Tex("deco-bord_01");
  const float bw = std::max(1.0f, top->Width() * S);
  // The lanes lie between the two border strips, both taken to be as high as the upper one: with
  // sy 640 and a scaled strip of 32 they start at 32 and span 576.
  MIN_X = top->Height() * S;
  RAND_X = sy - 2 * MIN_X;
  for (int c = 0; c <= static_cast<int>(std::ceil(sx / bw)); ++c) {
    auto t = engine::Image::Create(top);
    t->scaleX = t->scaleY = S;
    t->x = c * bw;
    ground->AddChild(t);
    auto b = engine::Image::Create(bottom);
    b->scaleX = b->scaleY = S;
    b->x = c * bw;
    b->y = sy - bottom->Height() * S;
    ground->AddChild(b);
  }
  ground->x = std::round((sx - ground->Width()) / 2);
  ground->touchable = false;
  AddChild(ground);
  blood = engine::Sprite::Create();
  blood->touchable = false;
  AddChild(blood);
  auto cornerTex = Tex("deco-corner_00");
  const float cw = cornerTex->Width() * S, ch = cornerTex->Height() * S;
  // turn counts half circles, so 0.5 is a quarter turn.
  const struct { float x, y, turn; } corners[] = {{0, 0, 0}, {sx, 0, 0.5f}, {sx, sy, 1.0f}, {0, sy, 1.5f}};
  for (const auto& k : corners) {
    auto img = engine::Image::Create(cornerTex);
    img->scaleX = img->scaleY = S;
    img->rotation = k.turn * static_cast<float>(M_PI);
    img->x = k.x;
    img->y = k.y;
    img->touchable = false;
    AddChild(img);
  }
  (void)cw;
  (void)ch;
  ems = engine::Sprite::Create();
  ems->touchable = false;
  AddChild(ems);
  fx = engine::Sprite::Create();
  fx->touchable = false;
  AddChild(fx);
  guix = engine::Sprite::Create();
  guix->x = guix->y = S;
  guix->touchable = false;
  AddChild(guix);
  touch = engine::Image::Create(Tex("gui-touch_00"));
  touch->scaleX = sx / std::max(1.0f, touch->GetTexture()->Width());
  touch->scaleY = sy / std::max(1.0f, touch->GetTexture()->Height());
  touch->OnTouch([this](engine::TouchEvent& e) { TfTouch(e); }).Detach();  // a child of this game
  AddChild(touch);
  scoreText = engine::TextField::Create(sx - S, 11 * S, "0$", "pixo", 8 * S, GUI::DEFCOLOR);
  scoreText->hAlign = engine::Align::Right;
  scoreText->y = S;
  AddChild(scoreText);
  PLAYER = std::make_shared<EnmHero>();
  PLAYER->Build(S, Frames("hero-stand"), Clock());
  PLAYER->x = 0.1f * sx;
  PLAYER->y = 0.5f * sy;
  PLAYER->touchable = false;
  ems->AddChild(PLAYER);
  PPOIN = PLAYER->y;
  BULLETS_CURRENT = BULLETS_TOTAL;
  RebuildGUI();
}

int64_t TapzGame::Points() const {
  return static_cast<int64_t>(std::ceil(scoreVAL));
}

// A press is dropped while the magazine reloads. A second press before the hero arrives replaces
// the lane, so the two together fire one shot. Presses on a border move to one S inside the band.
void TapzGame::TfTouch(engine::TouchEvent& e) {
  if (e.finger != 0 || e.phase != engine::TouchPhase::Began) return;
  if (RELOAD_IS || BULLETS_CURRENT <= 0) return;
  float y = e.stageY;
  if (y < MIN_X) y = MIN_X + SCALE;
  if (y > MIN_X + RAND_X) y = MIN_X + RAND_X - SCALE;
  PPOIN = y;
  SHOOTX = true;
}

int TapzGame::Zombies() const {
  return ems ? ems->NumChildren() - (PLAYER ? 1 : 0) : 0;
}

// The Enm constructor still draws a speed. Unlike Einit, this applies neither the limit on
// children nor the depth sort.
std::shared_ptr<Enm> TapzGame::AddZombie(float x, float y) {
  auto z = std::make_shared<Enm>();
  z->Build(SCALE, Frames("zombie-zom"), Clock());
  z->x = x;
  z->y = y;
  z->touchable = false;
  ems->AddChild(z);
  return z;
}

void TapzGame::Frame() {
  if (!Built() || Cancelled()) return;
  DropFinished();
  // 1. reload: one shot back every fourth frame
  if (RELOAD_IS && BULLETS_CURRENT < BULLETS_TOTAL) {
    // From 2 the count falls to 1, 0 and -1 in three frames, and the fourth gives a shot back. A
    // full magazine of ten takes 40 frames.
    if (RELOAD_CURRENT >= 0) {
      --RELOAD_CURRENT;
    } else {
      ++BULLETS_CURRENT;
      RELOAD_CURRENT = RELOAD_TIME;
      RebuildGUI();
    }
  }
  if (!RELOAD_IS || BULLETS_CURRENT >= BULLETS_TOTAL) RELOAD_IS = false;
  // 2. and 3.
  Estep();
  // 4.
  SHOOT_POINT.reset();
  // 5.
  Einit();
}

void TapzGame::Estep() {
  const float S = SCALE;
  // The hero moves S a frame and counts as arrived within 3 S, so at S 2 he stops up to 6 pixels
  // off. Without this margin he could step back and forth around the lane.
  if (std::abs(PLAYER->y - PPOIN) > 3 * S) {
    PLAYER->y += PPOIN > PLAYER->y ? S : -S;
    if (!PLAYER->RUN) {
      PLAYER->RUN = true;
      PLAYER->SetTV(Frames("hero-run"), 12);
    }
  } else {
    if (PLAYER->RUN) {
      PLAYER->RUN = false;
      PLAYER->SetTV(Frames("hero-stand"), 6);
    }
    if (SHOOTX) {
      SHOOTX = false;
      Shoot();
    }
  }
  // Runs backwards so that removing child i shifts only children already handled. z is a bare
  // pointer and must not be used after RemoveChildAt.
  for (int i = ems->NumChildren() - 1; i >= 0; --i) {
    auto* z = dynamic_cast<Enm*>(ems->GetChildAt(i));
    if (!z || z == PLAYER.get()) continue;
    z->x -= static_cast<float>(z->xs);
    const engine::Rect box = z->CR();
    const bool hit = SHOOT_POINT && SHOOT_POINT->x < box.x + box.width &&
                     box.x < SHOOT_POINT->x + SHOOT_POINT->width && SHOOT_POINT->y < box.y + box.height &&
                     box.y < SHOOT_POINT->y + SHOOT_POINT->height;
    if (hit) {
      PlayOnce(Frames("fxline-burn"), 10, z->x - 6 * S, z->y - 30 * S, 0);
      BloodFX(z->x, z->y);
      z->Clean();
      ems->RemoveChildAt(i, true);
      // The rise is itself a matter of chance: at 0.05 about one kill in twenty adds 0.01, and the
      // pace quickens as HARDNESS grows.
      if (shell::Rnd() < HARDNESS) HARDNESS += 0.01;
      SetNewScore(scoreVAL + 10);
    } else if (z->x < 0) {
      SetNewScore(std::max(0.0, scoreVAL - 1000));
      HARDNESS = 0.05;
      z->Clean();
      ems->RemoveChildAt(i, true);
    }
  }
}

void TapzGame::Einit() {
  // The limit counts the hero too, so spawning stops at 99 zombies.
  if (!(shell::Rnd() < HARDNESS) || ems->NumChildren() >= 100) return;
  auto z = std::make_shared<Enm>();
  z->Build(SCALE, Frames("zombie-zom"), Clock());
  // SHOOTZONE is 0 for the first zombie, which starts on the right edge; its measured height then
  // sets how far outside later ones start.
  z->x = ScreenX() + SHOOTZONE;
  z->y = MIN_X + RAND_X * static_cast<float>(shell::Rnd());
  z->touchable = false;
  ems->AddChild(z);
  if (firstZombie_) {
    firstZombie_ = false;
    SHOOTZONE = z->Height();
  }
  // back to front by y
  std::vector<engine::DisplayObject*> order;
  // Lower figures stand nearer and must be drawn last. The stable sort keeps figures of equal y in
  // their order, so they don't flicker.
  for (const auto& c : ems->Children()) order.push_back(c.get());
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->y < b->y; });
  for (int i = 0; i < static_cast<int>(order.size()); ++i)
    if (ems->GetChildAt(i) != order[i]) ems->SetChildIndex(order[i], i);
}

void TapzGame::Shoot() {
  const float S = SCALE, sx = ScreenX();
  --BULLETS_CURRENT;
  // The last shot starts the reload at once, and RELOAD_IS then blocks touches until the magazine
  // is full.
  if (BULLETS_CURRENT <= 0) {
    BULLETS_CURRENT = 0;
    InitReload();
    PlaySound("coingun", "acton");
  }
  RebuildGUI();
  PlaySound("gunlaser", "shoot");
  const float hx = PLAYER->x, hy = PLAYER->y;
  // Overlap with a zombie's box needs feet less than 19 S apart in y, 38 pixels at S 2, and a
  // zombie x greater than the hero's.
  SHOOT_POINT = engine::Rect{hx + 6 * S, hy - 19 * S, sx, 19 * S};
  if (fxC == 0) {  // fixed at the first shot
    fxW = std::max(1.0f, Tex("fxline-laser_00")->Width() * S);
    fxC = static_cast<int>(std::ceil(sx / fxW));
  }
  auto laser = Frames("fxline-laser");
  for (int i = 0; i < fxC; ++i) PlayOnce(laser, 20, hx + 6 * S + (i + 1) * fxW, hy - 6 * S, 5);
  PlayOnce(Frames("fxline-bom"), 20, hx + 6 * S, hy - 6 * S, 0);
}

void TapzGame::InitReload() {
  RELOAD_IS = true;
  RELOAD_CURRENT = RELOAD_TIME;
}

void TapzGame::BloodFX(float x, float y) {
  // The cast gives 0 to 4; the min keeps the index valid should the draw be exactly 1.
  const int look = std::min(4, static_cast<int>(shell::Rnd() * 5));
  auto img = engine::Image::Create(Tex("deco-blood_0" + std::to_string(look)));
  img->pivotX = 6;
  img->pivotY = 6;
  img->scaleX = img->scaleY = SCALE;
  img->x = x;
  img->y = y;
  blood->AddChild(img);
  // Stains are never cleared otherwise, so the oldest makes room for the 51st.
  if (blood->NumChildren() > 50) blood->RemoveChildAt(0, true);
}

void TapzGame::RebuildGUI() {
  guix->RemoveChildren(true);
  auto full = Tex("gui-bullet_00"), spent = Tex("gui-bullet_01");
  float x = 0;
  for (int i = 0; i < BULLETS_TOTAL; ++i) {
    auto img = engine::Image::Create(i < BULLETS_CURRENT ? full : spent);
    img->scaleX = img->scaleY = SCALE;
    img->x = x;
    x += img->GetTexture()->Width() * SCALE + SCALE;  // a gap of S
    guix->AddChild(img);
  }
}

void TapzGame::SetNewScore(double value) {
  scoreVAL = value;
  if (scoreText) scoreText->SetText(std::to_string(static_cast<int64_t>(std::ceil(scoreVAL))) + "$");
}

void TapzGame::PlayOnce(std::vector<engine::TexturePtr> frames, double fps, float x, float y, float pivotY) {
  auto clip = engine::FrameClip::Create(std::move(frames), fps);
  clip->loop = false;
  clip->pivotY = pivotY;
  clip->scaleX = clip->scaleY = SCALE;
  clip->x = x;
  clip->y = y;
  clip->touchable = false;
  // The callback is stored in the clip itself, so a shared pointer here would keep the clip alive
  // for good.
  std::weak_ptr<engine::DisplayObject> weak = clip;
  // Removed at the next frame, never from inside the clock that is advancing it.
  clip->onComplete = [this, weak] { finished_.push_back(weak); };
  fx->AddChild(clip);
  if (auto* clock = Clock()) clock->AddClip(clip);
}

void TapzGame::DropFinished() {
  // The list is emptied before any removal, so the loop walks a copy that nothing else can change.
  auto done = std::move(finished_);
  finished_.clear();
  for (auto& w : done)
    if (auto o = w.lock()) o->RemoveFromParent(true);
}

// The clips' callbacks hold a bare pointer to this game, so they are cut before the clips are
// stopped. The hero is an Enm as well, and his clip stops in the second loop.
void TapzGame::Clean() {
  finished_.clear();
  if (fx)
    for (const auto& c : fx->Children())
      if (auto* clip = dynamic_cast<engine::FrameClip*>(c.get())) {
        clip->onComplete = nullptr;
        clip->Stop();
      }
  if (ems)
    for (const auto& c : ems->Children())
      if (auto* z = dynamic_cast<Enm*>(c.get())) z->Clean();
}

}  // namespace minigames
