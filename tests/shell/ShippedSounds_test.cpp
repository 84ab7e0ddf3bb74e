// The shipped sounds: every model and event the game plays is there, decodes, is short and
// small, and the data tree's MP3s are exactly what the recipes render to.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "Sfx.h"
#include "engine/Files.h"
#include "shell/Stereo.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
// kData holds the built MP3s and kSources the recipes they are rendered from. Both end in a slash
// because relative paths are appended directly.
const std::string kData = std::string(BLAST_DATA_DIR) + "/Sound/";
const std::string kSources = std::string(BLAST_TEST_DIR) + "/../content/Sound/";

// Returns bare file names, so callers must put the folder in front again. The match is
// case-sensitive, and a file named just ".mp3" is left out.
std::vector<std::string> Mp3s(const std::string& folder) {
  std::vector<std::string> out;
  for (const std::string& f : engine::ListFiles(folder))
    if (f.size() > 4 && f.substr(f.size() - 4) == ".mp3") out.push_back(f);
  return out;
}

TEST(ShippedSounds, EveryEventTheGamePlaysHasShortSmallFilesThatDecode) {
  // Each pair is a model and an event, which name the two folder levels under lofi/.
  std::vector<std::pair<std::string, std::string>> needed = {
      {"explosions", "shoot"}, {"chekpoint", "acton"},   {"coingun", "acton"}, {"coinhealth", "acton"},
      {"coingold", "acton"},   {"coinregular", "acton"}, {"gunlaser", "shoot"}};
  for (const char* m : {"wood", "stone", "metall", "glass"})
    for (const char* e : {"hit", "crash", "step"}) needed.emplace_back(m, e);
  for (const char* m : {"human", "bird"})
    for (const char* e : {"hit", "crash"}) needed.emplace_back(m, e);
  for (const char* m : {"cannon", "electro", "flame", "laser", "melee", "minigun", "pistol", "rifle",
                        "rocket", "shotgun", "slime", "sniper"})
    needed.emplace_back(m, "shoot");

  // Holds hashes of the whole file contents and is shared by all the folders, so a copy under
  // another model is found too.
  std::set<size_t> seen;  // every file sounds different from every other
  for (const auto& [model, event] : needed) {
    const std::string folder = kData + "lofi/" + model + "/" + event + "/";
    std::vector<std::string> files = Mp3s(folder);
    EXPECT_GE(files.size(), 2u) << folder;
    EXPECT_LE(files.size(), 4u) << folder;
    const double longest = model == "explosions" ? 1.2 : 0.6;
    for (const std::string& f : files) {
      std::string bytes = engine::ReadFile(folder + f).value_or("");
      EXPECT_LT(bytes.size(), 10u * 1024) << folder + f;
      // An MP3 that begins with "ID3" carries a metadata tag in front of its audio.
      EXPECT_NE(bytes.substr(0, 3), "ID3") << folder + f;
      std::vector<int16_t> pcm;
      int rate = 0;
      std::string error;
      // Stops the test on failure, because the rate is used as a divisor below.
      ASSERT_TRUE(sfx::DecodeMp3(bytes, pcm, rate, error)) << folder + f << ": " << error;
      EXPECT_EQ(rate, 22050) << folder + f;
      const double seconds = static_cast<double>(pcm.size()) / rate;
      EXPECT_GE(seconds, 0.05) << folder + f;
      // The extra 0.001 s allows about 22 samples at 22050 Hz.
      EXPECT_LE(seconds, longest + 0.001) << folder + f;
      int peak = 0;
      // The maximum is taken over int values, where the magnitude of -32768 fits.
      for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
      EXPECT_GT(peak, 16000) << folder + f << " is nearly silent";
      EXPECT_TRUE(seen.insert(std::hash<std::string>{}(bytes)).second)
          << folder + f << " repeats another file";
    }
  }
  // The rare variants beside regular files.
  for (const char* folder : {"human/crash/", "coinregular/acton/"}) {
    // A '$' in the file name marks a rare variant. The conditional below picks which of the two
    // counters goes up.
    int rare = 0, regular = 0;
    for (const std::string& f : Mp3s(kData + "lofi/" + folder))
      (f.find('$') != std::string::npos ? rare : regular)++;
    EXPECT_GE(rare, 1) << folder;
    EXPECT_GE(regular, 2) << folder;
  }
}

