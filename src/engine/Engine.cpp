#include "engine/Engine.h"

#include <cassert>

namespace engine {
namespace {
std::unique_ptr<Engine> g_engine;
}

void Engine::RunFrame() {
  loop.RunFrame();
  if (web) web->Pump();
  if (stage) stage->AdvanceTime(Loop::kFrameMs / 1000.0);
  if (renderer && stage) renderer->Render(*stage);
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

std::unique_ptr<Engine> CreateHeadlessEngine(const std::string& platformName, Size desktop) {
  auto e = std::make_unique<Engine>();
  auto p = std::make_unique<FakePlatform>();
  p->platformName = platformName;
  p->desktop = desktop;
  p->window = desktop;
  e->platform = std::move(p);
  e->stage =
      std::make_shared<NativeStage>(static_cast<float>(desktop.width), static_cast<float>(desktop.height));
  e->renderer = std::make_unique<NullRenderer>();
  e->audio = std::make_unique<RecordingAudio>();
  e->web = CreateCurlWeb();
  e->secrets = std::make_unique<MemorySecretStore>();
  return e;
}

FakePlatform& HeadlessPlatform() {
  return dynamic_cast<FakePlatform&>(*Get().platform);
}

}  // namespace engine
