#pragma once
// The application's entry, shared by the desktop binary and the headless driver: called once the
// engine is installed, with the platform name ("pc" or "android").
#include <cstdint>
#include <optional>
#include <string>

namespace app {

void Start(const std::string& platform);
// A developer option: right after start-up the own map `name` opens in the map editor.
void OpenEditorAtStart(const std::string& name);
// The window is closing: what is being edited is saved.
void Quit();

// A developer option: right after start-up a level plays without the menus, as the menus start
// one. `season` and `episode` name a shipped or own map (mode "quick"); with `random` a level is
// generated instead (from `seed`, the profile's world, size and difficulty unless given).
struct GameAtStart {
  bool random = false;
  std::string season;
  int episode = 0;
  uint64_t seed = 0;
  std::optional<std::string> world;
  std::optional<int> size, difficulty;
  int traceBodiesEvery = 0;   // the bodies' trace lines every that many frames (0: none)
  bool traceEffects = false;  // a trace line for every sprite effect and particle burst
  std::string weapon;         // the player starts holding this weapon as its own ("": the hero's)
};
void OpenGameAtStart(const GameAtStart& game);
// Reads one of the level options at argv[i] (--game SEASON EPISODE, --random SEED, --world NAME,
// --size N, --difficulty N, --trace-bodies N, --trace-effects, --weapon NAME) into `game`: the number of
// words it took, 0 when argv[i] is none of them, -1 with `error` set when its values are bad.
int ParseGameOption(int argc, char** argv, int i, GameAtStart& game, bool& asked, std::string& error);
// After the options: false with `error` set when they do not go together.
bool CheckGameOptions(const GameAtStart& game, bool asked, std::string& error);
// The usage text of these options.
const char* GameOptionsUsage();
// Non-zero when the run must end with this exit code: 2 when the season or episode asked for
// does not exist (named on stderr with what does).
int ExitCode();

}  // namespace app
