#include "app/Entry.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "menu/online/GooglePlay.h"
#include "shell/DevTools.h"
#include "shell/GMS.h"
#include "shell/Main.h"

namespace app {

void Start(const std::string& platform) {
  engine::Trace("[APP START " + platform + "]");
  if (!GMS::makeOnlineClient) GMS::makeOnlineClient = [] { return GooglePlay::Make(); };
  if (!GMS::buildNumberTool) GMS::buildNumberTool = [] { ReassignVersion(); };
  Main::Start(platform);
}

}  // namespace app
