#pragma once
// The application's entry, shared by the desktop binary and the headless driver: called once the
// engine is installed, with the platform name ("pc" or "android").
#include <string>

namespace app {

void Start(const std::string& platform);
// A developer option: right after start-up the own map `name` opens in the map editor.
void OpenEditorAtStart(const std::string& name);
// The window is closing: what is being edited is saved.
void Quit();

}  // namespace app
