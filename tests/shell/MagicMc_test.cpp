/*
 * Builds small movies from XML text, converts them into one sprite sheet plus an XML list of
 * regions, and checks names, positions, pixels and trace lines. Scene writes the XML, Movie parses
 * it and RegionNames passes the result through MagicMc::Convert, so a naming rule is one row of a
 * table. The conversion tests install no engine; the loading tests install a headless one and run
 * its loop once, because the answer comes through a callback. The last test gives sheet and list
 * to the texture atlas, which ties the written format to its reader.
 */
#include "shell/MagicMc.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "support/Scoped.h"
#include "support/TempFolder.h"

namespace {

using shell::MagicMc;

// A frame of the fixture: its label ("" none) and the size of its marker (0 x 0: no marker).
struct F {
  std::string label;
  // A frame written as {} therefore draws a 2 x 2 marker and gets a region; both sides must be 0
  // to leave the frame without a child.
  int w = 2, h = 2;
};

// Name and labels go into single-quoted attributes as they are, so a caller must escape them
// itself, as in "rock&amp;roll".
std::string Scene(const std::string& name, const std::vector<F>& frames) {
  std::string xml = "<scene name='" + name + "'>";
  for (const F& f : frames) {
    xml += f.label.empty() ? "<frame>" : "<frame label='" + f.label + "'>";
    // A marker with one side 0 is still written: {"", 3, 0} makes a frame that has a child but no
    // area, a different case from a frame with nothing in it.
    if (f.w > 0 || f.h > 0)
      xml += "<marker width='" + std::to_string(f.w) + "' height='" + std::to_string(f.h) + "'/>";
    xml += "</frame>";
  }
  return xml + "</scene>";
}

// Takes the text of one or more scenes. A parse error is reported here but does not stop the test,
// so callers check for null before they use the movie.
std::shared_ptr<engine::Movie> Movie(const std::string& scenes) {
  std::string error;
  auto m = engine::ParseMovie("<movie>" + scenes + "</movie>", "", "fixture", &error);
  EXPECT_TRUE(m) << error;
  return m;
}

// The names of the region list, in list order.
std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> out;
  for (size_t at = list.find("name='"); at != std::string::npos; at = list.find("name='", at + 1)) {
    // Skips the six characters of name=' so that the text up to the next quote is the name.
    // Escapes are not decoded.
    size_t start = at + 6;
    out.push_back(list.substr(start, list.find('\'', start) - start));
  }
  return out;
}

std::vector<std::string> RegionNames(const std::string& scenes) {
  auto m = Movie(scenes);
  return m ? Names(MagicMc::Convert(*m).regionList) : std::vector<std::string>{};
}

// The scene's name is a prefix only when the movie has several scenes, and a label restarts the
// counter. Frames without area still use up a number: in the "hit" case frames 1, 3 and 4 draw
// nothing, which leaves 00, 02 and 05.
TEST(MagicMc, NamesFramesByLabelCounterAndScene) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string scenes;
    V names;
  } cases[] = {
      {"unlabelled frames of one scene", Scene("s", {{}, {}, {}}), V{"_00", "_01", "_02"}},
      {"a labelled run", Scene("s", {{"pow"}, {}, {}}), V{"-pow_00", "-pow_01", "-pow_02"}},
      {"frames before the first label and a new label", Scene("s", {{}, {}, {"a"}, {}, {"b"}, {}}),
       V{"_00", "_01", "-a_00", "-a_01", "-b_00", "-b_01"}},
      {"several scenes carry the scene's name", Scene("ball", {{}, {}, {}}) + Scene("power", {{"pow"}, {}}),
       V{"ball_00", "ball_01", "ball_02", "power-pow_00", "power-pow_01"}},
      {"an empty frame leaves a gap", Scene("s", {{"hit"}, {"", 0, 0}, {}, {"", 3, 0}, {"", 0, 1}, {}}),
       V{"-hit_00", "-hit_02", "-hit_05"}},
      {"an empty unlabelled frame too", Scene("s", {{}, {"", 0, 0}, {}}), V{"_00", "_02"}},
      {"labels start afresh in each scene", Scene("a", {{"x"}, {}}) + Scene("b", {{}, {"x"}}),
       V{"a-x_00", "a-x_01", "b_00", "b-x_00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RegionNames(c.scenes), c.names);
  }
}

TEST(MagicMc, ALongLabelCountsInTextOrder) {
  // Twelve frames take the counter past 9. Without the leading zero "-run_10" would sort before
  // "-run_2" and the sequence would play out of order.
  std::vector<F> frames(12);
  frames[0].label = "run";
  std::vector<std::string> names = RegionNames(Scene("s", frames));
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.front(), "-run_00");
  EXPECT_EQ(names.back(), "-run_11");
  // A prefix query returns regions in text order, which is the frame order.
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, names);

  // From 100 on the counter has three digits.
  std::vector<F> many(101);
  many[0].label = "x";
  // Counting starts at 0, so 101 frames are needed to reach the number 100.
  EXPECT_EQ(RegionNames(Scene("s", many)).back(), "-x_100");
  EXPECT_EQ(RegionNames(Scene("s", std::vector<F>(101))).back(), "_100");
}

