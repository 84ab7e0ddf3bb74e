/*
 * Keeps the background name of the map being edited and turns known names into a stage colour.
 * Construction copies the name from the map settings, so the map has to be read before.
 */
#include "editor/EditorMapSettings.h"

#include "editor/Editor.h"
#include "world/MapSettings.h"

namespace editor {

EditorMapSettings::EditorMapSettings() : background(world::MapSettings::BACKGROUND) {
  ApplyColor(background);
}

bool EditorMapSettings::ColorOf(const std::string& name, engine::Rgb& color) {
  if (name == "bluecity")
    color = 0x94DBE9;
  else if (name == "jungle")
    color = 0xF2FFC2;
  else if (name == "snowforest")
    color = 0x9BA4F5;
  else
    return false;
  return true;
}

void EditorMapSettings::ApplyColor(const std::string& name) {
  engine::Rgb color = 0;
  // Without a stage, or with an unknown name, nothing is set, so the 0 above never reaches the
  // stage.
  if (Editor::st && ColorOf(name, color)) Editor::st->color = color;
}

}  // namespace editor
