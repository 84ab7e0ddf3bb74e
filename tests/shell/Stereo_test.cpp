// Positional sound: loading the models, the throttles, the volumes and the rare variants.
#include "shell/Stereo.h"

#include <cmath>
#include <filesystem>

#include "ShellFixture.h"
#include "engine/headless/RecordingAudio.h"
#include "world/Bit.h"

namespace shelltest {
namespace {

// Volumes are percentages and soundPerFrame values are waits in frames: a bitHit of 30 is read as
// the factor 0.3, and an explosion of 110 as 1.1.
constexpr const char* kShippedSettings = R"(<soundsettings>
  <preVolumeAction><bitHit>30</bitHit><bitDeath>70</bitDeath><bodyHit>40</bodyHit><bodyDeath>80</bodyDeath>
    <shoot>50</shoot><step>20</step><explosion>110</explosion></preVolumeAction>
  <soundPerFrame><bitHit>10</bitHit><bitDeath>20</bitDeath><bodyHit>10</bodyHit><bodyDeath>2</bodyDeath>
    <shoot>2</shoot><step>5</step><explosion>2</explosion></soundPerFrame>
</soundsettings>)";

// Carries just a model name and a position, which is all that BodyHit and BodyDeath are given to
// work with here.
struct FakeBody {
  std::string smodel;
  double x = 0, y = 0;
};

class StereoTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GMS::screenX = 1280;
    GMS::screenY = 720;
    GMS::GUI_SCALE = 2;  // hearing range 640
    // The right and bottom edges are outside the zone. The lambda reads the zone member at each
    // call, so a test can move an edge after SetUp.
    Stereo::liveZone = [this](double x, double y) {
      return x >= zone[0] && y >= zone[1] && x < zone[2] && y < zone[3];
    };
    // Distances are measured from this fixed point, so a sound at (100, 100) has distance 0.
    Stereo::focus = [] { return std::pair<double, double>{100, 100}; };
  }

  // A zero-byte ".mp3" is enough: the recording audio loads any file that is there.
  void Sound(const std::string& rel) { WriteText(app + "Sound/lofi/" + rel, ""); }
  void Settings(const std::string& xml) { WriteText(app + "Sound/soundsettings.xml", xml); }
  void Init() {
    Stereo::InitGameSound();
    RunFrames(1);  // the loads complete at the next pump
  }
  // The cast is unchecked, so the engine's audio has to be the recording one.
  engine::RecordingAudio& Audio() { return static_cast<engine::RecordingAudio&>(*engine::Get().audio); }
  std::vector<engine::RecordingAudio::Played>& Played() { return Audio().played; }
  std::string LastFile() {
    return Played().empty() ? "" : std::filesystem::path(Played().back().path).filename().string();
  }
  // The model name sits in the shared Bit, not in the cell, so each cell gets a Bit of its own.
  world::MapBit Cell(const std::string& smodel, int x = 6, int y = 6) {
    world::MapBit cell;
    auto bit = std::make_shared<world::Bit>();
    bit->smodel = smodel;
    cell.bit = bit;
    cell.x = x;
    cell.y = y;
    return cell;
  }

  // Left, top, right, bottom.
  double zone[4] = {0, 0, 2000, 2000};
};

