#pragma once
// The editor's button: one picture of the editor atlas, an optional label, and a name that is
// its command. A tap hands the name to the editor's dispatcher.
#include <functional>
#include <memory>
#include <string>

#include "engine/Display.h"

namespace editor {

class GuiButton : public engine::Button {
 public:
  // The dispatcher every editor button calls, looked up at the tap: none once the editor closed.
  static inline std::function<void(const std::string& command)> onClick;

  // `texture` names the picture in the editor atlas; `text` is a language key ("" no label).
  GuiButton(const std::string& butname, const std::string& texture, const std::string& text = "");
  static std::shared_ptr<GuiButton> Create(const std::string& butname, const std::string& texture,
                                           const std::string& text = "") {
    return std::make_shared<GuiButton>(butname, texture, text);
  }
};

// G: the interface zoom the editor's controls are drawn at (at least 1).
double UiScale();
// A picture of the editor atlas (none when the atlas lacks it).
engine::TexturePtr EditorTexture(const std::string& name);
// Text in the editor's pixel font "pixoma" at 8 x `scale`, sized to itself.
std::shared_ptr<engine::TextField> EditorText(const std::string& text, double scale,
                                              engine::Rgb color = 0xFFFFFF);

}  // namespace editor
