/*
 * Draws one logo texture twice, the dark copy a unit lower, and counts finished touches on the
 * pair.
 */
#include "menu/controls/GameLogo.h"

#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "shell/GMS.h"

GameLogo::GameLogo(bool scaled) {
  engine::TexturePtr logo = StGUI::atlas ? StGUI::atlas->GetTexture("blastmirelogo") : nullptr;
  auto shadow = engine::Image::Create(logo);
  shadow->color = GUI::BADCOLOR;
  shadow->y = 1;
  auto front = engine::Image::Create(logo);
  front->color = GUI::DEFCOLOR;
  AddChild(shadow);
  AddChild(front);
  if (scaled) scaleX = scaleY = static_cast<float>(GMS::GUI_SCALE);
  OnTouch([this](engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Ended) return;
    ++taps;
    // The test is for equality, so outside debug mode an eleventh tap opens nothing; the count
    // belongs to this object and starts at zero with each new logo.
    if (GMS::DEBUG || taps == 10) GUI::NavigateTo("dev.mainscreen");
  }).Detach();  // the logo listens to itself
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) {
    RemoveEventListeners();
  }).Detach();
}