TEST_F(StereoTest, ThrottlesWaitTheirFrameCountsAndBitDeathOneMore) {
  Settings(kShippedSettings);
  for (const char* m : {"stone/hit/a.mp3", "stone/crash/a.mp3", "stone/step/a.mp3", "human/hit/a.mp3",
                        "human/crash/a.mp3", "rifle/shoot/a.mp3", "explosions/shoot/a.mp3"})
    Sound(m);
  Init();
  world::MapBit cell = Cell("stone");
  FakeBody body{"human", 120, 100};
  struct Case {
    const char* kind;
    // Lambdas without captures convert to plain function pointers, so the cell and the body have
    // to come in as arguments.
    void (*call)(const world::MapBit& cell, const FakeBody& body);
    std::vector<int> frames;  // the frames (of 45) in which it plays, called five times every frame
  };
  const std::vector<Case> cases = {
      {"BitHit",
       [](const world::MapBit& cell, const FakeBody&) { Stereo::BitHit(cell, 110, 100); },
       {0, 10, 20, 30, 40}},
      {"BitDeath", [](const world::MapBit& cell, const FakeBody&) { Stereo::BitDeath(cell); }, {0, 21, 42}},
      {"BodyHit",
       [](const world::MapBit&, const FakeBody& body) { Stereo::BodyHit(body); },
       {0, 10, 20, 30, 40}},
      {"Step",
       [](const world::MapBit& cell, const FakeBody&) { Stereo::Step(cell, 110, 100); },
       {0, 5, 10, 15, 20, 25, 30, 35, 40}},
  };
  for (const Case& c : cases) {
    // Each kind starts with fresh counters, or the wait left by the previous kind would shift its
    // first frame. The live zone is set again after the reset and accepts any position, so only
    // the throttle can silence a call.
    Stereo::Reset();
    Stereo::liveZone = [](double, double) { return true; };
    Init();
    Played().clear();
    std::vector<int> got;
    for (int frame = 0; frame < 45; ++frame) {
      // The frame counts pass here, so this comes before the frame's sounds. With a bitHit wait of
      // 10, a hit in frame 0 is followed by the next in frame 10; a bitDeath wait of 20 gives 21.
      Stereo::SoundFrame();
      size_t before = Played().size();
      for (int i = 0; i < 5; ++i) c.call(cell, body);
      if (Played().size() > before) got.push_back(frame);
      // Five calls in one frame may add at most one sound.
      EXPECT_LE(Played().size(), before + 1) << c.kind << " frame " << frame;
    }
    EXPECT_EQ(got, c.frames) << c.kind;
  }
  // Deaths, shots and explosions play once a frame, every frame.
  Played().clear();
  for (int frame = 0; frame < 3; ++frame) {
    Stereo::SoundFrame();
    for (int i = 0; i < 4; ++i) {
      Stereo::BodyDeath(body);
      Stereo::ShootModel("rifle", 100, 100);
      Stereo::Blow(100, 100);
    }
  }
  // 3 frames times 3 kinds gives 9; the other three rounds of calls in each frame are dropped.
  EXPECT_EQ(Played().size(), 9u);
}

TEST_F(StereoTest, AThrottleIsTakenOutsideTheLiveZoneAndBeforeTheFilesHaveLoaded) {
  Sound("rifle/shoot/a.mp3");
  Sound("stone/hit/a.mp3");
  Init();
  // Moves the right edge to 500, so x = 900 is outside and x = 120 stays inside.
  zone[2] = 500;
  Stereo::SoundFrame();
  Stereo::ShootModel("rifle", 900, 100);  // outside: silent, but the frame's shot is spent
  Stereo::ShootModel("rifle", 120, 100);
  EXPECT_TRUE(Played().empty());
  Stereo::SoundFrame();
  Stereo::ShootModel("rifle", 120, 100);
  EXPECT_EQ(Played().size(), 1u);

  // A fresh start: nothing has loaded yet, the hit is silent and still waits its frames.
  Stereo::InitGameSound();
  Stereo::SoundFrame();
  Stereo::BitHit(Cell("stone"), 120, 100);
  // No settings file was written, so the default wait of 5 frames applies. The counter is set
  // although nothing could be heard.
  EXPECT_EQ(Stereo::bitHitCounter, 5);
  RunFrames(1);
  Stereo::SoundFrame();
  Stereo::BitHit(Cell("stone"), 120, 100);
  // The file has loaded by now, so it is the wait that keeps the hit silent. The one sound counted
  // is still the rifle shot.
  EXPECT_EQ(Played().size(), 1u);
  // An unknown model takes no throttle.
  Stereo::SoundFrame();
  // Cleared by hand so that a throttle taken by the unknown model would show as a value other than
  // 0.
  Stereo::bitHitCounter = 0;
  Stereo::BitHit(Cell("nosuch"), 120, 100);
  EXPECT_EQ(Stereo::bitHitCounter, 0);
}

