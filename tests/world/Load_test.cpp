/*
 * Checks the level loader from the XML files its constructor reads to the callback that ends its
 * chain of loads. The chain goes from pictures to six movies, then two fonts, then the callback,
 * and it advances only as frames run, so tests alternate between answering requests and calling
 * Frames. MovieStub holds each movie request, which lets a test choose the order and the result of
 * the answers. SetUp builds a temporary app folder and documents folder with a mix of usable and
 * unusable files, and the expected key lists show which of them the loader takes.
 */
#include "world/Load.h"

#include <algorithm>
#include <filesystem>

#include "WorldTestSupport.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/headless/HeadlessEngine.h"
#include "support/TempFolder.h"
#include "world/FontLoader.h"
#include "world/OneMapLoader.h"

namespace world {
namespace {

namespace fs = std::filesystem;

// A movie runtime that keeps every request until the test answers it.
struct MovieStub {
  struct Request {
    std::string path;
    MovieDone done;
  };
  std::vector<Request> requests;
  // The lambda stored in the static movieLoader captures this, so the stub has to stay alive and
  // in place for as long as a loader may ask for a movie.
  void Install() {
    Load::movieLoader = [this](const std::string& path, MovieDone done) {
      requests.push_back({path, std::move(done)});
    };
  }
  // Ends request i, counted in the order the requests were made, by calling its callback at once.
  // The handle points at the stub itself, hence the deleter that does nothing. A failure passes a
  // null handle and an error text.
  void Answer(size_t i, bool ok = true) {
    // The tile world only passes movies on, so any non-null handle will do.
    MovieHandle movie(reinterpret_cast<engine::Movie*>(this), [](engine::Movie*) {});
    requests.at(i).done(ok, ok ? movie : nullptr, ok ? "" : "Error #2032: Stream Error");
  }
};

class LoadTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Install(engine::CreateHeadlessEngine());
    root_ = folder_.Path();
    app_ = root_ + "/app/";
    docs_ = root_ + "/docs/";
    // The copy comes first, so that the files written below are added on top of the fixture tree.
    fs::copy(test::FixtureFolder(), app_, fs::copy_options::recursive);
    engine::SetAppFolder(app_);
    engine::SetDocumentsFolder(docs_);

    const std::string sprites = app_ + "Data/Bits/ground/sprites/";
    // There is no cityground_2, so cityground_3 lies behind a gap in the numbers. The chain test
    // expects _0 and _1 to be loaded but not _3.
    for (const char* name : {"cityground", "cityground_0", "cityground_1", "cityground_3", "crate", "big",
                             "grass", "cityback", "rubble"})
      Png(sprites + name + ".png", 16, 16);
    Png(sprites + "cityground_wide.png", 32, 16);
    Png(sprites + "unused.png", 16, 16);  // pruned away: never loaded
    // The two backgrounds differ in width, 4 and 8, so a test can tell from the width alone which
    // one was loaded.
    Png(app_ + "Data/Textures/Backgrounds/blackCOLOR.png", 4, 4);
    Png(app_ + "Data/Textures/Backgrounds/bluecity.png", 8, 8);

