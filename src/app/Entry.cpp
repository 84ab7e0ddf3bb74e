#include "app/Entry.h"

#include "editor/Editor.h"
#include "engine/Engine.h"
#include "engine/Trace.h"
#include "menu/GUI.h"
#include "menu/online/GooglePlay.h"
#include "minigames/MiniGame.h"
#include "shell/DevTools.h"
#include "shell/GMS.h"
#include "shell/Main.h"

namespace app {

namespace {
std::string g_editorMap;
engine::FrameHandle g_openEditor;
}  // namespace

void Start(const std::string& platform) {
  engine::Trace("[APP START " + platform + "]");
  GMS::menuStart = [](const std::string& screen) { GUI::Run(screen); };
  GMS::editorStart = [](int map, const std::string& name) { editor::Editor::RunEditor(map, name); };
  if (!GMS::makeOnlineClient) GMS::makeOnlineClient = [] { return GooglePlay::Make(); };
  // Quitting from the menu takes a running minigame off the stage first, so it pays and saves.
  GMS::closing = [] { minigames::LeaveAll(); };
  if (!GMS::buildNumberTool) GMS::buildNumberTool = [] { ReassignVersion(); };
  Main::Start(platform);
  if (g_editorMap.empty()) return;
  // After the start-up's own first frame, which ends on the menu.
  g_openEditor = engine::Get().loop.AddFrameListener([] {
    if (!Main::STAGE) return;
    g_openEditor.Reset();
    GMS::RunEditor(-1, g_editorMap);
  });
}

void OpenEditorAtStart(const std::string& name) {
  g_editorMap = name;
}

void Quit() {
  minigames::LeaveAll();
  editor::Editor::SaveOnQuit();
}

}  // namespace app
