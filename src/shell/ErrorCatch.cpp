/*
 * Shows an error message over the whole stage, tracing it first so that it is recorded even when
 * there is no stage to show it on.
 */
#include "shell/ErrorCatch.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "shell/Main.h"
#include "shell/Settings.h"
#include "shell/TextUtil.h"

std::string ErrorCatch::ScreenText(const std::string& message) {
  return std::string("> Oops!\n\n> Some error! Please send screen or text to ") + settings::ERROR_CONTACT +
         "\n\n\n> " + shell::ToUpper(message) + "\n> " + message;
}

ErrorCatch::ErrorCatch(const std::string& message) {
  engine::Trace("[ERROR SCREEN] " + message);
  // Before Main has a stage, the engine's own one serves if the engine is installed.
  std::shared_ptr<engine::NativeStage> stage = Main::STAGE;
  if (!stage && engine::Installed()) stage = engine::Get().stage;
  if (!stage) return;
  auto text = std::make_shared<engine::NativeText>(stage->StageWidth(), stage->StageHeight(),
                                                   ScreenText(message), FONT_SIZE, TEXT_COLOR);
  text->name = NAME;
  text->background = true;
  text->backgroundColor = BACKGROUND;
  stage->AddChild(text);
}