TEST(MagicMc, WritesTheRegionListAndPacksAtTwoThousandFortyFive) {
  auto m = Movie(Scene("s", {{"", 2000, 3}, {"", 50, 5}, {"", 5, 2}, {"", 2100, 1}}));
  ASSERT_TRUE(m);
  MagicMc::Result r = MagicMc::Convert(*m);
  ASSERT_TRUE(r.ok);
  // Pictures are one pixel apart. After _00 the next x is 2001, and 2001 + 50 passes 2045, so _01
  // opens a row at y 3 + 1 = 4. _02 follows at 50 + 1 = 51. _03 does not fit beside it and starts
  // at 4 + 5 + 1 = 10, since the tallest picture sets the row's height. The comparison is byte for
  // byte, double spaces included.
  EXPECT_EQ(r.regionList,
            "<TextureAtlas>\n"
            "<SubTexture name='_00' x='0'  y='0' width='2000' height='3' />\n"
            "<SubTexture name='_01' x='0'  y='4' width='50' height='5' />\n"
            "<SubTexture name='_02' x='51'  y='4' width='5' height='2' />\n"
            "<SubTexture name='_03' x='0'  y='10' width='2100' height='1' />\n"
            "</TextureAtlas>");
  EXPECT_EQ(r.sheet.Width(), 2100);
  EXPECT_EQ(r.sheet.Height(), 11);

  // The very first picture goes to the top-left corner even when it is wider than a row.
  auto wide = Movie(Scene("s", {{"", 2100, 2}, {"", 1, 1}}));
  ASSERT_TRUE(wide);
  EXPECT_NE(MagicMc::Convert(*wide).regionList.find("<SubTexture name='_00' x='0'  y='0' width='2100'"),
            std::string::npos);
}

