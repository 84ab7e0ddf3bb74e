/*
 * Builds the editor's touchable buttons and its plain text, both at the interface zoom. A tap
 * passes the button's name to the shared onClick, which is looked up at that moment, so replacing
 * it affects buttons that already exist.
 */
#include "editor/GuiButton.h"

#include <cmath>

#include "editor/Duruzidev.h"
#include "shell/GMS.h"
#include "shell/Lang.h"

namespace editor {

double UiScale() {
  // A zoom that is not finite or is below 1 becomes 1: 0.5 gives 1, 2.5 stays 2.5.
  const double g = GMS::GAMEGUI_SCALE;
  return std::isfinite(g) && g >= 1 ? g : 1;
}

engine::TexturePtr EditorTexture(const std::string& name) {
  engine::TexturePtr t = Duruzidev::atlas ? Duruzidev::atlas->GetTexture(name) : nullptr;
  // A missing picture still makes a touchable 16 x 16 button, so every command stays reachable.
  if (!t) t = engine::Texture::FromPicture(engine::Picture(16, 16, {0x55, 0xB4, 0xDE, 0xFF}));
  return t;
}

std::shared_ptr<engine::TextField> EditorText(const std::string& text, double scale, engine::Rgb color) {
  auto field = engine::TextField::Create(1, 1, text, "pixoma", static_cast<float>(8 * scale), color);
  field->autoSize = true;
  field->touchable = false;
  return field;
}

GuiButton::GuiButton(const std::string& butname, const std::string& texture, const std::string& text)
    : engine::Button(EditorTexture(texture)) {
  name = butname;
  scaleX = scaleY = static_cast<float>(UiScale());
  if (engine::TextField* label = Label()) {
    label->fontName = "pixoma";
    // Not multiplied by the zoom, since the whole button is already scaled.
    label->fontSize = 8;
    label->color = 0xFFFFFF;
    label->SetText(text.empty() ? "" : Lang::GS(text));
  }
  AddEventListener(engine::EventType::Triggered, [this](engine::Event& e) {
    if (e.target != this) return;
    // The copy keeps the function alive while it runs, even if the command clears or replaces
    // onClick.
    if (auto fn = onClick) fn(name);
  }).Detach();  // listens to itself
}

}  // namespace editor
