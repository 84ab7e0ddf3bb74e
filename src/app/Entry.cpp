#include "app/Entry.h"

#include "engine/Engine.h"
#include "engine/Trace.h"

namespace app {

void Start(const std::string& platform) {
  engine::Get().stage->color = 0xA81F00;  // the menu's background colour
  engine::Trace("[APP START " + platform + "]");
}

}  // namespace app