// The volume falls in a straight line: factor * (range - distance) / range, kept within 0 to 1. At
// x = 420 the distance is 320, so 0.5 * 320 / 640 gives 0.25. The limit applies to the product,
// not to the factor: capping 1.1 first would give 0.9 at x = 164 instead of 0.99.
TEST_F(StereoTest, VolumeFallsWithDistanceAndStaysWithinZeroToOne) {
  Settings(kShippedSettings);
  Init();
  EXPECT_EQ(Stereo::hearingRange, 640);
  struct Case {
    double x, y, factor, volume;
  };
  const Case cases[] = {
      {100, 100, 0.5, 0.5},   // at the camera: the factor itself
      {420, 100, 0.5, 0.25},  // half the range away
      {100, 740, 0.5, 0.0},   // at the range
      {1500, 100, 0.5, 0.0},  // beyond it: silent, never negative
      {100, 100, 1.1, 1.0},   // 110 % cannot be louder than the mixer's full volume
      {164, 100, 1.1, 0.99},  // (640 - 64) / 640 * 1.1
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Stereo::VolumeAt(c.x, c.y, c.factor), c.volume, 1e-9) << c.x << "," << c.y;

  Sound("explosions/shoot/a.mp3");
  // Models are built from the files present at initialisation, so the explosion added after the
  // first Init needs another.
  Init();
  Stereo::SoundFrame();
  Stereo::Blow(100, 100);
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_DOUBLE_EQ(Played()[0].volume, 1.0);
  Stereo::SoundFrame();
  Stereo::Blow(1500, 100);  // inside the live zone, beyond hearing: nothing is played
  EXPECT_EQ(Played().size(), 1u);
}

TEST_F(StereoTest, RareVariantsPlayOneTimeInTenAndServeAloneWhenThereIsNoOther) {
  Sound("human/crash/groan.mp3");
  Sound("human/crash/$yelp.mp3");
  Sound("bird/crash/$squawk.mp3");
  Init();
  // Each sound takes two numbers: the first chooses rare (below 0.1) or regular, the second picks
  // the file within that group. Three sounds use up the six values.
  ScriptedRnd rnd{{0.05, 0.0, 0.1, 0.0, 0.99, 0.0}};
  rnd.Install();
  Stereo::MenuSound("human", "crash");
  EXPECT_EQ(LastFile(), "$yelp.mp3");
  Stereo::MenuSound("human", "crash");  // 0.1 is not below 0.1
  EXPECT_EQ(LastFile(), "groan.mp3");
  Stereo::MenuSound("human", "crash");
  EXPECT_EQ(LastFile(), "groan.mp3");
  // Takes the script away, as its numbers are used up and the counts below need real random draws.
  shell::SetRndSource(nullptr);
  for (int i = 0; i < 5; ++i) {
    Stereo::MenuSound("bird", "crash");
    EXPECT_EQ(LastFile(), "$squawk.mp3");
  }
  int rare = 0;
  for (int i = 0; i < 2000; ++i) {
    Stereo::MenuSound("human", "crash");
    rare += LastFile() == "$yelp.mp3";
  }
  // 2000 draws at one in ten give about 200. The standard deviation is about 13, so limits 60 away
  // leave chance failures very unlikely.
  EXPECT_GT(rare, 140);
  EXPECT_LT(rare, 260);
}

// The "$" mark counts only in the file's own name. Were the full path searched, a.mp3 would become
// rare too and regularCount would be 0.
TEST_F(StereoTest, ADollarInTheInstallPathMakesNoFileRare) {
  std::string rich = app + "pay$day/";
  // Has to come before Init, which looks for the models under the current application folder.
  engine::SetAppFolder(rich);
  WriteText(rich + "Sound/lofi/stone/hit/a.mp3", "");
  WriteText(rich + "Sound/lofi/stone/hit/$b.mp3", "");
  Init();
  const SoundEvent& e = Stereo::models.at("stone")->events.at("hit");
  EXPECT_EQ(e.regularCount, 1);
  EXPECT_EQ(e.rareCount, 1);
  std::filesystem::remove_all(rich);
}

