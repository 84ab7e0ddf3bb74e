/*
 * Lays out the pause picture and the four draggable controls at a whole-number zoom, and keeps
 * their places as percents of the screen. Build is the common path: the constructor and each zoom
 * step run it, and it works out default places, lets saved percents override them and hands each
 * control to Record. A drop skips Build and goes through Dropped straight to Record. Build also
 * copies the zoom to GMS and PlayerData in memory; the profile is saved in Ok.
 */
#include "menu/screens/BigSetGameGui.h"

#include <algorithm>
#include <cmath>

#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/TouchXmaige.h"
#include "shell/GMS.h"
#include "shell/Lang.h"
#include "shell/PlayerData.h"

namespace {

// These indices are shared by controls_, kNames, kPictures and GUIPLACE, where control i owns slot
// 2 * i for x and 2 * i + 1 for y. Reordering one of them means reordering the rest.
constexpr int kArrows = 0, kFire = 1, kJump = 2, kSwitch = 3;
const char* const kNames[] = {"arrows", "fire", "jump", "switch"};
const char* const kPictures[] = {"buiscale-arrows_00", "buiscale-fire_00", "buiscale-jump_00",
                                 "buiscale-hs_00"};

// Size on screen, scale included, so it is right only after the scale is set. A picture without a
// texture counts as 0.
double WidthOf(const TouchXmaige& p) {
  return p.GetTexture() ? p.GetTexture()->Width() * p.scaleX : 0;
}
double HeightOf(const TouchXmaige& p) {
  return p.GetTexture() ? p.GetTexture()->Height() * p.scaleY : 0;
}

// A list too short for four x/y pairs is replaced whole by zeros, so callers may index slots 0 to
// 7 without a check.
std::vector<int>& Places() {
  std::vector<int>& places = PlayerData::GUIPLACE;
  if (places.size() < 8) places.assign(9, 0);
  return places;
}

}  // namespace

// With a height of 720 the first rule gives 6; a pad 80 pixels high gives 720 / 160 = 4.5, so 4,
// and the smaller one wins. A tiny screen that yields 0 is lifted to 1.
int BigSetGameGui::MaxZoom(double screenY, double padHeight) {
  int bound = static_cast<int>(std::floor(screenY / 120));
  if (padHeight > 0) bound = std::min(bound, static_cast<int>(std::floor(screenY / (2 * padHeight))));
  return std::max(1, bound);
}

int BigSetGameGui::Percent(double place, double size) {
  if (size <= 0) return 0;
  // A place restored from a percent comes back as that percent, whatever the rounding of the
  // division on the way (720 px at 7 % is 50.4 px, which divides back to 6.999...).
  return static_cast<int>(std::floor(place / size * 100 + 1e-6));
}

BigSetGameGui::BigSetGameGui(std::string returnRoute)
    : GUIScreenBasic(false), returnRoute_(std::move(returnRoute)) {
  name = "gamegui";
  const float u = static_cast<float>(GMS::GUI_SCALE);
  const float sw = static_cast<float>(GMS::screenX), sh = static_cast<float>(GMS::screenY);
  // The zoom in use: start-up made it a whole number the screen can take.
  const double inUse =
      std::isnan(GMS::GAMEGUI_SCALE) ? std::floor(PlayerData::GUI + 0.5) : GMS::GAMEGUI_SCALE;
  // The cast cuts off a fraction; Build bounds the result before it is used as a scale.
  zoom_ = static_cast<int>(inUse);

  std::shared_ptr<ButtonGUI> buttons[3];
  const char* const names[] = {"minus", "ok", "plus"};
  for (int i = 0; i < 3; ++i) {
    buttons[i] = ButtonGUI::Create(names[i], "", std::string("button-") + names[i] + "_00", "OFF", 0xFFFFFF,
                                   [this](const std::string& n) {
                                     if (n == "minus")
                                       Minus();
                                     else if (n == "plus")
                                       Plus();
                                     else
                                       Ok();
                                   });
    buttons[i]->scaleX = buttons[i]->scaleY = u;
  }
  ButtonGUI& ok = *buttons[1];
  // OK sits in the middle of the screen; minus and plus are placed from its edges with a gap of
  // one unit.
  ok.x = std::floor(sw / 2 - ok.Width() / 2);
  ok.y = std::floor(sh / 2 - ok.Height() / 2);
  buttons[0]->x = ok.x - u - buttons[0]->Width();
  buttons[0]->y = ok.y;
  buttons[2]->x = ok.x + ok.Width() + u;
  buttons[2]->y = ok.y;

  // Behind everything: how to use the screen, where the controls are touched.
  if (GMS::PLATFORM != "pc") {
    auto text =
        engine::TextField::Create(sw * 0.8f, 16 * u, Lang::GS("setting.place"), "pixo", 8 * u, 0xFFFFFF);
    text->name = "place";
    text->x = sw * 0.1f;
    text->y = ok.y - text->Height() - u;
    text->touchable = false;
    AddChild(text);
  }
  pause_ = std::make_shared<TouchXmaige>("buiscale-pause_00");
  pause_->name = "pause";
  AddChild(pause_);
  for (int i = 0; i < kControls; ++i) {
    // The callback hands over just the picture, so Dropped finds the control by comparing
    // addresses.
    controls_[i].picture =
        std::make_shared<TouchXmaige>(kPictures[i], [this](TouchXmaige& picture) { Dropped(picture); });
    controls_[i].picture->name = kNames[i];
    AddChild(controls_[i].picture);
  }
  for (auto& b : buttons) AddChild(b);
  // Comes last because Build reads the sizes of the pictures created above.
  Build();
}

