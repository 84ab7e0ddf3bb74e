/*
 * Builds a menu button from its command name: the constructor resolves the pictures and label,
 * then binds a click function, either the caller's or one that forwards to the current GUIClikker.
 * KAinput raises the same Triggered event that the click listener handles, so Enter and a press
 * end in one path. Pictures come from StGUI::atlas, and a button made while that is null has none.
 */
#include "menu/controls/ButtonGUI.h"

#include "menu/GUI.h"
#include "menu/GUIClikker.h"
#include "menu/StGUI.h"
#include "shell/GMS.h"
#include "shell/Lang.h"

namespace {
engine::TexturePtr Region(const std::string& name) {
  return StGUI::atlas && !name.empty() ? StGUI::atlas->GetTexture(name) : nullptr;
}
}  // namespace

std::shared_ptr<ButtonGUI> ButtonGUI::BackAtRight(float y) {
  const float u = static_cast<float>(GMS::GUI_SCALE);
  auto back = Create("menu.back", "XXX");
  back->scaleX = back->scaleY = u;
  back->x = static_cast<float>(GMS::screenX) - back->Width() - u;
  back->y = y;
  return back;
}

std::string ButtonGUI::DownRegion(const std::string& up, const std::string& down) {
  if (down.empty()) return "button-regularOFF_00";
  if (down == "CLICK") return "";
  if (down == "OFF") {
    std::string twin = up;
    // "button-copy_00" gives "button-copyOFF_00"; a name without "_00" comes back unchanged, so
    // both states then show one picture.
    if (size_t at = twin.find("_00"); at != std::string::npos) twin.replace(at, 3, "OFF_00");
    return twin;
  }
  return down;
}

ButtonGUI::ButtonGUI(const std::string& name, const std::string& text, std::string up, std::string down,
                     engine::Rgb colour_, Click onclick)
    : engine::Button(nullptr) {
  this->name = name;
  // Must come before DownRegion, which derives the "OFF" twin from the up name.
  if (up.empty()) up = "button-regular_00";
  upName_ = up;
  downName_ = DownRegion(up, down);
  colour = colour_ == 0 ? GUI::DEFCOLOR : colour_;
  if (name == "menu.back") colour = GUI::BADCOLOR;
  SetUpState(Region(upName_));
  SetDownState(Region(downName_));
  if (Background()) {
    Background()->ReadjustSize();
    Background()->color = colour;
  }
  if (engine::TextField* label = Label()) {
    const std::string key = text == "XXX" ? name : text;
    label->fontName = "pixo";
    label->fontSize = 8;
    label->color = colour;
    if (Background()) label->SetSize(Background()->Width(), Background()->Height());
    label->SetText(key.empty() ? "" : Lang::GS(key));
  }
  if (onclick) {
    click_ = std::move(onclick);
  } else if (GUI::CLIKKER) {
    GUIClikker* handler = GUI::CLIKKER.get();
    click_ = [handler](const std::string& n) {
      // The handler of this menu start only: a later start makes its own.
      if (GUI::CLIKKER.get() == handler) handler->Clikker(n);
    };
  }
  AddEventListener(engine::EventType::Triggered, [this](engine::Event& e) {
    // A Triggered event aimed at another object, or a button without a click function, does
    // nothing.
    if (e.target != this || !click_) return;
    Click fn = click_;  // the click may dispose this button
    fn(this->name);
  }).Detach();
  // Leaving the stage ends the button's clicks for good: adding it again does not bring these
  // listeners back.
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) {
    RemoveEventListeners();
  }).Detach();  // the button listens to itself
}

void ButtonGUI::KAinput(const std::string& action) {
  if (action != "enter" || !enabled) return;
  DispatchEventType(engine::EventType::Triggered, true);
}
