/*
 * Turns the command line's level options into a GameAtStart, and connects the shell's hooks to the
 * menu, editor, game and minigames before the shell starts. Parsing and checking touch only the
 * caller's struct; OpenGameAtStart and OpenEditorAtStart store the request, so they must run
 * before Start, which reads it. Start then leaves a one-shot frame listener that opens the level
 * or the editor once a stage exists. A request that cannot be met asks the platform to exit and
 * leaves a code for ExitCode to report after the run.
 */
#include "app/Entry.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "editor/Editor.h"
#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/Weapon.h"
#include "game/fx/AsFx.h"
#include "game/logic/Logic.h"
#include "game/mode/AsGame.h"
#include "menu/GUI.h"
#include "menu/online/GooglePlay.h"
#include "menu/screens/MiniGames.h"
#include "minigames/MiniGame.h"
#include "minigames/MonkGame.h"
#include "minigames/SlamDunkJuniorGame.h"
#include "minigames/TapzGame.h"
#include "shell/DevTools.h"
#include "shell/GMS.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"

namespace app {

namespace {
std::string g_editorMap;
std::optional<GameAtStart> g_game;
int g_exitCode = 0;
// Limits the skip to one menu request, so the menu still opens when it is asked for after the
// level.
bool g_menuSkipped = false;

// Ends the run before anything plays, naming what can be asked for.
void Refuse(const std::string& why) {
  std::fprintf(stderr, "blastmire: %s\n", why.c_str());
  // Kept for ExitCode(), which main reads after the loop has ended and returns in place of the
  // run's normal 0.
  g_exitCode = 2;
  engine::Get().platform->Exit();
}

void StartGame(const GameAtStart& game) {
  if (game.random) {
    // The generator settings go in first because RunGame is told only the mode. World, size and
    // difficulty may be unset here.
    game::AsGame::generator = {game.world, game.size, game.difficulty, game.seed};
    GMS::RunGame("random");
    return;
  }
  std::shared_ptr<iSeason> season = SeasonInformer::GetSeason(game.season);
  if (!season) {
    std::string names;
    for (const auto& s : SeasonInformer::seasons) names += (names.empty() ? "" : ", ") + s->name;
    Refuse("no season \"" + game.season + "\"; the seasons are: " + (names.empty() ? "none" : names));
    return;
  }
  // Episodes count from 1. With three files 1 to 3 pass and 0 or 4 is refused; a season without
  // files refuses every number.
  const int total = static_cast<int>(season->epFiles.size());
  if (game.episode < 1 || game.episode > total) {
    Refuse("season \"" + game.season + "\" has no episode " + std::to_string(game.episode) + "; " +
           (total ? "its episodes are 1 to " + std::to_string(total) : std::string("it has none")));
    return;
  }
  SeasonInformer::currentSeason = season;
  PlayerData::GAME_season = season->name;
  PlayerData::GAME_episode = game.episode;
  GMS::RunGame("quick");
}
engine::FrameHandle g_openEditor, g_openGame;
}  // namespace

void Start(const std::string& platform) {
  engine::Trace("[APP START " + platform + "]");
  // A level asked for at start-up takes the place of the first menu.
  GMS::menuStart = [](const std::string& screen) {
    if (g_game && !g_menuSkipped) {
      g_menuSkipped = true;
      return;
    }
    GUI::Run(screen);
  };
  GMS::editorStart = [](int map, const std::string& name) { editor::Editor::RunEditor(map, name); };
  // A client maker installed before Start is kept; the number tool below follows the same rule.
  if (!GMS::makeOnlineClient) GMS::makeOnlineClient = [] { return GooglePlay::Make(); };
  // Quitting from the menu takes a running minigame off the stage first, so it pays and saves.
  GMS::closing = [] { minigames::LeaveAll(); };
  // The minigame screen starts the games, which go back to it through the menu's back target.
  minigames::setBackscreen = [](const std::string& route) { GUI::backscreen = route; };
  MiniGames::makeGame = [](const std::string& name) -> engine::DisplayPtr {
    if (name == "sdjgame") return minigames::SlamDunkJuniorGame::Create();
    if (name == "tapz") return minigames::TapzGame::Create();
    if (name == "monk") return minigames::MonkGame::Create();
    return nullptr;
  };
  if (!GMS::buildNumberTool) GMS::buildNumberTool = [] { ReassignVersion(); };
  GMS::gameStart = [](const std::string& season, int episode) { game::AsGame::RunGameMain(season, episode); };
  // Runs after the hooks are set, so a menu opened during start-up already finds them.
  Main::Start(platform);
  if (g_game) {
    game::AsGame::traceBodiesEvery = g_game->traceBodiesEvery;
    game::AsFx::trace = g_game->traceEffects;
    if (!g_game->weapon.empty()) {
      // Once the player stands in the level, before anything moves.
      game::AsGame::hooks.afterLoadPass = [name = g_game->weapon] {
        // The player is looked up when the hook runs, not when it is installed, since none exists
        // yet. An unknown weapon is traced and the player keeps the one it has.
        const game::BodyPtr& p = game::Logic::PLAYER;
        game::WeaponPtr w = game::Weapon::GetWeapon(name);
        if (!w) engine::Trace("[WEAPON " + name + " DNE]");
        if (!p || !w) return;
        p->weapon = w;
        p->weapon_name = name;
        // Both kick types are held as weapons but do not count as guns.
        p->weapon_is_gun = w->type != "kick" && w->type != "kickextra";
      };
    }
  }
  if (g_game) {
    // Frames without a stage are passed over. The handle is reset before StartGame so that the
    // level is started once, and the lambda captures nothing that the reset could take away.
    g_openGame = engine::Get().loop.AddFrameListener([] {
      if (!Main::STAGE) return;
      g_openGame.Reset();
      StartGame(*g_game);
    });
    // A requested level wins over a requested editor map; main refuses the two together.
    return;
  }
  if (g_editorMap.empty()) return;
  // After the start-up's own first frame, which ends on the menu.
  g_openEditor = engine::Get().loop.AddFrameListener([] {
    if (!Main::STAGE) return;
    g_openEditor.Reset();
    GMS::RunEditor(-1, g_editorMap);
  });
}

void OpenEditorAtStart(const std::string& name) {
  g_editorMap = name;
}

void OpenGameAtStart(const GameAtStart& game) {
  g_game = game;
}

namespace {
// Accepts only a string that is a number to its last character and within lo to hi: "12" passes,
// while "12x", " 12" and "+12" fail. After a range failure `out` still holds the parsed number, so
// callers use it only on true.
bool Whole(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}
}  // namespace

// The returned count includes the option word. For --game herocon 1 at i = 1 it is 3; main adds 2
// and its loop adds 1, landing on word 4.
int ParseGameOption(int argc, char** argv, int i, GameAtStart& game, bool& asked, std::string& error) {
  const std::string opt = argv[i];
  const bool known = opt == "--game" || opt == "--random" || opt == "--world" || opt == "--size" ||
                     opt == "--difficulty" || opt == "--trace-bodies" || opt == "--trace-effects" ||
                     opt == "--weapon";
  if (!known) return 0;
  // Handled before the check for missing values because it takes none and may be the last word.
  if (opt == "--trace-effects") {
    game.traceEffects = true;
    return 1;
  }
  const int needs = opt == "--game" ? 2 : 1;
  // With argc 3, "--game herocon" at i = 1 gives 1 + 2 >= 3 and is refused, so the reads of argv[i
  // + 1] and argv[i + 2] below stay within the arguments.
  if (i + needs >= argc) {
    error = opt + (needs == 2 ? " needs a season and an episode" : " needs a value");
    return -1;
  }
  const std::string v = argv[i + 1];
  long long n = 0;
  if (opt == "--game") {
    // `asked` is shared with --random, so a second request of either kind is refused.
    if (asked) {
      error = "--game and --random ask for one level each; give one of them";
      return -1;
    }
    // Any int passes here, even 0 or a negative one; StartGame checks it against the season's real
    // episodes.
    if (v.empty() || !Whole(argv[i + 2], -2147483648LL, 2147483647LL, n)) {
      error = "--game is a season's name and an episode number, for example --game herocon 1";
      return -1;
    }
    asked = true;
    game.random = false;
    game.season = v;
    game.episode = static_cast<int>(n);
  } else if (opt == "--random") {
    // Parsed apart from Whole, whose long long cannot hold the upper half of the seed range. A
    // minus sign fails because the target is unsigned.
    uint64_t seed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
    if (asked || v.empty() || ec != std::errc() || end != v.data() + v.size()) {
      error = asked ? "--game and --random ask for one level each; give one of them"
                    : "--random is a seed from 0 to 18446744073709551615";
      return -1;
    }
    asked = true;
    game.random = true;
    game.seed = seed;
  } else if (opt == "--weapon") {
    if (v.empty()) {
      error = "--weapon needs a weapon's name";
      return -1;
    }
    game.weapon = v;
  } else if (opt == "--world") {
    if (v.empty()) {
      error = "--world needs a generator world's name";
      return -1;
    }
    game.world = v;
  } else if (opt == "--size" || opt == "--difficulty") {
    if (!Whole(v, 0, 1000, n)) {
      error = opt + " is a whole number from 0 to 1000";
      return -1;
    }
    (opt == "--size" ? game.size : game.difficulty) = static_cast<int>(n);
  } else {
    if (!Whole(v, 1, 1000000, n)) {
      error = "--trace-bodies is a number of frames from 1 to 1000000";
      return -1;
    }
    game.traceBodiesEvery = static_cast<int>(n);
  }
  return needs + 1;
}

bool CheckGameOptions(const GameAtStart& game, bool asked, std::string& error) {
  // Run once all options are read, since --size may stand before --random. The test is whether a
  // value was given, so --size 0 without --random is refused too.
  if ((game.world || game.size || game.difficulty) && !(asked && game.random)) {
    error = "--world, --size and --difficulty go with --random";
    return false;
  }
  if ((game.traceBodiesEvery || game.traceEffects || !game.weapon.empty()) && !asked) {
    const char* option = !game.weapon.empty() ? "--weapon"
                         : game.traceEffects  ? "--trace-effects"
                                              : "--trace-bodies";
    error = std::string(option) + " goes with --game or --random";
    return false;
  }
  return true;
}

const char* GameOptionsUsage() {
  return "[--game SEASON EPISODE | --random SEED [--world NAME] [--size N] [--difficulty N]]\n"
         "                          [--trace-bodies N] [--trace-effects] [--weapon NAME]";
}

int ExitCode() {
  return g_exitCode;
}

void Quit() {
  // Minigames leave first, then a level that is staged or running is stopped, and the editor saves
  // last.
  minigames::LeaveAll();
  // A level running when the window closes ends as its exit button ends it: its time, kills and
  // shots reach the profile.
  if (game::AsGame::stage || game::AsGame::Running()) game::AsGame::StopGame();
  editor::Editor::SaveOnQuit();
}

}  // namespace app
