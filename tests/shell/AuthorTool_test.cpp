// The author's tool prints what MagicMc and FontMaker make, so authors see the game's own output.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/Files.h"
#include "shell/FontMaker.h"
#include "shell/MagicMc.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

// Holds the exit code and one of the two output streams. A test that needs both streams runs the
// tool twice.
struct ToolRun {
  int code;
  std::string out;
};

// Runs the tool; `errors` true reads what it reports on stderr in place of stdout.
ToolRun Author(const std::string& args, bool errors = false) {
  // The order of the redirections matters: 2>&1 first points stderr at the captured pipe, and only
  // then is stdout thrown away. The other way round both would be lost.
  std::string command =
      std::string(BLAST_AUTHOR_BIN) + " " + args + (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
  testsupport::CommandRun run = testsupport::RunCommand(command);
  return ToolRun{run.code, run.out};
}

// The expected texts come from the same classes, called here in the test on the same clip, so a
// change of format does not break this test. What it holds the tool to is the reading of the clip,
// the exit code and printing the text unchanged with one line feed after it.
TEST(AuthorTool, PrintsTheRegionListAndTheFontXml) {
  ASSERT_STRNE(BLAST_AUTHOR_BIN, "");
  testsupport::TempFolder folder;
  std::string movie =
      folder.Write("covers.movie.xml",
                   "<movie><scene name='a'><frame label='x'><marker width='3' height='2'/></frame>"
                   "<frame/><frame><marker width='4' height='4'/></frame></scene>"
                   "<scene name='b'><frame><marker width='1' height='1'/></frame></scene></movie>");
  auto parsed = engine::ReadMovie(movie);
  ASSERT_TRUE(parsed);
  ToolRun atlas = Author("atlas " + movie);
  EXPECT_EQ(atlas.code, 0);
  EXPECT_EQ(atlas.out, shell::MagicMc::Convert(*parsed).regionList + "\n");

  std::string pixo = std::string(BLAST_DATA_DIR) + "/Data/Font/pixomamoder";
  auto clip = engine::ReadMovie(pixo);
  ASSERT_TRUE(clip);
  // The tool gets only a path and takes the face name from its last part, as the comparison with
  // the face pixomamoder shows.
  ToolRun font = Author("font " + pixo);
  EXPECT_EQ(font.code, 0);
  EXPECT_EQ(font.out, shell::FontMaker("pixomamoder", *clip).FontXML + "\n");
}

TEST(AuthorTool, WarnsAboutFramesThatLosePixels) {
  testsupport::TempFolder folder;
  // Frame 1 starts at the origin, frame 2 one pixel left of it and frame 3 at (2,1). Frame 4 has a
  // marker at x = 2 too, but its other marker starts at the origin, so nothing is reported for it.
  std::string movie = folder.Write("art.movie.xml",
                                   "<movie><scene name='s'>"
                                   "<frame><marker width='3' height='2'/></frame>"
                                   "<frame><marker x='-1' width='3' height='2'/></frame>"
                                   "<frame><marker x='2' y='1' width='3' height='2'/></frame>"
                                   "<frame><marker x='2'/><marker width='3' height='2'/></frame>"
                                   "</scene></movie>");
  ToolRun r = Author("atlas " + movie, true);
  // Lost pixels are a warning only: the exit code stays 0.
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.find("frame 1:"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("scene s frame 2: content left of or above the origin is cut off"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("scene s frame 3: content starts right of or below the origin"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("frame 4:"), std::string::npos) << r.out;
}

// A frame with content too large to draw would leave a hole in the atlas: the tool names it and
// fails, writing no atlas, where the game traces it and goes on without the region.
TEST(AuthorTool, AFrameTooLargeToDrawFailsTheAtlas) {
  testsupport::TempFolder folder;
  std::string movie =
      folder.Write("huge.movie.xml",
                   "<movie><scene name='s'><frame label='walk'><marker width='3' height='2'/></frame>"
                   "<frame><marker width='9000' height='2'/></frame>"
                   "<frame/></scene></movie>");
  std::string sheet = folder / "sheet.png";
  ToolRun out = Author("atlas " + movie + " --sheet " + sheet);
  // Nothing may be left behind that looks like a result: stdout stays empty and the sheet file is
  // not created, even though the first frame could be drawn.
  EXPECT_EQ(out.code, 1);
  EXPECT_EQ(out.out, "");
  EXPECT_FALSE(engine::FileExists(sheet));
  ToolRun errors = Author("atlas " + movie, true);
  // The frame has no label of its own. It belongs to the run that "walk" starts, counted from 00,
  // which makes it -walk_01.
  EXPECT_NE(errors.out.find("error: region -walk_01 is too large to draw"), std::string::npos) << errors.out;

  auto parsed = engine::ReadMovie(movie);
  ASSERT_TRUE(parsed);
  shell::MagicMc::Result result = shell::MagicMc::Convert(*parsed);
  EXPECT_EQ(result.undrawn, std::vector<std::string>{"-walk_01"});  // the empty frame is no failure
  // The conversion itself does not fail. It lists the undrawn region separately and keeps the good
  // one, and this is the result the game goes on with.
  EXPECT_EQ(
      result.regionList,
      "<TextureAtlas>\n<SubTexture name='-walk_00' x='0'  y='0' width='3' height='2' />\n</TextureAtlas>");
}

TEST(AuthorTool, FailsClearly) {
  testsupport::TempFolder folder;
  std::string broken = folder.Write("broken.movie.xml", "<movie>");
  struct Case {
    std::string args;
    // The tool answers 2 to a command line it does not accept (no command, an unknown one, a
    // missing path, an unknown option) and 1 when the command is fine but the clip cannot be read.
    // In both cases stdout stays empty, so a script never takes an error for output.
    int code;
  } cases[] = {{"", 2},
               {"paint", 2},
               {"atlas", 2},
               {"atlas " + broken, 1},
               {"font " + folder.Dir() + "none", 1},
               {"font x --size 3", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ToolRun r = Author(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
