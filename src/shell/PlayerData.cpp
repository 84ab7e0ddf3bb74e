#include "shell/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <pugixml.hpp>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Strings.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/PHPcode.h"
#include "shell/PlayerOwnHeroes.h"
#include "shell/Rnd.h"
#include "shell/SecretStuff.h"
#include "shell/TextUtil.h"
#include "shell/UserFiles.h"

namespace {

constexpr const char* kProfileFile = "md5.dat";
constexpr const char* kAccessTokenKey = "blastmire.gtoken";
constexpr const char* kRefreshTokenKey = "blastmire.grtoken";
// What the gcode element always holds; the real code never reaches the file.
constexpr const char* kCodeDecoy = "HXKP UGUZ 92 UQGTF";

std::string ProfilePath() {
  return GMS::FILEPATH + kProfileFile;
}

engine::SecretStore* Secrets() {
  return engine::Installed() && engine::Get().secrets ? engine::Get().secrets.get() : nullptr;
}

std::string Bool(bool v) {
  return v ? "true" : "false";
}

template <class T>
std::string JoinNumbers(const std::vector<T>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out.push_back(',');
    out += std::to_string(values[i]);
  }
  return out;
}

int ClampScore(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, 0, PlayerData::MAX_SCORE));
}

// The profile record: seven fields, each followed by "*".
std::string Record() {
  return PlayerData::PKEY + "*" + std::to_string(PlayerData::SCORE) + "*" +
         std::to_string(PlayerData::INGAME_PLAYEDMAPS) + "*" + std::to_string(PlayerData::INGAME_WINS) + "*" +
         std::to_string(PlayerData::INGAME_TIME) + "*" + PlayerData::NICK + "*" +
         std::to_string(PlayerData::FUSBOOL.Output()) + "*";
}

void ReadRecord(const std::string& record) {
  auto parts = engine::Split(record, '*');
  auto field = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  PlayerData::PKEY = field(0);
  PlayerData::SCORE = ClampScore(engine::ClampToInt64(field(1)));
  PlayerData::INGAME_PLAYEDMAPS = engine::ClampToInt32(field(2));
  PlayerData::INGAME_WINS = engine::ClampToInt32(field(3));
  PlayerData::INGAME_TIME = engine::ClampToInt32(field(4));
  PlayerData::NICK = field(5);
  // Each field ends with "*", so the text after the last one is no field: a record of six
  // fields leaves the kill counter as it is.
  bool killsPresent = parts.size() > 7 || (parts.size() == 7 && !parts[6].empty());
  if (killsPresent) PlayerData::FUSBOOL.ReadSave(engine::ClampToInt32(parts[6]));
  size_t nickLength = shell::Utf8Length(PlayerData::NICK);
  if (nickLength < 2 || nickLength > 16) PlayerData::NICK = "nn";
}

// A parsed profile, or nothing when the text is not one.
bool ParseProfile(const std::string& text, pugi::xml_document& doc) {
  pugi::xml_parse_result ok =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  return ok && doc.document_element() && std::string(doc.document_element().name()) == "player";
}

