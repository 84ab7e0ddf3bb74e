/*
 * Passes draws through to the engine and owns the script that tests install.
 */
#include "shell/Rnd.h"

#include <memory>

#include "engine/Chance.h"

namespace shell {
namespace {

std::unique_ptr<engine::ScriptedDraws> g_script;

}  // namespace

double Rnd() {
  return engine::Draw();
}

void SetRndSource(std::function<double()> source) {
  // Dropped first, since make_unique would otherwise build the new script while the old one still
  // exists.
  g_script.reset();
  if (source) g_script = std::make_unique<engine::ScriptedDraws>(std::move(source));
}

}  // namespace shell
