// Reading a map's body list: the time grows with the bodies the map places, not with their
// square, also when they are all different.
#include <benchmark/benchmark.h>

#include <string>

#include "world/MapBodyAnalyser.h"
#include "world/MapSettings.h"
#include "world/XmlFiles.h"

namespace {

void BM_FillBodyUseListOfDifferentBodies(benchmark::State& state) {
  std::string text = "<map><bodys>";
  for (int i = 0; i < state.range(0); ++i) text += "<body name='b" + std::to_string(i) + "' x='0' y='0'/>";
  world::XmlDocument doc = world::ParseXml(text + "</bodys></map>", "bench");
  world::MapSettings::Reset();
  for (auto _ : state) world::MapBodyAnalyser::FillBodyUseList(*doc, {"solder", "monk", "block"}, "goose");
  world::MapBodyAnalyser::Reset();
}
BENCHMARK(BM_FillBodyUseListOfDifferentBodies)->RangeMultiplier(4)->Range(1000, 64000);

}  // namespace

BENCHMARK_MAIN();
