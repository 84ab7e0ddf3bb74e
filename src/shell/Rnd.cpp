#include "shell/Rnd.h"

#include <random>

namespace shell {
namespace {

std::function<double()> g_source;

double DefaultDraw() {
  static std::mt19937_64 gen{std::random_device{}()};
  static std::uniform_real_distribution<double> dist(0.0, 1.0);
  return dist(gen);
}

}  // namespace

double Rnd() {
  double r = g_source ? g_source() : DefaultDraw();
  // A scripted source may hand back 1.0; keep every caller's floor(n * Rnd()) inside 0..n-1.
  if (!(r >= 0.0)) return 0.0;
  if (r >= 1.0) return 0.9999999999999999;
  return r;
}

void SetRndSource(std::function<double()> source) {
  g_source = std::move(source);
}

}  // namespace shell