TEST(MagicMc, TheSheetHoldsEachFrameAtItsRegion) {
  auto m = Movie(
      "<scene name='s'><frame><shape points='0,0 3,0 3,2 0,2' fill='#FF0000'/></frame>"
      "<frame><shape points='0,0 2,0 2,4 0,4' fill='#0000FF'/></frame></scene>");
  ASSERT_TRUE(m);
  MagicMc::Result r = MagicMc::Convert(*m);
  // 3 + 1 + 2 pixels across, the gap included; the height is that of the taller frame.
  ASSERT_EQ(r.sheet.Width(), 6);
  ASSERT_EQ(r.sheet.Height(), 4);
  EXPECT_EQ(r.sheet.At(2, 1), (engine::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(r.sheet.At(3, 0), engine::Pixel{});  // the gap
  EXPECT_EQ(r.sheet.At(5, 3), (engine::Pixel{0, 0, 255, 255}));
  EXPECT_EQ(r.sheet.At(0, 3), engine::Pixel{});
}

// Having nothing to draw is a success: the list keeps its outer element and the sheet is 1 x 1,
// not 0 x 0.
TEST(MagicMc, AMovieThatDrawsNothingGivesAnEmptyListOnATinySheet) {
  auto m = Movie(Scene("s", {{"", 0, 0}, {"a", 0, 0}}));
  ASSERT_TRUE(m);
  MagicMc::Result r = MagicMc::Convert(*m);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.regionList, "<TextureAtlas>\n</TextureAtlas>");
  EXPECT_EQ(r.sheet.Width(), 1);
  EXPECT_EQ(r.sheet.Height(), 1);
}

TEST(MagicMc, ARepeatedLabelIsReported) {
  auto m = Movie(Scene("s", {{"a"}, {"b"}, {"a"}}));
  ASSERT_TRUE(m);
  // Has to exist before Convert runs, as the report is written during the conversion.
  testsupport::ScopedTraceCapture capture;
  EXPECT_EQ(Names(MagicMc::Convert(*m).regionList), (std::vector<std::string>{"-a_00", "-b_00", "-a_00"}));
  auto lines = engine::TakeTraceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[MagicMc fixture: region -a_00 twice (label repeated in scene s)]");
}

class MagicMcLoad : public ::testing::Test {
 protected:
  void SetUp() override { engine::Install(engine::CreateHeadlessEngine()); }
  void TearDown() override { engine::Uninstall(); }
  testsupport::TempFolder folder;
};

TEST_F(MagicMcLoad, AnswersAtTheNextPump) {
  folder.Write("covers.movie.xml", "<movie>" + Scene("s", {{"pow"}, {}}) + "</movie>");
  bool called = false;
  MagicMc::Result got;
  // The path carries no ".movie.xml" ending, and the object is a temporary that is gone after this
  // statement, so the answer must not depend on it staying alive.
  MagicMc(folder.Dir() + "covers", [&](MagicMc::Result r) {
    called = true;
    got = std::move(r);
  });
  // The callback may not run inside the constructor; a caller can finish its own set-up first.
  EXPECT_FALSE(called);
  engine::Get().loop.RunFrame();
  ASSERT_TRUE(called);
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(Names(got.regionList), (std::vector<std::string>{"-pow_00", "-pow_01"}));
}

TEST_F(MagicMcLoad, AMovieThatCannotBeReadStillAnswers) {
  folder.Write("broken.movie.xml",
               "<movie><scene name='s'><frame><image bitmap='nothing'/></frame></scene></movie>");
  testsupport::ScopedTraceCapture capture;
  int answers = 0;
  // The first file exists but names a bitmap nobody defined, the second does not exist. Both must
  // answer once with an error text, and each leaves one trace line, in the order of the calls.
  for (const char* name : {"broken", "missing"})
    MagicMc(folder.Dir() + name, [&](MagicMc::Result r) {
      ++answers;
      EXPECT_FALSE(r.ok);
      EXPECT_FALSE(r.error.empty());
      EXPECT_TRUE(r.regionList.empty());
    });
  engine::Get().loop.RunFrame();
  EXPECT_EQ(answers, 2);
  auto lines = engine::TakeTraceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("unknown bitmap \"nothing\""), std::string::npos) << lines[0];
}

}  // namespace

namespace {

TEST(MagicMc, TheDisplayReadsTheListBackWithSequencesInFrameOrder) {
  std::vector<F> frames(12);
  frames[0].label = "run";
  frames[5].w = 0;
  frames[5].h = 0;
  // Two scenes are needed for the scene names to appear in the regions. The escaped names must be
  // escaped again in the list, or the quote in "it's" would end the attribute early.
  auto m = Movie(Scene("hero", frames) + Scene("rock&amp;roll", {{"it&apos;s"}}));
  ASSERT_TRUE(m);
  MagicMc::Result r = MagicMc::Convert(*m);
  std::string error;
  auto atlas = engine::TextureAtlas::FromXml(engine::Texture::FromPicture(r.sheet), r.regionList, &error);
  ASSERT_TRUE(atlas) << error;
  std::vector<std::string> names = atlas->GetNames("hero-run_");
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[4], "hero-run_04");
  // Frame 5 is empty, so the sixth name found is already number 06.
  EXPECT_EQ(names[5], "hero-run_06");
  EXPECT_TRUE(atlas->GetTexture("rock&roll-it's_00"));
}

}  // namespace