void ReadFields(const pugi::xml_node& root) {
  auto text = [&](const char* element) { return std::string(root.child(element).text().get()); };

  PlayerData::FIRSTRUN = shell::ToLower(text("runseed")) != "false";
  PlayerData::LANGUAGE = text("language");
  PlayerData::FS = engine::ClampToInt32(text("fs"));
  PlayerData::CONTROLLER_TYPE = text("controller_type");
  if (PlayerData::CONTROLLER_TYPE != "regular" && PlayerData::CONTROLLER_TYPE != "touch")
    PlayerData::CONTROLLER_TYPE = "regular";
  PlayerData::GUI = engine::ParseReal(text("GUI"));

  PlayerData::KeyBoardInput.clear();
  auto keys = engine::Split(text("Keys"), ',');
  if (keys.size() == 7)
    for (auto& k : keys) PlayerData::KeyBoardInput.push_back(static_cast<uint32_t>(engine::ClampToInt64(k)));

  std::string heroes = text("lastheroes");
  PlayerData::GAME_heroes =
      std::make_shared<HeroList>(shell::Utf8Length(heroes) > 2 ? engine::Split(heroes, ',') : HeroList{});
  PlayerData::GRAFICS = engine::ClampToInt32(text("grafics"));
  PlayerData::SOUND = text("sound") == "true";
  PlayerData::GAME_season = text("lastseason");
  if (PlayerData::GAME_season.empty()) PlayerData::GAME_season = "herocon";

  std::string pad = text("padkeys");
  auto padParts = engine::Split(pad, ',');
  PlayerData::PADKEYS =
      shell::Utf8Length(pad) > 10 && padParts.size() == 8 ? padParts : PlayerData::DefaultPadKeys();

  PlayerData::EDTR_lastbits = engine::Split(text("edtr_lb"), ',');
  PlayerData::MG_world = text("mg_world");
  PlayerData::MG_size = engine::ClampToInt32(text("mg_size"));
  PlayerData::MG_diff = engine::ClampToInt32(text("mg_dif"));

  // Tokens of an older profile are taken only when the protected store has none; the next
  // Save moves them there and writes the elements empty.
  engine::SecretStore* store = Secrets();
  auto access = store ? store->Get(kAccessTokenKey) : std::nullopt;
  auto refresh = store ? store->Get(kRefreshTokenKey) : std::nullopt;
  PlayerData::GTOKEN = access ? *access : text("gtoken");
  PlayerData::GRTOKEN = refresh ? *refresh : text("grtoken");

  PlayerData::GTIMEEXP = engine::ClampToInt64(text("gtime"));
  auto ach = engine::Split(text("gach"), ',');
  PlayerData::GACH = ach.front().empty() ? std::vector<std::string>{} : ach;
  PlayerData::GCODE = text("gcode");
  PlayerData::ONLINENAME = text("onlinename");
  PlayerData::SWITCH_AFTER_DEATH = text("switchafterdeath") != "false";
  PlayerData::BONUS_WEAPON = text("bonusweapon") != "false";
  PlayerData::PROMO_STEAM = text("promo_steam") == "1" ? 1 : 0;
  PlayerData::PROMO_TRAINING = text("promo_training") == "1" ? 1 : 0;
  PlayerData::INGAME_KILLS = engine::ClampToInt32(text("ingame_kills"));
  PlayerData::INGAME_SHOOTS = engine::ClampToInt32(text("ingame_shoots"));
  PlayerData::INGAME_FURY = engine::ClampToInt32(text("ingame_fury"));

  auto place = engine::Split(text("guiplacer"), ',');
  PlayerData::GUIPLACE.clear();
  if (place.size() >= 8)
    for (auto& p : place) PlayerData::GUIPLACE.push_back(engine::ClampToInt32(p));
  else
    PlayerData::GUIPLACE.assign(8, 0);
  PlayerData::GUIFREE = shell::ToLower(text("guifree")) == "true";
}

void ApplyTouchScreenRule(bool storedTouch) {
  if (GMS::PLATFORM != "pc") {
    PlayerData::TOUCHSCREEN = true;
    return;
  }
  bool finger = engine::Installed() && engine::Get().platform &&
                engine::Get().platform->TouchScreen() == engine::TouchScreenType::Finger;
  PlayerData::TOUCHSCREEN = finger && (storedTouch || !PlayerData::FIRSTRUN);
}

void ApplyLanguageRule() {
  std::string& lang = PlayerData::LANGUAGE;
  if (lang == "ru" || lang == "en") return;
  std::string system =
      engine::Installed() && engine::Get().platform ? engine::Get().platform->SystemLanguage() : "";
  lang = system == "ru" || system == "en" ? system : "en";
}

void StoreTokens() {
  engine::SecretStore* store = Secrets();
  if (!store) return;  // no store at all: the tokens live in memory for this run only
  auto keep = [&](const char* key, const std::string& value) {
    if (value.empty())
      store->Remove(key);
    else if (!store->Set(key, value))
      engine::Trace("[SIGN-IN KEPT IN MEMORY ONLY]");
  };
  keep(kAccessTokenKey, PlayerData::GTOKEN);
  keep(kRefreshTokenKey, PlayerData::GRTOKEN);
}

}  // namespace

const std::vector<std::string>& PlayerData::DefaultPadKeys() {
  static const std::vector<std::string> keys = {"button_16", "button_17", "button_18", "button_19",
                                                "button_4",  "button_5",  "button_6",  "button_7"};
  return keys;
}

