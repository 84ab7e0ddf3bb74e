#pragma once
// The entry: waits for the native stage to come alive, keeps it, and starts the application.
#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/Loop.h"

class Main {
 public:
  // The native stage: frame and key events, native overlays, the host of every GPU stage.
  static inline std::shared_ptr<engine::NativeStage> STAGE;

  // Paints the stage black and, at its first frame (its activation), keeps it in STAGE and
  // runs GMS::Run with the build's platform name ("android" or "pc").
  static void Start(const std::string& platform);
  static void Reset();

 private:
  static inline engine::FrameHandle activation_;
};
