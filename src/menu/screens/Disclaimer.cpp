/*
 * Shows a note with an OK button whose press swaps the whole screen for a MakerLogo on the stage.
 * The logo runs an interval timer of its own, and the last tick navigates to the main menu. The
 * timer is a member of the logo and is also reset when the logo leaves the stage.
 */
#include "menu/screens/Disclaimer.h"

#include "engine/Engine.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/GMS.h"

Disclaimer::Disclaimer() : GUIScreenBasic(false) {
  name = "disclaimer";
  FullScreenText("disclaimer", 0xFFFFFF, 0.3f);
  Place(ButtonGUI::Create("ok", "", "button-ok_00", "OFF", 0xFFFFFF, &Disclaimer::OnOkLogos));
  Center();
}

void Disclaimer::OnOkLogos(const std::string&) {
  // This screen goes with the stage (and its focus list with it, so Enter cannot press OK twice).
  StGUI::CleanScreen();
  if (StGUI::STAGE) StGUI::STAGE->AddChild(std::make_shared<MakerLogo>());
}

MakerLogo::MakerLogo() {
  name = "tamsulogo";
  auto logo = engine::Image::Create(StGUI::atlas ? StGUI::atlas->GetTexture("tamsulogo") : nullptr);
  AddChild(logo);
  // The scale comes first because the centring below uses the scaled size.
  scaleX = scaleY = static_cast<float>(GMS::GUI_SCALE);
  x = static_cast<float>(GMS::screenX) / 2 - Width() / 2;
  y = static_cast<float>(GMS::screenY) / 2 - Height() / 2;
  if (!engine::Installed()) return;
  const double period = GMS::DEBUG ? Disclaimer::DEBUG_TICK_MS : Disclaimer::TICK_MS;
  timer_ = engine::Get().loop.SetInterval(
      period,
      [](int tick) {
        if (tick >= Disclaimer::TICKS) GUI::NavigateTo("menu.main");  // which takes this logo away
      },
      Disclaimer::TICKS);
  removed_ = AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event& e) {
    // The target check lets the logo's own removal stop the timer, but not an event that came from
    // a child.
    if (e.target == this) timer_.Reset();
  });
}