    // Of the entries written here only Lasers.xml and cww.xml become weapon files, under keys
    // without the dot, such as "Lasersxml". The others have a wrong extension, an unclosed
    // element, or are a folder despite the .xml name.
    Write("Data/Weapon/Lasers.xml", "<weapons/>");
    Write("Data/Weapon/cww.xml", "<weapons/>");
    Write("Data/Weapon/notes.txt", "not a weapon file");
    Write("Data/Weapon/broken.xml", "<weapons>");
    engine::MakeFolders(app_ + "Data/Weapon/folder.xml");
    Write("Data/fx.xml", "<bxs><fx name=\"ops\"/></bxs>");
    Write("Data/Bodys/bodys.xml", "<bodys><body name=\"goose\" model=\"chiken\"/></bodys>");
    // The upper-case extension is not matched, so no "readme" key is expected among the bodies.
    Write("Data/Bodys/readme.XML", "<bodys/>");
    Write("Data/Bodys/Models/human.xml", "<model/>");
    // This custom hero has the same base name as the app's own bodys.xml. Both are kept: the
    // custom one gets the key "MyHeroes/bodys", while hero.xml, which clashes with nothing, is
    // plain "hero".
    engine::WriteFileAtomic(docs_ + "tamsu/Blastmire/MyHeroes/bodys.xml",
                            "<bodys><body name=\"bodys\"/></bodys>");
    engine::WriteFileAtomic(docs_ + "tamsu/Blastmire/MyHeroes/hero.xml", "<bodys/>");
  }
  void TearDown() override {
    engine::SetAppFolder("");
    engine::SetDocumentsFolder("");
    engine::Uninstall();
    WorldTest::TearDown();
  }
  // A failed ASSERT in a void helper like this one leaves only the helper. The test is marked as
  // failed, but its caller runs on.
  void Png(const std::string& path, int w, int h) {
    engine::MakeFolders(fs::path(path).parent_path().string());
    ASSERT_TRUE(engine::SavePng(path, engine::Picture(w, h, {1, 2, 3, 255})));
  }
  void Write(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(engine::WriteFileAtomic(app_ + relative, text));
  }
  // What the game does between the loader's constructor and its chain.
  void PrepareLevel(Load& load) {
    Bits::GetAllBits(load.allbits);
    // Dereferences _mapXML, so call this only with a loader that has a map document; one made with
    // index 0 and no map path has none.
    MapSettings::ReadMapSettings(*load._mapXML);
    MapBitsReader::GetAllMapBits(*load._mapXML);
  }
  // Runs the loop a few times because a load that completes in one frame may start the next stage,
  // whose results need a further frame.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) engine::Get().loop.RunFrame();
  }
  // Lists keys in the container's own order, so expected lists must follow it. Upper case sorts
  // before lower case, which puts "Lasersxml" ahead of "cwwxml".
  template <class M>
  static std::vector<std::string> Keys(const M& m) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : m) keys.push_back(k);
    return keys;
  }
  testsupport::TempFolder folder_;
  std::string root_, app_, docs_;
};

TEST_F(LoadTest, ConstructorReadsTheTextFiles) {
  // A custom hero's name goes into comma lists: one holding a comma is no hero.
  engine::WriteFileAtomic(docs_ + "tamsu/Blastmire/MyHeroes/my,hero.xml", "<bodys/>");
  // The arguments are the callback, the season, the level number and the path of a custom map. The
  // callback may be null here because the test never starts the chain.
  Load load(nullptr, "testseason", 1, "");
  EXPECT_EQ(Keys(load.allbits), (std::vector<std::string>{"apmb", "ground", "points"}));
  ASSERT_TRUE(load._mapXML);
  EXPECT_TRUE(load._mapXML->document_element().child("bits"));
  EXPECT_EQ(Keys(load.OXLGun), (std::vector<std::string>{"Lasersxml", "cwwxml"}));
  auto lines = engine::TakeTraceLines();
  EXPECT_TRUE(test::HasTraceStartingWith(lines, "[XML ERROR " + app_ + "Data/Weapon/broken.xml"));
  EXPECT_TRUE(test::HasTraceStartingWith(lines, "[HERO NAME REFUSED] MyHeroes/my,hero.xml"));
  ASSERT_TRUE(load._FxXML);
  EXPECT_TRUE(load._FxXML->document_element().child("fx"));
  EXPECT_EQ(Keys(load.OXLmodels), (std::vector<std::string>{"human"}));
  EXPECT_EQ(Keys(load.OXLbodys), (std::vector<std::string>{"MyHeroes/bodys", "bodys", "hero"}));
  EXPECT_FALSE(engine::FileExists(Load::ErrorLogPath()));
}

