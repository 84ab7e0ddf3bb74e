/*
 * Wraps one SDL window and the desktop services around it: sizes, full screen, text input,
 * language and links. The constructor makes the window hidden, and SetFullScreen or SetWindowed
 * changes its mode, then shows it, then reports the new size through NotifySize. That method
 * compares against last_, so onStageSize hears of real changes only. The free functions at the top
 * hold the string rules that OsString, SystemLanguage and OpenUrl rely on.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "engine/Trace.h"

namespace engine {

std::string MakeOsString(const std::string& platform, const std::string& release) {
  size_t end = 0;
  while (end < release.size() &&
         (std::isdigit(static_cast<unsigned char>(release[end])) || release[end] == '.'))
    ++end;
  // "5.15.-rc1" is cut to "5.15." and then loses its last dot; a release that starts with a letter
  // leaves nothing, so the platform name stands alone.
  std::string version = release.substr(0, end);
  while (!version.empty() && version.back() == '.') version.pop_back();
  return version.empty() ? platform : platform + " " + version;
}

std::string LanguageOfLocale(const std::string& locale) {
  if (locale.size() < 2) return "";
  std::string lang;
  for (size_t i = 0; i < 2; ++i) {
    unsigned char c = static_cast<unsigned char>(locale[i]);
    if (!std::isalpha(c)) return "";
    lang += static_cast<char>(std::tolower(c));
  }
  if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2])))
    return "";  // "eng", "C.UTF-8"...
  return lang;
}

bool IsBrowserUrl(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool scheme = lower.starts_with("http://") || lower.starts_with("https://");
  bool clean =
      std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  return scheme && clean && url.size() > lower.find("//") + 2;
}

SdlPlatform::SdlPlatform(std::string platformName) : name_(std::move(platformName)) {
  Size desktop = DesktopResolution();
  // A first size the game replaces at start-up; the window stays hidden until then.
  int w = std::min(1280, desktop.width), h = std::min(720, desktop.height);
  window_ =
      SDL_CreateWindow("Blastmire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_HIDDEN);
  if (!window_) throw std::runtime_error(std::string("cannot make the window: ") + SDL_GetError());
  // SDL starts with text input on; the game turns it on for its name fields only.
  SDL_StopTextInput();
  // Taken as the baseline, so NotifySize stays quiet until the size differs from this one.
  last_ = StageSize();
}

SdlPlatform::~SdlPlatform() {
  if (window_) SDL_DestroyWindow(window_);
}

void SdlPlatform::Show() {
  if (shown_) return;
  shown_ = true;
  SDL_ShowWindow(window_);
}

Size SdlPlatform::DesktopResolution() const {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return {1024, 768};
  return {mode.w, mode.h};
}

void SdlPlatform::SetFullScreen() {
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  Show();
  NotifySize();
}

void SdlPlatform::SetWindowed(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Full screen is left first, so that the size and centring apply to an ordinary window. Showing
  // comes after them, so the window first appears at its final size.
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  Show();
  NotifySize();
}

bool SdlPlatform::IsFullScreen() const {
  // The desktop flag is made of several bits, one shared with plain SDL_WINDOW_FULLSCREEN, so the
  // whole mask is compared.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

Size SdlPlatform::StageSize() const {
  if (IsFullScreen()) return DesktopResolution();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void SdlPlatform::NotifySize() {
  Size now = StageSize();
  if (now == last_ || now.width <= 0 || now.height <= 0) return;
  // Stored before the callback runs, so a nested call with the same size returns at once instead
  // of recursing.
  last_ = now;
  if (onStageSize) onStageSize(now);
}

void SdlPlatform::KeepAwake(bool on) {
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

std::string SdlPlatform::OsString() const {
  struct utsname u;
  std::string release = uname(&u) == 0 ? u.release : "";
  return MakeOsString(SDL_GetPlatform(), release);
}

bool SdlPlatform::IsDebuggerBuild() const {
#ifdef NDEBUG
  return false;
#else
  const char* v = std::getenv("BLAST_DEBUGGER");
  return v && std::string(v) == "1";
#endif
}

TouchScreenType SdlPlatform::TouchScreen() const {
  for (int i = 0, n = SDL_GetNumTouchDevices(); i < n; ++i)
    if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT)
      return TouchScreenType::Finger;
  return TouchScreenType::None;
}

std::string SdlPlatform::SystemLanguage() const {
  std::string lang;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // The list is in order of preference and ends with a null language. For "C" then "de_DE" the
    // first gives "" and the second gives "de", which ends the loop.
    for (SDL_Locale* l = locales; l->language && lang.empty(); ++l) lang = LanguageOfLocale(l->language);
    SDL_free(locales);
  }
  return lang.empty() ? "en" : lang;
}

void SdlPlatform::OpenUrl(const std::string& url) {
  if (!IsBrowserUrl(url)) {
    Trace("[OPEN URL REFUSED]");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Trace(std::string("[OPEN URL FAILED ") + SDL_GetError() + "]");
}

void SdlPlatform::SetTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlPlatform::SetTextInputArea(const Rect& area) {
  SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
             static_cast<int>(area.height)};
  SDL_SetTextInputRect(&r);
}

}  // namespace engine
