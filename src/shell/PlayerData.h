#pragma once
// The player's whole persistent state: settings, coins, statistics, the team, key and pad
// bindings, the on-screen control layout and the online state. Stored in md5.dat in the user
// folder, with the coins and the leaderboard statistics in one scrambled record.
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "shell/SensInt.h"

using HeroList = std::vector<std::string>;

class PlayerData {
 public:
  static constexpr int MAX_SCORE = 1073741823;  // half of the largest 32-bit value, rounded down

  static inline int SCORE = 50000;
  static inline int INGAME_PLAYEDMAPS = 0;
  static inline int INGAME_WINS = 0;
  static inline int INGAME_TIME = 0;
  static inline int INGAME_KILLS = 0;
  static inline int INGAME_FURY = 0;
  static inline int INGAME_SHOOTS = 0;
  static inline SensInt FUSBOOL;
  static inline std::string NICK = "nn";
  static inline std::string PKEY;
  static inline std::string ONLINENAME = "anonimus";
  static inline std::string LANGUAGE = "auto";
  static inline int FS = 0;
  static inline bool SOUND = true;
  static inline int GRAFICS = 1;
  static inline std::string CONTROLLER_TYPE = "regular";
  static inline bool TOUCHSCREEN = false;
  // The stored in-game interface zoom; 0 means unset, NaN "not a number".
  static inline double GUI = 0;
  static inline std::vector<int> GUIPLACE = std::vector<int>(9, 0);
  static inline bool GUIFREE = false;
  static inline bool FIRSTRUN = true;
  static inline bool SWITCH_AFTER_DEATH = true;
  static inline bool BONUS_WEAPON = true;
  // The saved team. After FillHeroes GAME_quickheroes is the same list object, so a change
  // through either is a change of the saved team; the game start may point it elsewhere.
  static inline std::shared_ptr<HeroList> GAME_heroes = std::make_shared<HeroList>();
  static inline std::shared_ptr<HeroList> GAME_quickheroes;  // null: none yet
  static inline std::string GAME_currentBody = "solder";
  static inline int GAME_episode = 1;
  static inline std::string GAME_season = "herocon";
  static inline std::string MG_world = "dcity";
  static inline int MG_size = 5;
  static inline int MG_diff = 2;
  // Sign-in tokens: kept in the protected store, never in md5.dat, never traced.
  static inline std::string GTOKEN;
  static inline std::string GRTOKEN;
  static inline int64_t GTIMEEXP = 0;
  static inline std::string GCODE;
  static inline std::vector<std::string> GACH;
  static inline int PROMO_STEAM = 0;
  static inline int PROMO_TRAINING = 0;
  // up, down, left, right, fire, jump, hero, pause
  static inline std::vector<std::string> PADKEYS;
  // up, down, left, right, jump, fire, hero
  static inline std::vector<uint32_t> KeyBoardInput;
  // oldest first, newest last
  static inline std::vector<std::string> EDTR_lastbits;

  static const std::vector<std::string>& DefaultPadKeys();
  // Removes both tokens from the protected store (and from memory): the full reset.
  static void ForgetStoredTokens();

  // Reads md5.dat and reserv.dat into the fields (writing a fresh profile on a first start,
  // or when the file cannot be parsed, after keeping a copy of it), then saves.
  static void Load();
  // Writes md5.dat and reserv.dat atomically; false when nothing could be written.
  static bool Save();
  // Completes the saved team to three owned heroes and makes it the team in play.
  static void FillHeroes();

  // The profile document exactly as Save writes it.
  static std::string ProfileText();
  // A new player key from the clock and a random number.
  static std::string MakePlayerKey();

  // The clock of the player key (tests fix it).
  static inline std::function<std::chrono::system_clock::time_point()> clock;
  // Set by a full reset: nothing is written any more until the next start.
  static inline bool frozen = false;

  // Every field back to its default (tests).
  static void Reset();

 private:
  static void ResetFields();
  // Keeps a copy of an unreadable md5.dat and writes a fresh profile in its place.
  static bool ReplaceBrokenProfile(const std::string& why);
  static inline bool profileWritable_ = true;  // false while an unreadable md5.dat could not be copied
};
