#pragma once
// The application's entry, shared by the desktop binary and the headless driver: called once the
// engine is installed, with the platform name ("pc" or "android").
#include <string>

namespace app {

void Start(const std::string& platform);

}  // namespace app
