// The headless driver: runs the application on the headless engine, frame after frame on the
// fixed-step clock, fed by an input script; prints the trace lines and saves screenshots.
// Options and the script format: README.md, "Headless driver".
#include <SDL.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "HeadlessScript.h"
#include "app/Entry.h"
#include "engine/Chance.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Picture.h"
#include "engine/Trace.h"
#include "engine/headless/FakePlatform.h"
#include "engine/headless/HeadlessEngine.h"
#include "engine/headless/RecordingAudio.h"

namespace {

constexpr int kBadUsage = 2;  // bad options or a bad script
constexpr int kFailed = 1;    // the run could not do what was asked (a screenshot)

struct Options {
  // An empty documents, data, script, screenshot or editor means the option was not given, and
  // main then skips the step that would use it.
  std::string documents, data, platform = "pc", os = "Linux", language = "en", script, screenshot, editor;
  engine::Size resolution{1920, 1080};
  bool debugger = false, quiet = false, drawEveryFrame = false, traceSounds = false;
  engine::TouchScreenType touch = engine::TouchScreenType::None;
  // An upper limit: a Quit step, an exit request or a failed screenshot ends the run sooner.
  uint64_t frames = 60;
  uint64_t seed = 1;  // the run's source of chance
  app::GameAtStart game;
  // Handed to app::ParseGameOption together with `game`. main opens `game` only when this is set,
  // and ParseOptions refuses it alongside `editor`.
  bool gameAsked = false;
};

void Usage() {
  std::fputs(
      "usage: blastmire-headless [--documents DIR] [--data DIR] [--platform pc|android]\n"
      "                          [--resolution WxH] [--os STRING] [--debugger] [--touch none|stylus|finger]\n"
      "                          [--language xx] [--script FILE] [--frames N] [--screenshot FILE] "
      "[--quiet]\n"
      "                          [--draw-every-frame] [--trace-sounds] [--seed N] [--editor NAME]\n",
      stderr);
  std::fprintf(stderr, "                          %s\n", app::GameOptionsUsage());
}

// `out` is written only on success, so a bad value leaves the default size in place.
bool ParseResolution(const std::string& s, engine::Size& out) {
  int w = 0, h = 0;
  char tail = 0;
  // The extra %c catches trailing text: "1280x720" converts two items and passes, "1280x720p"
  // converts three and "1280" only one, so both of those fail.
  if (std::sscanf(s.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  out = {w, h};
  return true;
}

// False (with a message printed) on a bad command line.
bool ParseOptions(int argc, char** argv, Options& o) {
  static const std::map<std::string, engine::TouchScreenType> touches = {
      {"none", engine::TouchScreenType::None},
      {"stylus", engine::TouchScreenType::Stylus},
      {"finger", engine::TouchScreenType::Finger}};
  // Returns false in every case, so a failing branch can print its reason and leave with a single
  // `return bad(...)`.
  auto bad = [](const std::string& why) {
    std::fprintf(stderr, "blastmire-headless: %s\n", why.c_str());
    Usage();
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    std::string opt = argv[i];
    if (opt == "--debugger") {
      o.debugger = true;
      continue;
    }
    if (opt == "--quiet") {
      o.quiet = true;
      continue;
    }
    if (opt == "--draw-every-frame") {
      o.drawEveryFrame = true;
      continue;
    }
    if (opt == "--trace-sounds") {
      o.traceSounds = true;
      continue;
    }
    // Help takes the error path: the usage goes to stderr and the exit code is kBadUsage.
    if (opt == "--help") return bad("options");
    std::string gameError;
    // Zero means the option is not a game option, a negative value is an error described in
    // gameError, and a positive one is the number of arguments used. The loop's own ++i steps over
    // one of them, hence took - 1: with i = 3 and two taken, i becomes 4 here and 5 for the next
    // round.
    if (int took = app::ParseGameOption(argc, argv, i, o.game, o.gameAsked, gameError)) {
      if (took < 0) return bad(gameError);
      i += took - 1;
      continue;
    }
    // From here on each option takes a value. An unknown option in last place therefore ends up
    // here, while one followed by another argument reaches the final else.
    if (i + 1 >= argc) return bad(opt + " needs a value (or is unknown)");
    std::string v = argv[++i];
    if (opt == "--documents") {
      o.documents = v;
    } else if (opt == "--data") {
      o.data = v;
    } else if (opt == "--platform") {
      if (v != "pc" && v != "android") return bad("--platform is pc or android");
      o.platform = v;
    } else if (opt == "--resolution") {
      if (!ParseResolution(v, o.resolution)) return bad("--resolution is WxH, for example 1280x720");
    } else if (opt == "--os") {
      o.os = v;
    } else if (opt == "--touch") {
      auto it = touches.find(v);
      if (it == touches.end()) return bad("--touch is none, stylus or finger");
      o.touch = it->second;
    } else if (opt == "--language") {
      // The casts matter because islower is undefined for negative char values, which bytes above
      // 127 are where char is signed.
      if (v.size() != 2 || !std::islower(static_cast<unsigned char>(v[0])) ||
          !std::islower(static_cast<unsigned char>(v[1])))
        return bad("--language is a two-letter code such as en");
      o.language = v;
    } else if (opt == "--script") {
      o.script = v;
    } else if (opt == "--frames") {
      char* end = nullptr;
      unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      // strtoull accepts a minus sign and wraps the result, so the sign is tested separately.
      // `*end` rejects trailing text such as "60x", and an overflowing number comes back as the
      // largest value and fails the upper limit.
      if (v.empty() || *end || v[0] == '-' || n > 100000000ull) return bad("--frames is a whole number");
      o.frames = n;
    } else if (opt == "--editor") {
      if (v.empty()) return bad("--editor needs an own map's name");
      o.editor = v;
    } else if (opt == "--screenshot") {
      o.screenshot = v;
    } else if (opt == "--seed") {
      uint64_t n = 0;
      // from_chars reports overflow through ec and takes neither a sign nor leading blanks here;
      // comparing `end` with the end of the text rejects "12x".
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (v.empty() || ec != std::errc() || end != v.data() + v.size())
        return bad("--seed is a whole number from 0 to 18446744073709551615");
      o.seed = n;
    } else {
      return bad("unknown option " + opt);
    }
  }
  std::string gameError;
  // Combinations are checked after the loop, once all options are read, so their order on the
  // command line does not matter here.
  if (!app::CheckGameOptions(o.game, o.gameAsked, gameError)) return bad(gameError);
  if (o.gameAsked && !o.editor.empty()) return bad("--editor and a level at start-up exclude each other");
  return true;
}

// Drives an installed engine through the script. It borrows the engine, so nothing may be called
// on it after engine::Uninstall.
class Runner {
 public:
  explicit Runner(engine::Engine& e, bool traceSounds) : e_(e), traceSounds_(traceSounds) {}

  // Every sound played since the last call, "[SOUND path volume]", the path below the data tree.
  void TraceSounds() {
    // With another audio back end the cast gives null and nothing is traced.
    auto* audio = traceSounds_ ? dynamic_cast<engine::RecordingAudio*>(e_.audio.get()) : nullptr;
    if (!audio) return;
    const std::string root = engine::AppFolder();
    // sounds_ survives between calls, so an entry is printed once. This relies on `played` only
    // growing: with sounds_ at 3 and five entries, entries 3 and 4 are printed.
    for (; sounds_ < audio->played.size(); ++sounds_) {
      const engine::RecordingAudio::Played& p = audio->played[sounds_];
      std::string path = p.path;
      // With root "/data", "/data/Sound/a.mp3" becomes "/Sound/a.mp3" and then, without its
      // leading slash, "Sound/a.mp3".
      if (!root.empty() && path.starts_with(root)) path.erase(0, root.size());
      while (path.starts_with("/")) path.erase(0, 1);
      char volume[32];
      std::snprintf(volume, sizeof volume, " %.2f]", p.volume);
      engine::Trace("[SOUND " + path + volume);
    }
  }

  // The stage (and the offscreen renderer) take the size the application gave the platform.
  void FollowStageSize() {
    engine::Size s = e_.platform->StageSize();
    if (s.width <= 0 || s.height <= 0) return;
    // Run calls this before each frame, so an unchanged size returns early rather than resizing
    // the renderer every time.
    if (s.width == static_cast<int>(e_.stage->StageWidth()) &&
        s.height == static_cast<int>(e_.stage->StageHeight()))
      return;
    e_.stage->SetStageSize(static_cast<float>(s.width), static_cast<float>(s.height));
    e_.renderer->Resize(s.width, s.height);
  }

  // Draws the stage as it stands and saves it.
  bool Screenshot(const std::string& path) {
    // The last frame or an input step may have changed the size, and Run's own call comes only
    // after the steps.
    FollowStageSize();
    e_.renderer->Render(*e_.stage);
    engine::Picture picture;
    if (!e_.renderer->ReadPixels(picture)) {
      std::fprintf(stderr, "blastmire-headless: cannot take %s: the renderer cannot read pixels back\n",
                   path.c_str());
      return false;
    }
    std::string error;
    if (!engine::SavePng(path, picture, &error)) {
      std::fprintf(stderr, "blastmire-headless: cannot save the screenshot: %s\n", error.c_str());
      return false;
    }
    return true;
  }

  // Runs `frames` frames; the script's steps of a frame come before it. The exit code.
  int Run(const headless::Script& script, uint64_t frames) {
    // One cursor walks the steps, which must be in frame order: a step for an earlier frame would
    // never match and would hold up those behind it. With steps at frames 0, 0 and 5, frame 0
    // takes two, frames 1 to 4 none and frame 5 the third.
    size_t next = 0;
    for (uint64_t frame = 0; frame < frames; ++frame) {
      for (; next < script.steps.size() && script.steps[next].frame == frame; ++next) {
        const headless::ScriptStep& step = script.steps[next];
        switch (step.kind) {
          case headless::ScriptStep::Kind::Input:
            engine::Deliver(step.input, e_);
            break;
          case headless::ScriptStep::Kind::Screenshot:
            // A screenshot step for frame N shows the stage before frame N runs. A failure ends
            // the run at once.
            if (!Screenshot(step.file)) return kFailed;
            break;
          case headless::ScriptStep::Kind::Quit:
            app::Quit();
            return 0;
        }
        // Checked after each step, so once an exit is requested the remaining steps of that frame
        // are not delivered.
        if (e_.platform->ExitRequested()) return 0;
      }
      FollowStageSize();
      e_.RunFrame();
      // Sounds played by start-up or by input steps are printed here too, after the frame that
      // follows them.
      TraceSounds();
      if (e_.platform->ExitRequested()) return 0;
    }
    return 0;
  }

 private:
  engine::Engine& e_;
  bool traceSounds_ = false;
  size_t sounds_ = 0;
};

}  // namespace

// Options, script and folders are checked before an engine exists, so bad usage returns early with
// nothing to tear down.
int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return kBadUsage;

  headless::Script script;
  if (!o.script.empty()) {
    auto text = engine::ReadFile(o.script);
    if (!text) {
      std::fprintf(stderr, "blastmire-headless: cannot read the script %s\n", o.script.c_str());
      return kBadUsage;
    }
    std::string error;
    if (!headless::ParseScript(*text, script, error)) {
      std::fprintf(stderr, "blastmire-headless: %s:%s\n", o.script.c_str(), error.c_str());
      return kBadUsage;
    }
    // Frames count from 0, so --frames 60 runs 0 to 59 and a step at 60 is refused here instead of
    // being silently skipped.
    for (const auto& step : script.steps)
      if (step.frame >= o.frames) {
        std::fprintf(stderr, "blastmire-headless: %s:%d: frame %llu is never run (--frames %llu)\n",
                     o.script.c_str(), step.line, static_cast<unsigned long long>(step.frame),
                     static_cast<unsigned long long>(o.frames));
        return kBadUsage;
      }
  }
  if (!o.data.empty()) {
    if (!engine::FolderExists(o.data)) {
      std::fprintf(stderr, "blastmire-headless: no data folder %s\n", o.data.c_str());
      return kBadUsage;
    }
    engine::SetAppFolder(o.data);
  }
  if (!o.documents.empty()) {
    if (!engine::MakeFolders(o.documents)) {
      std::fprintf(stderr, "blastmire-headless: cannot make the documents folder %s\n", o.documents.c_str());
      return kBadUsage;
    }
    engine::SetDocumentsFolder(o.documents);
  }
  engine::SetTraceEcho(!o.quiet);

  // The last argument 0 keeps a driver already chosen in the environment. SDL reads these
  // variables when it starts, so they must be set before SDL_Init.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    std::fprintf(stderr, "blastmire-headless: SDL video did not start (%s); going on without it\n",
                 SDL_GetError());

