#pragma once
// The application and its window, as the shell asks for them.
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
};

// A platform with settable answers: the headless driver and the tests.
class FakePlatform : public Platform {
 public:
  std::string platformName = "pc";
  Size desktop{1920, 1080};
  std::string os = "Linux";
  bool debugger = false;
  TouchScreenType touch = TouchScreenType::None;
  std::string language = "en";
  bool fullScreen = false;
  Size window{0, 0};
  bool awake = false;
  bool exitRequested = false;
  bool textInput = false;
  std::string lastUrl;

  std::string PlatformName() const override { return platformName; }
  Size DesktopResolution() const override { return desktop; }
  void SetFullScreen() override { fullScreen = true; }
  void SetWindowed(int w, int h) override {
    fullScreen = false;
    window = {w, h};
  }
  bool IsFullScreen() const override { return fullScreen; }
  Size StageSize() const override { return fullScreen ? desktop : window; }
  void KeepAwake(bool on) override { awake = on; }
  void Exit() override { exitRequested = true; }
  bool ExitRequested() const override { return exitRequested; }
  std::string OsString() const override { return os; }
  bool IsDebuggerBuild() const override { return debugger; }
  TouchScreenType TouchScreen() const override { return touch; }
  std::string SystemLanguage() const override { return language; }
  void OpenUrl(const std::string& url) override { lastUrl = url; }
  void SetTextInput(bool on) override { textInput = on; }
};

}  // namespace engine
