// tools/check_layers.py on small trees planted for the purpose (never in the real one): what it
// refuses, what it lets pass, and how it names a fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

// Runs the Python layer checker on a folder and judges it by its exit code and by what it prints.
// The tests plant a small tree that must pass, then add one offending file at a time and expect
// the output to open with that file, line, layer and include. The last test gives the same helper
// the real source tree. Error output is merged into the text, so a Python failure shows up in the
// messages too.
testsupport::CommandRun CheckLayers(const std::string& root) {
  return testsupport::RunCommand("python3 '" + std::string(BLAST_SOURCE_DIR) + "/tools/check_layers.py' '" +
                                 root + "' 2>&1");
}

// A tree whose layers only look down, SDL in the engine and the entry.
void PlantCleanTree(const testsupport::TempFolder& root) {
  root.Write("src/engine/Geometry.h", "#pragma once\n#include <string>\n");
  root.Write("src/engine/SdlThing.cpp", "#include <SDL.h>\n#include \"engine/Geometry.h\"\n");
  root.Write("src/world/Map.h", "#pragma once\n#include \"engine/Geometry.h\"\n");
  // The commented include must not count: a real one from shell to menu is among the faults below.
  root.Write("src/shell/GMS.cpp", "#include \"world/Map.h\"\n// #include \"menu/GUI.h\" in a comment\n");
  // A header of the same layer is allowed, and menu/Other.h is not planted, so an include need not
  // lead to a file.
  root.Write("src/menu/GUI.h", "#include \"shell/GMS.h\"\n#include \"menu/Other.h\"\n");
  root.Write("src/minigames/Game.cpp", "#include \"menu/GUI.h\"\n");
  root.Write("src/app/main.cpp",
             "#include <SDL.h>\n#include \"minigames/Game.h\"\n#include \"editor/E.h\"\n");
  // Folders under tests follow the layer of the same name, so engine tests may use SDL while world
  // tests may not.
  root.Write("tests/engine/Sdl_test.cpp", "#include <SDL.h>\n#include \"support/TempFolder.h\"\n");
  root.Write("tests/world/Map_test.cpp", "#include \"world/Map.h\"\n");
}

TEST(LayerCheck, ACleanTreePasses) {
  testsupport::TempFolder root;
  PlantCleanTree(root);
  testsupport::CommandRun run = CheckLayers(root.Path());
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out, "");
}

TEST(LayerCheck, AnUpwardIncludeOrSdlOutsideItsLayersFails) {
  struct Case {
    const char* file;
    const char* text;
    const char* fault;  // the start of the line that names it
  };
  // The first case has its include on the third line, hence ":3". The second shows that spaces
  // around the hash sign, angle brackets and a deeper folder hide nothing.
  const std::vector<Case> cases = {
      {"src/shell/FlashLoad.cpp", "#include <string>\n\n#include \"menu/GUI.h\"\n",
       "src/shell/FlashLoad.cpp:3: shell includes menu/GUI.h"},
      {"src/engine/deep/Loop.h", "  #  include <world/Map.h>\n",
       "src/engine/deep/Loop.h:1: engine includes world/Map.h"},
      {"src/menu/Shop.cpp", "#include \"editor/Palette.h\"\n",
       "src/menu/Shop.cpp:1: menu includes editor/Palette.h"},
      {"src/game/Draw.cpp", "#include <SDL.h>\n", "src/game/Draw.cpp:1: game includes SDL.h"},
      {"src/world/Sound.cpp", "#include <SDL2/SDL_mixer.h>\n",
       "src/world/Sound.cpp:1: world includes SDL2/SDL_mixer.h"},
      {"src/shell/Pad.h", "#include \"SDL_gamecontroller.h\"\n",
       "src/shell/Pad.h:1: shell includes SDL_gamecontroller.h"},
      {"tests/shell/GMS_test.cpp", "#include \"menu/GUI.h\"\n",
       "tests/shell/GMS_test.cpp:1: shell includes menu/GUI.h"},
      {"tests/world/Pad_test.cpp", "#include <SDL.h>\n", "tests/world/Pad_test.cpp:1: world includes SDL.h"},
  };
  for (const Case& c : cases) {
    // A new tree for each case leaves the added file as its only fault; in a shared one, earlier
    // faults would remain and could be printed first.
    testsupport::TempFolder root;
    PlantCleanTree(root);
    root.Write(c.file, c.text);
    testsupport::CommandRun run = CheckLayers(root.Path());
    EXPECT_EQ(run.code, 1) << c.file << "\n" << run.out;
    // Python also exits with 1 on an uncaught exception, so only the text proves that the fault
    // was found. Further lines may follow it.
    EXPECT_TRUE(run.out.starts_with(c.fault)) << c.file << "\n" << run.out;
  }
}

TEST(LayerCheck, TheRealTreeKeepsItsLayers) {
  testsupport::CommandRun run = CheckLayers(BLAST_SOURCE_DIR);
  EXPECT_EQ(run.code, 0) << run.out;
}

}  // namespace