TEST(ShippedSounds, TheDataTreeHoldsExactlyWhatEveryRecipeRenders) {
  int recipes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSources + "lofi")) {
    const std::string name = entry.path().filename().string();
    // The suffix ".sfx.txt" has 8 characters, so a name needs at least 9 to leave something for
    // the MP3's name.
    if (!entry.is_regular_file() || name.size() < 9 || name.substr(name.size() - 8) != ".sfx.txt") continue;
    ++recipes;
    sfx::Recipe recipe;
    std::string error, first, second;
    ASSERT_TRUE(sfx::ParseRecipe(engine::ReadFile(entry.path().string()).value_or(""), recipe, error))
        << entry.path() << ": " << error;
    // Rendering and encoding twice shows that the result is repeatable. Without that, comparing
    // bytes with the built file would prove nothing.
    ASSERT_TRUE(sfx::EncodeMp3(sfx::Render(recipe), first, error)) << error;
    ASSERT_TRUE(sfx::EncodeMp3(sfx::Render(recipe), second, error)) << error;
    EXPECT_EQ(first, second) << entry.path();
    fs::path rel = fs::relative(entry.path(), kSources);
    std::string built = kData + rel.parent_path().string() + "/" + name.substr(0, name.size() - 8) + ".mp3";
    EXPECT_EQ(engine::ReadFile(built).value_or("<missing>"), first) << built;
  }
  // Keeps the test from passing when the walk finds few recipes or none.
  EXPECT_GT(recipes, 70);
}

TEST(ShippedSounds, TheShippedSettingsReadAsWritten) {
  StereoSettings s = StereoSettings::Read(kData + "soundsettings.xml");
  EXPECT_DOUBLE_EQ(s.bitHit, 0.3);
  EXPECT_DOUBLE_EQ(s.bitDeath, 0.7);
  EXPECT_DOUBLE_EQ(s.bodyHit, 0.4);
  EXPECT_DOUBLE_EQ(s.bodyDeath, 0.8);
  EXPECT_DOUBLE_EQ(s.shoot, 0.5);
  EXPECT_DOUBLE_EQ(s.step, 0.2);
  EXPECT_DOUBLE_EQ(s.explosion, 1.1);
  EXPECT_EQ(s.bitHitFrames, 10);
  EXPECT_EQ(s.bitDeathFrames, 20);
  EXPECT_EQ(s.bodyHitFrames, 10);
  EXPECT_EQ(s.stepFrames, 5);
}

