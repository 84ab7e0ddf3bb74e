/*
 * Assembles an Engine from parts that need no display or sound device.
 */
#include "engine/headless/HeadlessEngine.h"

#include "engine/headless/NullRenderer.h"
#include "engine/headless/RecordingAudio.h"

namespace engine {

std::unique_ptr<Engine> CreateHeadlessEngine(const std::string& platformName, Size desktop) {
  auto e = std::make_unique<Engine>();
  auto p = std::make_unique<FakePlatform>();
  p->platformName = platformName;
  p->desktop = desktop;
  // Without this the platform would report a 0 by 0 stage while windowed, at odds with the stage
  // built below.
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
  // Casting to a reference throws std::bad_cast when the installed platform is of another type.
  return dynamic_cast<FakePlatform&>(*Get().platform);
}

}  // namespace engine