  int rc = 0;
  {
    auto e = engine::CreateHeadlessEngine(o.platform, o.resolution);
    // A cast to a reference throws std::bad_cast if the engine has another kind of platform.
    auto& platform = dynamic_cast<engine::FakePlatform&>(*e->platform);
    platform.os = o.os;
    platform.debugger = o.debugger;
    platform.touch = o.touch;
    platform.language = o.language;
    e->drawEveryFrame = o.drawEveryFrame;  // screenshots draw in any case
    // Without an SDL renderer the engine keeps the one it was created with, and screenshots then
    // depend on whether that one can read pixels back.
    if (auto offscreen = engine::CreateSdlRenderer(nullptr, o.resolution.width, o.resolution.height))
      e->renderer = std::move(offscreen);
    // `e` is empty after the move, so settings go in before this line and later code uses the
    // reference. That variable shares the namespace's name, but lookup before :: ignores
    // variables, so engine::SeedRun still resolves.
    engine::Install(std::move(e));
    engine::Engine& engine = engine::Get();

    Runner runner(engine, o.traceSounds);
    // Seeded before the application starts, so that chance used during start-up follows --seed as
    // well.
    engine::SeedRun(o.seed);
    if (!o.editor.empty()) app::OpenEditorAtStart(o.editor);
    if (o.gameAsked) app::OpenGameAtStart(o.game);
    app::Start(o.platform);
    rc = runner.Run(script, o.frames);
    // A nonzero code from the application replaces the runner's own result, even kFailed.
    if (app::ExitCode() != 0) rc = app::ExitCode();
    // The closing screenshot is taken only after a successful run, which includes one ended early
    // by a Quit step.
    if (rc == 0 && !app::ExitCode() && !o.screenshot.empty() && !runner.Screenshot(o.screenshot))
      rc = kFailed;
    // The installed renderer may be SDL's, so the engine is uninstalled before SDL_Quit.
    engine::Uninstall();
  }
  SDL_Quit();
  return rc;
}