TEST_F(LoadTest, MissingMapIsLoggedAndLoadsAsAnEmptyLevel) {
  Load quick(nullptr, "testseason", 7, "");
  // The custom path is given without its extension; the log shows ".xml" added to it.
  Load own(nullptr, "", 0, docs_ + "tamsu/Blastmire/MyMaps/gone");
  std::optional<std::string> log = engine::ReadFile(Load::ErrorLogPath());
  ASSERT_TRUE(log);
  // Both loaders write to one log, so the second line must be appended in order of construction
  // and must not replace the first.
  EXPECT_EQ(*log, "DNE" + app_ + "Maps/testseason/7.xml\nDNE" + docs_ + "tamsu/Blastmire/MyMaps/gone.xml\n");
  for (Load* load : {&quick, &own}) {
    ASSERT_TRUE(load->_mapXML);
    // Map settings are static, so they are reset for each loader; otherwise the second pass could
    // succeed on values left by the first.
    MapSettings::Reset();
    MapSettings::SetLayers();
    MapSettings::ReadMapSettings(*load->_mapXML);
    MapReader::ReadMapData(*load->_mapXML);
    EXPECT_EQ(MapSettings::GRAVITY, 9.8);
    EXPECT_EQ(MapSettings::BACKGROUND, "bluecity");
    EXPECT_EQ(Map::CellCount(), 0u);
    EXPECT_TRUE(Map::TRIGGERS->empty());
    EXPECT_TRUE(MapReader::bodys.empty());
  }
  // Level 0 without a custom path reads no map at all and leaves the document null, unlike a
  // missing file, which gives a document that can be read as an empty level.
  Load generated(nullptr, "testseason", 0, "");
  EXPECT_FALSE(generated._mapXML);
}

TEST_F(LoadTest, ChainLoadsEachStageAfterThePreviousOne) {
  MovieStub movies;
  movies.Install();
  int loaded = 0;
  Load load([&] { ++loaded; }, "testseason", 1, "");
  PrepareLevel(load);
  load.BitmapLoad();
  EXPECT_TRUE(load.background.Empty());  // nothing completes inside the call
  EXPECT_TRUE(movies.requests.empty());

  Frames();
  EXPECT_EQ(load.background.Width(), 4);  // blackCOLOR
  EXPECT_EQ(Keys(load._bitsSprite),
            (std::vector<std::string>{"ground-big", "ground-cityback", "ground-cityground",
                                      "ground-cityground_0", "ground-cityground_1", "ground-cityground_wide",
                                      "ground-crate", "ground-grass", "ground-rubble"}));
  // ground-dust has no picture: its load fails, counts, and the chain goes on.
  EXPECT_TRUE(test::HasTraceStartingWith(engine::TakeTraceLines(),
                                         "[LOAD FAILED " + app_ + "Data/Bits/ground/sprites/dust.png"));
  // All six movies are requested together as one stage, so the test can hold them all before
  // answering any.
  ASSERT_EQ(movies.requests.size(), 6u);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(movies.requests[i].path, app_ + "Data/Textures/Models/" + Load::GameMovies()[i]);

  // Movies complete in any order; the fonts wait for the last of them.
  for (size_t i : {5, 2, 0, 4, 1}) movies.Answer(i, i != 4);
  Frames();
  EXPECT_EQ(movies.requests.size(), 6u);
  movies.Answer(3);
  Frames();
  ASSERT_EQ(movies.requests.size(), 8u);
  // Request 4 was answered with a failure, so five of the six movies are kept. The failure still
  // counted as an answer, or the fonts would not have been requested.
  EXPECT_EQ(Keys(load.models),
            (std::vector<std::string>{"bodymodels", "bullets", "fx", "guimodel", "playermodel"}));
  EXPECT_EQ(movies.requests[6].path, app_ + "Data/Font/gorb");
  EXPECT_EQ(movies.requests[7].path, app_ + "Data/Font/pixomamoder");

  // The second font is answered first, and the callback must still wait for the other one.
  movies.Answer(7);
  Frames();
  EXPECT_EQ(loaded, 0);
  movies.Answer(6);
  EXPECT_EQ(loaded, 0);  // through the frame loop only
  Frames();
  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(FontLoader::fontmc);
  EXPECT_EQ(Keys(*FontLoader::fontmc), (std::vector<std::string>{"gorb", "pixomamoder"}));

  load.CleanData();
  // The second call shows that cleaning an already emptied loader is allowed.
  load.CleanData();
  EXPECT_FALSE(FontLoader::fontmc);
  EXPECT_TRUE(load.models.empty() && load._bitsSprite.empty() && load.allbits.empty() &&
              load.OXLbodys.empty());
  EXPECT_TRUE(load.background.Empty());
  EXPECT_FALSE(load._mapXML);
}

