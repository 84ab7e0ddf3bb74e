#pragma once
// The application and its window, as the shell asks for them. On SDL: engine/sdl/SdlPlatform.h;
// headless, with settable answers: engine/headless/FakePlatform.h.
#include <cstdint>
#include <string>

#include "engine/Geometry.h"

namespace engine {

enum class TouchScreenType { None, Stylus, Finger };

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // "pc" or "android", given at start.
  virtual std::string PlatformName() const = 0;
  virtual Size DesktopResolution() const = 0;
  // Full screen at the desktop resolution, or a window of the given size.
  virtual void SetFullScreen() = 0;
  virtual void SetWindowed(int width, int height) = 0;
  virtual bool IsFullScreen() const = 0;
  // The stage's size in pixels (the window's or the full screen's).
  virtual Size StageSize() const = 0;
  virtual void KeepAwake(bool on) = 0;
  virtual void Exit() = 0;
  virtual bool ExitRequested() const = 0;
  // The operating-system string, for example "Linux 6.1" or "Windows 7".
  virtual std::string OsString() const = 0;
  virtual bool IsDebuggerBuild() const = 0;
  virtual TouchScreenType TouchScreen() const = 0;
  // Two-letter language code of the system ("en", "ru", ...).
  virtual std::string SystemLanguage() const = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  // Text input on (the name fields) or off.
  virtual void SetTextInput(bool on) = 0;
  // Where the text being typed is shown, in stage pixels (the system keyboard and input
  // methods keep clear of it).
  virtual void SetTextInputArea(const Rect& area) { (void)area; }
};

}  // namespace engine
