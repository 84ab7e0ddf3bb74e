/*
 * Runs the basketball game on top of the physics world. While stage_targeting is set, the ball
 * hangs still and OnMove turns a drag into angle and power; the release throws it and lets Frame
 * step the world. Each frame then feeds the ball's position to ChekStep, which calls Goal for a
 * basket. The next finished touch places a new ball. Physics works in world units, and gamescale
 * converts them to the screen pixels used by the pictures and the basket check.
 */
#include "minigames/SlamDunkJuniorGame.h"

#include <algorithm>
#include <cmath>

#include "menu/GUI.h"
#include "shell/GMS.h"
#include "shell/MenuLook.h"
#include "shell/Rnd.h"

namespace minigames {

std::shared_ptr<SlamDunkJuniorGame> SlamDunkJuniorGame::Create() {
  SetBackscreen("menu.minigames");
  auto game = std::shared_ptr<SlamDunkJuniorGame>(new SlamDunkJuniorGame());
  game->Start(kMovie);
  return game;
}

void SlamDunkJuniorGame::Build() {
  const float sx = ScreenX(), sy = ScreenY();
  // A stage 608 pixels high gives 2 pixels per world unit. Set first, because the physics world
  // and every picture below depend on it.
  gamescale = sy / SDJfzx::H;
  const float gs = static_cast<float>(gamescale);
  fzx = std::make_unique<SDJfzx>(false, gamescale, sx);

  AddChild(engine::Quad::Create(sx, sy, 0x000000));
  tf = engine::TextField::Create(sx, sy, "", "gorb", 18 * gs * 2.5f, 0xFFFFFF);
  tf->touchable = false;
  AddChild(tf);
  auto floorTex = Tex("back-floor_00");
  for (float x = 0; x < sx;) {
    auto img = engine::Image::Create(floorTex);
    img->scaleX = img->scaleY = gs;
    img->x = x;
    img->y = sy - floorTex->Height() * gs;
    AddChild(img);
    const float w = floorTex->Width() * gs;
    // A picture without width would never advance x, so the loop stops here.
    if (w <= 0) break;
    x += w;
  }
  shadow = engine::Image::Create(Tex("ball-shadow_00"));
  shadow->pivotX = shadow->GetTexture()->Width() / 2;
  shadow->pivotY = shadow->GetTexture()->Height() / 2;
  shadow->scaleX = shadow->scaleY = gs;
  shadow->y = sy - 20 * gs;
  AddChild(shadow);
  auto board = engine::Image::Create(Tex("back-baskback_00"));
  board->scaleX = board->scaleY = gs;
  board->x = (SDJfzx::walls - 3) * gs;
  board->y = static_cast<float>((SDJfzx::bplace - 2) * gs);
  AddChild(board);
  auto rimBack = engine::Image::Create(Tex("basket-back_00"));
  rimBack->scaleX = rimBack->scaleY = gs;
  rimBack->x = static_cast<float>(SDJfzx::backetX * gs);
  rimBack->y = 0.4f * sy - 6 * gs;
  AddChild(rimBack);
  ball = engine::Image::Create(Tex("ball-ball_00"));
  ball->pivotX = ball->GetTexture()->Width() / 2;
  ball->pivotY = ball->GetTexture()->Height() / 2;
  ball->scaleX = ball->scaleY = gs;
  AddChild(ball);
  powpow = engine::Image::Create(Tex("power-pow_00"));
  powpow->pivotY = powpow->GetTexture()->Height() / 2;
  powpow->scaleX = powpow->scaleY = gs;
  powpow->touchable = false;
  AddChild(powpow);
  xballs = engine::Image::Create(Tex("ball-xshadow_00"));
  xballs->pivotX = xballs->GetTexture()->Width() / 2;
  xballs->pivotY = xballs->GetTexture()->Height() / 2;
  xballs->scaleX = xballs->scaleY = gs;
  AddChild(xballs);
  // Added after the ball, while the rim's back was added before it, so the ball is drawn between
  // the two and seems to drop through the ring.
  auto rimTop = engine::Image::Create(Tex("basket-top_00"));
  rimTop->scaleX = rimTop->scaleY = gs;
  rimTop->x = static_cast<float>(SDJfzx::backetX * gs);
  rimTop->y = 0.4f * sy;
  rimTop->touchable = false;
  AddChild(rimTop);
  const float G = static_cast<float>(GMS::GUI_SCALE);
  balls = engine::Sprite::Create();
  balls->x = balls->y = G;
  AddChild(balls);
  scoref = engine::TextField::Create(sx, 9 * G, "0$", "pixo", 8 * G, GUI::DEFCOLOR);
  scoref->hAlign = engine::Align::Right;
  scoref->x = -G;
  scoref->y = G;
  scoref->touchable = false;
  AddChild(scoref);
  OnTouch([this](engine::TouchEvent& e) { OnMove(e); }).Detach();  // listens to itself
  // Comes last because it needs the physics world and moves pictures made above.
  PlaceBall();
}

// Lays the check area over the rim in screen pixels, from 22 world units above it to 22 below. At
// a scale of 2 it starts at x 70 and y 199.2 and is 88 pixels wide and high. The check's progress
// starts afresh.
void SlamDunkJuniorGame::SetChek() {
  const float gs = static_cast<float>(gamescale);
  chekRect = {static_cast<float>(SDJfzx::backetX * gs), static_cast<float>((SDJfzx::basketLevel - 22) * gs),
              static_cast<float>(SDJfzx::basketsize * gs), static_cast<float>(SDJfzx::basketsize * gs)};
  chekStage = 0;
  chekTOP = false;
}

void SlamDunkJuniorGame::PlaceBall() {
  stage_targeting = true;
  began_ = false;
  // The bound keeps the index at 8 even if the draw returns exactly 1.
  const int look = std::min(8, static_cast<int>(shell::Rnd() * 9));
  if (ball) ball->SetTexture(Tex("ball-ball_0" + std::to_string(look)));
  const double sx = fzx->sx(), H = SDJfzx::H;
  // Always in the right half, away from the basket; the 39 units leave room for the ball's radius
  // of 19 and 20 more before the wall.
  const double x = sx / 2 + shell::Rnd() * (sx / 2 - 39);
  const double y = 0.2 * H + shell::Rnd() * 0.5 * H;
  fzx->PlaceBall(x, y);
  // Must run before the power picture is placed, which copies the ball picture's new position.
  SyncPictures();
  if (powpow) {
    powpow->x = ball->x;
    powpow->y = ball->y;
    powpow->SetTexture(Tex("power-pow_00"));
    powpow->visible = false;
  }
  SetChek();
}

void SlamDunkJuniorGame::OnMove(engine::TouchEvent& e) {
  if (e.finger != 0) return;  // each touch event is judged by its first touch
  if (e.phase == engine::TouchPhase::Hover) return;
  const float px = e.stageX, py = e.stageY;
  if (stage_targeting) {
    if (e.phase == engine::TouchPhase::Began) {
      p_start = {px, py};
      began_ = true;
      powpow->visible = true;
    }
    if (!began_) return;  // an end without a start since the ball was placed throws nothing
    const double d = std::hypot(px - p_start.x, py - p_start.y);
    // Full power is reached at half the screen height: on a stage 608 high, a drag of 152 pixels
    // gives 0.5.
    const double p = std::min(1.0, d / (ScreenY() / 2));
    // Points from the finger back to the start, as with a slingshot: pulling left gives an angle
    // of 0, which is to the right.
    const double a = std::atan2(p_start.y - py, p_start.x - px);
    if (e.phase == engine::TouchPhase::Moved) {
      powpow->rotation = static_cast<float>(a);
      // Maps the power to pictures 0 to 8: 0.5 gives 3 and full power gives 8.
      const int frame = std::max(0, static_cast<int>(std::floor(9 * p - 1)));
      powpow->SetTexture(Tex("power-pow_0" + std::to_string(std::min(8, frame))));
      powpow->ReadjustSize();
    } else if (e.phase == engine::TouchPhase::Ended) {
      fzx->BallImpulse(a, p);
      stage_targeting = false;
      powpow->visible = false;
    }
  } else if (e.phase == engine::TouchPhase::Ended) {
    // Reached by a touch that ends after the throw, not by the release that threw the ball.
    // Without a goal from this ball the streak returns to 0.
    if (!ballThisGame) ballNum = 0;
    ballThisGame = false;
    BuildBalls();
    PlaceBall();
  }
}

void SlamDunkJuniorGame::SyncPictures() {
  if (!fzx->Ball() || !ball) return;
  const float gs = static_cast<float>(gamescale);
  const cpVect p = cpBodyGetPosition(fzx->Ball());
  ball->x = static_cast<float>(p.x * gs);
  ball->y = static_cast<float>(p.y * gs);
  ball->rotation = static_cast<float>(cpBodyGetAngle(fzx->Ball()));
  xballs->x = ball->x;
  xballs->y = ball->y;
  // Turns the picture towards the middle of the screen's top edge.
  xballs->rotation = std::atan2(0 - ball->y, ScreenX() / 2 - ball->x);
  shadow->x = ball->x;
  // The shadow grows stronger as the ball comes down: 0.5 at the top of the screen, 0.75 halfway
  // and 1 at the bottom.
  shadow->alpha = 0.5f + 0.5f * ball->y / ScreenY();
}

void SlamDunkJuniorGame::Frame() {
  if (!Built() || Cancelled() || !fzx) return;
  if (!stage_targeting) {
    fzx->Frame();
    // A sleeping ball cannot score, so the basket check is skipped.
    if (!fzx->BallAtRest()) {
      const cpVect p = cpBodyGetPosition(fzx->Ball());
      ChekStep(static_cast<float>(p.x * gamescale), static_cast<float>(p.y * gamescale));
    }
  }
  SyncPictures();
  if (tf && tf->alpha > 0) tf->alpha -= 0.01f;
}

// Watches the ball's depth inside the check area. In an area 88 pixels high, a depth below 44 sets
// chekTOP and a later one above 70.4 scores: readings of 30, 60 and 75 give a goal at the third.
// The stage of -10 then blocks further goals until the ball has left the area, which resets it to
// 0.
void SlamDunkJuniorGame::ChekStep(float bx, float by) {
  const bool inside = bx >= chekRect.x && bx < chekRect.x + chekRect.width && by >= chekRect.y &&
                      by < chekRect.y + chekRect.height;
  if (!inside) {
    chekStage = 0;
    return;
  }
  if (chekStage < 0) return;
  chekStage = static_cast<int>(by - chekRect.y);
  if (chekStage < chekRect.height / 2) chekTOP = true;
  if (chekTOP && chekStage > 0.8f * chekRect.height) {
    chekTOP = false;
    Goal();
    chekStage = -10;
  }
}

void SlamDunkJuniorGame::Goal() {
  ++ballNum;
  ballThisGame = true;
  // Grows with the square of the streak: three goals in a row pay 100, 400 and 900.
  const int64_t pts = 100LL * ballNum * ballNum;
  if (tf) {
    tf->SetText(std::to_string(pts) + "$");
    tf->alpha = 2;  // held above 1: fully visible for about 100 frames before it fades
  }
  score += pts;
  if (scoref) scoref->SetText(std::to_string(score) + "$");
  BuildBalls();
}

void SlamDunkJuniorGame::BuildBalls() {
  if (!balls) return;
  // The row is rebuilt from nothing, so it matches ballNum after a goal as well as after a reset.
  balls->RemoveChildren(true);
  const float gs = static_cast<float>(gamescale);
  auto tex = Tex("ball-smallball_00");
  for (int i = 0; i < ballNum; ++i) {
    auto img = engine::Image::Create(tex);
    img->scaleX = img->scaleY = gs;
    img->x = i * (tex->Width() * gs + gs);
    balls->AddChild(img);
  }
}

void SlamDunkJuniorGame::Clean() {
  // The world object stays but has no ball any more, so SyncPictures returns early if it is called
  // later.
  if (fzx) fzx->Clean();
}

}  // namespace minigames
