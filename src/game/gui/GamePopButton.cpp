/*
 * Makes window buttons whose pointer presses and direct OnPress calls end in the same place, which
 * passes the button's name to its own press function or to the Controller.
 */
#include "game/gui/GamePopButton.h"

#include "game/gui/GuiArt.h"
#include "shell/Lang.h"

namespace game {

GamePopButton::GamePopButton(const std::string& buttonName, const std::string& textKey,
                             const std::string& picture, Press press)
    : engine::Button(GuiTexture(picture.empty() ? "pause-button-def" : picture),
                     textKey.empty() ? "" : Lang::GS(textKey)),
      press_(std::move(press)) {
  name = buttonName;
  const float g = static_cast<float>(MenuZoom());
  scaleX = scaleY = g;
  if (engine::TextField* label = Label()) {
    label->fontName = "pixo";
    label->fontSize = 8;
    label->color = 0xFFFFFF;
  }
}

// The listeners are attached here, so a button made by the constructor alone does not react to the
// Triggered event. They capture a raw pointer because a shared one would let the button keep
// itself alive.
std::shared_ptr<GamePopButton> GamePopButton::Create(const std::string& name, const std::string& textKey,
                                                     const std::string& picture, Press press) {
  auto button = std::make_shared<GamePopButton>(name, textKey, picture, std::move(press));
  GamePopButton* self = button.get();
  button->triggered_ =
      button->AddEventListener(engine::EventType::Triggered, [self](engine::Event&) { self->OnPress(); });
  // Off the stage it answers nothing more.
  button->leaving_ = button->AddEventListener(engine::EventType::RemovedFromStage, [self](engine::Event&) {
    // Both handles go, so putting the button back on the stage does not revive it for the pointer.
    self->triggered_.Reset();
    self->leaving_.Reset();
  });
  return button;
}

void GamePopButton::OnPress() {
  if (press_)
    press_(name);
  else
    Controller::GameGuiButtons(name);
}

}  // namespace game
