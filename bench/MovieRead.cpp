// Reading movie manifests: the time grows with the manifest, not with its square, also when it
// holds many clip instances (each remembers where it stands for the error message).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Movie.h"

namespace {

// One clip symbol shown `instances` times over frames of ten.
std::string ManyInstances(int instances) {
  std::string xml =
      "<movie>\n<clip id='part'><frame><marker width='2' height='2'/></frame></clip>\n<scene name='s'>\n";
  for (int i = 0; i < instances; i += 10) {
    xml += "<frame>\n";
    for (int k = 0; k < 10; ++k) xml += "  <clip symbol='part' x='" + std::to_string(k) + "'/>\n";
    xml += "</frame>\n";
  }
  return xml + "</scene>\n</movie>\n";
}

void BM_ParseMovieWithClipInstances(benchmark::State& state) {
  const std::string xml = ManyInstances(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseMovie(xml, "", "bench"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseMovieWithClipInstances)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