TEST_F(StereoTest, FoldersAndFileNamesThatMakeModelsAndEvents) {
  Sound("wood/HIT/a.mp3");  // event folders match in any case
  Sound("wood/hit/b.MP3");  // the case of ".mp3" does not matter
  Sound("wood/hit/.mp3");   // ".mp3" must come after the first character
  Sound("wood/hit/notes.txt");
  Sound("wood/jump/a.mp3");                                           // not an event
  Sound("_drafts/hit/a.mp3");                                         // "_" folders are no models
  std::filesystem::create_directories(app + "Sound/lofi/wood/step");  // an empty event
  Init();
  ASSERT_EQ(Stereo::models.count("wood"), 1u);
  EXPECT_EQ(Stereo::models.count("_drafts"), 0u);
  const Model& wood = *Stereo::models.at("wood");
  EXPECT_EQ(wood.events.count("jump"), 0u);
  // a.mp3 and b.MP3 count; the bare ".mp3" and the text file do not.
  EXPECT_EQ(wood.events.at("hit").regularCount, 2);
  // An empty event folder still makes an event, one with no sounds.
  EXPECT_EQ(wood.events.at("step").regularCount, 0);
  // 0 means nothing to play, both for an event without files and for one the model does not have.
  EXPECT_EQ(wood.GetSound("step"), 0);
  EXPECT_EQ(wood.GetSound("crash"), 0);
}

TEST_F(StereoTest, AFileThatFailsToLoadCountsAsDoneSoTheRestOfTheEventPlays) {
  Sound("metall/hit/a.mp3");
  Sound("metall/hit/b.mp3");
  // Called directly instead of through Init, to leave a gap between listing the files and loading
  // them in which one can vanish.
  Stereo::InitGameSound();
  std::filesystem::remove(app + "Sound/lofi/metall/hit/b.mp3");  // gone before its load runs
  RunFrames(1);
  EXPECT_TRUE(Traced("[SOUND NOT LOADED " + app + "Sound/lofi/metall/hit/b.mp3]"));
  // Only files that really loaded are counted, so the choice below cannot land on the missing one.
  EXPECT_EQ(Stereo::models.at("metall")->events.at("hit").regularCount, 1);
  Stereo::MenuSound("metall", "hit");
  EXPECT_EQ(LastFile(), "a.mp3");
}

TEST_F(StereoTest, LoadsOfAReleasedInitialisationAreDropped) {
  Sound("glass/hit/a.mp3");
  Sound("glass/hit/b.mp3");
  Stereo::InitGameSound();
  Stereo::InitGameSound();  // the first set of loads is still queued
  RunFrames(1);
  const SoundEvent& e = Stereo::models.at("glass")->events.at("hit");
  EXPECT_EQ(e.regular.size(), 2u);
  // If the first set of loads also reached the new model, there would be 4 sounds here instead of
  // 2.
  EXPECT_EQ(e.regularCount, 2);
  // Released with the sound turned off before the loads ran: nothing arrives anywhere.
  Stereo::InitGameSound();
  // This reference keeps the model alive after Stereo lets go of it, so its events can still be
  // examined.
  std::shared_ptr<Model> released = Stereo::models.at("glass");
  PlayerData::SOUND = false;
  Stereo::InitGameSound();
  RunFrames(1);
  EXPECT_TRUE(Stereo::models.empty());
  EXPECT_TRUE(released->events.empty());
}