// A failed font differs from a failed movie or picture: the chain does not go on without it. The
// other font succeeds afterwards, yet the loaded callback never runs and exactly one error is
// reported.
TEST_F(LoadTest, FailedFontShowsTheErrorAndStopsTheChain) {
  MovieStub movies;
  movies.Install();
  std::vector<std::string> errors;
  FontLoader::onError = [&](const std::string& text) { errors.push_back(text); };
  int loaded = 0;
  Load load([&] { ++loaded; }, "", 0, "");
  load.BitmapLoad();  // no registry, a missing background: those stages end at once
  Frames();
  ASSERT_EQ(movies.requests.size(), 6u);
  for (size_t i = 0; i < 6; ++i) movies.Answer(i);
  Frames();
  ASSERT_EQ(movies.requests.size(), 8u);
  movies.Answer(6, false);
  movies.Answer(7);
  Frames();
  EXPECT_EQ(errors, (std::vector<std::string>{"FontLoader 41: Error #2032: Stream Error"}));
  EXPECT_EQ(loaded, 0);
}

TEST_F(LoadTest, BackgroundNameCannotLeaveItsFolder) {
  Load load(nullptr, "", 0, "");
  // Three steps up from the backgrounds folder lead to the app folder, and the rest of the name
  // leads back to blackCOLOR, a picture that exists. A width of 8 therefore proves that the name
  // was refused and bluecity used, not merely that a file was missing.
  MapSettings::BACKGROUND = "../../../Data/Textures/Backgrounds/blackCOLOR";
  load.BitmapLoad();
  Frames();
  EXPECT_EQ(load.background.Width(), 8);  // bluecity
  EXPECT_TRUE(test::HasTraceStartingWith(engine::TakeTraceLines(), "[BACKGROUND NAME REFUSED"));
}

TEST_F(LoadTest, LoaderGoneBeforeItsLoadsComplete) {
  MovieStub movies;
  movies.Install();
  int loaded = 0;
  {
    // The inner block destroys the loader while its six movie requests are still open. Their
    // callbacks live on in the stub, and answering them must neither request fonts nor call the
    // loaded callback.
    Load load([&] { ++loaded; }, "", 0, "");
    load.BitmapLoad();
    Frames();
  }
  ASSERT_EQ(movies.requests.size(), 6u);
  for (size_t i = 0; i < 6; ++i) movies.Answer(i);
  Frames();
  EXPECT_EQ(movies.requests.size(), 6u);
  EXPECT_EQ(loaded, 0);
}

TEST_F(LoadTest, OneMapLoaderReadsOneFile) {
  // A failed read returns an empty document handle, so callers have to test it before they
  // dereference it.
  EXPECT_FALSE(OneMapLoader::load(app_ + "Lang/Developers.xml"));
  XmlDocument doc = OneMapLoader::load(app_ + "Data/fx.xml");
  ASSERT_TRUE(doc);
  EXPECT_STREQ(doc->document_element().name(), "bxs");
}

}  // namespace
}  // namespace world

namespace world {
namespace {

// The shipped font clips load through the movie runtime itself.
TEST(FontLoaderShipped, LoadsBothFontClipsOfTheDataTree) {
  // This test is outside the LoadTest fixture, so it installs and removes the engine itself.
  engine::Install(engine::CreateHeadlessEngine());
  bool loaded = false;
  FontLoader::Load([&] { loaded = true; });
  // Stops as soon as the fonts arrive; the limit of five frames turns a load that never completes
  // into a failed check instead of an endless loop.
  for (int i = 0; i < 5 && !loaded; ++i) engine::Get().RunFrame();
  EXPECT_TRUE(loaded);
  ASSERT_TRUE(FontLoader::fontmc.has_value());
  for (const std::string& name : FontLoader::Fonts()) EXPECT_NE((*FontLoader::fontmc)[name], nullptr) << name;
  // The static font table is cleared while the engine is still installed, so no clips are left in
  // it for later tests.
  FontLoader::Reset();
  engine::Uninstall();
}

}  // namespace
}  // namespace world