std::string PlayerData::MakePlayerKey() {
  auto now = clock ? clock() : std::chrono::system_clock::now();
  auto sinceEpoch = now.time_since_epoch();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
  std::time_t seconds =
      static_cast<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  int random = static_cast<int>(std::floor(shell::Rnd() * 100));
  return std::to_string(random) + std::to_string(utc.tm_mon) + std::to_string(utc.tm_year + 1900) +
         std::to_string(utc.tm_mday) + std::to_string(utc.tm_sec) +
         std::to_string(((ms % 1000) + 1000) % 1000) + std::to_string(utc.tm_hour) +
         std::to_string(utc.tm_min);
}

std::string PlayerData::ProfileText() {
  using shell::EscapeXml;
  std::string o;
  auto element = [&](const char* name, const std::string& value, bool lineBreak) {
    o += "<";
    o += name;
    o += ">";
    o += EscapeXml(value);
    o += "</";
    o += name;
    o += ">";
    if (lineBreak) o += "\n";
  };
  o += "<player>\n";
  element("runseed", Bool(FIRSTRUN), true);
  element("language", LANGUAGE, true);
  element("fs", std::to_string(FS), true);
  element("controller_type", CONTROLLER_TYPE, true);
  element("GUI", engine::ShortestNumber(GMS::GAMEGUI_SCALE), true);
  element("Keys", JoinNumbers(KeyBoardInput), true);
  element("touchscreen", Bool(TOUCHSCREEN), true);
  element("lastheroes", shell::Join(GAME_heroes ? *GAME_heroes : HeroList{}, ','), true);
  element("grafics", std::to_string(GRAFICS), true);
  element("sound", Bool(SOUND), true);
  element("lastseason", GAME_season, true);
  element("padkeys", shell::Join(PADKEYS, ','), true);
  element("md5", PHPcode().InCode(Record()), false);
  element("edtr_lb", shell::Join(EDTR_lastbits, ','), true);
  element("mg_world", MG_world, true);
  element("mg_size", std::to_string(MG_size), true);
  element("mg_dif", std::to_string(MG_diff), true);
  element("gtoken", "", false);
  element("grtoken", "", false);
  element("gtime", std::to_string(GTIMEEXP), false);
  element("gach", shell::Join(GACH, ','), false);
  element("gcode", kCodeDecoy, false);
  element("onlinename", ONLINENAME, false);
  element("switchafterdeath", Bool(SWITCH_AFTER_DEATH), false);
  element("bonusweapon", Bool(BONUS_WEAPON), false);
  element("promo_steam", std::to_string(PROMO_STEAM), false);
  element("promo_training", std::to_string(PROMO_TRAINING), false);
  element("ingame_kills", std::to_string(INGAME_KILLS), false);
  element("ingame_shoots", std::to_string(INGAME_SHOOTS), false);
  element("ingame_fury", std::to_string(INGAME_FURY), false);
  element("guiplacer", JoinNumbers(GUIPLACE), false);
  element("guifree", Bool(GUIFREE), false);
  o += "</player>";
  return o;
}

bool PlayerData::Save() {
  if (frozen) return false;
  if (GMS::FILEPATH.empty()) {
    engine::Trace("[SAVE SKIPPED] the user folder is not known yet");
    return false;
  }
  SCORE = ClampScore(SCORE);
  // A profile held back (an unreadable one that could not be kept as a copy) is not saved: say so.
  bool ok = profileWritable_;
  if (profileWritable_) {
    std::string error;
    if (!engine::WriteFileAtomic(ProfilePath(), ProfileText(), &error)) {
      engine::Trace("[SAVE FAILED] " + error);
      ok = false;
    }
  }
  if (!SecretStuff::Write()) ok = false;
  StoreTokens();
  return ok;
}

bool PlayerData::ReplaceBrokenProfile(const std::string& why) {
  engine::Trace("[PLAYER DATA UNREADABLE] " + why);
  auto copy = shell::KeepBrokenCopy(ProfilePath());
  if (!copy) {
    engine::Trace("[PLAYER DATA LEFT AS IT IS] the profile is not saved until the next start");
    profileWritable_ = false;
    return false;
  }
  engine::Trace("[PLAYER DATA KEPT AS " + copy->substr(copy->rfind('/') + 1) + "]");
  ResetFields();
  PKEY = MakePlayerKey();
  // The sign-in lives in the protected store, not in the damaged file: keep it.
  if (engine::SecretStore* store = Secrets()) {
    GTOKEN = store->Get(kAccessTokenKey).value_or("");
    GRTOKEN = store->Get(kRefreshTokenKey).value_or("");
  }
  return Save();
}