// Defaults apply only when the file is absent or is not XML. In a readable file a missing element
// or a text such as "abc" counts as 0, not as the default. A number may stand as the element's
// text or in its value attribute, so value="60" gives 0.6.
TEST_F(StereoTest, SettingsFileValuesMissingElementsAndDefaults) {
  struct Case {
    const char* file;  // nullptr: no file
    double bitHit, explosion;
    int bitHitFrames, stepFrames;
    bool traced;
  };
  const Case cases[] = {
      {nullptr, 0.5, 0.9, 5, 4, false},
      {kShippedSettings, 0.3, 1.1, 10, 5, false},
      {"<soundsettings><preVolumeAction><bitHit>25</bitHit></preVolumeAction></soundsettings>", 0.25, 0, 0, 0,
       false},
      {"<soundsettings><preVolumeAction><bitHit value=\"60\"/><explosion>abc</explosion></preVolumeAction>"
       "<soundPerFrame><step value=\"7\"/></soundPerFrame></soundsettings>",
       0.6, 0, 0, 7, false},
      {"<soundsettings><preVolumeAction>", 0.5, 0.9, 5, 4, true},  // not XML: the defaults, said in the trace
  };
  const std::string path = app + "Sound/soundsettings.xml";
  for (const Case& c : cases) {
    std::filesystem::remove(path);
    if (c.file) Settings(c.file);
    // Drops the trace of the earlier cases, so a line found below belongs to this read.
    lines.clear();
    StereoSettings s = StereoSettings::Read(path);
    EXPECT_DOUBLE_EQ(s.bitHit, c.bitHit) << (c.file ? c.file : "no file");
    EXPECT_DOUBLE_EQ(s.explosion, c.explosion) << (c.file ? c.file : "no file");
    EXPECT_EQ(s.bitHitFrames, c.bitHitFrames) << (c.file ? c.file : "no file");
    EXPECT_EQ(s.stepFrames, c.stepFrames) << (c.file ? c.file : "no file");
    bool traced = false;
    // rfind with position 0 tries only the start of the line, which makes this a prefix test.
    for (const std::string& l : Lines()) traced = traced || l.rfind("[SOUND SETTINGS NOT READ]", 0) == 0;
    EXPECT_EQ(traced, c.traced) << (c.file ? c.file : "no file");
  }
}

// Whether there are models is decided at initialisation. Changing the setting later has no effect
// until InitGameSound runs again.
TEST_F(StereoTest, SoundOffMakesNoModelsUntilTheNextStart) {
  Sound("coinregular/acton/a.mp3");
  PlayerData::SOUND = false;
  Init();
  EXPECT_TRUE(Stereo::models.empty());
  PlayerData::SOUND = true;  // turned on in the settings: still silent in this level
  Stereo::CustomHit("coinregular", 0, 0);
  Stereo::MenuSound("coinregular");
  EXPECT_TRUE(Played().empty());
  Init();
  Stereo::MenuSound("coinregular");
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_DOUBLE_EQ(Played()[0].volume, 0.5);
}

TEST_F(StereoTest, PickUpSoundsWaitTwentyFramesUnlessTheyHavePriority) {
  Sound("coinregular/acton/a.mp3");
  Sound("chekpoint/acton/a.mp3");
  Init();
  // With right and bottom at 0 no position lies inside the zone, so a pick-up that asked it would
  // be silent.
  zone[2] = zone[3] = 0;  // pick-ups ignore the live zone and the distance
  Stereo::SoundFrame();
  Stereo::CustomHit("coinregular", 5000, 5000);
  Stereo::CustomHit("coinregular", 5000, 5000);
  Stereo::CustomHit("chekpoint", 5000, 5000, 0.5, true);
  // The first coin and the checkpoint played. The second coin came in the same frame without
  // priority and was dropped.
  ASSERT_EQ(Played().size(), 2u);
  EXPECT_DOUBLE_EQ(Played()[1].volume, 0.5);
  // 19 frames are one short of the wait, so the next coin is still silent; the frame after it
  // completes the 20.
  for (int i = 0; i < 19; ++i) Stereo::SoundFrame();
  Stereo::CustomHit("coinregular", 0, 0);
  EXPECT_EQ(Played().size(), 2u);
  Stereo::SoundFrame();
  Stereo::CustomHit("coinregular", 0, 0, 3);
  ASSERT_EQ(Played().size(), 3u);
  // The requested volume of 3 is limited to 1.
  EXPECT_DOUBLE_EQ(Played()[2].volume, 1.0);
}

TEST_F(StereoTest, HearingRangeIsTheScreenWidthOverTheInterfaceZoom) {
  GMS::screenX = 1366;
  GMS::GUI_SCALE = 768.0 / 120;
  Init();
  EXPECT_EQ(Stereo::hearingRange, 213);  // 120 * 1366 / 768 = 213.4
  // Without a live zone (no level running) positional sounds are silent.
  Sound("rifle/shoot/a.mp3");
  Init();
  // The rifle has loaded and sits at the camera, so only the missing live zone can silence it.
  Stereo::liveZone = nullptr;
  Stereo::SoundFrame();
  Stereo::ShootModel("rifle", 100, 100);
  EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace shelltest
