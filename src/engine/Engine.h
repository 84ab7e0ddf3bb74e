#pragma once
// The services the subsystems see, reached through engine::Get().
// The application installs the SDL-backed set; tests and the headless driver a headless one.
#include <memory>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Secrets.h"
#include "engine/Web.h"

namespace engine {

struct Engine {
  std::unique_ptr<Platform> platform;
  Loop loop;
  Input input;
  std::shared_ptr<NativeStage> stage;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Web> web;
  std::unique_ptr<SecretStore> secrets;
  // Off: frames are run but not drawn (the headless driver, unless asked; its screenshots draw).
  bool drawEveryFrame = true;

  // One frame as ARCHITECTURE fixes it (input is fed by the platform before this):
  // timers, completions, frame listeners, web pump, animation clock, drawing.
  void RunFrame();
};

Engine& Get();
bool Installed();
// Replaces the installed engine (the previous one is destroyed).
void Install(std::unique_ptr<Engine> e);
void Uninstall();

}  // namespace engine
