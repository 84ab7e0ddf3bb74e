/*
 * Keeps the one installed Engine in a file-level pointer that Get dereferences, so Install must
 * come first; RunFrame steps the loop, then whichever optional services are present.
 */
#include "engine/Engine.h"

#include <cassert>

namespace engine {
namespace {
std::unique_ptr<Engine> g_engine;
}

void Engine::RunFrame() {
  loop.RunFrame();
  if (web) web->Pump();
  if (stage) stage->AdvanceTime(Loop::kFrameSeconds);
  if (renderer && stage && drawEveryFrame) renderer->Render(*stage);
}

Engine& Get() {
  assert(g_engine && "engine::Install first");
  return *g_engine;
}
bool Installed() {
  return g_engine != nullptr;
}
void Install(std::unique_ptr<Engine> e) {
  g_engine.reset();
  g_engine = std::move(e);
}
void Uninstall() {
  g_engine.reset();
}

}  // namespace engine
