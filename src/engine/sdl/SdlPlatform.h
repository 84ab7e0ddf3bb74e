#pragma once
// The platform on SDL2: one window (made hidden, shown when the game first sizes it), the
// desktop's resolution, keep-awake, the system's language and touch screen, the browser.
//
// The debugger-build flag is true only in a debug build (NDEBUG unset) started with the
// environment variable BLAST_DEBUGGER=1; release builds never report it.
#include <functional>
#include <string>

#include "engine/Platform.h"

struct SDL_Window;

namespace engine {

class SdlPlatform : public Platform {
 public:
  // SDL's video subsystem must be up. Throws std::runtime_error when no window can be made.
  explicit SdlPlatform(std::string platformName);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  SDL_Window* Window() const { return window_; }
  // Shows the window at its current size when the game has not sized it yet.
  void Show();
  // Runs after every change of the stage's size, with the new size (the loop resizes the stage
  // and the renderer); also called by the loop when the window manager resizes the window.
  std::function<void(Size)> onStageSize;
  void WindowResized() { NotifySize(); }

  std::string PlatformName() const override { return name_; }
  Size DesktopResolution() const override;
  void SetFullScreen() override;
  void SetWindowed(int width, int height) override;
  bool IsFullScreen() const override;
  Size StageSize() const override;
  void KeepAwake(bool on) override;
  void Exit() override { exit_ = true; }
  bool ExitRequested() const override { return exit_; }
  std::string OsString() const override;
  bool IsDebuggerBuild() const override;
  TouchScreenType TouchScreen() const override;
  std::string SystemLanguage() const override;
  // Only http and https addresses are opened; anything else is refused with a trace line.
  void OpenUrl(const std::string& url) override;
  void SetTextInput(bool on) override;
  void SetTextInputArea(const Rect& area) override;

 private:
  void NotifySize();
  std::string name_;
  SDL_Window* window_ = nullptr;
  bool shown_ = false;
  bool exit_ = false;
  Size last_{};
};

// "Linux 6.1.0" from SDL's platform name and a kernel release such as "6.1.0-18-amd64".
std::string MakeOsString(const std::string& platform, const std::string& release);
// The two-letter language of a locale name ("ru", "en_US", "pt-BR"); "" when it is none.
std::string LanguageOfLocale(const std::string& locale);
// True for the addresses OpenUrl hands to the system: http:// and https:// ones.
bool IsBrowserUrl(const std::string& url);

}  // namespace engine
