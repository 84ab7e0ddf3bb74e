#pragma once
// The engine the tests and the headless driver install: a fake platform, the null renderer,
// the recording audio sink, memory-only secrets, and the curl web client (tests talk to a
// stand-in on 127.0.0.1).
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/headless/FakePlatform.h"

namespace engine {

std::unique_ptr<Engine> CreateHeadlessEngine(const std::string& platformName = "pc",
                                             Size desktop = {1920, 1080});
FakePlatform& HeadlessPlatform();  // the installed engine's platform when it is a FakePlatform

}  // namespace engine