void BigSetGameGui::Build() {
  const double sw = GMS::screenX, sh = GMS::screenY, u = GMS::GUI_SCALE;
  const TouchXmaige& pad = *controls_[kArrows].picture;
  // The pad's texture height goes in unscaled, since the scale is what is being worked out here.
  zoom_ = std::clamp(zoom_, 1, MaxZoom(sh, pad.GetTexture() ? pad.GetTexture()->Height() : 0));
  GMS::GAMEGUI_SCALE = zoom_;
  PlayerData::GUI = zoom_;

  const float z = static_cast<float>(zoom_);
  pause_->scaleX = pause_->scaleY = z;
  pause_->x = static_cast<float>(sw - WidthOf(*pause_) - u);
  pause_->y = static_cast<float>(u);
  // The scales must be set before the places below, because w() and h() measure scaled pictures.
  for (auto& c : controls_) c.picture->scaleX = c.picture->scaleY = z;

  auto w = [&](int i) { return WidthOf(*controls_[i].picture); };
  auto h = [&](int i) { return HeightOf(*controls_[i].picture); };
  controls_[kArrows].x = u;
  controls_[kArrows].y = sh - h(kArrows) - u;
  controls_[kFire].x = sw - w(kFire) - u;
  controls_[kFire].y = sh - h(kFire) - u;
  controls_[kJump].x = controls_[kFire].x;
  // Two heights and two gaps up from the bottom: with pictures of equal height, jump stands one
  // unit above fire.
  controls_[kJump].y = sh - 2 * h(kJump) - 2 * u;
  controls_[kSwitch].x = sw - w(kSwitch) - u;
  controls_[kSwitch].y = controls_[kJump].y - u - h(kSwitch);

  std::vector<int>& places = Places();
  for (int i = 0; i < kControls; ++i) {
    // Each axis is decided on its own: a saved 50 on a 1280 wide screen gives x = 640, while a 0
    // leaves the default worked out above.
    if (places[2 * i] > 0) controls_[i].x = sw * places[2 * i] / 100;
    if (places[2 * i + 1] > 0) controls_[i].y = sh * places[2 * i + 1] / 100;
  }
  for (int i : {kSwitch, kArrows, kFire, kJump}) Record(i);
}

void BigSetGameGui::Record(int which) {
  const double sw = GMS::screenX, sh = GMS::screenY;
  Control& c = controls_[which];
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A picture
  // larger than the screen ends up at 0.
  c.x = std::clamp(c.x, 0.0, std::max(0.0, sw - WidthOf(*c.picture)));
  c.y = std::clamp(c.y, 0.0, std::max(0.0, sh - HeightOf(*c.picture)));
  c.picture->x = static_cast<float>(c.x);
  c.picture->y = static_cast<float>(c.y);
  std::vector<int>& places = Places();
  // The stored percent is rounded down while c.x keeps the exact place, so the picture does not
  // jump when it is recorded.
  places[2 * which] = Percent(c.x, sw);
  places[2 * which + 1] = Percent(c.y, sh);
}

void BigSetGameGui::Dropped(TouchXmaige& picture) {
  for (int i = 0; i < kControls; ++i)
    if (controls_[i].picture.get() == &picture) {
      controls_[i].x = picture.x;
      controls_[i].y = picture.y;
      Record(i);
    }
}

// Build has filled the slots with real percents, so they are zeroed here to let the controls take
// the defaults of the new zoom; dragged places are lost. A zoom stepped out of range is pulled
// back by Build.
void BigSetGameGui::Step(int by) {
  zoom_ += by;
  std::fill(Places().begin(), Places().end(), 0);
  Build();
}

void BigSetGameGui::Ok() {
  GMS::GAMEGUI_SCALE = zoom_;
  PlayerData::Save();
  GUI::NavigateTo(returnRoute_.empty() ? "disclaimer" : returnRoute_);
}
