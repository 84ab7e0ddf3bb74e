/*
 * Maps what ReadListFile reports to one of three outcomes: split the text, leave an unreadable
 * file alone, or seed a new one.
 */
#include "shell/PlayerOwnHeroes.h"

#include "engine/Files.h"
#include "engine/Strings.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/TextUtil.h"
#include "shell/UserFiles.h"

const std::vector<std::string>& PlayerOwnHeroes::DefaultHeroes() {
  static const std::vector<std::string> heroes = {
      "nothsolder", "desertsolder", "block",   "wargod",     "snipersolder", "specagent",
      "anon",       "monk",         "cob",     "fairplay",   "knight",       "glam",
      "leonerdo",   "communist",    "oldhero", "nerd",       "lepro",        "ninjasi",
      "pixshtein",  "solder",       "nikola",  "comendante", "hugo",         "biukang"};
  return heroes;
}

std::vector<std::string> PlayerOwnHeroes::Read() {
  std::string path = GMS::FILEPATH + "heroes.dat";
  bool broken = false;
  auto text = shell::ReadListFile(path, &broken);
  std::vector<std::string> heroes;
  if (text) {
    heroes = engine::Split(*text, ',');
  } else if (broken) {
    // Never written over: the player may still mend it by hand.
    engine::Trace("[HEROES UNREADABLE] heroes.dat is left as it is");
  } else {
    // Without a user folder the path would be a bare heroes.dat, so nothing is written then, but
    // the defaults are still returned.
    heroes = DefaultHeroes();
    std::string error;
    if (!GMS::FILEPATH.empty() && !engine::WriteFileAtomic(path, shell::Join(heroes, ','), &error))
      engine::Trace("[SAVE FAILED] " + error);
  }
  // The unreadable case arrives here with an empty list. Two names on file also give all 24
  // defaults, while the file keeps its two.
  if (heroes.size() < 3) return DefaultHeroes();
  return heroes;
}
