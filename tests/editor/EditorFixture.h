/*
 * Runs an editor test inside one process: SetUp installs a headless engine over a temporary
 * documents folder and the built data tree, and TearDown takes it down again. The editor, world
 * and shell keep their state in statics, so ResetAll runs at both ends to keep tests apart. A test
 * usually writes a map file, calls Open, acts through Command or Tap, calls Leave, and then
 * compares the saved XML using FileCells. Open has to come before Command, TapCell and Cell, which
 * need a running editor and a loaded world.
 */
#pragma once
// The map editor on the headless engine, with the built data tree and a temporary documents
// folder: opening, taps, drags, commands and the own-map files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/Duruzidev.h"
#include "editor/Editor.h"
#include "editor/GuiButton.h"
#include "editor/LandGenerator.h"
#include "editor/TouchLayer.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/Main.h"
#include "shell/MenuLook.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "shell/ShellFixture.h"
#include "support/TempFolder.h"
#include "world/Bits.h"
#include "world/FontLoader.h"
#include "world/Map.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"
#include "world/WorldTestSupport.h"

namespace editortest {

// The cells of one layer of a map file, as "x,y=tile" in file order.
inline std::vector<std::string> FileCells(const std::string& text, int layer) {
  std::vector<std::string> out;
  pugi::xml_document doc;
  // Bad XML gives one marker entry, not an empty list, so a check that a layer is empty cannot
  // pass on a broken file. The "<missing>" text from MapText ends here too, because its tag is
  // never closed.
  if (!doc.load_string(text.c_str())) return {"<does not parse>"};
  for (pugi::xml_node l : doc.child("map").child("bits").children("layer")) {
    if (l.attribute("id").as_int() != layer) continue;
    for (pugi::xml_node x : l.children("x"))
      for (pugi::xml_node y : x.children("y"))
        out.push_back(std::string(x.attribute("cord").value()) + "," + y.attribute("cord").value() + "=" +
                      y.attribute("bit").value());
  }
  return out;
}

class EditorTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  testsupport::TempFolder docsFolder_;

  void SetUp() override {
    docs = docsFolder_.Dir();
    engine::SetDocumentsFolder(docs);
    engine::SetAppFolder(BLAST_DATA_DIR);
    engine::Install(engine::CreateHeadlessEngine("pc", {1920, 1080}));
    // Comes before the stage and GMS values are assigned, so the reset cannot wipe what this test
    // is about to use.
    ResetAll();
    Main::STAGE = engine::Get().stage;
    Main::STAGE->SetStageSize(kWidth, kHeight);
    GMS::FILEPATH = engine::UserFolder();
    GMS::screenX = kWidth;
    GMS::screenY = kHeight;
    GMS::GUI_SCALE = kHeight / 120.0;
    GMS::GAMEGUI_SCALE = 2;
    Lang::SetLang("en");
    GMS::editorStart = [](int map, const std::string& name) { editor::Editor::RunEditor(map, name); };
    user = GMS::FILEPATH;
    myMaps = user + "MyMaps/";
    engine::EnableTraceCapture(true);
  }

  void TearDown() override {
    // Comes first so that a write failure armed by a test does not reach the next one. The reset
    // below still has an installed engine to work with.
    engine::FailNextWriteAfter(-1);
    ResetAll();
    engine::EnableTraceCapture(false);
    engine::Uninstall();
    engine::SetDocumentsFolder("");
    engine::SetAppFolder("");
  }

  static void ResetAll() {
    editor::Editor::Reset();
    editor::LandGenerator::Reset();
    world::test::ResetWorld();
    shelltest::ResetShell();
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Get().RunFrame();
  }

  // Opens the editor as a hand-over does and runs until the map is open and the overlay gone.
  void Open(int map, const std::string& name) {
    GMS::RunEditor(map, name);
    // Opening takes several frames, so this steps one at a time and gives up after 300. A failed
    // assertion returns from this helper, not from the test that called it.
    for (int i = 0; i < 300 && !editor::Editor::IsOpen(); ++i) RunFrames(1);
    ASSERT_TRUE(editor::Editor::IsOpen()) << "the editor did not open";
    for (int i = 0; i < 30 && Main::STAGE->GetChildByName(FlashLoad::NAME); ++i) RunFrames(1);
  }
  void Open(const std::string& name) { Open(-1, name); }

  void Command(const std::string& command) {
    ASSERT_TRUE(editor::Editor::EActions);
    editor::Editor::EActions->onClick(nullptr, command);
  }

  // A command that leaves the editor, and the frames until it has gone.
  void Leave(const std::string& command) {
    Command(command);
    // Leaving is not finished inside the command itself; the frames let it complete before the
    // test looks at the result.
    RunFrames(2);
  }

  void Touch(engine::TouchPhase phase, float x, float y) { Main::STAGE->RouteTouch(0, phase, x, y); }
  void Tap(float x, float y) {
    Touch(engine::TouchPhase::Began, x, y);
    Touch(engine::TouchPhase::Ended, x, y);
  }
  // The screen point of the centre of a cell at the current view.
  engine::Point CellCentre(int x, int y) const {
    const auto& layer = *editor::Duruzidev::GameLayer;
    // A cell is 16 units times the zoom. With fScale 3 and the layer at 640, 360, a cell is 48
    // wide, so cell 2, 1 has its centre at 640 + 96 + 24 = 760 and 360 + 48 + 24 = 432.
    const float s = static_cast<float>(editor::Editor::fScale) * 16;
    return {layer.x + x * s + s / 2, layer.y + y * s + s / 2};
  }
  void TapCell(int x, int y) {
    engine::Point p = CellCentre(x, y);
    Tap(p.x, p.y);
  }

  std::string MapPath(const std::string& name) const { return myMaps + name + ".xml"; }
  std::string MapText(const std::string& name) const {
    return engine::ReadFile(MapPath(name)).value_or("<missing>");
  }
  void WriteMap(const std::string& name, const std::string& text) {
    ASSERT_TRUE(engine::WriteFileAtomic(MapPath(name), text));
  }

  world::MapBitPtr Cell(int x, int y, int z = 3) const { return world::Map::GetMapBit(x, y, z); }
  std::string TileAt(int x, int y, int z = 3) const {
    world::MapBitPtr c = Cell(x, y, z);
    return c ? c->bit->name : "";
  }

  bool Traced(const std::string& start) {
    // Taking the lines empties the engine's capture, so they are kept in the fixture. Later calls
    // in the same test can then look for other lines, in whatever order they were traced.
    for (auto& l : engine::TakeTraceLines()) lines.push_back(l);
    for (auto& l : lines)
      if (l.starts_with(start)) return true;
    return false;
  }

  std::string docs, user, myMaps;
  std::vector<std::string> lines;
};

}  // namespace editortest
