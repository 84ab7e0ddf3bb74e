/*
 * Plays the kicking game as a small cycle driven by touches and frames. Click picks a side and
 * starts the kick clip; the clip's end sets a flag, and the next Frame passes it to OnComplete,
 * which judges the block, changes the score and puts up the next pose and blocks. While hit is
 * set, further touches are ignored and the points do not drain.
 */
#include "minigames/MonkGame.h"

#include <algorithm>
#include <cmath>

#include "menu/GUI.h"
#include "shell/Rnd.h"

namespace minigames {

std::shared_ptr<MonkGame> MonkGame::Create() {
  SetBackscreen("menu.minigames");
  auto game = std::shared_ptr<MonkGame>(new MonkGame());
  game->Start(kMovie);
  return game;
}

void MonkGame::Build() {
  const float sx = ScreenX(), sy = ScreenY();
  auto stand = Frames("monk-stand");
  // Makes the standing monk half as tall as the stage is wide: a stage 800 wide and a picture 200
  // high give a scale of 2. The lower bound of 1 avoids a division by zero.
  scl = 0.5f * sx / std::max(1.0f, stand.front()->Height());
  auto wallTex = Tex("back-wall_00"), floorTex = Tex("back-floor_00");
  const float floorH = floorTex->Height() * scl, wallH = wallTex->Height() * scl;
  for (float x = 0; x < sx;) {
    auto w = engine::Image::Create(wallTex);
    w->scaleX = w->scaleY = scl;
    w->x = x;
    w->y = sy - floorH - wallH;
    AddChild(w);
    // Advancing by at least one pixel ends the loop even when the picture has no width.
    x += std::max(1.0f, wallTex->Width() * scl);
  }
  for (float x = 0; x < sx;) {
    auto f = engine::Image::Create(floorTex);
    f->scaleX = f->scaleY = scl;
    f->x = x;
    f->y = sy - floorH;
    AddChild(f);
    x += std::max(1.0f, floorTex->Width() * scl);
  }
  // The lamps hang from the top at a quarter, a half and three quarters of the width.
  auto lampTex = Tex("back-lamps_00");
  for (float at : {0.25f, 0.5f, 0.75f}) {
    auto l = engine::Image::Create(lampTex);
    l->scaleX = l->scaleY = scl;
    l->pivotX = lampTex->Width() / 2;
    l->x = at * sx;
    AddChild(l);
  }
  scorepop = engine::Sprite::Create();
  scorepop->touchable = false;
  AddChild(scorepop);
  // Remembers the depth just above the scenery. Each new monk goes in here and the blocks directly
  // after it, so a rebuilt monk stays behind the blocks and the texts.
  monkIndex_ = NumChildren();
  BuildPlayer("stand", 1);
  BuildRL();
  // The points text stands at the top.
  sf = engine::TextField::Create(sx, 0.1f * sy, "000", "pixo", 0.07f * sy, GUI::DEFCOLOR);
  sf->touchable = false;
  AddChild(sf);
  trash = engine::Sprite::Create();
  trash->touchable = false;
  AddChild(trash);
  OnTouch([this](engine::TouchEvent& e) { Click(e); }).Detach();  // listens to itself
}

// Replaces the monk's clip with a new one for the given pose. The old clip loses its callback
// first, so it cannot report a kick after it has been replaced. The pivot at the bottom centre
// keeps the feet in place when the negative scale mirrors the picture.
void MonkGame::BuildPlayer(const std::string& act, double fps, bool kick) {
  const float sx = ScreenX(), sy = ScreenY();
  if (playermonk) {
    playermonk->onComplete = nullptr;
    playermonk->Stop();
    RemoveChild(playermonk.get(), true);
  }
  auto frames = Frames("monk-" + act);
  playermonk = engine::FrameClip::Create(frames, fps);
  playermonk->pivotX = frames.front()->Width() / 2;
  playermonk->pivotY = frames.front()->Height();
  playermonk->scaleX = mirrored_ ? -scl : scl;  // the side of the last kick
  playermonk->scaleY = scl;
  playermonk->x = sx / 2;
  playermonk->y = 0.95f * sy;
  if (playermonk->NumFrames() > 1) playermonk->SetFrameIndex(1);
  if (kick) {
    playermonk->loop = false;
    // The kick ends once, on its last frame; the game handles it at the next frame.
    playermonk->onComplete = [this] {
      // Sets only a flag, because OnComplete replaces this very clip and must not do so from
      // inside the clip's own callback.
      if (hit) kickEnded_ = true;
    };
  }
  AddChildAt(playermonk, std::min(monkIndex_, NumChildren()));
  if (auto* clock = Clock()) clock->AddClip(playermonk);
}

void MonkGame::BuildRL(int l, int r) {
  const float sx = ScreenX(), sy = ScreenY();
  if (!img_l) {
    auto wood = Tex("hitters-wood_00");
    img_l = engine::Image::Create(wood);
    img_r = engine::Image::Create(wood);
    for (auto* img : {img_l.get(), img_r.get()}) {
      img->pivotX = wood->Width() / 2;
      img->pivotY = wood->Height();
      img->scaleY = scl;
      img->y = 0.95f * sy;
    }
    img_l->scaleX = scl;
    img_r->scaleX = -scl;
    img_l->x = sx / 2 - 25 * scl;
    img_r->x = sx / 2 + 25 * scl;
    AddChildAt(img_l, std::min(monkIndex_ + 1, NumChildren()));
    AddChildAt(img_r, std::min(monkIndex_ + 2, NumChildren()));
  }
  if (l >= 0 && r >= 0) {
    num_l = l;
    num_r = r;
  } else {
    // Stone on the left forces wood on the right. With an even draw, half the pairs are stone and
    // wood, a quarter wood and wood, and a quarter wood and stone.
    num_l = shell::Rnd() >= 0.5 ? 1 : 0;
    num_r = num_l == 0 ? 1 : (shell::Rnd() >= 0.5 ? 1 : 0);
  }
  img_l->SetTexture(Tex(num_l ? "hitters-wood_00" : "hitters-stone_00"));
  img_r->SetTexture(Tex(num_r ? "hitters-wood_00" : "hitters-stone_00"));
}

void MonkGame::Click(engine::TouchEvent& e) {
  if (e.finger != 0 || e.phase != engine::TouchPhase::Began || hit) return;
  num_monk = e.stageX > ScreenX() / 2 ? 1 : -1;
  hit = true;
  kickEnded_ = false;
  mirrored_ = num_monk < 0;
  BuildPlayer("kick", 40, true);
}

void MonkGame::OnComplete() {
  hit = false;
  // Judged before BuildRL draws new blocks, which would overwrite num_l and num_r.
  const bool good = num_monk < 0 ? num_l == 1 : num_r == 1;
  if (good) {
    BuildPlayer("stand", 1);
    BuildRL();
    Hit();
    PlaySound("wood", "hit");
  } else {
    // The score may drop below zero here; the drain later in the same Frame call lifts it back to
    // 0.
    tscore -= bonus;
    combo = 0;
    bonus = 60;
    BuildPlayer("fail", 15);
    if (num_monk < 0)
      BuildRL(0, 1);
    else
      BuildRL(1, 0);
    PlaySound("stone", "hit");
  }
}

// The bonus rises before it is paid, so the first good kick earns 61. The tenth in a row has a
// bonus of 70 and earns 70 + 350 = 420; then the combo starts again while the bonus keeps its
// value.
void MonkGame::Hit() {
  ++combo;
  ++bonus;
  int reward = bonus;
  if (combo == 10) {
    reward += 5 * bonus;
    combo = 0;
  }
  const float sx = ScreenX(), sy = ScreenY();
  const float bx = num_monk < 0 ? img_l->x : img_r->x;
  auto text =
      engine::TextField::Create(sx, 0.1f * sy, std::to_string(reward) + "$", "pixo", 0.08f * sy, 0xFFFFFF);
  text->x = bx - sx / 2;
  text->y = sy / 2;
  text->touchable = false;
  scorepop->AddChild(text);
  auto piece = engine::Image::Create(Tex("hitters-wood_00"));
  piece->pivotX = piece->GetTexture()->Width() / 2;
  piece->pivotY = piece->GetTexture()->Height();
  piece->scaleX = num_monk < 0 ? scl : -scl;
  piece->scaleY = scl;
  piece->x = bx;
  piece->y = 0.95f * sy;
  piece->touchable = false;
  trash->AddChild(piece);
  tscore += reward;
}

void MonkGame::Frame() {
  if (!Built() || Cancelled()) return;
  if (kickEnded_) {
    kickEnded_ = false;
    if (hit) OnComplete();
  }
  if (!hit) {
    // Truncation rounds the loss up: a bonus of 60 takes 1 point a frame, while 61 turns 100 into
    // 98.
    tscore = std::max<int64_t>(0, static_cast<int64_t>(std::trunc(tscore - bonus / 60.0)));
    if (sf) sf->SetText(std::to_string(tscore) + "$");
  }
  // Runs backwards so that removing a child does not shift those still to be visited. A text fades
  // out after about 29 frames.
  for (int i = scorepop->NumChildren() - 1; i >= 0; --i) {
    auto* t = scorepop->GetChildAt(i);
    t->y -= 1;
    t->alpha *= 0.9f;
    if (t->alpha < 0.05f) scorepop->RemoveChildAt(i, true);
  }
  const float sy = ScreenY();
  for (int i = trash->NumChildren() - 1; i >= 0; --i) {
    auto* b = trash->GetChildAt(i);
    b->y += 5 * scl;
    if (b->y > 2 * sy) trash->RemoveChildAt(i, true);
  }
}

void MonkGame::Clean() {
  if (playermonk) {
    // The callback holds a raw pointer to the game, so it is cleared before the clip is stopped.
    playermonk->onComplete = nullptr;
    playermonk->Stop();
  }
}

}  // namespace minigames
