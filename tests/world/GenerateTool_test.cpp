// blast-author generate: the same seed gives the author the level the game would build.
#include <gtest/gtest.h>

#include "engine/Files.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "world/XmlFiles.h"

namespace {

testsupport::CommandRun Author(const std::string& args) {
  // Error output is dropped, so run.out holds standard output alone and can be compared with the
  // golden text.
  return testsupport::RunCommand(std::string(BLAST_AUTHOR_BIN) + " " + args + " 2>/dev/null");
}

const std::string kFixture = std::string(BLAST_TEST_DIR) + "/world/fixtures/mapper";

TEST(GenerateTool, PrintsTheCollisionLayerAndWritesTheMap) {
  ASSERT_STRNE(BLAST_AUTHOR_BIN, "");
  testsupport::TempFolder folder;
  std::string out = folder / "level.xml";
  testsupport::CommandRun run =
      Author("generate --world dcity --size 1 --difficulty 2 --seed 1 --data " + kFixture + " --out " + out);
  EXPECT_EQ(run.code, 0);
  // The whole output is compared, so a change in the layer or just in its line ends fails here.
  std::optional<std::string> golden = engine::ReadFile(kFixture + "/golden/dcity-1-2-seed1.txt");
  ASSERT_TRUE(golden);
  EXPECT_EQ(run.out, *golden);

  world::XmlDocument doc = world::ReadXmlFile(out);
  ASSERT_TRUE(doc);
  pugi::xml_node map = doc->document_element();
  // A missing pugixml node yields further empty nodes and empty text, so a map without this entry
  // fails the comparison instead of crashing the chain of calls.
  EXPECT_STREQ(map.child("infos").find_child_by_attribute("info", "name", "back").attribute("value").value(),
               "redsky");
  EXPECT_TRUE(map.child("bodys").child("body"));
  EXPECT_TRUE(map.child("bits").find_child_by_attribute("layer", "id", "3"));
}

TEST(GenerateTool, RefusesWhatItCannotUse) {
  testsupport::TempFolder folder;
  // Exit code 2 means the arguments themselves were refused: a size that is no number, a negative
  // seed, an unknown option or a stray word. Code 1 means they were accepted but the files failed,
  // as with an empty data folder or an output path that is a folder.
  struct Case {
    std::string args;
    int code;
  } cases[] = {
      {"generate --size big --data " + kFixture, 2},
      {"generate --seed -1 --data " + kFixture, 2},
      {"generate --colour red", 2},
      {"generate extra --data " + kFixture, 2},
      {"generate --seed 3 --data " + folder.Path(), 1},
      {"generate --seed 3 --data " + kFixture + " --out " + folder.Path(), 1},  // a folder is no file
  };
  for (const Case& c : cases) EXPECT_EQ(Author(c.args).code, c.code) << c.args;
}

}  // namespace
