#pragma once
// The figure a benchmark is judged by: the time of one benchmark against its baseline, both
// measured in the same run, printed last as "NAME ratio X (target <= Y)".
//
// Register both with ->Repetitions(n)->ComputeStatistics("min", bench::Min) (or run with
// --benchmark_repetitions) and the same time unit: the ratio then compares the fastest runs,
// the ones least disturbed by other work on the machine. The repetitions of the benchmarks are
// interleaved at random unless the command line says otherwise, so a slow spell of the machine
// falls on both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline double Min(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

struct RatioTarget {
  const char* name;      // the figure's name
  const char* measured;  // benchmark function names
  const char* baseline;
  double target;
};

// Keeps each benchmark's time per iteration (its fastest, when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string& name = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
        times[name] = r.GetAdjustedRealTime();
      else if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        auto it = times.find(name);
        double t = r.GetAdjustedRealTime();
        if (it == times.end() || t < it->second) times[name] = t;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// Runs the benchmarks and prints each figure whose two benchmarks ran. Returns 0.
inline int RunWithRatios(int argc, char** argv, const std::vector<RatioTarget>& figures) {
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  bool given = false;
  for (char* a : args) given = given || std::string(a).starts_with("--benchmark_enable_random_interleaving");
  if (!given) args.insert(args.begin() + (args.empty() ? 0 : 1), interleave);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const RatioTarget& f : figures) {
    auto m = reporter.times.find(f.measured), b = reporter.times.find(f.baseline);
    if (m != reporter.times.end() && b != reporter.times.end() && b->second > 0)
      std::printf("%s ratio %.2f (target <= %g)\n", f.name, m->second / b->second, f.target);
  }
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
