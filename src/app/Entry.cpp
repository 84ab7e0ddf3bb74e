#include "app/Entry.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "shell/Main.h"

namespace app {

void Start(const std::string& platform) {
  engine::Trace("[APP START " + platform + "]");
  Main::Start(platform);
}

}  // namespace app