TEST(SoundRecipes, BadRecipesSayWhichLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "no voice"},
      {"length 0.2\nvoice buzz from=200", "line 2: unknown voice \"buzz\""},
      {"voice sine from=200 colour=red", "line 1: unknown key \"colour\""},
      {"voice sine from=abc", "line 1: bad value in \"from=abc\""},
      {"voice sine from", "line 1: expected key=value, got \"from\""},
      {"voice square duty=1", "line 1: bad value in \"duty=1\""},
      {"voice noise lp=0:300", "line 1: bad value in \"lp=0:300\""},
      {"# a click\nlength 3\nvoice sine", "line 2: length must be 0.01 .. 2 s"},
      {"seed -4\nvoice sine", "line 1: seed must be a whole number"},
      {"seed 4 5\nvoice sine", "line 1: seed needs one number"},
      {"volume 3\nvoice sine", "line 1: unknown statement \"volume\""},
  };
  for (const Case& c : cases) {
    sfx::Recipe r;
    std::string error;
    EXPECT_FALSE(sfx::ParseRecipe(c.text, r, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  // A good one renders its length, peaking at the peak asked for, and is not a copy of another seed.
  sfx::Recipe r;
  std::string error;
  ASSERT_TRUE(sfx::ParseRecipe("seed 3\nlength 0.1\npeak 0.5\nvoice noise decay=0.02 # a tick\n", r, error))
      << error;
  std::vector<int16_t> a = sfx::Render(r);
  // 0.1 s at 22050 samples a second is 2205 samples.
  EXPECT_EQ(a.size(), 2205u);
  int peak = 0;
  for (int16_t s : a) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Half of the 16-bit maximum 32767 is 16383.5; the tolerance leaves room for rounding.
  EXPECT_NEAR(peak, 16384, 2);
  r.seed = 4;
  EXPECT_NE(sfx::Render(r), a);
}

// Reads four bytes as a little-endian number, highest byte first: 11 2B 00 00 in hex gives 0x2B11
// = 11025. The cast to unsigned char stops bytes of 0x80 and above from being sign-extended. The
// caller must make sure that four bytes exist at the offset.
uint32_t Le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

TEST(SoundReview, OneWaveFileWithACueAtEverySoundAndAPicturePerModel) {
  ASSERT_STRNE(BLAST_AUTHOR_BIN, "");
  testsupport::TempFolder data;
  // Renders a recipe into an MP3 in the temporary data folder. A failed ASSERT in here leaves only
  // the lambda, not the test.
  auto make = [&](const std::string& rel, const char* recipe) {
    sfx::Recipe r;
    std::string error, mp3;
    ASSERT_TRUE(sfx::ParseRecipe(recipe, r, error)) << error;
    ASSERT_TRUE(sfx::EncodeMp3(sfx::Render(r), mp3, error)) << error;
    data.Write("Sound/lofi/" + rel, mp3);
  };
  make("stone/hit/a.mp3", "length 0.1\nvoice noise decay=0.02");
  make("wood/step/b.mp3", "length 0.3\nvoice sine from=300 decay=0.1");
  data.Write("Sound/lofi/wood/step/broken.mp3", "not a sound");
  const std::string out = data.Dir() + "review.wav";
  // Errors are redirected to a file, so that run.out holds just the cue list that is compared
  // below.
  testsupport::CommandRun run =
      testsupport::RunCommand(std::string(BLAST_AUTHOR_BIN) + " sounds --out " + out + " --data " +
                              data.Dir() + " 2>" + data.Dir() + "errors.txt");
  EXPECT_EQ(run.code, 1);  // the broken file is reported, the others still reviewed
  EXPECT_NE(engine::ReadFile(data.Dir() + "errors.txt").value_or("").find("broken.mp3: does not decode"),
            std::string::npos);
  // The second sound starts after the first one's 0.1 s and a pause of 0.4 s.
  EXPECT_EQ(run.out,
            "   0.000 s  stone        hit     a.mp3  (0.100 s)\n"
            "   0.500 s  wood         step    b.mp3  (0.300 s)\n");
  EXPECT_EQ(engine::ReadFile(data.Dir() + "review.cues.txt").value_or(""), run.out);
  std::string wav = engine::ReadFile(out).value_or("");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 4), "WAVE");
  std::map<std::string, size_t> chunks;  // id -> offset of its body
  // Walks the RIFF chunks, which start after the 12 bytes of "RIFF", size and "WAVE". Each has an
  // 8-byte header with its size at offset 4, and a body padded to an even length: a body of 5
  // bytes moves the offset by 8 + 5 + 1 = 14.
  for (size_t at = 12; at + 8 <= wav.size(); at += 8 + Le32(wav, at + 4) + (Le32(wav, at + 4) & 1))
    chunks[wav.substr(at, 4)] = at + 8;
  ASSERT_EQ(chunks.count("cue "), 1u);
  ASSERT_EQ(chunks.count("data"), 1u);
  const size_t cue = chunks["cue "];
  EXPECT_EQ(Le32(wav, cue), 2u);                   // two cue points
  // Skips the 4-byte count, the first cue point of 24 bytes and the second one's 4-byte id to
  // reach its position, which is in samples: 0.5 * 22050 = 11025.
  EXPECT_EQ(Le32(wav, cue + 4 + 24 + 4), 11025u);  // the second starts at 0.5 s
  EXPECT_NE(wav.find("wood/step/b.mp3", chunks["LIST"]), std::string::npos);
  // A chunk's size field is the four bytes just before its body. The sounds are 2205 and 6615
  // samples, each followed by a pause of 8820 (0.4 s), at 2 bytes a sample: 52920 bytes.
  EXPECT_EQ(Le32(wav, chunks["data"] - 4), (2205u + 8820 + 6615 + 8820) * 2);  // both sounds and their pauses
  for (const char* pic : {"review-stone.png", "review-wood.png"})
    EXPECT_TRUE(engine::FileExists(data.Dir() + pic)) << pic;

  // Without its options the command ends with 2, which differs from the 1 for a sound that does
  // not decode.
  EXPECT_EQ(testsupport::RunCommand(std::string(BLAST_AUTHOR_BIN) + " sounds 2>/dev/null").code, 2);
}

}  // namespace