void PlayerData::Load() {
  engine::Trace("[READ PLAYER DATA]");
  SecretStuff::Read();

  std::string path = ProfilePath();
  if (!engine::FileExists(path)) {
    PKEY = MakePlayerKey();
    Save();
  }

  pugi::xml_document doc;
  auto read = [&] {
    auto text = engine::ReadFile(path);
    return text && ParseProfile(*text, doc);
  };
  if (!read()) {
    // A profile that cannot be parsed is kept beside a fresh one; a fresh one that could not
    // be written (a full disk) leaves the game running on the defaults.
    bool replaced = engine::FileExists(path) && ReplaceBrokenProfile("md5.dat is not a readable profile");
    if (!replaced || !read()) {
      PADKEYS = DefaultPadKeys();
      ApplyTouchScreenRule(false);
      ApplyLanguageRule();
      return;
    }
  }
  pugi::xml_node root = doc.document_element();

  std::string scrambled = root.child("md5").text().get();
  std::string record = PHPcode().OutCode(scrambled);
  if (record == "0") {
    // The record is lost (coins and statistics start from zero), but the old file is kept.
    engine::Trace("[PLAYER RECORD UNREADABLE]");
    if (!shell::KeepBrokenCopy(path)) profileWritable_ = false;
  }
  ReadRecord(record);
  if (GMS::DEBUG && GMS::PLATFORM == "android") PKEY = MakePlayerKey();

  ReadFields(root);
  ApplyTouchScreenRule(std::string(root.child("touchscreen").text().get()) == "true");
  ApplyLanguageRule();
  Save();
}

void PlayerData::FillHeroes() {
  HeroList& team = *GAME_heroes;
  if (team.size() < 3) {
    HeroList owned = PlayerOwnHeroes::Read();
    auto inTeam = [&](const std::string& name) {
      return std::find(team.begin(), team.end(), name) != team.end();
    };
    auto missing = [&] {
      return std::any_of(owned.begin(), owned.end(), [&](const std::string& n) { return !inTeam(n); });
    };
    // Random picks as long as they make progress; a hand-edited list with too few distinct
    // names (or an unlucky run of draws) ends with the first names still missing, in order.
    for (int draws = 0; team.size() < 3 && draws < 1000 && missing(); ++draws) {
      const std::string& pick = owned[static_cast<size_t>(std::floor(owned.size() * shell::Rnd()))];
      if (!inTeam(pick)) team.push_back(pick);
    }
    for (const std::string& name : owned)
      if (team.size() < 3 && !inTeam(name)) team.push_back(name);
  }
  GAME_quickheroes = GAME_heroes;
  if (!team.empty()) GAME_currentBody = team.front();
}

void PlayerData::Reset() {
  ResetFields();
  frozen = false;
  profileWritable_ = true;
  SecretStuff::Reset();
}

void PlayerData::ResetFields() {
  SCORE = 50000;
  INGAME_PLAYEDMAPS = INGAME_WINS = INGAME_TIME = INGAME_KILLS = INGAME_FURY = INGAME_SHOOTS = 0;
  FUSBOOL = SensInt();
  NICK = "nn";
  PKEY.clear();
  ONLINENAME = "anonimus";
  LANGUAGE = "auto";
  FS = 0;
  SOUND = true;
  GRAFICS = 1;
  CONTROLLER_TYPE = "regular";
  TOUCHSCREEN = false;
  GUI = 0;
  GUIPLACE.assign(9, 0);
  GUIFREE = false;
  FIRSTRUN = true;
  SWITCH_AFTER_DEATH = true;
  BONUS_WEAPON = true;
  GAME_heroes = std::make_shared<HeroList>();
  GAME_quickheroes.reset();
  GAME_currentBody = "solder";
  GAME_episode = 1;
  GAME_season = "herocon";
  MG_world = "dcity";
  MG_size = 5;
  MG_diff = 2;
  GTOKEN.clear();
  GRTOKEN.clear();
  GTIMEEXP = 0;
  GCODE.clear();
  GACH.clear();
  PROMO_STEAM = PROMO_TRAINING = 0;
  PADKEYS.clear();
  KeyBoardInput.clear();
  EDTR_lastbits.clear();
}
