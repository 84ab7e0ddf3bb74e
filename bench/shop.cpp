// The own-hero shop.
//
// - A wear purchase (the price check, the hero file and the profile written atomically, the old
//   hero file kept for a failure) against two bare WriteFileAtomic calls of the same bytes.
//   Target <= 1.3.
// - GUI::InitBodys with 100 own heroes in MyHeroes (the wear files, the body and model files and
//   the hero files read and the catalogue built) against reading and parsing the same files.
//   Target <= 2.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "Ratio.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "game/bodys/herowear/HeroWear.h"
#include "game/bodys/herowear/MyBodyCreator.h"
#include "game/bodys/herowear/MyBodySave.h"
#include "menu/GUI.h"
#include "menu/heroes/WearShop.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "world/XmlFiles.h"

namespace {

// A user folder of its own under the system's temporary folder, made once for the run.
struct Setting {
  std::string docs;
  Setting() {
    std::string pattern = "/tmp/blast-bench-shop-XXXXXX";
    docs = std::string(::mkdtemp(pattern.data())) + "/";
    engine::SetDocumentsFolder(docs);
    engine::SetAppFolder(BLAST_DATA_DIR);
    engine::SetTraceEcho(false);
    engine::Install(engine::CreateHeadlessEngine("pc", {1280, 720}));
    GMS::FILEPATH = engine::UserFolder();
    PlayerData::SCORE = PlayerData::MAX_SCORE / 2;
    PlayerData::Save();
  }
  ~Setting() { engine::DeleteTree(docs); }
};
Setting& Once() {
  static Setting s;
  return s;
}

game::WearPtr Item(const std::string& name, int32_t cost) {
  auto w = std::make_shared<game::Wear>();
  w->name = name;
  w->type = "head";
  w->cost = cost;
  return w;
}

game::Body Hero() {
  game::MyBodyCreator made("bench hero", 0xFFEDCB);
  made.b->myHead = "cap";
  return *made.b;
}

void BM_Purchase(benchmark::State& state) {
  Once();
  game::HeroWear::head = {Item("cap", 100), Item("hat", 200)};
  game::Body hero = Hero();
  game::MyBodySave(hero);
  for (auto _ : state) {
    const std::string next = hero.myHead == "cap" ? "hat" : "cap";
    if (shop::BuyWear(hero, "head", next) != shop::Outcome::Bought) state.SkipWithError("not bought");
    PlayerData::SCORE = PlayerData::MAX_SCORE / 2;
  }
}

void BM_TwoBareWrites(benchmark::State& state) {
  Once();
  game::Body hero = Hero();
  const std::string heroPath = GMS::FILEPATH + "MyHeroes/bench hero.xml";
  const std::string profilePath = GMS::FILEPATH + "md5.dat";
  for (auto _ : state) {
    hero.myHead = hero.myHead == "cap" ? "hat" : "cap";
    const std::string heroText = game::MyBodyText(hero);
    const std::string profileText = PlayerData::ProfileText();
    engine::WriteFileAtomic(heroPath, heroText);
    engine::WriteFileAtomic(profilePath, profileText);
  }
}

void MakeHundredHeroes() {
  Once();
  for (int i = 0; i < 100; ++i) {
    game::MyBodyCreator made("hero " + std::to_string(i), 0xFFEDCB);
    made.b->myHadd = i;
    game::MyBodySave(*made.b);
  }
}

void BM_InitBodys(benchmark::State& state) {
  MakeHundredHeroes();
  for (auto _ : state) {
    GUI::InitBodys();
    benchmark::DoNotOptimize(GUI::HEROES.size());
  }
  if (GUI::HEROES.size() < 100) state.SkipWithError("the own heroes are not in the lists");
}

void BM_ReadSameFiles(benchmark::State& state) {
  MakeHundredHeroes();
  const std::string app = engine::AppFolder();
  std::vector<std::string> files;
  for (const std::string& folder :
       {app + "Data/Wear/", app + "Data/Bodys/Models/", app + "Data/Bodys/", GMS::FILEPATH + "MyHeroes/"})
    for (const std::string& f : engine::ListFiles(folder)) files.push_back(folder + f);
  for (auto _ : state) {
    size_t nodes = 0;
    for (const std::string& f : files) {
      world::XmlDocument doc = world::ReadXmlFile(f);
      nodes += doc ? 1 : 0;
    }
    benchmark::DoNotOptimize(nodes);
  }
}

BENCHMARK(BM_Purchase)->Repetitions(5)->ComputeStatistics("min", bench::Min)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoBareWrites)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Min)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InitBodys)->Repetitions(5)->ComputeStatistics("min", bench::Min)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSameFiles)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Min)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"Purchase", "BM_Purchase", "BM_TwoBareWrites", 1.3},
                               {"InitBodys", "BM_InitBodys", "BM_ReadSameFiles", 2}});
}
