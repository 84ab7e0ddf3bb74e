// The editor through the headless driver, as an author reaches it: --editor NAME, taps, leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "EditorFixture.h"
#include "support/RunCommand.h"

namespace editortest {
namespace {

namespace fs = std::filesystem;

class EditorDriver : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = folder_.Dir(); }

  // 1280 x 720 gives a 1024 x 503 window: zoom 3 and interface zoom 4, the map origin at 512, 252.
  std::string Run(const std::string& name, const std::string& script, int frames) {
    std::ofstream(dir_ + "script.txt") << script;
    std::string cmd = std::string("'") + BLAST_HEADLESS_BIN + "' --documents '" + dir_ +
                      "docs' --resolution 1280x720" + " --editor " + name + " --frames " +
                      std::to_string(frames) + " --script '" + dir_ + "script.txt' 2>&1";
    return testsupport::RunCommand(cmd).out;
  }
  std::string Map(const std::string& name) {
    return engine::ReadFile(dir_ + "docs/tamsu/Blastmire/MyMaps/" + name + ".xml").value_or("<missing>");
  }
  static bool Has(const std::vector<std::string>& cells, const std::string& cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
  }

  testsupport::TempFolder folder_;
  std::string dir_;
};

TEST_F(EditorDriver, NewMapIsEditedByATapAndSavedWhenTheWindowCloses) {
  // The eraser (no brush yet) at cell 0, 2: the ground strip's top row.
  std::string out = Run("driven", "45 touch-began 536 372\n46 touch-ended 536 372\n50 quit\n", 60);
  EXPECT_NE(out.find("[EDITOR OPEN driven]"), std::string::npos) << out;
  std::vector<std::string> cells = FileCells(Map("driven"), 3);
  EXPECT_EQ(cells.size(), 154u) << out;
  EXPECT_FALSE(Has(cells, "0,2=ground-cityground"));
  EXPECT_TRUE(Has(cells, "1,2=ground-cityground"));

  // Opened again it is the same map (no new strip over it); the menu's "to menu" leaves.
  out = Run("driven",
            "45 touch-began 988 36\n46 touch-ended 988 36\n"
            "50 touch-began 512 236\n51 touch-ended 512 236\n",
            70);
  EXPECT_NE(out.find("[EDITOR CLOSED driven]"), std::string::npos) << out;
  EXPECT_NE(out.find("[menu atlas loaded]"), std::string::npos) << out;
  cells = FileCells(Map("driven"), 3);
  EXPECT_EQ(cells.size(), 154u);
  EXPECT_FALSE(Has(cells, "0,2=ground-cityground"));
}

}  // namespace
}  // namespace editortest
