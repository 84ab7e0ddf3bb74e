/*
 * Stands in for the operating system without touching it: the setters of the platform interface
 * store into public fields and the getters read the same fields back, so a test can prepare an
 * answer or inspect a request directly. Nothing is reset between calls: an exit request stays set,
 * and only the latest URL is kept.
 */
#pragma once
// The headless platform: every answer is a field that the driver or a test sets, and every
// request (full screen, exit, a URL) is recorded in one.
#include <string>

#include "engine/Platform.h"

namespace engine {

class FakePlatform : public Platform {
 public:
  std::string platformName = "pc";
  Size desktop{1920, 1080};
  std::string os = "Linux";
  bool debugger = false;
  TouchScreenType touch = TouchScreenType::None;
  std::string language = "en";
  bool fullScreen = false;
  // Until this is filled, StageSize gives 0 by 0 unless full screen is on.
  Size window{0, 0};
  bool awake = false;
  bool exitRequested = false;
  bool textInput = false;
  Rect textInputArea;
  std::string lastUrl;

  std::string PlatformName() const override { return platformName; }
  Size DesktopResolution() const override { return desktop; }
  void SetFullScreen() override { fullScreen = true; }
  void SetWindowed(int w, int h) override {
    fullScreen = false;
    window = {w, h};
  }
  bool IsFullScreen() const override { return fullScreen; }
  // Going full screen leaves window as it was, so the two sizes never overwrite each other.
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
  void SetTextInputArea(const Rect& area) override { textInputArea = area; }
};

}  // namespace engine
